// A host's job on the whole printer, as a person at the screen sees it: the
// On Line Status stands over whatever the editor shows (the home page or a
// label being made) from the moment the print engine takes the job until it
// is done, and names the way the job came: the network module ("ZNV") for
// the TCP port, "USB" for the USB socket. The label on the screen stays.
#include <unistd.h>

#include "end_to_end_fixture.h"
#include "launcher/qpx_sample.h"
#include "oveditor/online_dlg.h"
#include "testsupport/socket_client.h"

namespace layoutdesk_test {
namespace {

// The first page of a job, and its end.
const std::string kFirstPage{'\x1b', 'M', 1, 0, '\x1b', 'g', 1, 0, '\x7f', '\x1b', 'E'};
const std::string kJobEnd{'\x1b', 'D'};

class HostJobEndToEndTest : public EndToEndTest {
protected:
    // A host's connection: the TCP port, or the USB socket.
    int Connect(bool network) {
        return network ? testsupport::ConnectTcp(printer_.TcpPort())
                       : testsupport::ConnectLocal(printer_.Root() / "dev" / "UPF1");
    }
    // The On Line Status while the screen runs on; null until it stands
    // within the wait.
    OnLineDlg* WaitForDialog(bool shown) {
        EXPECT_TRUE(WaitUntil([&] {
            screen_.Wait(20);
            return (window_->HostJobDialog() != nullptr) == shown;
        })) << printer_.Launcher().Output();
        return window_->HostJobDialog();
    }
    static std::string ConnectionText(OnLineDlg& dialog) {
        CString text;
        dialog.GetDlgItemText(OnLineDlg::kConnectionText, text);
        return app::ToUtf8(text.Str());
    }
};

TEST_F(HostJobEndToEndTest, TheOnLineStatusShowsEveryHostJobWithTheWayItCame) {
    const struct {
        const char* name;
        bool labelOpen;
        bool network;
        const char* connection;
    } cases[] = {
        {"over TCP on the home page", false, true, "ZNV"},
        {"over USB on the home page", false, false, "USB"},
        {"over TCP with a label open", true, true, "ZNV"},
        {"over USB with a label open", true, false, "USB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.labelOpen) {
            screen_.Text(u"AB");
            Settle();
            ASSERT_EQ(GetEditorVInterface()->GetLabelObjectCount(), 1);
        }
        // The host holds its job open after the first page: the engine
        // holds it, and the dialog stands, until the job's end comes.
        const int host = Connect(c.network);
        ASSERT_GE(host, 0);
        ASSERT_TRUE(testsupport::SendAll(host, kFirstPage));
        OnLineDlg* dialog = WaitForDialog(true);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsWindowVisible());
        EXPECT_EQ(ConnectionText(*dialog), c.connection);
        // On the screen, above the editor: a finger where it stands touches it.
        CRect frame;
        dialog->GetWindowRect(&frame);
        HWND touched = ::WindowFromPoint(frame.CenterPoint());
        while (touched && touched != dialog->GetSafeHwnd()) touched = ::GetParent(touched);
        EXPECT_EQ(touched, dialog->GetSafeHwnd());
        ASSERT_TRUE(testsupport::SendAll(host, kJobEnd));
        ::close(host);
        WaitForDialog(false);
        if (c.labelOpen) {
            EXPECT_EQ(GetEditorVInterface()->GetLabelObjectCount(), 1);
            Home();
        }
    }
}

// A job of many pages sent whole and at once, as a host's driver sends it,
// shows too, for as long as it prints.
TEST_F(HostJobEndToEndTest, AJobOfFortyPagesSentWholeShowsWhileItPrints) {
    const auto before = printer_.PrintedPictures().size();
    std::vector<qpxsample::Page> pages;
    for (int page = 1; page <= 40; ++page) pages.push_back(qpxsample::TextLabel("PAGE " + std::to_string(page), 1200, 1200));
    const std::string job = qpxsample::Job(pages);
    ASSERT_TRUE(testsupport::SendOverTcp(printer_.TcpPort(), job));
    OnLineDlg* dialog = WaitForDialog(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ConnectionText(*dialog), "ZNV");
    WaitForDialog(false);
    EXPECT_TRUE(WaitUntil([&] { return printer_.PrintedPictures().size() >= before + 40; }))
        << printer_.Launcher().Output();
}

}  // namespace
}  // namespace layoutdesk_test
