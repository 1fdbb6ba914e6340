// The main-window base: what it owns and loads, printer events, other
// programs started and handed over to, the printing state, the version and
// the translated date names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <optional>

#include "app/cfile.h"
#include "app/cwait_cursor.h"
#include "app/cwin_app.h"
#include "app/module_chain.h"
#include "app/system_calls.h"
#include "display/headless_screen.h"
#include "hivekeeper/cregistry_manager.h"
#include "hostlayer/host_core.h"
#include "hostlayer/scripted_printer_link.h"
#include "jobgate/vserver_interface.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/system_settings.h"
#include "platform/registry.h"
#include "testsupport/built_programs.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"
#include "ui_test_support/recording_main_wnd.h"
#include "ui_test_support/scripted_printer.h"

namespace {

namespace fs = std::filesystem;
using hostlayer::PrinterState;
using hostlayer::ScriptedPrinterLink;
using ovtest::RecordingMainWnd;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Converts a CString to UTF-8, so that it can be compared with the narrow literals below, accented
// month names included.
std::string Text(const CString& text) { return app::ToUtf8(text.Str()); }

// Members are destroyed in reverse order of declaration: the window first, then the link, the
// application, the screen and last the device root whose files the others may use. Keep that order
// when a member is added.
class MainWindow : public ::testing::Test {
protected:
    MainWindow() {
        ovtest::AddRecordingMainWndModule();
        // The window makes its own printer object over the link the
        // printer's file names: the scripted one, over the same values.
        link = ui_test_support::ScriptedPrinterIn(root);
    }
    // The destructor body runs before any member is destroyed, so the application no longer points
    // at the window when the window goes.
    ~MainWindow() override { app.m_pMainWnd = nullptr; }

    // The window, made and shown modeless, with the test's printer link in
    // place of the one it made; it is the application's main window.
    RecordingMainWnd& Open() {
        // The order matters. The window's constructor makes a printer object of its own, the next
        // call puts one over the test's link in its place, and only then is the dialog created, so
        // its start-up already works with the link the test controls.
        window.emplace();
        CEPrinter::Create(link);
        window->Create(ovtest::kRecordingMainWndTemplate, nullptr);
        app.m_pMainWnd = &*window;
        screen.RunUntilIdle();
        return *window;
    }

    // A program of the printer that records how it was started in
    // "probe.txt" of the device root.
    void InstallProbe(const std::string& devicePath) {
        // The device path is mapped to a host path below the test's root, and the probe is linked
        // there under the program's name. create_symlink throws when the name exists already, so a
        // test that installs a program twice has to remove the link first.
        const fs::path host = root.Host(devicePath);
        fs::create_directories(host.parent_path());
        fs::create_symlink(testsupport::BuiltProgram("process-probe"), host);
    }
    // Gives an empty string as long as no probe has run, which the test of the refused hand-over
    // relies on.
    std::string Probe() const { return ReadFile(root / "probe.txt"); }

    testsupport::DeviceRootFolder root{"mainwnd"};
    display::HeadlessScreen screen;
    CWinApp app;
    std::shared_ptr<ScriptedPrinterLink> link;
    // Optional, so that a test can first set printer values, registry entries or files and have
    // the window read them when Open makes it.
    std::optional<RecordingMainWnd> window;
};

// The first folder's name differs in case from the library name expected below.
TEST_F(MainWindow, LoadsTheAnimationLibraryOfThePrinterType) {
    for (const char* library : {"OrviaAnimation", "dunloAnimation", "tarvikAnimation"})
        fs::create_directories(app::ResourceRoot() / library);
    struct Case {
        int type;
        bool noAnimations;
        const char* library;  // null: none
    };
    // Types 60 and 61 share one library, 65 and 56 another, and 58 has its own. With the marker
    // file there is none, whatever the type.
    const Case cases[] = {
        {58, false, "dunloAnimation"},  {60, false, "tarvikAnimation"}, {61, false, "tarvikAnimation"},
        {65, false, "orviaAnimation"},  {56, false, "orviaAnimation"},  {58, true, nullptr},
        {60, true, nullptr},            {65, true, nullptr},
    };
    // The type and the marker file have to be in place before the window is constructed, because
    // the library is looked at without the dialog ever being created.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.noAnimations ? " without animations" : ""));
        link->SetValues([&](PrinterState& s) { s.printerType = c.type; });
        // The file's presence decides, not its content, which is empty. Removing it when it is not
        // there is no error, so the first case needs no special treatment.
        if (c.noAnimations)
            WriteFile(root / "boot" / "NoAnimations", "");
        else
            fs::remove(root / "boot" / "NoAnimations");
        // A local window that hides the fixture's member. It goes at the end of each pass, so
        // every case starts with a newly constructed one.
        RecordingMainWnd window;
        if (c.library) {
            ASSERT_NE(window.AnimationLibrary(), nullptr);
            EXPECT_EQ(app::Modules().NameOf(window.AnimationLibrary()), c.library);
        } else {
            EXPECT_EQ(window.AnimationLibrary(), nullptr);
        }
    }
}

TEST_F(MainWindow, OwnsThePrinterAndReadsTheHandedOverDocumentType) {
    // Written before the window exists, since the path is expected from the window right after
    // construction.
    platform::registry::Key::Create(platform::registry::Root::LocalMachine, "Software\\QNT\\APPLaunch")
        ->SetString("DocTypeFilePath", "\\Windows\\Applications\\Pipes\\doctype.ini");
    {
        // The inner block ends this window's life before the last check. The fixture's own window
        // is never opened here, so nothing else makes a printer object, and the object has to be
        // gone together with the window.
        RecordingMainWnd window;
        EXPECT_NE(GetCEPrinterObject(), nullptr);
        EXPECT_EQ(Text(window.DocTypeFilePath()), "\\Windows\\Applications\\Pipes\\doctype.ini");
        ASSERT_NE(window.RegObj(), nullptr);
        window.SaveDocTypeFilePath(CString(u"\\Store\\x.ini"));
        EXPECT_EQ(Text(window.RegObj()->GetRegistryString(CString(u"APPLaunch"), CString(u"DocTypeFilePath"),
                                                          CString())),
                  "\\Store\\x.ini");
    }
    EXPECT_EQ(GetCEPrinterObject(), nullptr);
}

TEST_F(MainWindow, PrinterEventsReachTheWindowUntilItLetsGo) {
    auto& window = Open();
    EXPECT_EQ(GetCEPrinterObject()->GetMessagingWindow(), window.GetSafeHwnd());
    EXPECT_EQ(window.BackColor(), OrviaSettings()->Theme.MainWndBackColor);
    // Event 7 is not the base window's.
    EXPECT_EQ(window.SendMessage(WM_PRINTER_EVENT, COrviaPrinter::ePrinterReady), 0);
    EXPECT_TRUE(window.calls.empty());

    // Clearing and setting are a pair: the first takes the window's handle away from the printer
    // object, the second registers the same handle again.
    window.ClearMainWndForFirmware();
    EXPECT_EQ(GetCEPrinterObject()->GetMessagingWindow(), nullptr);
    window.SetMainWndForFirmware();
    EXPECT_EQ(GetCEPrinterObject()->GetMessagingWindow(), window.GetSafeHwnd());
    window.DestroyWindow();
}

// The count goes 0, 1, 2, 1, 0 and stays at 0 on the surplus enable. The window counts as enabled
// only at 0, and the fader is visible as long as the count is above that.
TEST_F(MainWindow, DisablingCountsAndTheLastEnableRefreshesTheControls) {
    auto& window = Open();
    EXPECT_FALSE(window.Fader().Visible());
    window.Enabled(false);
    EXPECT_TRUE(window.Fader().Visible());
    window.Enabled(false);
    EXPECT_FALSE(window.Enabled());
    EXPECT_EQ(window.DisableCount(), 2);
    window.Enabled(true);
    EXPECT_FALSE(window.Enabled());  // one popup is still open above it
    EXPECT_TRUE(window.Fader().Visible());
    EXPECT_TRUE(window.calls.empty());
    window.Enabled(true);
    EXPECT_TRUE(window.Enabled());
    EXPECT_FALSE(window.Fader().Visible());
    // The fader covers the whole window and a pixel more on every side.
    CRect client, fader;
    window.GetClientRect(&client);
    window.Fader().GetWindowRect(&fader);
    // GetWindowRect gives screen coordinates, so the rectangle is converted before it is compared
    // with the client area. A client area of 800 by 480 would need a fader of (-1, -1, 801, 481).
    window.ScreenToClient(&fader);
    EXPECT_EQ(fader, CRect(-1, -1, client.right + 1, client.bottom + 1));
    // Two enables, but one refresh: the step from 2 to 1 records nothing, the step from 1 to 0
    // does.
    EXPECT_EQ(window.calls, std::vector<std::string>{"UpdateControls 1"});
    window.Enabled(true);  // never below 0
    EXPECT_EQ(window.DisableCount(), 0);
    window.DestroyWindow();
}

TEST_F(MainWindow, AFailureEscapingTheModalLoopRebootsThePrinter) {
    // The power manager refuses the reset, so this test goes on.
    WriteFile(root / "System" / "RefuseReset", "");
    // Throws after the base class has finished its own initialisation, so the exception leaves a
    // handler that runs inside DoModal.
    class Failing : public RecordingMainWnd {
        BOOL OnInitDialog() override {
            RecordingMainWnd::OnInitDialog();
            throw std::runtime_error("fault in a handler");
        }
    };
    std::optional<Failing> window;
    window.emplace();
    // Comes after the window's constructor, as in Open, so that the reboot command ends up in the
    // link whose commands are read below.
    CEPrinter::Create(link);
    EXPECT_EQ(window->DoModal(), -1);
    const auto commands = link->Commands();
    // Searched for rather than compared with the whole list, because other commands may have been
    // sent to the printer as well.
    EXPECT_NE(std::find(commands.begin(), commands.end(), "RebootPrinter"), commands.end());
    // The dialog may still have its handle after the failed loop, and is destroyed only in that
    // case.
    if (window->GetSafeHwnd()) window->DestroyWindow();
}

TEST_F(MainWindow, LaunchAppStartsTheProgramWithoutACommandLine) {
    InstallProbe("/Windows/Tool.exe");
    auto& window = Open();
    struct Case {
        const char* name;
        const char* program;
        bool wait;
        bool started;
    };
    const Case cases[] = {
        {"waiting", "\\Windows\\Tool.exe", true, true},
        {"not waiting", "\\Windows\\Tool.exe", false, true},
        {"missing program", "\\Windows\\Missing.exe", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's output has to go, or the wait further down would end at once on old
        // text.
        fs::remove(root / "probe.txt");
        window.calls.clear();
        // Discards the pointer displays counted so far, so that the later count covers this launch
        // alone.
        app::TakeCursorShows();
        // Switched off beforehand, so that full screen after the call can only come from the
        // launch, and a failed launch can be seen to leave it alone.
        window.FullScreen(false);
        EXPECT_EQ(OVMainWnd::LaunchApp(CString(c.program), CString(u"\\Store\\doctype.ini"), c.wait), c.started);
        // Holds for a failed launch too: the window receives printer events and no wait cursor is
        // left over.
        EXPECT_EQ(GetCEPrinterObject()->GetMessagingWindow(), window.GetSafeHwnd());
        EXPECT_EQ(app::WaitCursorDepth(), 0);
        if (!c.started) {
            EXPECT_TRUE(window.calls.empty());
            EXPECT_FALSE(window.IsFullScreen());
            continue;
        }
        // Back from the program: full screen, accelerators again, and the
        // pointer display handed back after a wait.
        EXPECT_TRUE(window.IsFullScreen());
        EXPECT_EQ(window.calls, std::vector<std::string>{"ReloadAccelerators"});
        EXPECT_EQ(app::TakeCursorShows().size(), c.wait ? 1u : 0u);
        EXPECT_EQ(Text(window.RegObj()->GetRegistryString(CString(u"APPLaunch"), CString(u"DocTypeFilePath"),
                                                          CString())),
                  "\\Store\\doctype.ini");
        // Without waiting, LaunchApp can return before the program has written its file, so the
        // test polls for the text it needs.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return Probe().find("args=") != std::string::npos; }));
        // The command line is empty: the document type path reaches the program through the
        // registry value checked above.
        EXPECT_NE(Probe().find("command=[]\nargs=\n"), std::string::npos) << Probe();
        EXPECT_NE(Probe().find("image=\\Windows\\Tool.exe"), std::string::npos) << Probe();
    }
    window.DestroyWindow();
}

TEST_F(MainWindow, ChainAppHandsOverThroughTheChainLauncherAndThenQuits) {
    InstallProbe("/Windows/Chainrun.exe");
    InstallProbe("/Windows/Tool.exe");
    auto& window = Open();
    ASSERT_TRUE(OVMainWnd::ChainApp(CString(u"\\Windows\\Tool.exe"), CString(u"\\Store\\doctype.ini")));
    MSG quit;
    // PM_REMOVE takes the quit message out of the queue, so it cannot end a message loop that runs
    // later.
    EXPECT_TRUE(PeekMessage(&quit, window.GetSafeHwnd(), WM_QUIT, WM_QUIT, PM_REMOVE));

    TCHAR self[_MAX_PATH] = {};
    GetModuleFileName(nullptr, self, _MAX_PATH);
    char callerId[32];
    // The caller's id is this process's own, in upper-case hexadecimal with its prefix: process
    // 1234 gives 0X4D2.
    std::snprintf(callerId, sizeof callerId, "%#X", static_cast<unsigned>(getpid()));
    const std::string expected = std::string("command=[/program=\"\\Windows\\Tool.exe\" /callerid=") + callerId +
                                 " /returnto=\"" + Text(CString(self)) + "\"]";
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Probe().find("args=") != std::string::npos; }));
    EXPECT_NE(Probe().find(expected), std::string::npos) << Probe();
    // The four backslashes in the literal are two in the text: the launcher's path is expected
    // with a doubled separator before the file name.
    EXPECT_NE(Probe().find("image=\\Windows\\\\Chainrun.exe"), std::string::npos) << Probe();
    EXPECT_EQ(Text(window.RegObj()->GetRegistryString(CString(u"APPLaunch"), CString(u"DocTypeFilePath"), CString())),
              "\\Store\\doctype.ini");
    window.DestroyWindow();
}

TEST_F(MainWindow, ChainAppRefusesWithoutEitherProgramOrWithADoubleQuote) {
    struct Case {
        const char* name;
        bool launcher;
        const char* program;
    };
    const Case cases[] = {
        {"no chain launcher", false, "\\Windows\\Tool.exe"},
        {"missing program", true, "\\Windows\\Missing.exe"},
        {"double quote", true, "\\Windows\\To\"ol.exe"},
    };
    InstallProbe("/Windows/Tool.exe");
    // This program really exists under its odd name, so the refusal comes from the double quote
    // and not from a missing file. The launcher's command line puts the path between double
    // quotes.
    InstallProbe("/Windows/To\"ol.exe");
    auto& window = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the first case its missing launcher, and lets the others install the link again
        // without a clash.
        fs::remove(root / "Windows" / "Chainrun.exe");
        if (c.launcher) InstallProbe("/Windows/Chainrun.exe");
        EXPECT_FALSE(OVMainWnd::ChainApp(CString(c.program), CString()));
        MSG quit;
        EXPECT_FALSE(PeekMessage(&quit, window.GetSafeHwnd(), WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(GetCEPrinterObject()->GetMessagingWindow(), window.GetSafeHwnd());
    }
    // None of the three cases started the launcher or the program itself.
    EXPECT_EQ(Probe(), "");
    window.DestroyWindow();
}

TEST_F(MainWindow, PrintingSuspendsTheServerAndTheSleepTimeOut) {
    auto& window = Open();
    window.SetSleepTimeout(300);
    // The window takes ownership, so the test never deletes the server. The pointer is invalid
    // once the window is destroyed, which is why the calls are read before that.
    auto* server = new VServerInterface(2);
    window.UseServer(server, true);

    window.IsPrinting(true);
    EXPECT_TRUE(window.IsPrinting());
    EXPECT_EQ(window.GetSleepTimeout(), 0);
    EXPECT_EQ(HostCore::GetSleepTimeout(), 0);
    window.IsPrinting(true);  // no change: nothing more
    window.IsPrinting(false);
    EXPECT_EQ(window.GetSleepTimeout(), 300);
    EXPECT_EQ(HostCore::GetSleepTimeout(), 300);
    // The first entry comes from the constructor. One suspend for two calls with true shows that
    // only a change of state reaches the server.
    EXPECT_EQ(server->Calls(), (std::vector<std::string>{"VServerInterface 2", "SuspendServer", "ResumeServer"}));

    window.IsPeripheralPrinting(true);
    EXPECT_TRUE(window.IsPeripheralPrinting());

    // Closing the window stops the server and deletes it.
    window.DestroyWindow();
    EXPECT_EQ(window.Server(), nullptr);
    EXPECT_FALSE(window.ServerStarted());
    EXPECT_EQ(VServerInterface::Current(), nullptr);
}

TEST_F(MainWindow, ANegativeStoredSleepTimeOutBecomesZeroAtStart) {
    // Stored before Open, because the window takes the value over when it starts: -5 becomes 0.
    OVSettings::GetSystemSettings()->SetSleepTimeout(-5);
    auto& window = Open();
    EXPECT_EQ(window.GetSleepTimeout(), 0);
    window.DestroyWindow();
}

TEST_F(MainWindow, VersionText) {
    auto& window = Open();
    EXPECT_EQ(Text(window.MakeVersionString()), "3.1.152242");
    // The argument replaces only the leading part, 3.1 by default; the last part stays the same.
    EXPECT_EQ(Text(window.MakeVersionString(CString(u"2.0"))), "2.0.152242");
    window.DestroyWindow();
}

TEST_F(MainWindow, DateNamesComeFromTheCurrentLanguage) {
    // Each line is an id, a tab and a comma-separated list: day names from Sunday on, full months,
    // then abbreviated months. A name's position ties it to its English counterpart.
    WriteFile(app::ResourceRoot() / "OVControls" / "lang" / "FR_.txt",
              "6181\tdimanche, lundi,mardi,mercredi,jeudi,vendredi,samedi\n"
              "6182\tjanvier,février,mars,avril,mai,juin,juillet,août,septembre,octobre,novembre,décembre\n"
              "6183\tjanv.,févr.,mars,avr.,mai,juin,juil.,août,sept.,oct.,nov.,déc.\n");
    struct Case {
        const char* prefix;
        const char* date;
        const char* translated;
    };
    const Case cases[] = {
        // One day name (the first of Sunday to Saturday the text holds) and the month.
        {"FR_", "Monday or Sunday, March 3", "Monday or dimanche, mars 3"},
        {"FR_", "FRIDAY 1 Jan 2027", "vendredi 1 janv. 2027"},
        // A full month name leaves the abbreviations alone.
        {"FR_", "december (dec)", "décembre (dec)"},
        {"FR_", "no names here", "no names here"},
        // The library's own English names.
        {"EN_", "monday, march 3", "Monday, March 3"},
    };
    // In the first case Sunday is tried before Monday, so it is replaced although Monday stands
    // earlier in the text, and Monday stays. In the second, no full month name is found, so the
    // abbreviation Jan becomes janv.; FRIDAY matches in spite of its case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        HINSTANCE language = nullptr;
        OrviaSettings()->SetLanguage(CString(c.prefix));
        HostCore::LoadLanguageDll(CString(c.prefix), CString(u"OVControls.dll"), language);
        CString text(c.date);
        OVMainWnd::CBTranslateDateString(text);
        EXPECT_EQ(Text(text), c.translated);
        // Each case loads its own language library, so the handle is released before the next one.
        if (language) FreeLibrary(language);
    }
}

TEST_F(MainWindow, DateStringsSplitAtCommasIntoAGrowingArray) {
    CStringArray array;
    array.SetSize(2);
    // The pieces are trimmed and empty ones dropped, so the five between the commas leave a, b and
    // c. The array starts with two places and has to grow to three.
    OVMainWnd::SeparateStringsIntoArray(CString(u" a ,, b,c ,"), array);
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(Text(array[0]), "a");
    EXPECT_EQ(Text(array[1]), "b");
    EXPECT_EQ(Text(array[2]), "c");
    CString text(u"On MONDAY");
    // The search ignores case, and the result tells whether a name was found and replaced.
    EXPECT_TRUE(OVMainWnd::ReplaceOneString(text, CString(u"monday"), CString(u"lundi")));
    EXPECT_EQ(Text(text), "On lundi");
    EXPECT_FALSE(OVMainWnd::ReplaceOneString(text, CString(u"tuesday"), CString(u"mardi")));
}

}  // namespace
