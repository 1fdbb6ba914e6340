// Upgrades from a simulated USB drive under the device root: the versions
// shown, the safe-mode files, the installer, the boot-time upgrade's marker
// and the texts it shows.
#include <gtest/gtest.h>

#include "app/messages.h"
#include "display/script.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "testsupport/built_programs.h"
#include "testsupport/waiting.h"
#include "ui_test_support/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

// The upgrade steps of the main window, reachable from the test.
class UpgradingEditorWnd : public oveditor_test::TestEditorWnd {
public:
    using OVEditorMainWnd::ArmBootUpgrade;
    using OVEditorMainWnd::DoAppInstall;
    using OVEditorMainWnd::DoSafeUpgrade;
    using OVEditorMainWnd::ExternalUpgradeIsPresent;
    using OVEditorMainWnd::GetUpgradeVersions;
};

// Fixes the running versions at 1.0 for the program and F2.5 for the printer, so that tests only
// vary what lies on the drive.
class Upgrades : public oveditor_test::EditorTest {
protected:
    Upgrades() {
        link->SetValues([](hostlayer::PrinterState& s) { s.version = "F2.5"; });
        // The window object has to exist before its address goes into m_pMainWnd, and that pointer
        // is set before Create so that whatever runs during creation already finds the main window
        // through theApp.
        window.emplace();
        CEPrinter::Create(link);
        theApp.m_pMainWnd = &*window;
        window->Create(oveditor_test::kMainTemplate, nullptr);
        screen.RunUntilIdle();
    }
    ~Upgrades() override {
        // A test may end with the window already destroyed, so the handle is checked first. The
        // pointer in theApp is cleared here, while the member `window` still exists; it would
        // dangle once the members are destroyed.
        if (window->GetSafeHwnd()) window->DestroyWindow();
        screen.RunUntilIdle();
        theApp.m_pMainWnd = nullptr;
    }
    // The folder "Hard Disk" under the device root is what the program sees as \Hard Disk. An
    // empty `relative` names the drive itself, so Drive("") can be removed to simulate pulling it
    // out.
    fs::path Drive(const std::string& relative) const { return root / "Hard Disk" / relative; }

    // Empty until the constructor's emplace, which holds the window back until the printer's
    // version has been set.
    std::optional<UpgradingEditorWnd> window;
};

TEST_F(Upgrades, TheVersionsComeFromTheProgramThePrinterAndTheDrive) {
    const struct {
        const char* name;
        // nullopt writes no file at all, unlike a file whose firmware value is empty.
        std::optional<std::string> versionIni;
        bool offered;
        CString text;
    } cases[] = {
        {"both versions", "[Version]\r\nsoftware=2.0\r\nfirmware=F3.1\r\n", true, u"2.0  /  F3.1"},
        {"no firmware", "[Version]\r\nsoftware=2.0\r\nfirmware=\r\n", false, u"untouched"},
        {"no version file", std::nullopt, false, u"untouched"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty drive. Otherwise the third would still find the second's
        // version.ini and get its refusal for the wrong reason.
        fs::remove_all(Drive(""));
        // Made in every case, so that the last one lacks only the file and not its folder.
        fs::create_directories(Drive("BootUpgrade"));
        if (c.versionIni) WriteFile(Drive("BootUpgrade/version.ini"), *c.versionIni);
        CString current;
        // The preset text shows that a refused offer leaves the caller's string as it was.
        CString offered(u"untouched");
        EXPECT_EQ(window->GetUpgradeVersions(current, offered), c.offered);
        // The current versions are filled in even when the call returns false.
        EXPECT_EQ(current, CString(u"1.0  /  F2.5"));
        EXPECT_EQ(offered, c.text);
    }
    fs::remove_all(Drive(""));
    CString current;
    CString offered;
    EXPECT_FALSE(window->ExternalUpgradeIsPresent(nullptr));
    EXPECT_FALSE(window->GetUpgradeVersions(current, offered));
}

TEST_F(Upgrades, OnlyTheTopLevelSafeModeFilesAreCopied) {
    WriteFile(Drive("SafeUpgrade/kernel.bin"), "new kernel");
    WriteFile(Drive("SafeUpgrade/drivers/usb.dll"), "usb");
    WriteFile(root / "Safe/kernel.bin", "old kernel");
    // Write protection on the old file makes a plain overwrite insufficient: the copy has to get
    // past the read-only state.
    fs::permissions(root / "Safe/kernel.bin", fs::perms::owner_read);
    EXPECT_TRUE(window->DoSafeUpgrade());
    EXPECT_EQ(ReadFile(root / "Safe/kernel.bin"), "new kernel") << "a read-only file is replaced";
    // Two ways of going wrong are ruled out: copying the subfolder, and flattening its file into
    // the top level.
    EXPECT_FALSE(fs::exists(root / "Safe/drivers"));
    EXPECT_FALSE(fs::exists(root / "Safe/usb.dll"));

    // A target that cannot be written to fails the copy.
    fs::remove_all(root / "Safe");
    // A regular file named Safe prevents a folder of that name, so kernel.bin has nowhere to go.
    WriteFile(root / "Safe", "a file where the folder belongs");
    EXPECT_FALSE(window->DoSafeUpgrade());
}

TEST_F(Upgrades, TheInstallerOnTheDriveRunsAndTheMarkerTakesItsNewName) {
    fs::create_directories(Drive("AppUpgrade"));
    // The link lets a real test program stand as setup.exe. When run, it leaves probe.txt in the
    // root with the image path it was started under.
    fs::create_symlink(testsupport::BuiltProgram("process-probe"), Drive("AppUpgrade/setup.exe"));
    EXPECT_TRUE(window->DoAppInstall());
    // Read straight after DoAppInstall returns, so the installer must have finished by then.
    const std::string probe = ReadFile(root / "probe.txt");
    EXPECT_NE(probe.find("image=\\Hard Disk\\AppUpgrade\\setup.exe"), std::string::npos) << probe;

    WriteFile(root / "boot/upgrade.dat", "armed");
    // With both names present, the rename has to replace the old file; the differing contents tell
    // which one survived.
    WriteFile(root / "boot/upgrade.ren", "an old one");
    EXPECT_TRUE(window->ArmBootUpgrade());
    EXPECT_FALSE(fs::exists(root / "boot/upgrade.dat"));
    EXPECT_EQ(ReadFile(root / "boot/upgrade.ren"), "armed");
    EXPECT_FALSE(window->ArmBootUpgrade()) << "nothing left to rename";
}

TEST_F(Upgrades, TheBootTimeUpgradeGetsItsSixteenTexts) {
    window->CreateUpdateProgramStringsFile();
    const std::string text = ReadFile(root / "Boot/Upgrade.ini");
    const char* keys[] = {"Upgrade",     "Deleting",     "Copying",   "RemoveFail", "SearchingCF", "SearchingUSB",
                          "UpgradingCF", "UpgradingUSB", "Restoring", "Unable",     "Determining", "Complete",
                          "Rebooting",   "Failed",       "WontFit",   "Incompatible"};
    std::size_t at = text.find("[General]");
    ASSERT_NE(at, std::string::npos) << text;
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        // The leading line break and the "=" match a whole key at the start of a line, not the
        // same word inside a value, as in "Copying=Copying File:".
        const std::size_t next = text.find(std::string("\n") + key + "=", at);
        ASSERT_NE(next, std::string::npos) << "in this order";
        // The next search starts behind this key's line break, so a key standing before its
        // predecessor is not found and the order is enforced.
        at = next + 1;
    }
    EXPECT_NE(text.find("Copying=Copying File:"), std::string::npos);
}

TEST_F(Upgrades, FreeSpaceOrNotAvailable) {
    // Asked before the drive folder exists; creating it below is what turns the answer into a
    // number.
    EXPECT_EQ(OVEditorMainWnd::GetAvailDiskSpace(u"\\Hard Disk"), CString(u"Not Available"));
    fs::create_directories(Drive(""));
    const CString free = OVEditorMainWnd::GetAvailDiskSpace(u"\\Hard Disk");
    EXPECT_EQ(free.Right(3), CString(u" KB"));
    // The amount depends on the machine running the test, so only its presence is checked: "1234
    // KB" has 7 characters, and dropping the last 3 leaves "1234".
    EXPECT_GT(free.Left(free.GetLength() - 3).GetLength(), 0);
}

// The whole upgrade from the menu, answered by a script.
class ExternalUpgrade : public Upgrades {
protected:
    ExternalUpgrade() {
        // No [Version] line here, unlike the earlier test's file; the question is still expected
        // to show 2.0 and F3.1.
        WriteFile(Drive("BootUpgrade/version.ini"), "software=2.0\r\nfirmware=F3.1\r\n");
        WriteFile(Drive("SafeUpgrade/kernel.bin"), "new kernel");
        WriteFile(Drive("SafeUpgrade/drivers/usb.dll"), "usb");
        WriteFile(root / "boot/upgrade.dat", "armed");
        fs::create_directories(root / "Safe");
        // The restart is recorded; the test process goes on.
        WriteFile(root / "System/RefuseReset", "");
    }
    void Run(std::vector<display::ScriptStep> steps) {
        // The wait gives the dialog time to open before the first real step. The script is
        // attached before DoExternalUpgrade, because the dialogs it opens are answered from the
        // script while that call is still running.
        steps.insert(steps.begin(), display::steps::WaitMs(10));
        screen.Attach(std::move(steps), {}, false);
        window->DoExternalUpgrade(nullptr);
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    }
    // Looks for the restart among the commands the printer link recorded.
    bool Rebooted() const {
        const auto commands = link->Commands();
        return std::find(commands.begin(), commands.end(), "RebootPrinter") != commands.end();
    }
};

TEST_F(ExternalUpgrade, UpgradeCopiesRunsArmsAndRestarts) {
    Run({display::steps::TextIs(OVErrorMsgDlg::kTitleId, u"Firmware Upgrade"),
         display::steps::TextIs(OVErrorMsgDlg::kTextId,
                                u"Do you want to upgrade?\r\nFrom:  1.0  /  F2.5\r\nTo:  2.0  /  F3.1\r\n"
                                u"After pressing Upgrade, the printer will restart in a few seconds."),
         display::steps::TapOn(IDYES)});
    // The results follow the order of the work: the safe-mode files copied, the marker renamed,
    // then the restart requested.
    EXPECT_EQ(ReadFile(root / "Safe/kernel.bin"), "new kernel");
    EXPECT_FALSE(fs::exists(root / "Safe/drivers"));
    EXPECT_EQ(ReadFile(root / "boot/upgrade.ren"), "armed");
    EXPECT_TRUE(Rebooted());
}

TEST_F(ExternalUpgrade, AFailedCopyStopsBeforeTheMarkerAndTheRestart) {
    fs::remove_all(root / "Safe");
    WriteFile(root / "Safe", "a file where the folder belongs");
    // The second dialog, under the same title, reports the failure. It opens only after the copy
    // has been tried, hence the wait before its title is read.
    Run({display::steps::TapOn(IDYES), display::steps::WaitMs(10),
         display::steps::TextIs(OVErrorMsgDlg::kTitleId, u"Firmware Upgrade"), display::steps::TapOn(IDOK)});
    // The marker keeps its old name, so a failed copy leaves no boot-time upgrade armed.
    EXPECT_TRUE(fs::exists(root / "boot/upgrade.dat"));
    EXPECT_FALSE(fs::exists(root / "boot/upgrade.ren"));
    EXPECT_FALSE(Rebooted());
}

TEST_F(ExternalUpgrade, WithoutMediaTheUserIsAskedToInsertItUnlessAltIsHeld) {
    fs::remove_all(Drive(""));
    // Cancel at "File Not Found": nothing happens.
    Run({display::steps::TextIs(OVErrorMsgDlg::kTitleId, u"File Not Found"), display::steps::TapOn(IDCANCEL)});
    EXPECT_FALSE(Rebooted());
    EXPECT_TRUE(fs::exists(root / "boot/upgrade.dat"));

    // With Alt held the question comes at once, without versions.
    keybd_event(static_cast<BYTE>(VK_MENU), 0, 0, 0);
    // The drive is still missing, so an empty line stands where the From and To lines would be.
    Run({display::steps::TextIs(OVErrorMsgDlg::kTextId,
                                u"Do you want to upgrade?\r\n\r\nAfter pressing Upgrade, the printer will restart in a "
                                u"few seconds."),
         display::steps::TapOn(IDNO)});
    // Alt counts as held until this release, which keeps it from affecting anything that runs
    // afterwards.
    keybd_event(static_cast<BYTE>(VK_MENU), 0, KEYEVENTF_KEYUP, 0);
    screen.RunUntilIdle();
    EXPECT_FALSE(Rebooted());
}

}  // namespace
