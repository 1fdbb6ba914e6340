// Labels started from files of a label type (the template selector over the
// shipped general templates, a template opened, the quick-label return
// window) and the store upgrade at start. A template object's prompt shows
// while its object is selected and goes when a print deselects it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/input_context.h"
#include "app/messages.h"
#include "hostlayer/cini_file.h"
#include "layoutdesk/quick_label_return.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/label_types.h"
#include "ovdialogs/panel_next_object.h"
#include "ovdialogs/popup_quick_label.h"
#include "ovdialogs/popup_template_selector.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/rb_support.h"
#include "oveditor/tool_windows.h"
#include "platform/whole_file.h"
#include "renderbase/vinterface.h"
#include "testsupport/files.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace templates_and_upgrade_test {

namespace fs = std::filesystem;
using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;
using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::RecordingDlg;

// The source tree's own copy. Tests only copy from it and write extra files, such as Broken.tpl,
// into the device root.
const fs::path kShipped = fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/Applications";

// Fixture for tests that start labels from label type files. A test first ships the files if it
// needs them, then opens the editor, and then sends it commands or taps.
class LabelTypeFiles : public LayoutdeskTest {
protected:
    // The shipped label types in the program folder.
    void ShipLabelTypes() {
        // The setting holds a device path, which must be turned into a host path before
        // std::filesystem can use it.
        const fs::path folder = hostlayer::HostFileOf(OrviaSettings()->ApplicationFolder);
        fs::create_directories(folder);
        fs::copy(kShipped, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Finds a label type among the commands the editor offers, by its untranslated name, so the
    // language in use does not matter. Gives a copy of the first match, or nullopt, which callers
    // assert on before they dereference it.
    std::optional<CProgramCommand> LabelType(const char16_t* name) {
        const CEditorCommands& available = *PopupLabelTypes::AvailableCommands();
        for (int i = 0; i < available.GetCount(); ++i)
            if (available[i].UntranslatedCommandName() == CString(name)) return available[i];
        return std::nullopt;
    }
    // Changes the width the simulated printer reports and then has the model update its printer
    // status, so that what follows is judged against the new supply. At 600 dots for 2 inches the
    // scale is 300 dots to the inch.
    void Printer(int rasterWidth) {
        link->SetValues([&](hostlayer::PrinterState& s) { s.rasterWidth = rasterWidth; });
        GetEditorVInterface()->UpdatePrinterStatus(1);
    }
};

TEST_F(LabelTypeFiles, GeneralTemplatesOfferOnlyWhatSuitsTheDefaultSupply) {
    ShipLabelTypes();
    RecordingDlg& dlg = Open();
    auto general = LabelType(u"General Templates");
    ASSERT_TRUE(general);
    // The steps are attached before the command is posted, so they are already waiting when the
    // popup opens and can close it; otherwise nothing would answer it.
    screen.Attach({WaitMs(10), TextIs(PopupGraphicsSelector::kTitleId, u"Select Template"), TapOn(IDCANCEL)}, {},
                  false);
    dlg.PostEditorCommand(*general);
    screen.RunUntilIdle();
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    // Failures alone is not enough: had the popup never opened, no step would have failed, but the
    // script would not have finished either.
    EXPECT_TRUE(screen.Finished());
    EXPECT_TRUE(dlg.OnHomePage());

    // Opens the selector directly on the shipped templates folder, without a script, and returns
    // the categories it lists. The window is destroyed before the popup object goes out of scope,
    // so the lambda can be called again later in the test.
    const auto offered = [&] {
        PopupTemplateSelector popup(OrviaSettings()->ApplicationFolder + u"GeneralTemplates\\Templates\\", &dlg);
        EXPECT_TRUE(popup.Create(PopupTemplateSelector::kTemplateId, &dlg));
        screen.RunUntilIdle();
        std::vector<std::string> listed;
        for (const CString& name : popup.Categories()->Items()) listed.push_back(layoutdesk_test::Utf8(name));
        popup.DestroyWindow();
        return listed;
    };
    // Compares the whole list, so a category for another supply fails the test just as a missing
    // one does.
    EXPECT_EQ(offered(), std::vector<std::string>{"4 x 2 Labels"});
    // The same on the home page Home leads back to from a typed label.
    dlg.typeTexts = true;
    // The editor needs the focus for the typed key to reach it; the assertion after the key
    // confirms that a label was really started, without which going Home would test nothing.
    dlg.SetFocus();
    screen.Text(u"A");
    ASSERT_FALSE(dlg.OnHomePage());
    dlg.DoHomeButton(true, true);
    screen.RunUntilIdle();
    ASSERT_TRUE(dlg.OnHomePage());
    EXPECT_EQ(offered(), std::vector<std::string>{"4 x 2 Labels"});
}

TEST_F(LabelTypeFiles, NoTemplateForTheSupplyIsInvalidSupply) {
    ShipLabelTypes();
    RecordingDlg& dlg = Open();
    // Set after Open and before the command, so that the selector finds no template that suits the
    // supply.
    Printer(600);  // a 2-inch supply
    auto general = LabelType(u"General Templates");
    ASSERT_TRUE(general);
    screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Supply"),
                   TextIs(OVErrorMsgDlg::kTextId,
                          u"No templates match the installed supply.\r\n\r\nInstall the required supply."),
                   TapOn(IDOK)},
                  {}, false);
    // Only queues the command; it runs, and the error box opens, while RunUntilIdle handles
    // messages.
    dlg.PostEditorCommand(*general);
    screen.RunUntilIdle();
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen.Finished());
    EXPECT_TRUE(dlg.OnHomePage());
}

TEST_F(LabelTypeFiles, AnOpenedTemplateIsALabelOfTheTemplate) {
    ShipLabelTypes();
    RecordingDlg& dlg = Open();
    // The fixture's dialog otherwise only records opens; this test needs the template really
    // loaded.
    dlg.openTemplates = true;
    const CString path = OrviaSettings()->ApplicationFolder + u"GeneralTemplates\\Templates\\4 x 2 Labels\\Caution.tpl";
    // The path travels as a bare pointer inside the LPARAM, so the CString must outlive its use.
    // As a local of the test it stays alive through RunUntilIdle as well.
    dlg.ExecuteEditorCommand(19, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(path)));
    screen.RunUntilIdle();
    VInterface* model = GetEditorVInterface();
    EXPECT_FALSE(dlg.OnHomePage());
    EXPECT_TRUE(dlg.CurLabelIsFromTemplate());
    EXPECT_GT(model->GetLabelObjectCount(), 0);
    // Loading the template must not count as an edit by the user.
    EXPECT_FALSE(model->IsDocumentModified());
    // The panel depends on whether the label still has objects to fill in, so the expected one is
    // worked out from the loaded label instead of being fixed here.
    const int panel = dlg.Controls()->GetActivePanelID();
    EXPECT_EQ(panel, RBSupport::LabelHasUndefinedObjects() ? CLayoutdeskDlg::kNextObjectPanel
                                                           : CLayoutdeskDlg::kObjectPanel);
}

TEST_F(LabelTypeFiles, APromptGoesWhenAPrintDeselectsItsObject) {
    ShipLabelTypes();
    RecordingDlg& dlg = Open();
    dlg.openTemplates = true;
    dlg.printLabels = true;
    const CString path = OrviaSettings()->ApplicationFolder + u"GeneralTemplates\\Templates\\4 x 2 Labels\\Caution.tpl";
    dlg.ExecuteEditorCommand(19, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(path)));
    screen.Wait(500);
    // The template must have an undefined object for this test to work; the Next Object panel
    // being active shows that it has.
    ASSERT_EQ(dlg.Controls()->GetActivePanelID(), CLayoutdeskDlg::kNextObjectPanel);
    // Kept as a reference across the print, so the checks before and after look at the same
    // prompt.
    CModelessPrompt& prompt = *dlg.LabelArea()->LabelPanel()->MoveSizeSet()->m_pPrompt;
    // Next Object selects the template's first empty object: its prompt shows.
    screen.Run(TapOn(PanelNextObject::kNextObjectId));
    screen.Wait(500);
    VInterface& model = *GetEditorVInterface();
    // Together with the visible prompt this is the starting state: if nothing were selected here,
    // the final checks would pass without the print having done anything.
    ASSERT_EQ(model.GetSelectionCount(), 1);
    ASSERT_TRUE(prompt.Visible()) << "the selected template object's prompt";

    // The OK for the print popup, attached before the Print button is tapped.
    screen.Attach({TapOn(IDOK)}, {}, false);
    screen.Run(TapOn(OVMenuBar::kPrintButtonId));
    screen.Wait(500);
    ASSERT_TRUE(screen.Finished());
    // Data reached the printer, so the selection was cleared by a real print and not by a popup
    // that was dismissed.
    ASSERT_FALSE(link->PrintData().empty());
    EXPECT_EQ(model.GetSelectionCount(), 0);
    EXPECT_FALSE(prompt.Visible()) << "a prompt with nothing selected";
}

TEST_F(LabelTypeFiles, ATemplateThatWillNotOpenSaysWhyOnTheScreen) {
    ShipLabelTypes();
    RecordingDlg& dlg = Open();
    dlg.openTemplates = true;
    const CString path = OrviaSettings()->ApplicationFolder + u"GeneralTemplates\\Templates\\4 x 2 Labels\\Broken.tpl";
    // The brackets balance, 5000 opened and 5000 closed, so the file is at fault only for its
    // depth, which is far beyond the 64 levels named in the message.
    testsupport::WriteFile(hostlayer::HostFileOf(path), std::string(5000, '[') + std::string(5000, ']'));
    screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"File Error"),
                   TextIs(OVErrorMsgDlg::kTextId, u"the label file is damaged: its members are nested more than 64 deep"),
                   TapOn(IDOK)},
                  {}, false);
    dlg.ExecuteEditorCommand(19, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(path)));
    screen.RunUntilIdle();
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen.Finished());
    // A failed open must leave neither the template mark nor any half-loaded objects behind.
    EXPECT_FALSE(dlg.CurLabelIsFromTemplate());
    EXPECT_EQ(GetEditorVInterface()->GetLabelObjectCount(), 0);
}

TEST_F(LabelTypeFiles, ALabelTooLargeToReadSaysWhyOnTheScreen) {
    RecordingDlg& dlg = Open();
    const CString path(u"\\Store\\Labels\\huge.lbl");
    const std::filesystem::path file = hostlayer::HostFileOf(path);
    testsupport::WriteFile(file, "{}");
    // Stretches the two-byte file to one byte over the limit without building a string of that
    // size. The limit is 16 x 1024 x 1024 = 16777216, so the message must give 16777217; a changed
    // limit means changing the expected text below.
    std::filesystem::resize_file(file, platform::kMostWholeFileBytes + 1);
    screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"File Error"),
                   TextIs(OVErrorMsgDlg::kTextId,
                          u"the label file \\Store\\Labels\\huge.lbl: the file is 16777217 bytes, more than the "
                          u"16777216 a file read whole may hold"),
                   TapOn(IDOK)},
                  {}, false);
    // The fixture records opens; the program's own runs here.
    EXPECT_FALSE(dlg.CLayoutdeskDlg::DoOpenFile(path, nullptr));
    screen.RunUntilIdle();
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen.Finished());
}

TEST_F(LabelTypeFiles, TheReturnWindowLeadsBackToTheKeypad) {
    ShipLabelTypes();
    RecordingDlg& dlg = Open();
    CModelessQuickLabelReturnButton* window = dlg.QuickLabelReturn();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetSafeHwnd(), nullptr);
    // The window exists from the start but stays hidden until a quick label has been opened.
    EXPECT_FALSE(window->IsWindowVisible());

    auto quick = LabelType(u"Quick Labels");
    ASSERT_TRUE(quick);
    screen.Attach({WaitMs(10), TapOn(PopupQuickLabel::kFirstDigitId), TapOn(IDOK)}, {}, false);  // "1"
    dlg.PostEditorCommand(*quick);
    screen.RunUntilIdle();
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    ASSERT_TRUE(dlg.QuickLabelReturnShown());
    // The shown state and the window's visibility are separate: QuickLabelReturnShown is already
    // true, and UpdateControls is what brings the window into line with it.
    dlg.UpdateControls(true);
    screen.RunUntilIdle();
    ASSERT_TRUE(window->IsWindowVisible());
    // At the top right of the label view.
    CRect frame = RBSupport::GetRenderbaseFrameRect(), own;
    // Both rectangles are compared in screen coordinates. The window sits 2 pixels inside the
    // frame, so with a frame whose right edge is 800 and top is 100 it ends at 798 and starts at
    // 102.
    window->GetWindowRect(&own);
    EXPECT_EQ(own.right, frame.right - 2);
    EXPECT_EQ(own.top, frame.top + 2);

    // Back: home at once and the keypad again, which the user cancels.
    dlg.calls.clear();
    // Answers the keypad that the Back button brings up; it has to be attached before the tap.
    screen.Attach({WaitMs(10), TextIs(PopupQuickLabel::kTitleId, u"Select Label"), TapOn(IDCANCEL)}, {}, false);
    CRect back;
    window->GetDlgItem(CModelessQuickLabelReturnButton::kBackId)->GetWindowRect(&back);
    // Tapped at its place on the screen, so the test also needs the button to be visible and not
    // covered.
    screen.Tap(back.CenterPoint().x, back.CenterPoint().y);
    screen.RunUntilIdle();
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen.Finished());
    EXPECT_FALSE(dlg.QuickLabelReturnShown());
    ASSERT_FALSE(dlg.calls.empty());
    // The calls were cleared just before, so the first entry is the first thing Back did. As "home
    // forced" is in front, "quick label" can only come after it.
    EXPECT_EQ(dlg.calls.front(), "home forced");
    EXPECT_NE(std::find(dlg.calls.begin(), dlg.calls.end(), "quick label"), dlg.calls.end());
    // Hiding takes the same step as showing: the state has changed, and this update carries it to
    // the window.
    dlg.UpdateControls(true);
    EXPECT_FALSE(window->IsWindowVisible());
}

TEST_F(LabelTypeFiles, TextComposedByTheInputMethodIsTyped) {
    RecordingDlg& dlg = Open();
    // The typed text is only to be recorded, so the test can compare the calls and needs no label.
    dlg.recordOnly = true;
    const std::u16string composed = u"\u4E2D\u6587";
    HIMC context = ImmGetContext(dlg.m_hWnd);
    // The length is given in bytes, not characters: two characters of 2 bytes each make 4.
    ImmSetCompositionString(context, SCS_SETSTR, composed.data(), DWORD(composed.size() * sizeof(char16_t)), nullptr,
                            0);
    // Each context from ImmGetContext must be released with the same window.
    ImmReleaseContext(dlg.m_hWnd, context);
    dlg.calls.clear();
    // Still composing: nothing reaches the label.
    dlg.PostMessage(WM_IME_COMPOSITION, 0, 0);
    screen.RunUntilIdle();
    EXPECT_EQ(dlg.calls, std::vector<std::string>{});
    // GCS_RESULTSTR marks the composition as finished, and only then may the text be taken. Both
    // characters must arrive in one call, not one call for each.
    dlg.PostMessage(WM_IME_COMPOSITION, 0, LPARAM(GCS_RESULTSTR));
    screen.RunUntilIdle();
    EXPECT_EQ(dlg.calls, std::vector<std::string>{"text 8 " + app::ToUtf8(composed)});
}

// A store upgrade waiting on a medium, named by the boot version file's base.
class StoreUpgrade : public LayoutdeskTest, public ::testing::WithParamInterface<const char16_t*> {
protected:
    // The power manager refuses the reset, which would end the test's
    // process; the printer's order is still recorded.
    StoreUpgrade() { testsupport::WriteFile(root / "System" / "RefuseReset", ""); }
    // Replaces the whole version file with one that holds only a base. It must run before Open,
    // since the file is read at start.
    void Base(const char* base) {
        testsupport::WriteFile(hostlayer::HostFileOf(OrviaSettings()->VersionFile),
                               std::string("[Version]\nBASE=") + base + "\n");
    }
    // Puts one label in a Labels subfolder, so the copy has to create a folder in the store and
    // not just a file.
    void Upgrade(const char16_t* folder) {
        testsupport::WriteFile(hostlayer::HostFileOf(CString(folder)) / "Labels" / "new.lbl", "label");
    }
    // Looks for the order among those sent to the printer, as the reset itself is refused in these
    // tests.
    bool Rebooted() const {
        const auto orders = link->Commands();
        return std::find(orders.begin(), orders.end(), "RebootPrinter") != orders.end();
    }
    fs::path Store() const { return hostlayer::HostFileOf(OrviaSettings()->StoreFolder); }
    // Reads the version file afresh from disk: the region must hold the former base, and the BASE
    // key must be gone.
    void ExpectRegion(const char16_t* region) {
        CIniFile version(OrviaSettings()->VersionFile);
        EXPECT_EQ(version.GetStringValue(u"REGION"), CString(region));
        EXPECT_FALSE(version.HasKey(u"BASE"));
    }
};

// Opening the editor is all that sets off the upgrade, so both files must be in place before it.
TEST_P(StoreUpgrade, ACompleteCopyRestartsThePrinter) {
    Base("europe");
    Upgrade(GetParam());
    Open();
    EXPECT_TRUE(fs::exists(Store() / "Labels" / "new.lbl"));
    EXPECT_TRUE(Rebooted());
    ExpectRegion(u"europe");
}

TEST_P(StoreUpgrade, AFailedCopySaysSoAndDoesNotRestart) {
    Base("europe");
    Upgrade(GetParam());
    // A file stands where the upgrade's folder must go.
    testsupport::WriteFile(Store() / "Labels", "in the way");
    // The warning comes up during Open itself, so the steps that close it must be attached first.
    screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Warning"),
                   TextIs(OVErrorMsgDlg::kTextId,
                          u"Not every file of the store upgrade could be copied.\r\n\r\nThe printer was not restarted."),
                   TapOn(IDOK)},
                  {}, false);
    Open();
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    EXPECT_TRUE(screen.Finished());
    EXPECT_FALSE(Rebooted());
    // The base becomes the region even when the copy fails; only the restart depends on a complete
    // copy.
    ExpectRegion(u"europe");
}

// A waiting upgrade folder is not enough by itself: with no base written to the version file, the
// start must neither copy nor restart.
TEST_P(StoreUpgrade, WithoutABaseNothingIsCopied) {
    Upgrade(GetParam());
    Open();
    EXPECT_FALSE(fs::exists(Store() / "Labels" / "new.lbl"));
    EXPECT_FALSE(Rebooted());
}

// Runs each of the three tests once for the USB drive and once for the card, six in all.
INSTANTIATE_TEST_SUITE_P(Media, StoreUpgrade,
                         ::testing::Values(u"\\Hard Disk\\StoreUpgrade", u"\\Storage Card\\StoreUpgrade"));

}  // namespace templates_and_upgrade_test
