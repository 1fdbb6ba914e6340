// The message dialog on the headless screen: prompts and their buttons, one
// dialog at a time, firmware errors from the catalogue closing when the
// printer is ready, the print server around a host job, composed texts and
// the printer's events handed back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/clock.h"
#include "app/messages.h"
#include "display/script.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "platform/gdi/picture.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"

namespace {

using display::steps::Is;
using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;
using oveditor_test::Utf8;

// A message dialog that runs a test's hooks when it opens and when its
// timers fire.
class HookedDialog : public OVErrorMsgDlg {
public:
    using OVErrorMsgDlg::OVErrorMsgDlg;
    std::function<void(HookedDialog&)> onOpen;
    std::function<void(HookedDialog&, UINT_PTR)> onTimer;

    BOOL OnInitDialog() override {
        OVErrorMsgDlg::OnInitDialog();
        if (onOpen) onOpen(*this);
        return TRUE;
    }

protected:
    afx_msg void OnTimer(UINT_PTR id) {
        if (onTimer) onTimer(*this, id);
        OVErrorMsgDlg::OnTimer(id);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HookedDialog, OVErrorMsgDlg)
ON_WM_TIMER()
END_MESSAGE_MAP()

class ErrorDialog : public oveditor_test::EditorTest {
protected:
    ErrorDialog() {
        // Whether an error dialog holds the print server is the dialogs'
        // shared flag, kept for the whole process: a message closed while a
        // ribbon swap is under way can leave it set. Each test starts as a
        // fresh process does.
        OVErrorMsgDlg::m_sbPrintServerSuspend = false;
        OpenMainWindow();
    }
    std::int64_t Now() const { return app::CurrentClock()->Now(); }
    void PostEvent(CWnd& window, int event) { window.PostMessage(WM_PRINTER_EVENT, WPARAM(event), 0); }
    // The main window's calls about the print server, oldest first.
    std::vector<std::string> ServerCalls() const {
        std::vector<std::string> calls;
        for (const auto& call : main->calls)
            if (call.find("Server") != std::string::npos || call == "HandlePeripheralCancel") calls.push_back(call);
        return calls;
    }
};

TEST_F(ErrorDialog, EachButtonSetShowsItsButtonsAndReturnsTheOnePressed) {
    struct Case {
        int buttons;
        int tap;
        bool ok, cancel, yes, no;
    };
    const Case cases[] = {
        {OVErrorMsgDlg::kOK, IDOK, true, false, false, false},
        {2, IDOK, true, false, false, false},  // unknown sets show OK
        {OVErrorMsgDlg::kOKCancel, IDCANCEL, true, true, false, false},
        {OVErrorMsgDlg::kOKCancel, IDOK, true, true, false, false},
        {OVErrorMsgDlg::kYesNoCancel, IDYES, false, true, true, true},
        {OVErrorMsgDlg::kYesNoCancel, IDNO, false, true, true, true},
        {OVErrorMsgDlg::kYesNo, IDNO, false, false, true, true},
        {OVErrorMsgDlg::kYesNo, IDYES, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("set " + std::to_string(c.buttons) + " tap " + std::to_string(c.tap));
        OVErrorMsgDlg dialog(&*main, CString(u"Question"), CString(u"Go on?"), c.buttons, OVErrorMsgDlg::eIconInfo);
        screen.Attach({WaitMs(10), Is(IDOK, "visible", c.ok), Is(IDCANCEL, "visible", c.cancel),
                       Is(6, "visible", c.yes), Is(7, "visible", c.no), TextIs(OVErrorMsgDlg::kTitleId, u"Question"),
                       Is(OVErrorMsgDlg::kNumberId, "visible", false), TapOn(c.tap)},
                      {}, false);
        EXPECT_EQ(dialog.DoModal(), c.tap);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    }
}

// A message of several lines, as "File Exists" asks it, reads from one
// left edge: each line starts where the others do.
TEST_F(ErrorDialog, TheLinesOfAMessageStartAtOneEdge) {
    HookedDialog dialog(&*main, CString(u"File Exists"),
                        CString(u"Boiler Room\r\n\r\nThis file already exists.\r\n\r\nReplace existing file?"),
                        OVErrorMsgDlg::kYesNoCancel, OVErrorMsgDlg::eIconWarning);
    CRect message;
    dialog.onOpen = [&](HookedDialog& d) { d.GetDlgItem(OVErrorMsgDlg::kTextId)->GetWindowRect(&message); };
    display::ScriptStep shot;
    shot.kind = display::ScriptStep::Kind::Shot;
    shot.file = (root / "message.png").string();
    screen.Attach({WaitMs(10), shot, TapOn(IDCANCEL)}, {}, false);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    const auto picture = platform::gdi::LoadPicture(root / "message.png");
    ASSERT_TRUE(picture);
    ASSERT_FALSE(message.IsRectEmpty());
    // The ground is the colour of the message's first pixel; each run of
    // rows with other colours is a line of text, and its leftmost such
    // pixel where the line starts.
    const COLORREF ground = picture->PixelAt(message.left + 1, message.top + 1);
    std::vector<int> starts;
    bool inLine = false;
    for (int y = message.top; y < message.bottom; ++y) {
        int left = -1;
        for (int x = message.left + 1; x < message.right - 1 && left < 0; ++x)
            if (picture->PixelAt(x, y) != ground) left = x;
        if (left < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) starts.push_back(left);
        else starts.back() = std::min(starts.back(), left);
        inLine = true;
    }
    ASSERT_EQ(starts.size(), 3u);
    for (int start : starts) EXPECT_NEAR(start, starts.front(), 2);
}

TEST_F(ErrorDialog, ASecondDialogReturnsCancelUnseen) {
    HookedDialog first(&*main, CString(u"First"), CString(u"One"), OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconNone);
    INT_PTR secondResult = -1;
    first.onOpen = [&](HookedDialog&) {
        OVErrorMsgDlg second(&*main, CString(u"Second"), CString(u"Two"), OVErrorMsgDlg::kYesNo,
                             OVErrorMsgDlg::eIconNone);
        secondResult = second.DoModal();
    };
    screen.Attach({WaitMs(10), TapOn(IDOK)}, {}, false);
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(secondResult, IDCANCEL);
    EXPECT_FALSE(OVErrorMsgDlg::m_sbErrorIsAlreadyDisplayed);
    // With the first one gone, the next one shows.
    OVErrorMsgDlg third(&*main, CString(u"Third"), CString(u"Three"), OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconNone);
    screen.Attach({WaitMs(10), TapOn(IDOK)}, {}, false);
    EXPECT_EQ(third.DoModal(), IDOK);
}

TEST_F(ErrorDialog, ACutterJamClosesHalfASecondAfterThePrinterIsReady) {
    HookedDialog dialog(80, &*main);
    std::int64_t readyAt = 0;
    dialog.onOpen = [&](HookedDialog& d) {
        EXPECT_EQ(GetCEPrinterObject()->GetMessagingWindow(), d.m_hWnd);
        PostEvent(d, 16);  // not a ready event: no effect
        PostEvent(d, COrviaPrinter::eAllErrorsCleared);
        readyAt = Now();
    };
    screen.Attach({Is(IDOK, "visible", false), Is(IDCANCEL, "visible", false),
                   Is(OVErrorMsgDlg::kProgressId, "visible", true), Is(OVErrorMsgDlg::kPictureId, "visible", true),
                   TextIs(OVErrorMsgDlg::kTitleId, u"Printer Error"), TextIs(OVErrorMsgDlg::kNumberId, u"Error number: 80"),
                   WaitMs(2000)},
                  {}, false);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::int64_t elapsed = Now() - readyAt;
    EXPECT_GE(elapsed, 500);
    EXPECT_LT(elapsed, 750);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    CString message, hint;
    message.LoadString(9212);
    hint.LoadString(9203);
    EXPECT_EQ(Utf8(dialog.MessageText()), Utf8(message) + "\r\n\r\n" + Utf8(hint));
    EXPECT_EQ(dialog.CatalogueMode(), 0);
    EXPECT_EQ(dialog.Icon(), OVErrorMsgDlg::eIconError);
    EXPECT_EQ(dialog.FrameCount(), 9u);
    EXPECT_TRUE(dialog.PrintJobWasCancelledByFirmware());
    // The printer's events are the main window's again.
    EXPECT_EQ(GetCEPrinterObject()->GetMessagingWindow(), main->m_hWnd);
    EXPECT_TRUE(OrviaSettings()->m_bPrintInterrupted);
}

TEST_F(ErrorDialog, AnUnknownErrorShowsTheDefaultTextAndItsNumber) {
    OVErrorMsgDlg dialog(4711, &*main);
    screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kNumberId, u"Error number: 4711"), Is(IDOK, "visible", true),
                   Is(IDCANCEL, "visible", false), Is(OVErrorMsgDlg::kPictureId, "visible", false), TapOn(IDOK)},
                  {}, false);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_EQ(Utf8(dialog.TitleText()), "Printer Error");
    EXPECT_EQ(Utf8(dialog.MessageText()), "Printer error. \r\n\r\nContact technical support.");
    EXPECT_EQ(dialog.Icon(), OVErrorMsgDlg::eIconError);
    EXPECT_FALSE(dialog.PrintJobWasCancelledByFirmware());
}

TEST_F(ErrorDialog, ARibbonErrorDuringAHostJobHoldsTheServerUntilTheErrorClears) {
    struct Case {
        const char* name;
        bool cancel;
        INT_PTR result;
        std::vector<std::string> serverCalls;
    };
    const Case cases[] = {
        {"ready", false, IDOK, {"SuspendPrintServer", "ResumePrintServer"}},
        {"cancel", true, IDCANCEL, {"SuspendPrintServer", "HandlePeripheralCancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main->calls.clear();
        main->IsPeripheralPrinting(true);
        HookedDialog dialog(66, &*main);
        if (!c.cancel) {
            dialog.onOpen = [&](HookedDialog& d) { PostEvent(d, COrviaPrinter::ePrinterReady); };
            screen.Attach({WaitMs(2000)}, {}, false);
        } else {
            screen.Attach({WaitMs(10), Is(IDCANCEL, "visible", true), Is(IDOK, "visible", false), TapOn(IDCANCEL)}, {},
                          false);
        }
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.CatalogueMode(), 3);
        EXPECT_EQ(Utf8(dialog.MessageText()).find("To cancel printing, select Cancel.\r\n") != std::string::npos, true);
        EXPECT_EQ(ServerCalls(), c.serverCalls);
        EXPECT_EQ(dialog.PrintJobWasCancelledByFirmware(), c.cancel);
        EXPECT_FALSE(OVErrorMsgDlg::m_sbPrintServerSuspend);
        main->IsPeripheralPrinting(false);
        OrviaSettings()->m_bPrintInterrupted = false;
    }
    // The editor's own print leaves the server alone.
    main->IsPrinting(true);  // which suspends the server itself
    main->calls.clear();
    HookedDialog own(66, &*main);
    own.onOpen = [&](HookedDialog& d) { PostEvent(d, COrviaPrinter::ePrinterReady); };
    screen.Attach({WaitMs(2000)}, {}, false);
    EXPECT_EQ(own.DoModal(), IDOK);
    EXPECT_TRUE(main->CallsOf("SuspendPrintServer").empty());
    EXPECT_FALSE(own.PrintJobWasCancelledByFirmware());
    main->IsPrinting(false);
}

// The wrong ribbon colour's message, shown while no host's job prints,
// holds the print server while it stands. As it closes the hold ends,
// unless a ribbon swap is still under way with the new ribbon's colour
// right, or the editor prints its own label (whose end resumes the server).
TEST_F(ErrorDialog, AWrongRibbonColourHoldsTheServerOnlyWhileItsMessageStands) {
    const struct {
        const char* name;
        bool swapPending;
        bool ownPrint;
        std::vector<std::string> serverCalls;
        bool heldAfter;
    } cases[] = {
        {"nothing prints", false, false, {"SuspendPrintServer", "ResumePrintServer"}, false},
        {"a ribbon swap under way", true, false, {"SuspendPrintServer"}, true},
        {"the editor prints its label", false, true, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link->SetValues([&](hostlayer::PrinterState& s) {
            s.ribbonSwap = c.swapPending;
            s.ribbonColor = s.reportedRibbonColor = RGB(0, 0, 255);
        });
        // The editor's print holds the server itself; a message before
        // this one left its hold.
        main->IsPrinting(c.ownPrint);
        OVErrorMsgDlg::m_sbPrintServerSuspend = c.ownPrint;
        main->calls.clear();
        HookedDialog dialog(63, &*main);
        dialog.onOpen = [&](HookedDialog& d) { PostEvent(d, COrviaPrinter::ePrinterReady); };
        screen.Attach({WaitMs(2000)}, {}, false);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(ServerCalls(), c.serverCalls);
        EXPECT_EQ(OVErrorMsgDlg::m_sbPrintServerSuspend, c.heldAfter);
        main->IsPrinting(false);
        OVErrorMsgDlg::m_sbPrintServerSuspend = false;
    }
}

TEST_F(ErrorDialog, ComposedTextsOfRibbonErrors) {
    link->SetValues([](hostlayer::PrinterState& s) {
        s.ribbonColor = RGB(255, 0, 0);
        s.reportedRibbonColor = RGB(1, 2, 3);
        s.ribbonInfoOfFirstPrint = 0;
    });
    main->Renderbase()->GetVInterface()->GetDocumentSettings()->SetUofM(1);
    struct Case {
        int type;
        int error;
        std::string ending;  // how the message starts or ends
        bool atEnd;
    };
    const Case cases[] = {
        {65, 62, "Replace with ribbon size:  223.52 mm\r\n\r\n", true},
        {60, 63, "Install ribbon color: R255, G0, B0\r\n", false},
        {58, 91, "Use monochrome ribbon. ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        link->SetValues([&](hostlayer::PrinterState& s) { s.printerType = c.type; });
        HookedDialog dialog(c.error, &*main);
        dialog.onOpen = [](HookedDialog& d) { d.EndDialog(IDOK); };
        dialog.DoModal();
        const std::string text = Utf8(dialog.MessageText());
        if (c.atEnd)
            EXPECT_EQ(text.substr(text.size() - std::min(text.size(), c.ending.size())), c.ending) << text;
        else
            EXPECT_EQ(text.substr(0, c.ending.size()), c.ending) << text;
        OrviaSettings()->m_bPrintInterrupted = false;
    }
}

TEST_F(ErrorDialog, EventsQueuedWhileItClosesReachTheSavedWindow) {
    HookedDialog dialog(80, &*main);
    dialog.onOpen = [&](HookedDialog& d) { PostEvent(d, COrviaPrinter::ePrinterReady); };
    dialog.onTimer = [&](HookedDialog& d, UINT_PTR id) {
        if (id == 3) PostEvent(d, COrviaPrinter::eSupplyIdentityChanged);
    };
    screen.Attach({WaitMs(2000)}, {}, false);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    screen.RunUntilIdle();
    EXPECT_EQ(main->CallsOf("ProcessPrinterMessage"), std::vector<std::string>{"ProcessPrinterMessage 9"});
    OrviaSettings()->m_bPrintInterrupted = false;
}

}  // namespace
