// A host's job on the whole printer, as a person at the screen sees it: the
// On Line Status stands over whatever the editor shows (the home page or a
// label being made) from the moment the print engine takes the job until a
// while after it is done, and names the way the job came: the network module ("ZNV") for
// the TCP port, "USB" for the USB socket. The label on the screen stays.
// With the editor started by the launcher as on the printer, the screen
// read back names the way of each job, also while two hosts' jobs overlap,
// in English and German.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "app/module_chain.h"
#include "end_to_end_fixture.h"
#include "framework/property_vocabulary.h"
#include "hostlayer/printer_state.h"
#include "launcher/qpx_sample.h"
#include "ovcontrols/fader.h"
#include "oveditor/online_dlg.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/popup_print.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/files.h"
#include "testsupport/ocr.h"
#include "testsupport/property_peer.h"
#include "testsupport/socket_client.h"
#include "testsupport/temp_folder.h"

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
    static std::string ConnectionText(OnLineDlg& dialog) { return ItemText(dialog, OnLineDlg::kConnectionText); }
    static std::string ItemText(OnLineDlg& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return app::ToUtf8(text.Str());
    }
    static bool Shows(OnLineDlg& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        return item && item->IsWindowVisible();
    }
};

// A host's job whose data breaks off before the job's end (the PC's cable
// pulled, the sender gone) prints what came whole, and the On Line Status,
// once the printer is done with the job, says that the communication
// failed, with the plug icon: never the tick and "Communication
// successful.".
TEST_F(HostJobEndToEndTest, AJobCutOffIsShownAsFailedNeverAsSuccessful) {
    std::vector<qpxsample::Page> pages;
    for (int page = 1; page <= 10; ++page)
        pages.push_back(qpxsample::TextLabel("CUT " + std::to_string(page), 1200, 240));
    const std::string tenPages = qpxsample::Job(pages);
    const struct {
        const char* name;
        bool network;
        std::string sent;
        int printed;  // pages; -1: not counted
    } cases[] = {
        {"over TCP, cut inside the first pages", true, tenPages.substr(0, 3000), -1},
        {"over TCP, after a whole page", true, kFirstPage, 1},
        {"over USB, after a whole page", false, kFirstPage, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = printer_.PrintedPictures().size();
        const int host = Connect(c.network);
        ASSERT_GE(host, 0);
        ASSERT_TRUE(testsupport::SendAll(host, c.sent));
        ::close(host);
        ASSERT_NE(WaitForDialog(true), nullptr);
        // The status as it stands once the job is done with, while the
        // dialog stays to be read.
        std::string status;
        bool plug = false, tick = true;
        EXPECT_TRUE(WaitUntil([&] {
            screen_.Wait(20);
            OnLineDlg* dialog = window_->HostJobDialog();
            if (!dialog || window_->IsPeripheralPrinting() || !Shows(*dialog, OnLineDlg::kStatusText)) return false;
            status = ItemText(*dialog, OnLineDlg::kStatusText);
            plug = Shows(*dialog, OnLineDlg::kIconA);
            tick = Shows(*dialog, OnLineDlg::kIconSuccess);
            return true;
        })) << printer_.Launcher().Output();
        EXPECT_EQ(status, "Communication failed. Job incomplete.");
        EXPECT_TRUE(plug);
        EXPECT_FALSE(tick);
        WaitForDialog(false);
        if (c.printed >= 0) {
            EXPECT_EQ(printer_.PrintedPictures().size(), before + c.printed);
        }
    }
}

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

// Jobs of two hosts queued, one over each way in: the engine prints the
// job that came first, waiting on its held host, while the whole job that
// came second waits behind it. The On Line Status names the way of the job
// printing, not of the newest, until that job is done; then the way of the
// one that prints next.
TEST_F(HostJobEndToEndTest, TheOnLineStatusNamesTheWayOfTheJobPrintingNotOfTheNewest) {
    const struct {
        const char* name;
        bool firstOverTcp;
        const char* first;
        const char* then;
    } cases[] = {{"USB first, then TCP", false, "USB", "ZNV"}, {"TCP first, then USB", true, "ZNV", "USB"}};
    std::vector<qpxsample::Page> pages;
    for (int page = 1; page <= 3; ++page) pages.push_back(qpxsample::TextLabel("NEXT " + std::to_string(page), 1200, 240));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = printer_.PrintedPictures().size();
        const int first = Connect(c.firstOverTcp);
        ASSERT_GE(first, 0);
        ASSERT_TRUE(testsupport::SendAll(first, kFirstPage));
        OnLineDlg* dialog = WaitForDialog(true);
        ASSERT_NE(dialog, nullptr);
        // Its start reported (its page comes whole only with the next, or
        // with the job's end).
        EXPECT_TRUE(WaitUntil([&] {
            screen_.Wait(20);
            return dialog->ActivityReports() >= 1;
        })) << printer_.Launcher().Output();
        EXPECT_EQ(ConnectionText(*dialog), c.first);

        const int then = Connect(!c.firstOverTcp);
        ASSERT_GE(then, 0);
        ASSERT_TRUE(testsupport::SendAll(then, qpxsample::Job(pages)));
        ::close(then);
        // The second job's start and its three pages reported too.
        EXPECT_TRUE(WaitUntil([&] {
            screen_.Wait(20);
            return dialog->ActivityReports() >= 5;
        })) << printer_.Launcher().Output();
        ASSERT_EQ(window_->HostJobDialog(), dialog);
        EXPECT_EQ(ConnectionText(*dialog), c.first);
        EXPECT_LE(printer_.PrintedPictures().size(), before + 1) << "the job behind printed first";

        ASSERT_TRUE(testsupport::SendAll(first, kJobEnd));
        ::close(first);
        EXPECT_TRUE(WaitUntil([&] {
            screen_.Wait(20);
            return window_->HostJobDialog() == dialog && ConnectionText(*dialog) == c.then;
        })) << printer_.Launcher().Output();
        WaitForDialog(false);
        EXPECT_EQ(printer_.PrintedPictures().size(), before + 1 + pages.size());
    }
}

// The print popup open while a host's job comes over TCP: its Cancel
// Current Print Job follows the job, and the On Line Status that comes over
// the popup leaves it free to be tapped. The host sends from a thread of its
// own while the popup's loop runs the steps.
class HostJobBesideThePrintPopup : public HostJobEndToEndTest {
protected:
    void SetUp() override {
        HostJobEndToEndTest::SetUp();
        // A label, so that Print opens the popup.
        screen_.Text(u"AB");
        Settle();
    }
    static ScriptStep Await(int id, const char* property, bool expected) {
        return {.kind = ScriptStep::Kind::Await, .controlId = id, .property = property, .expected = expected};
    }
    static bool Shown(int id) {
        const HWND control = app::FindControl(nullptr, id);
        return control && ::IsWindowVisible(control);
    }
    static bool CancelJobEnabled() {
        const HWND button = app::FindControl(nullptr, PopupPrint::kCancelJob);
        return button && ::IsWindowVisible(button) && ::IsWindowEnabled(button);
    }
    // Print, then the steps in the popup.
    void InThePrintPopup(std::vector<ScriptStep> steps) {
        PlayWithoutQuit(std::move(steps), [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
    }
};

// Greyed while nothing prints; enabled once the host's job prints; greyed
// again, by itself, once the job has printed whole; and a tap on it then
// stops nothing and says nothing.
TEST_F(HostJobBesideThePrintPopup, CancelCurrentPrintJobIsEnabledExactlyWhileTheJobPrints) {
    const auto before = printer_.PrintedPictures().size();
    std::vector<qpxsample::Page> pages;
    for (int page = 1; page <= 5; ++page) pages.push_back(qpxsample::TextLabel("HOST " + std::to_string(page), 1200, 240));
    std::string job = qpxsample::Job(pages);
    job.resize(job.size() - kJobEnd.size());
    std::atomic<bool> sentWhole{false};
    testsupport::TempFolder shots("hostjobcancel");
    const auto idle = shots / "idle.png";
    // Once the popup has stood without a job (the shot taken after), the
    // host sends its job and holds it open before its end (the engine
    // prints and waits for the rest) until the popup says that it prints.
    std::thread host([&] {
        if (!WaitUntil([&] { return gdi::LoadPicture(idle) != nullptr; })) return;
        const int fd = Connect(true);
        if (fd < 0) return;
        if (testsupport::SendAll(fd, job) && WaitUntil(CancelJobEnabled)) sentWhole = testsupport::SendAll(fd, kJobEnd);
        ::close(fd);
    });
    InThePrintPopup({Is(PopupPrint::kCancelJob, "visible", true), Is(PopupPrint::kCancelJob, "enabled", false),
                     Shot(idle.string()), Await(PopupPrint::kCancelJob, "enabled", true), Await(PopupPrint::kCancelJob, "enabled", false),
                     // A message over the popup would keep its Cancel from closing it.
                     TapOn(PopupPrint::kCancelJob), TapOn(IDCANCEL)});
    host.join();
    EXPECT_TRUE(sentWhole);
    EXPECT_TRUE(WaitUntil([&] { return printer_.PrintedPictures().size() >= before + pages.size(); }))
        << printer_.Launcher().Output();
    EXPECT_EQ(printer_.Launcher().Output().find("print-engine: dropped"), std::string::npos)
        << printer_.Launcher().Output();
    WaitForDialog(false);
}

// The On Line Status comes over the popup, its way in readable, while
// Cancel Current Print Job stays free: a tap there stops the job and says
// so. The status closes while the message stands: the popup beneath shows
// whole again, nothing of the status or the home page left where it stood.
TEST_F(HostJobBesideThePrintPopup, TheOnLineStatusLeavesTheCancelFreeToTap) {
    testsupport::TempFolder shots("hostjobpopup");
    const auto alone = shots / "alone.png";
    const auto interrupted = shots / "interrupted.png";
    const auto after = shots / "after.png";
    const auto before = printer_.PrintedPictures().size();
    // On the screen while the message stands: the way in, and the windows.
    std::optional<RECT> connection, status, message, popup;
    const auto windowOf = [](int control) { return app::ScreenRect(::GetParent(app::FindControl(nullptr, control))); };
    std::thread host([&] {
        // The popup alone on the screen first.
        if (!WaitUntil([&] { return gdi::LoadPicture(alone) != nullptr; })) return;
        const int fd = Connect(true);
        if (fd < 0) return;
        // Held open after its first page until the person stops it.
        if (testsupport::SendAll(fd, kFirstPage) && WaitUntil([] { return Shown(OVErrorMsgDlg::kTextId); })) {
            connection = app::ScreenRect(app::FindControl(nullptr, OnLineDlg::kConnectionText));
            status = windowOf(OnLineDlg::kConnectionText);
            message = windowOf(OVErrorMsgDlg::kTextId);
            popup = windowOf(PopupPrint::kCancelJob);
        }
        ::close(fd);
    });
    InThePrintPopup({Shot(alone.string()), Await(OnLineDlg::kConnectionText, "visible", true),
                     Await(PopupPrint::kCancelJob, "enabled", true), Shot((shots / "both.png").string()),
                     TapOn(PopupPrint::kCancelJob), TextIs(OVErrorMsgDlg::kTextId, u"Print Job Interrupted"),
                     Await(OnLineDlg::kConnectionText, "visible", false), Await(PopupPrint::kCancelJob, "enabled", false),
                     Shot(interrupted.string()), TapOn(IDOK), Shot(after.string()), TapOn(IDCANCEL)});
    host.join();
    EXPECT_LE(printer_.PrintedPictures().size(), before + 1);
    EXPECT_NE(printer_.Launcher().Output().find("print-engine: dropped"), std::string::npos)
        << printer_.Launcher().Output();
    WaitForDialog(false);

    // The way in, read where the dialog showed it over the popup.
    ASSERT_TRUE(connection && status && message && popup);
    const CRect at(*connection);
    const std::string crop = std::to_string(at.Width()) + "x" + std::to_string(at.Height()) + "+" +
                             std::to_string(at.left) + "+" + std::to_string(at.top);
    EXPECT_EQ(testsupport::ReadText(shots / "both.png", {.language = "eng", .screen = true, .crop = crop}), "ZNV");

    // Where the status stood over the popup, beside the message, the popup
    // shows as it does once the message is gone, darkened behind the
    // message: each level past the first halves every channel.
    const auto shown = gdi::LoadPicture(interrupted);
    const auto whole = gdi::LoadPicture(after);
    ASSERT_TRUE(shown && whole);
    CRect over;
    ASSERT_TRUE(over.IntersectRect(CRect(*status), CRect(*popup)));
    int differing = 0, compared = 0;
    for (int y = over.top; y < over.bottom; ++y)
        for (int x = over.left; x < over.right; ++x) {
            if (CRect(*message).PtInRect(CPoint(x, y))) continue;
            ++compared;
            const COLORREF pixel = whole->PixelAt(x, y);
            const auto darkened = [](int channel) { return channel >> (OVBackgroundFader::kDarkeningLevel - 1); };
            if (shown->PixelAt(x, y) != RGB(darkened(GetRValue(pixel)), darkened(GetGValue(pixel)), darkened(GetBValue(pixel))))
                ++differing;
        }
    EXPECT_GT(compared, 0);
    EXPECT_EQ(differing, 0) << "of " << compared << " pixels where the status stood, beside the message; shots in "
                            << shots.path();
}

// The message that the ribbon is not of the colour required, shown while
// nothing prints, keeps hosts' jobs from the screen only while it stands:
// once the person closes it, or it closes itself as the fault clears, the
// next host's job over TCP shows the On Line Status and prints.
class HostJobAfterARibbonMessage : public HostJobEndToEndTest {
protected:
    // A colour printer with a red ribbon where a blue one is required,
    // whose hosts' jobs the editor's print server follows.
    void BeforeTheEditorStarts() override {
        ASSERT_TRUE(hostlayer::UpdatePrinterState([](hostlayer::PrinterState& s) {
            s.printerType = CGenericPrinter::eTarvikPrinter;
            s.dataHandlers = 0;
            s.ribbonColor = RGB(0, 0, 255);
            s.reportedRibbonColor = RGB(255, 0, 0);
        }));
    }
};

TEST_F(HostJobAfterARibbonMessage, AHostJobAfterTheMessageClosedShowsAndPrints) {
    constexpr int kWrongRibbonColour = 63;
    testsupport::PropertyPeer engine(printer_.Root() / "dev" / "PRN0");
    ASSERT_TRUE(engine.connected());
    const auto fault = [&](int number) {
        return engine.Set(vocabulary::components::FirmwareDriver.identifier,
                          FullIdentifier(vocabulary::engine_properties::PrinterErrorNumber), std::to_string(number));
    };
    const auto messageStands = [] {
        const HWND title = app::FindControl(nullptr, OVErrorMsgDlg::kTitleId);
        return title && ::IsWindowVisible(title);
    };
    const struct {
        const char* name;
        bool tapOK;  // else the fault clears while the message stands
    } cases[] = {{"closed by OK", true}, {"closed as the fault clears", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fault clears from the side once the message stands, while
        // the message's own loop runs.
        std::atomic<bool> cleared{false};
        std::thread clearer;
        if (!c.tapOK)
            clearer = std::thread([&] { cleared = WaitUntil(messageStands) && fault(0); });
        // The message stands; then OK, or the screen runs on as the
        // printer's does until the message closes itself.
        const display::ScriptStep stands{
            .kind = display::ScriptStep::Kind::Await, .controlId = OVErrorMsgDlg::kTitleId, .property = "visible"};
        const display::ScriptStep then =
            c.tapOK ? TapOn(IDOK) : display::ScriptStep{.kind = display::ScriptStep::Kind::Stay};
        PlayWithoutQuit({stands, then}, [&] {
            ASSERT_TRUE(fault(kWrongRibbonColour));
            EXPECT_TRUE(WaitUntil([&] {
                screen_.Wait(20);
                return screen_.Finished() && !messageStands();
            })) << printer_.Launcher().Output();
        });
        if (clearer.joinable()) {
            clearer.join();
            EXPECT_TRUE(cleared);
        } else {
            ASSERT_TRUE(fault(0));
        }
        Settle();

        const auto before = printer_.PrintedPictures().size();
        const int host = Connect(true);
        ASSERT_GE(host, 0);
        ASSERT_TRUE(testsupport::SendAll(host, kFirstPage));
        OnLineDlg* dialog = WaitForDialog(true);
        ASSERT_NE(dialog, nullptr) << "the host's job went unseen";
        EXPECT_EQ(ConnectionText(*dialog), "ZNV");
        ASSERT_TRUE(testsupport::SendAll(host, kJobEnd));
        ::close(host);
        WaitForDialog(false);
        EXPECT_TRUE(WaitUntil([&] { return printer_.PrintedPictures().size() > before; }))
            << printer_.Launcher().Output();
    }
}

// A job of ten pages from the PC over TCP while a label is open, in English
// and German: while it arrives the bar grows a segment for each page; at
// its end the status is said in words and the dialog stays to be read
// after every page has printed, then goes and leaves the label as it was.
// The editor beneath stays in use all the while.
class HostJobInBothLanguages : public HostJobEndToEndTest {
protected:
    // The printer's languages, so that German can be chosen.
    void BeforeTheEditorStarts() override { ASSERT_TRUE(app::InstallDeviceFiles()); }
};

TEST_F(HostJobInBothLanguages, ATenPageJobOverTcpShowsItsPagesAndStaysToBeRead) {
    constexpr int kPageDots = 1200;
    const struct {
        const char* name;
        bool german;
        const char* ocr;
        const char* connection;
        const char* status;
    } languages[] = {{"English", false, "eng", "ZNV", "Communication successful."},
                     {"German", true, "deu", "ZNV", "Kommunikation erfolgreich."}};
    testsupport::TempFolder shots("hostjobshots");
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        if (language.german) ChooseLanguage(kGerman);
        screen_.Text(u"AB");
        Settle();
        ASSERT_EQ(GetEditorVInterface()->GetLabelObjectCount(), 1);
        const auto before = printer_.PrintedPictures();
        const char* const tag = language.german ? "DE" : "EN";
        std::vector<qpxsample::Page> pages;
        for (int page = 1; page <= 10; ++page)
            pages.push_back(
                qpxsample::TextLabel(std::string(tag) + " PAGE " + std::to_string(page), kPageDots, 240, 6));
        std::string job = qpxsample::Job(pages);
        ASSERT_EQ(job.substr(job.size() - kJobEnd.size()), kJobEnd);
        job.resize(job.size() - kJobEnd.size());

        // The host holds the job open after its tenth page: nine pages have
        // arrived whole (the last comes whole with the job's end).
        const int host = Connect(true);
        ASSERT_GE(host, 0);
        ASSERT_TRUE(testsupport::SendAll(host, job));
        OnLineDlg* dialog = WaitForDialog(true);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ConnectionText(*dialog), language.connection);
        // Segments of the bar as the screen shows them: red or blue, on grey.
        CRect bar;
        dialog->GetDlgItem(OnLineDlg::kBar)->GetWindowRect(&bar);
        const auto segmentsShown = [&] {
            int shown = 0;
            for (int left = bar.left + 2; left < bar.right; left += dialog->StepWidth()) {
                const COLORREF colour = app::Screen()->PixelAt(left, bar.top + bar.Height() / 2);
                if (colour == OnLineDlg::kRed || colour == OnLineDlg::kBlue) ++shown;
            }
            return shown;
        };
        EXPECT_TRUE(WaitUntil([&] {
            screen_.Wait(20);
            return segmentsShown() >= 10;
        })) << segmentsShown() << " segments\n" << printer_.Launcher().Output();
        EXPECT_TRUE(window_->IsPeripheralPrinting());
        // The editor beneath stays in use while the dialog stands.
        EXPECT_TRUE(window_->IsWindowEnabled());

        ASSERT_TRUE(testsupport::SendAll(host, kJobEnd));
        ::close(host);
        // Every page printed and the job gone from the printer: the dialog
        // still stands, its status in words on its bar.
        EXPECT_TRUE(WaitUntil([&] {
            screen_.Wait(20);
            return !window_->IsPeripheralPrinting();
        })) << printer_.Launcher().Output();
        ASSERT_EQ(window_->HostJobDialog(), dialog);
        EXPECT_TRUE(dialog->IsWindowVisible());
        EXPECT_EQ(printer_.PrintedPictures().size(), before.size() + 10);
        CWnd* status = dialog->GetDlgItem(OnLineDlg::kStatusText);
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(status->IsWindowVisible());
        CRect line;
        status->GetWindowRect(&line);
        const auto shot = shots / (std::string(tag) + ".png");
        ASSERT_TRUE(screen_.Shot(shot));
        const std::string crop = std::to_string(line.Width()) + "x" + std::to_string(line.Height()) + "+" +
                                 std::to_string(line.left) + "+" + std::to_string(line.top);
        EXPECT_EQ(testsupport::ReadText(shot, {.language = language.ocr, .screen = true, .crop = crop}),
                  language.status);
        EXPECT_GE(segmentsShown(), 10);
        EXPECT_TRUE(window_->IsWindowEnabled());
        WaitForDialog(false);
        EXPECT_EQ(GetEditorVInterface()->GetLabelObjectCount(), 1);

        // The pages read back, each dot for dot the page sent, in order.
        std::vector<std::filesystem::path> printed;
        for (const auto& picture : printer_.PrintedPictures())
            if (std::find(before.begin(), before.end(), picture) == before.end()) printed.push_back(picture);
        ASSERT_EQ(printed.size(), pages.size());
        std::sort(printed.begin(), printed.end(), [](const auto& a, const auto& b) {
            return std::stoi(a.stem().string()) < std::stoi(b.stem().string());
        });
        for (std::size_t page = 0; page < pages.size(); ++page) {
            SCOPED_TRACE(printed[page].string());
            const auto picture = gdi::LoadPicture(printed[page]);
            ASSERT_TRUE(picture);
            const auto rows = static_cast<int>(pages[page].rows.size());
            ASSERT_GE(picture->Height(), rows);
            int differing = 0;
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < kPageDots; ++x)
                    differing += IsInk(picture->PixelAt(x, y)) != qpxsample::DotAt(pages[page], x, y);
            EXPECT_EQ(differing, 0);
        }
        Home();
    }
}

// The launcher's printer with the label editor headless on a script that
// shoots the screen each time the On Line Status names a way in; the test
// holds hosts' jobs open (the engine holds a job until its end comes) and
// reads each shot back. The dialog's text as the script awaits it is the
// control's; what a person sees is the shot.
TEST(HostJobOnTheLaunchedPrinter, TheOnLineStatusNamesTheWayOfEachJobInEnglishAndGerman) {
    using testsupport::LocalClient;
    const int connection = OnLineDlg::kConnectionText;
    const struct {
        const char* name;
        const char* prefix;
        const char* language;
        const char* label;
    } languages[] = {{"English", "EN_", "eng", "Connection type:"}, {"German", "DE_", "deu", "Verbindungsart:"}};
    // Each shot: the way the script awaits. Each differs from the one
    // before, so that the script sees each job come.
    const struct {
        const char* shot;
        const char* way;
    } shots[] = {
        {"usb.png", "USB"},        // a job over USB
        {"tcp.png", "ZNV"},        // a job over TCP
        {"first-usb.png", "USB"},  // a job over USB held, one over TCP sent meanwhile,
        {"then-tcp.png", "ZNV"},   // then the one over USB done, the one over TCP printing
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        testsupport::TempFolder root("hostjobroot"), scripts("hostjobscripts");
        testsupport::WriteFile(root / "Store" / "SystemSettings.ini",
                               std::string("[SystemSettings]\r\nVersion=1\r\nLanguagePrefix=") + language.prefix + "\r\n");
        std::string script = "wait 500\n";
        for (const auto& shot : shots)
            script += "await " + std::to_string(connection) + " text \"" + shot.way + "\"\nshot " + shot.shot + "\n";
        testsupport::WriteFile(scripts / "host.script", script + "stay\n");
        testsupport::ChildProcess launcher(testsupport::BinDir() / "printer-launcher",
                                           {"--device-root", root.path().string(), "--tcp-port", "0"},
                                           {{"PRINTER_DISPLAY", "headless:" + (scripts / "host.script").string()}});
        ASSERT_TRUE(launcher.WaitForOutput("press Ctrl-C to stop the printer", std::chrono::minutes(5))) << launcher.Output();
        const auto port = static_cast<std::uint16_t>(std::stoi(testsupport::ReadFile(root / "run" / "tcp-port")));
        const auto tcp = [&] { return LocalClient::Tcp(port); };
        const auto usb = [&] { return LocalClient(root / "dev" / "UPF1"); };
        // The shot written whole.
        const auto shotTaken = [&](const char* shot) {
            EXPECT_TRUE(WaitUntil([&] { return gdi::LoadPicture(scripts / shot) != nullptr; })) << shot << "\n"
                                                                                              << launcher.Output();
        };
        const auto end = [](LocalClient& host) { EXPECT_TRUE(host.Send(kJobEnd)); host.HangUp(); };
        const auto alone = [&](LocalClient host, const char* shot) {
            ASSERT_TRUE(host.Send(kFirstPage));
            shotTaken(shot);
            end(host);
        };
        alone(usb(), shots[0].shot);
        alone(tcp(), shots[1].shot);
        LocalClient first = usb();
        ASSERT_TRUE(first.Send(kFirstPage));
        shotTaken(shots[2].shot);
        LocalClient then = tcp();
        ASSERT_TRUE(then.Send(kFirstPage));
        end(first);
        shotTaken(shots[3].shot);
        end(then);
        launcher.Signal(SIGINT);
        EXPECT_EQ(launcher.Wait(std::chrono::minutes(2)), 0) << launcher.Output();
        EXPECT_EQ(launcher.Output().find("host.script:"), std::string::npos) << launcher.Output();

        for (const auto& shot : shots) {
            SCOPED_TRACE(shot.shot);
            // The dialog's caption of the connection and the way beside it,
            // each on its bar of the 800 x 480 screen.
            const auto read = [&](const char* crop) {
                return testsupport::ReadText(scripts / shot.shot,
                                             {.language = language.language, .screen = true, .crop = crop});
            };
            EXPECT_EQ(read("136x20+166+166"), language.label);
            EXPECT_EQ(read("148x20+311+166"), shot.way);
        }
    }
}

}  // namespace
}  // namespace layoutdesk_test
