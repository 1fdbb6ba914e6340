// The test editor's main window and the printer: which printer events it
// handles and that each is acknowledged, events ignored while a printer
// message is open, the unit of measure; the print server's host jobs with
// the "On Line Status" dialog and its activity bar; the remote-link
// program; the print server's connection from the registry.
#include <gtest/gtest.h>

#include <fstream>

#include "app/messages.h"
#include "display/script.h"
#include "jobgate/vserver_interface.h"
#include "oveditor/online_dlg.h"
#include "oveditor/popup_print.h"
#include "platform/gdi/picture.h"
#include "testsupport/temp_folder.h"
#include "platform/device_root.h"
#include "platform/registry.h"
#include "testsupport/waiting.h"
#include "ui_test_support/test_editor_fixture.h"

namespace events_test {

using namespace display::steps;
using testeditor_test::EditorWindow;

int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

bool Process(EditorWindow& editor, int event) {
    return editor.window->ProcessPrinterMessage(static_cast<COrviaPrinter::AppMessage_t>(event));
}

TEST(PrinterEvents, EachEventIsAnsweredAndAcknowledged) {
    EditorWindow editor;
    const struct {
        int event;
        bool handled;
    } cases[] = {{0, false}, {1, false}, {2, true},   {3, true},   {4, false},  {5, false},  {6, true},
                 {7, false}, {9, true},  {10, true},  {11, false}, {12, false}, {13, false}, {14, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        EXPECT_EQ(Process(editor, c.event), c.handled);
        EXPECT_EQ(Count(editor.link->Commands(), "ErrorIsDismissed " + std::to_string(c.event)), 1);
    }
}

// Events 6 and 9 (a new supply): an empty label follows the printable width
// of the new supply; a label with objects keeps its size.
TEST(PrinterEvents, ANewSupplyResizesOnlyAnEmptyLabel) {
    EditorWindow editor;
    const struct {
        int event;
        int headDots;
        bool objects;
        long width;
    } cases[] = {{9, 600, false, 2000}, {6, 1200, false, 4000}, {9, 600, true, 4000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.event) + (c.objects ? " with objects" : " empty"));
        editor.Model().DeleteAllLabelObjects();
        editor.Label().Record().size.cx = 4000;
        if (c.objects) editor.Model().CreateNewObject(kShapeTypeFirst, CRect(100, 100, 900, 500), 0, 1);
        editor.link->SetValues([&](hostlayer::PrinterState& s) { s.rasterWidth = c.headDots; });
        const std::string acknowledged = "ErrorIsDismissed " + std::to_string(c.event);
        const int before = Count(editor.link->Commands(), acknowledged);
        EXPECT_TRUE(Process(editor, c.event));
        EXPECT_EQ(editor.Label().Record().size.cx, c.width);
        EXPECT_EQ(Count(editor.link->Commands(), acknowledged), before + 1);
    }
}

// A due maintenance reminder reaches the window as a printer event and shows
// its catalogue dialog; closing it acknowledges the event.
TEST(PrinterEvents, ADueReminderShowsItsDialog) {
    EditorWindow editor;
    editor.link->SetValues([](hostlayer::PrinterState& s) {
        s.printheadInchInterval = 1000;
        s.cutterCycleInterval = 1000000;
        s.wiperInchInterval = 1000000;
        s.lifetimeDots = 1000 * 300;  // 1000 inches at 300 dpi
        s.lifetimeCuts = 1;
    });
    editor.RunWith({TextIs(9244, u"Cleaning Required"), TapOn(IDOK)}, [&] { editor.window->DoLifetimeChecks(); });
    EXPECT_EQ(Count(editor.link->Commands(), "ErrorIsDismissed 1024"), 1);
    // Not again before the next thousand inches.
    editor.window->DoLifetimeChecks();
    editor.screen.RunUntilIdle();
    EXPECT_EQ(Count(editor.link->Commands(), "ErrorIsDismissed 1024"), 1);
}

TEST(PrinterEvents, AboutToSleepCancelsTheEditorsOwnPrinting) {
    EditorWindow editor;
    EXPECT_TRUE(Process(editor, 8));
    EXPECT_EQ(editor.link->JobsCancelled(), 0);
    editor.window->IsPrinting(true);
    EXPECT_TRUE(Process(editor, 8));
    editor.window->IsPrinting(false);
    EXPECT_EQ(editor.link->JobsCancelled(), 1);
    EXPECT_EQ(Count(editor.link->Commands(), "ErrorIsDismissed 8"), 2);
}

TEST(PrinterEvents, AnOpenPrinterMessageTakesEveryEventWithoutShowingAnything) {
    EditorWindow editor;
    editor.link->SetValues([](hostlayer::PrinterState& s) { s.dataHandlers = 0; });
    editor.window->StartPrintServer();
    VServerInterface* server = VServerInterface::Current();
    ASSERT_NE(server, nullptr);
    editor.window->PrinterMessageOpen(true);
    for (int event : {80, 1024, 9, 2}) {
        SCOPED_TRACE(event);
        EXPECT_TRUE(Process(editor, event));
        EXPECT_EQ(Count(editor.link->Commands(), "ErrorIsDismissed " + std::to_string(event)), 1);
    }
    editor.window->PrinterMessageOpen(false);
    for (const auto& call : server->Calls()) EXPECT_EQ(call.find("HaveFirmwareError"), std::string::npos) << call;
}

TEST(PrinterEvents, TheUnitOfMeasureFollowsThePrintersUnitText) {
    const struct {
        const char* unit;
        int expected;
    } cases[] = {{"inches", 0}, {"INCHES", 0}, {"Millimeters", 1}, {"", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        EditorWindow editor;
        int options[8] = {7};
        editor.Model().SetDocumentOptions(options);
        editor.link->SetValues([&](hostlayer::PrinterState& s) { s.unitOfMeasure = c.unit; });
        EXPECT_TRUE(Process(editor, 10));
        editor.Model().GetDocumentOptions(options);
        EXPECT_EQ(options[0], c.expected);
    }
}

UINT ThreadMessage() { return RegisterWindowMessage(u"OVEditorMainWndThreadMsg"); }

void Post(EditorWindow& editor, int code, LPARAM addOn = 0) {
    editor.window->SendMessage(ThreadMessage(), WPARAM(code), addOn);
}

TEST(HostJobs, AHostJobShowsItsDialogUntilItEnds) {
    const struct {
        const char* name;
        int start;
        LPARAM addOn;
        const char16_t* connection;
        bool statusTimer;
    } cases[] = {{"USB", 1, 0, u"USB", false}, {"add-on module with status", 3, 1, u"ZNV", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow editor;
        editor.window->SetSleepTimeout(300);
        Post(editor, c.start, c.addOn);
        OnLineDlg* dialog = editor.window->HostJobDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsWindowVisible());
        EXPECT_TRUE(editor.window->IsPeripheralPrinting());
        EXPECT_EQ(editor.window->GetSleepTimeout(), 0);
        CString text;
        dialog->GetDlgItemText(OnLineDlg::kConnectionText, text);
        EXPECT_EQ(text.Str(), c.connection);
        EXPECT_EQ(dialog->m_nStatusTimer != 0, c.statusTimer);
        // A second start keeps the dialog; it names the way the start
        // gives.
        Post(editor, c.start, !c.addOn);
        EXPECT_EQ(editor.window->HostJobDialog(), dialog);
        dialog->GetDlgItemText(OnLineDlg::kConnectionText, text);
        EXPECT_NE(text.Str(), c.connection);
        Post(editor, c.start, c.addOn);
        dialog->GetDlgItemText(OnLineDlg::kConnectionText, text);
        EXPECT_EQ(text.Str(), c.connection);
        editor.screen.Wait(2000);
        dialog->GetDlgItemText(OnLineDlg::kStatusText, text);
        EXPECT_EQ(text.Str(), c.statusTimer ? std::u16string(u"Communication successful.") : std::u16string());

        Post(editor, c.start + 1);
        EXPECT_FALSE(editor.window->IsPeripheralPrinting());
        EXPECT_EQ(editor.window->GetSleepTimeout(), 300);
        // It stays to be read as long as a status takes to come, then goes.
        editor.screen.Wait(OnLineDlg::kCloseAfterMs - 100);
        EXPECT_EQ(editor.window->HostJobDialog(), dialog);
        EXPECT_TRUE(dialog->IsWindowVisible());
        editor.screen.Wait(200);
        EXPECT_EQ(editor.window->HostJobDialog(), nullptr);
        EXPECT_EQ(app::FindControl(nullptr, OnLineDlg::kConnectionText), nullptr);
    }
}

// The bar paints only where its dialog shows: while the person has the
// print popup open over the dialog, the bar's steps beneath it leave the
// popup's pixels as they are.
TEST(HostJobs, TheBarPaintsOnlyWhereItsDialogShows) {
    EditorWindow editor;
    Post(editor, 3, 1);
    OnLineDlg* dialog = editor.window->HostJobDialog();
    ASSERT_NE(dialog, nullptr);
    // Steps drawn while the dialog stands on top, and more to come.
    Post(editor, 5);
    editor.screen.Wait(400);
    for (int i = 0; i < 5; ++i) Post(editor, 5);
    const int stepBefore = dialog->BarStep();
    CRect bar;
    dialog->GetDlgItem(OnLineDlg::kBar)->GetWindowRect(&bar);
    testsupport::TempFolder shots("onlinebar");
    {
        PopupPrint popup(editor.window.operator->());
        EXPECT_EQ(editor.RunModal(popup, {Shot((shots / "first.png").string()), WaitMs(2000),
                                          Shot((shots / "then.png").string()), TapOn(IDCANCEL)}),
                  IDCANCEL);
    }
    EXPECT_NE(dialog->BarStep(), stepBefore) << "the bar did not step beneath the popup";
    const auto first = platform::gdi::LoadPicture(shots / "first.png");
    const auto then = platform::gdi::LoadPicture(shots / "then.png");
    ASSERT_TRUE(first && then);
    // The popup covers the whole bar: none of its segments shows at first.
    int segments = 0, changed = 0;
    for (int y = bar.top; y < bar.bottom; ++y)
        for (int x = bar.left; x < bar.right; ++x) {
            segments += first->PixelAt(x, y) == OnLineDlg::kRed || first->PixelAt(x, y) == OnLineDlg::kBlue;
            changed += first->PixelAt(x, y) != then->PixelAt(x, y);
        }
    EXPECT_EQ(segments, 0);
    EXPECT_EQ(changed, 0);
}

// A job that ends as soon as it starts: the status comes in words at once
// (a dark bar without them until then), the dialog stays to be read, and a
// job that starts meanwhile keeps it until its own end.
TEST(HostJobs, AJobThatEndsAtOnceIsSaidAndStaysToBeRead) {
    EditorWindow editor;
    Post(editor, 3, 1);
    OnLineDlg* dialog = editor.window->HostJobDialog();
    ASSERT_NE(dialog, nullptr);
    CWnd* status = dialog->GetDlgItem(OnLineDlg::kStatusText);
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->IsWindowVisible());
    Post(editor, 4);
    CString text;
    status->GetWindowText(text);
    EXPECT_EQ(text.Str(), std::u16string(u"Communication successful."));
    EXPECT_TRUE(status->IsWindowVisible());
    editor.screen.Wait(OnLineDlg::kCloseAfterMs / 2);
    EXPECT_EQ(editor.window->HostJobDialog(), dialog);
    Post(editor, 3, 0);
    editor.screen.Wait(OnLineDlg::kCloseAfterMs * 2);
    EXPECT_EQ(editor.window->HostJobDialog(), dialog);
    EXPECT_TRUE(dialog->IsWindowVisible());
    Post(editor, 4);
    editor.screen.Wait(OnLineDlg::kCloseAfterMs + 100);
    EXPECT_EQ(editor.window->HostJobDialog(), nullptr);
}

TEST(HostJobs, ActivityAndEndsWithoutADialogChangeOnlyWhatTheySay) {
    EditorWindow editor;
    editor.window->SetSleepTimeout(120);
    Post(editor, 5);
    EXPECT_EQ(editor.window->HostJobDialog(), nullptr);
    editor.window->IsPeripheralPrinting(true);
    editor.window->SuspendTimeouts();
    Post(editor, 2);
    EXPECT_FALSE(editor.window->IsPeripheralPrinting());
    EXPECT_EQ(editor.window->GetSleepTimeout(), 120);
    Post(editor, 6);  // not a code: nothing
    Post(editor, 0x105);  // only the low byte counts: activity, without a dialog
    EXPECT_EQ(editor.window->HostJobDialog(), nullptr);
}

// A host job's start, and its dialog once shown and painted.
OnLineDlg* ShowHostJobDialog(EditorWindow& editor) {
    Post(editor, 1);
    OnLineDlg* dialog = editor.window->HostJobDialog();
    if (dialog) editor.screen.RunUntilIdle();
    return dialog;
}

// The bar is 150 pixels wide: 15 steps of 11; it moves a tick for each
// activity report only, red from the left, then blue again from
// the left after 14 segments.
TEST(HostJobs, TheActivityBarStepsOncePerReportedActivity) {
    EditorWindow editor;
    OnLineDlg* dialog = ShowHostJobDialog(editor);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->StepWidth(), 11);
    const auto wait = [&](int ms) { editor.screen.Wait(ms); };
    const int start = dialog->BarStep();
    wait(600);
    EXPECT_EQ(dialog->BarStep(), start) << "no step without activity";
    for (int report = 1; report <= 3; ++report) {
        Post(editor, 5);
        wait(200);
        EXPECT_EQ(dialog->BarStep(), start + report);
    }
    // Reports that come together (pages that arrived at once) are each
    // shown, one a tick.
    for (int report = 1; report <= 3; ++report) Post(editor, 5);
    wait(150);
    EXPECT_EQ(dialog->BarStep(), start + 4);
    wait(600);
    EXPECT_EQ(dialog->BarStep(), start + 6);
    // On to the end of the red run and over.
    while (dialog->BarStep() != 15) {
        Post(editor, 5);
        wait(150);
    }
    EXPECT_TRUE(dialog->RedPhase());
    EXPECT_EQ(dialog->SegmentLeft(), 0);
    Post(editor, 5);
    wait(150);
    EXPECT_FALSE(dialog->RedPhase());
    EXPECT_EQ(dialog->BarStep(), 2);
    EXPECT_EQ(dialog->SegmentLeft(), 11);
    Post(editor, 2);
}

// What a person sees of the bar: its segments on the grey of an empty bar,
// drawn after the bar's own paint and not wiped by it.
TEST(HostJobs, TheActivityBarShowsItsSegmentsOnGrey) {
    EditorWindow editor;
    OnLineDlg* dialog = ShowHostJobDialog(editor);
    ASSERT_NE(dialog, nullptr);
    CRect bar;
    dialog->GetDlgItem(OnLineDlg::kBar)->GetWindowRect(&bar);
    const auto colourAt = [&](int segment) {
        return app::Screen()->PixelAt(bar.left + segment * dialog->StepWidth() + 2, bar.top + bar.Height() / 2);
    };
    const int painted = dialog->BarStep() - 1;  // the dialog's paints drew these
    ASSERT_GE(painted, 1);
    for (int segment = 0; segment < painted; ++segment) EXPECT_EQ(colourAt(segment), OnLineDlg::kRed) << segment;
    EXPECT_EQ(colourAt(painted), OnLineDlg::kGrey);
    Post(editor, 5);
    editor.screen.Wait(200);
    EXPECT_EQ(colourAt(painted), OnLineDlg::kRed);
    EXPECT_EQ(colourAt(painted + 1), OnLineDlg::kGrey);
    Post(editor, 2);
}

TEST(HostJobs, CtrlShiftVShowsAndHidesTheDataList) {
    EditorWindow editor;
    Post(editor, 1);
    OnLineDlg* dialog = editor.window->HostJobDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->DataListShown());
    dialog->SendMessage(WM_COMMAND, OnLineDlg::kToggleDataCommand, 0);
    EXPECT_TRUE(dialog->DataListShown());
    EXPECT_TRUE(dialog->GetDlgItem(OnLineDlg::kDataList)->IsWindowVisible());
    // A paint does not move the bar while the list shows.
    const int step = dialog->BarStep();
    dialog->Invalidate();
    dialog->UpdateWindow();
    EXPECT_EQ(dialog->BarStep(), step);
    dialog->SendMessage(WM_COMMAND, OnLineDlg::kToggleDataCommand, 0);
    EXPECT_FALSE(dialog->DataListShown());
    EXPECT_FALSE(dialog->GetDlgItem(OnLineDlg::kDataList)->IsWindowVisible());
    Post(editor, 2);
}

TEST(HostJobs, TheRemoteLinkProgramTakesOverOnlyWhenItStarts) {
    EditorWindow editor;
    const CString program = OrviaSettings()->RemoteLinkProgram;
    ASSERT_FALSE(program.IsEmpty());
    const std::filesystem::path host = platform::ResolveDevicePath(app::ToUtf8(program.Str()));
    const auto quitPosted = [] {
        MSG msg;
        return PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    };

    Post(editor, 9);
    EXPECT_FALSE(quitPosted());
    EXPECT_EQ(GetCEPrinterObject()->GetMessagingWindow(), editor.window->GetSafeHwnd());

    const std::filesystem::path started = editor.root / "remote-link-started";
    std::filesystem::create_directories(host.parent_path());
    {
        std::ofstream script(host);
        script << "#!/bin/sh\ntouch '" << started.string() << "'\n";
    }
    std::filesystem::permissions(host, std::filesystem::perms::owner_all);
    Post(editor, 9);
    EXPECT_TRUE(quitPosted());
    EXPECT_TRUE(testsupport::WaitUntil([&] { return std::filesystem::exists(started); }));
}

TEST(HostJobs, TheConnectionTypeChoosesThePrintServersPort) {
    const struct {
        const char* name;
        std::optional<std::uint32_t> type;
        std::string start;
    } cases[] = {
        {"serial", 1, "StartServer 1 COM2: 115200"},
        {"missing", std::nullopt, "StartServer 2 UPF1: 0"},
        {"3", 3, "StartServer 2 UPF1: 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorWindow editor;
        editor.link->SetValues([](hostlayer::PrinterState& s) { s.dataHandlers = 0; });
        if (c.type) {
            auto key = platform::registry::Key::Create(platform::registry::Root::LocalMachine,
                                                       "Software\\QNT\\SysSetup\\OnLineSetup");
            ASSERT_TRUE(key && key->SetDword("ConnectionType", *c.type));
        }
        editor.window->StartPrintServer();
        editor.window->StartPrintServer();  // once per program
        VServerInterface* server = VServerInterface::Current();
        ASSERT_NE(server, nullptr);
        const auto calls = server->Calls();
        EXPECT_EQ(Count(calls, c.start), 1);
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& s) { return s.starts_with("StartServer"); }), 1);
    }
    // The host data file.
    EditorWindow editor;
    editor.link->SetValues([](hostlayer::PrinterState& s) { s.dataHandlers = 0; });
    auto key = platform::registry::Key::Create(platform::registry::Root::LocalMachine,
                                               "Software\\QNT\\SysSetup\\OnLineSetup");
    ASSERT_TRUE(key && key->SetDword("ConnectionType", 2));
    editor.window->StartPrintServer();
    EXPECT_EQ(Count(VServerInterface::Current()->Calls(),
                    "StartServer 4 " + app::ToUtf8(editor.window->HostDataFile().Str()) + " 0"),
              1);
}

TEST(HostJobs, TheHostIsToldTheProgramsAndTheFirmwaresVersions) {
    EditorWindow editor;
    editor.link->SetValues([](hostlayer::PrinterState& s) {
        s.dataHandlers = 0;
        s.version = "7.4.2";
    });
    editor.window->StartPrintServer();
    CString name, software;
    editor.window->GetAppNameAndVersion(name, software);
    ASSERT_FALSE(software.IsEmpty());
    EXPECT_EQ(Count(VServerInterface::Current()->Calls(), "SetVersionString " + app::ToUtf8(software.View()) + "  /  7.4.2"), 1);
}

// A printer that takes host data itself needs no server; its host jobs
// show all the same, while they run.
TEST(HostJobs, APrinterWithItsOwnDataHandlersGetsNoServerAndStillShowsItsHostJobs) {
    EditorWindow editor;
    editor.link->SetValues([](hostlayer::PrinterState& s) { s.dataHandlers = 1; });
    const VServerInterface* before = VServerInterface::Current();
    editor.window->StartPrintServer();
    EXPECT_EQ(VServerInterface::Current(), before);
    editor.link->SetValues([](hostlayer::PrinterState& s) { s.activeJobs = 1; });
    editor.screen.RunUntilIdle();
    OnLineDlg* dialog = editor.window->HostJobDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    CString text;
    dialog->GetDlgItemText(OnLineDlg::kConnectionText, text);
    EXPECT_EQ(text.Str(), std::u16string(u"USB"));
    editor.link->SetValues([](hostlayer::PrinterState& s) { s.activeJobs = 0; });
    editor.screen.RunUntilIdle();
    EXPECT_FALSE(editor.window->IsPeripheralPrinting());
    editor.screen.Wait(OnLineDlg::kCloseAfterMs + 100);
    EXPECT_EQ(editor.window->HostJobDialog(), nullptr);
}

}  // namespace events_test
