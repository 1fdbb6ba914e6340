// A person's label on the whole printer, by taps: whatever would replace a
// label with unsaved changes asks first, and Cancel keeps the label as it
// was; a label only opened (from the printer, from the USB stick, as a
// quick label, after a restart) goes home, back or to another label without
// a question.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "end_to_end_fixture.h"
#include "layoutdesk/quick_label_return.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_label_width.h"
#include "ovdialogs/popup_quick_label.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/file_popups.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/popup_graphics_selector.h"
#include "oveditor/popup_language_clock.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/ocr.h"
#include "testsupport/temp_folder.h"

namespace unsaved_label_end_to_end_test {

namespace fs = std::filesystem;
using display::ScriptStep;
using namespace display::steps;
using testsupport::WaitUntil;

// The save question's text, then the tap on one of its answers.
std::vector<ScriptStep> Answer(int button) {
    return {WaitMs(10), TextIs(OVErrorMsgDlg::kTextId, u"Save changes to label?"), TapOn(button)};
}

std::vector<ScriptStep> Then(std::vector<ScriptStep> first, const std::vector<ScriptStep>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

class UnsavedLabel : public layoutdesk_test::EndToEndTest {
protected:
    // The printer's shipped files (its language list) in place, and its
    // USB stick plugged in.
    void BeforeTheEditorStarts() override {
        ASSERT_TRUE(app::InstallDeviceFiles());
        fs::create_directories(printer_.Root() / "Hard Disk");
    }

    // The label's texts, one a line.
    static std::string Texts() {
        VInterface* model = GetEditorVInterface();
        std::string texts;
        for (VDrawObj* o = model->GetHeadObject(); o; o = model->GetNextObject(o, 0))
            if (model->GetObjectType(o) == PanelText::kTextType)
                texts += app::ToUtf8(model->GetVInterfaceTextProperties()->GetText(0, o).Str()) + "\n";
        return texts;
    }
    // Typed on the home page: a new label.
    void TypeLabel(std::u16string_view text) {
        ASSERT_TRUE(window_->OnHomePage());
        screen_.Text(text);
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
        ASSERT_TRUE(GetEditorVInterface()->IsDocumentModified());
    }
    // Menu > Save File under that name, on the USB stick or on the printer.
    void Save(std::u16string name, bool stick) {
        FromMenu({TapOn(OVMainMenu::kSaveFile), WaitMs(10), TapOn(stick ? PopupFileBase::kExternalId : PopupFileBase::kInternalId),
                  Type(std::move(name)), TapOn(IDOK)});
    }
    // Menu > Open File > the first label, on the USB stick or on the printer.
    void Open(bool stick) {
        FromMenu({TapOn(OVMainMenu::kOpenFile), WaitMs(10),
                  TapOn(stick ? PopupFileBase::kExternalId : PopupFileBase::kInternalId),
                  TapOn(OVListBox::kFirstButtonId)});
        ASSERT_FALSE(window_->OnHomePage());
    }
    bool BackShown() {
        const CModelessQuickLabelReturnButton* back = window_->QuickLabelReturn();
        return back && back->IsWindowVisible();
    }
    // Quick Labels from the home page, the UK set's first label by its
    // number.
    void OpenQuickLabel() {
        using K = PopupQuickLabel;
        StartLabelType(u"Quick Labels", {TapOn(K::kUKId), TapOn(K::kFirstDigitId), TapOn(IDOK)});
        Settle();
        ASSERT_EQ(Texts(), "FIRE EXIT\n");
        ASSERT_TRUE(BackShown());
    }
};

// Menu > Setup > Localization > German with a label typed: the save
// question comes first. Cancel keeps the label, unsaved, and the language,
// with the localization page still open; No gives the label up for the
// German home page; Save keeps it in its file and changes the language.
TEST_F(UnsavedLabel, ALanguageChangeAsksAboutTheLabelFirst) {
    const fs::path savedLabels = platform::ToHostPath(app::ToUtf8(OrviaSettings()->MyLabelsFolder.Str()));
    const struct {
        const char* name;
        std::vector<ScriptStep> answer;
        bool changes;
    } cases[] = {
        {"Cancel", Then(Answer(IDCANCEL), {TextIs(PopupSetupLocalization::kTitleId, u"Localization"), TapOn(IDCANCEL),
                                           TapOn(IDCANCEL)}),
         false},
        {"No", Answer(IDNO), true},
        {"Save", Then(Answer(IDYES), {WaitMs(10), Type(u"Work"), TapOn(IDOK)}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!window_->OnHomePage()) Home();
        TypeLabel(u"Unsaved work 42");
        ChooseLanguage(kGerman, c.answer);
        EXPECT_EQ(window_->OnHomePage(), c.changes);
        EXPECT_EQ(OrviaSettings()->LanguagePrefix(), CString(c.changes ? u"DE_" : u"EN_"));
        if (!c.changes) {
            EXPECT_EQ(Texts(), "Unsaved work 42\n");
            EXPECT_TRUE(GetEditorVInterface()->IsDocumentModified());
            continue;
        }
        // Back to English: on the home page nothing is asked.
        ChooseLanguage(kEnglish, {});
        EXPECT_EQ(OrviaSettings()->LanguagePrefix(), CString(u"EN_"));
    }
    EXPECT_TRUE(fs::exists(savedLabels / ("Work." + app::ToUtf8(OrviaSettings()->DocumentExtension.Str()))))
        << savedLabels;
}

// A quick label changed, then Home or its Back: Cancel on the question
// keeps the label and its Back button, which still works.
TEST_F(UnsavedLabel, CancelOnAQuickLabelKeepsItsBackButton) {
    OpenQuickLabel();
    screen_.Text(u"X");
    Settle();
    ASSERT_TRUE(GetEditorVInterface()->IsDocumentModified());
    for (const int button : {OVMenuBar::kHomeButtonId, CModelessQuickLabelReturnButton::kBackId}) {
        SCOPED_TRACE(button);
        PlayWithoutQuit(Answer(IDCANCEL), [&] { screen_.Run(TapOn(button)); });
        Settle();
        EXPECT_FALSE(window_->OnHomePage());
        EXPECT_TRUE(BackShown());
        EXPECT_EQ(Texts(), "FIRE EXIT\nX\n");
    }
    // Back and No: the quick-label keypad, the label given up.
    PlayWithoutQuit(Then(Answer(IDNO), {Is(PopupQuickLabel::kFirstDigitId, "visible", true), TapOn(IDCANCEL)}),
                    [&] { screen_.Run(TapOn(CModelessQuickLabelReturnButton::kBackId)); });
    Settle();
    EXPECT_TRUE(window_->OnHomePage());
    EXPECT_FALSE(BackShown());
}

// Labels only opened, left unchanged: Home, the quick label's Back and
// opening another label ask nothing, whether the label came from the
// printer, the USB stick, a template or the quick labels, also once the
// editor has started again.
TEST_F(UnsavedLabel, ALabelOnlyOpenedGoesWithoutAQuestion) {
    TypeLabel(u"Bay 7");
    Save(u"Bay", false);
    Save(u"Stick", true);
    // Saved: Home asks nothing either.
    Play({}, [&] { screen_.Run(TapOn(OVMenuBar::kHomeButtonId)); });
    ASSERT_TRUE(window_->OnHomePage());

    // Each leaves the label without a question; with a question up, the
    // quit after the steps closes it and the test fails.
    const auto home = [&] {
        Play({}, [&] { screen_.Run(TapOn(OVMenuBar::kHomeButtonId)); });
        EXPECT_TRUE(window_->OnHomePage());
    };
    const auto openAnother = [&] {
        Open(false);
        EXPECT_EQ(Texts(), "Bay 7\n");
        home();
    };
    const auto back = [&] {
        Play({Is(PopupQuickLabel::kFirstDigitId, "visible", true), TapOn(IDCANCEL)},
             [&] { screen_.Run(TapOn(CModelessQuickLabelReturnButton::kBackId)); });
        EXPECT_TRUE(window_->OnHomePage());
    };
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<void()> leave;
    } ways[] = {
        {"opened, Home", [&] { Open(false); }, home},
        {"from the stick, Home", [&] { Open(true); }, home},
        {"from the stick, another label opened", [&] { Open(true); }, openAnother},
        {"a template, Home",
         [&] {
             StartLabelType(u"General Templates", {TextIs(PopupGraphicsSelector::kTitleId, u"Select Template"),
                                                   TapOn(OVListBox::kFirstButtonId)});
         },
         home},
        {"a quick label, Home", [&] { OpenQuickLabel(); }, home},
        {"a quick label, Back", [&] { OpenQuickLabel(); }, back},
    };
    for (const bool restarted : {false, true}) {
        if (restarted) RestartEditor();
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.name) + (restarted ? ", after a restart" : ""));
            ASSERT_TRUE(window_->OnHomePage());
            way.open();
            Settle();
            EXPECT_FALSE(GetEditorVInterface()->IsDocumentModified());
            way.leave();
            Settle();
        }
    }
}

// Home asking about a label with its text still open for typing: behind
// the question the label is drawn as it is, the typed line reading where it
// runs out beside the question; Cancel leaves the text open, its caret at
// the end: the next key types on.
TEST_F(UnsavedLabel, TheLabelBehindTheQuestionShowsTheTextBeingTyped) {
    const testsupport::TempFolder shots("behind");
    // A landscape label an inch wide: its line runs nearly across the view,
    // out past both sides of the question.
    FromMenu({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kLandscapeId),
              TapOn(PopupLabelOptions::kSetWidthId), WaitMs(10), TapOn(PopupLabelWidth::kCustomModeId), Type(u"1.0"),
              TapOn(IDOK), WaitMs(10), TapOn(PopupLabelOptions::kAutosizeId), TapOn(IDOK)});
    const std::u16string typed = u"DOCK 7 IS A LINE THAT RUNS ON ACROSS THE LABEL";
    TypeLabel(typed);
    VInterface* model = GetEditorVInterface();
    ASSERT_TRUE(model->IsSelectedOpen());
    // Parts of the line's band on the screen from its left end: its first
    // words, left of where the question stands, and the whole line.
    const CRect line = OnScreen(model->GetHeadObject());
    const auto band = [](const CRect& line, int width) {
        return std::to_string(width) + "x" + std::to_string(line.Height() + 8) + "+" + std::to_string(line.left - 4) +
               "+" + std::to_string(line.top - 4);
    };
    const std::string start = band(line, line.Width() / 10 + 8);
    const auto read = [&](const fs::path& shot, const std::string& crop, bool shaded = false) {
        return testsupport::ReadText(shot, {.screen = true, .crop = crop, .darkType = true, .shaded = shaded});
    };
    ASSERT_TRUE(screen_.Shot(shots / "typed.png"));
    ASSERT_NE(read(shots / "typed.png", start).find("DOCK"), std::string::npos) << read(shots / "typed.png", start);

    const fs::path asked = shots / "asked.png";
    PlayWithoutQuit(Then({WaitMs(10), TextIs(OVErrorMsgDlg::kTextId, u"Save changes to label?"), Shot(asked.string())},
                         {TapOn(IDCANCEL)}),
                    [&] { screen_.Run(TapOn(OVMenuBar::kHomeButtonId)); });
    EXPECT_NE(read(asked, start, true).find("DOCK"), std::string::npos) << read(asked, start, true);

    Settle();
    EXPECT_FALSE(window_->OnHomePage());
    EXPECT_TRUE(model->IsSelectedOpen());
    EXPECT_EQ(model->GetVInterfaceTextProperties()->GetCaretPos(0, model->GetHeadObject()), int(typed.size()));
    screen_.Text(u"9");
    Settle();
    EXPECT_EQ(Texts(), app::ToUtf8(typed) + "9\n");
    ASSERT_TRUE(screen_.Shot(shots / "after.png"));
    // The line as it lies once longer: the label, centred, moved with it.
    const CRect longer = OnScreen(model->GetHeadObject());
    const std::string after = read(shots / "after.png", band(longer, longer.Width() + 40));
    EXPECT_NE(after.find("DOCK 7"), std::string::npos) << after;
    EXPECT_NE(after.find("LABEL9"), std::string::npos) << after;
}

// The printer about to sleep with a label typed: the question waits on the
// dark screen, the first touch only lights it, and Cancel keeps the label:
// Home asks about it again and Print prints it. The editor runs on the
// printer, headless on its simulated clock, worked by a script of taps.
TEST_F(UnsavedLabel, CancelBeforeTheSleepKeepsTheLabel) {
    const fs::path folder = printer_.Root() / "sleep";
    fs::create_directories(folder);
    const auto tap = [](int id) { return "tap " + std::to_string(id) + "\nwait 300\n"; };
    const auto check = [](int id, bool visible) {
        return "check " + std::to_string(id) + " visible " + (visible ? "yes" : "no") + "\n";
    };
    std::ostringstream steps;
    steps << "wait 500\n"
          << tap(OVMenuBar::kMenuButtonId) << tap(OVMainMenu::kSetup) << tap(PopupSetupLayoutdesk::kClockId)
          << tap(OVListBox::kFirstButtonId + 1) << tap(IDOK) << tap(IDCANCEL)  // 5 Minutes
          << "text \"WAKE TEST\"\nwait 300\nwait 301000\n"
          << check(IDCANCEL, true) << tap(IDCANCEL)  // lights the screen
          << check(IDCANCEL, true) << tap(IDCANCEL) << check(PanelLauncher::kCaptionId, false)
          << tap(OVMenuBar::kHomeButtonId) << check(IDNO, true) << tap(IDCANCEL)
          << check(PanelLauncher::kCaptionId, false) << tap(OVMenuBar::kPrintButtonId) << tap(IDOK) << "stay\n";
    const fs::path script = folder / "editor.script";
    std::ofstream(script) << steps.str();
    testsupport::ChildProcess editor(testsupport::BuiltProgram("Layoutdesk"), {},
                                     {{"PRINTER_DEVICE_ROOT", printer_.Root().string()},
                                      {"PRINTER_DISPLAY", "headless:" + script.string()}});
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(WaitUntil([&] { return !printer_.PrintedPictures().empty(); })) << editor.Output();
    editor.Signal(SIGTERM);
    editor.Wait();
    EXPECT_EQ(editor.Output().find("editor.script:"), std::string::npos) << editor.Output();
    // The page as the OCR program reads it.
    const std::string read = testsupport::ReadText(printer_.PrintedPictures().front());
    EXPECT_NE(read.find("WAKE TEST"), std::string::npos) << read;
}

}  // namespace unsaved_label_end_to_end_test
