// The quick-label keypad worked by taps: an id that names no label says so
// and keeps the keypad, digits replace a selected part of the id, Clear
// empties it, the US/UK choice changes the folder searched and is kept, and
// a label the user declines for the installed supply leaves the keypad open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "objects_fixture.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/program_command.h"
#include "ovdialogs/popup_quick_label.h"
#include "ovdialogs/quick_label_settings.h"
#include "platform/device_root.h"
#include "renderbase/draw_objects.h"
#include "testsupport/files.h"

namespace {

namespace fs = std::filesystem;
using display::ScriptStep;
using display::steps::Is;
using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;
using K = PopupQuickLabel;

const CString kApp(u"\\Store\\Applications\\Quick");
const CString kDocType(u"\\Store\\Applications\\Quick\\doctype.ini");
const std::u16string kNotFound = u"Label not found. \r\n\r\nCheck the label ID and try again.";

// The key of a digit.
int Key(int digit) { return digit == 0 ? K::kZeroId : K::kFirstDigitId + digit - 1; }

class QuickLabelKeypad : public objects_test::ObjectsTest {
protected:
    // An English quick-label application with both label sets: label 7 in
    // the US set, label 8 in the UK one.
    QuickLabelKeypad() {
        OrviaSettings()->SetLanguage(CString(u"EN_"));
        testsupport::WriteFile(Host(kDocType), "[general]\nLanguageDir=lang\n");
        const fs::path shipped = fs::path(PRINTER_SOURCE_DIR) /
                                 "apps/Layoutdesk/Applications/QuickLabels/Languages/english/templates/Signs/001.tpl";
        for (const char* file : {"lang/usenglish/templates/Pipes/007.tpl", "lang/english/templates/Pipes/008.tpl"}) {
            fs::create_directories((Host(kApp) / file).parent_path());
            fs::copy_file(shipped, Host(kApp) / file);
        }
    }
    static fs::path Host(const CString& devicePath) {
        return platform::ResolveDevicePath(app::ToUtf8(devicePath.View()));
    }
    // Runs the keypad with these taps; answers how it ended.
    int Run(PopupQuickLabel& popup, std::vector<ScriptStep> steps) {
        steps.insert(steps.begin(), WaitMs(10));
        screen.Attach(std::move(steps), {}, false);
        const int result = int(popup.DoModal());
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
        return result;
    }
    int Run(std::vector<ScriptStep> steps) {
        PopupQuickLabel popup(kApp, kDocType, &*main);
        return Run(popup, std::move(steps));
    }
    // The label the editor was told to open; empty when none.
    CString Opened() {
        if (main->CallsOf("PostEditorCommand").empty()) return CString();
        EXPECT_EQ(main->lastCommand.InternalCommand(), PopupQuickLabel::QuickLabelOpenCommand());
        return main->lastCommand.CommandString();
    }
};

TEST_F(QuickLabelKeypad, AnIdWithoutALabelSaysSoAndKeepsTheKeypad) {
    EXPECT_EQ(Run({TapOn(Key(9)), TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"),
                   TextIs(OVErrorMsgDlg::kTextId, kNotFound), TapOn(IDOK), WaitMs(10), TextIs(K::kLabelIdId, u"9"),
                   TapOn(IDCANCEL)}),
              IDCANCEL);
    EXPECT_TRUE(Opened().IsEmpty());

    EXPECT_EQ(Run({TapOn(Key(7)), TapOn(IDOK)}), IDOK);
    EXPECT_EQ(Opened(), kApp + u"\\lang\\usenglish\\templates\\Pipes\\007.tpl");
}

TEST_F(QuickLabelKeypad, DigitsReplaceTheSelectionAndClearEmptiesTheId) {
    // The id a keypad last took comes back whole and selected: the first
    // digit replaces it.
    PopupQuickLabel popup(kApp, kDocType, &*main);
    EXPECT_EQ(Run(popup, {TapOn(Key(1)), TapOn(Key(2)), TextIs(K::kLabelIdId, u"12"), TapOn(IDOK), WaitMs(10),
                          TextIs(OVErrorMsgDlg::kTextId, kNotFound), TapOn(IDOK), WaitMs(10), TapOn(IDCANCEL)}),
              IDCANCEL);
    EXPECT_EQ(Run(popup, {TextIs(K::kLabelIdId, u"12"), TapOn(Key(7)), TextIs(K::kLabelIdId, u"7"), TapOn(IDOK)}),
              IDOK);
    EXPECT_EQ(Opened(), kApp + u"\\lang\\usenglish\\templates\\Pipes\\007.tpl");

    // A selected part in the middle.
    PopupQuickLabel open(kApp, kDocType, &*main);
    Open(open);
    for (int digit : {1, 2, 3, 4}) Tap(open, Key(digit));
    auto* id = static_cast<CEdit*>(open.GetDlgItem(K::kLabelIdId));
    id->SetSel(1, 3);
    Tap(open, Key(9));
    EXPECT_EQ(TextOf(open, K::kLabelIdId), CString(u"194"));
    Tap(open, Key(5));
    EXPECT_EQ(TextOf(open, K::kLabelIdId), CString(u"1954")) << "the caret stays after the digit";

    EXPECT_TRUE(open.GetDlgItem(IDOK)->IsWindowEnabled());
    Tap(open, K::kClearId);
    EXPECT_EQ(TextOf(open, K::kLabelIdId), CString());
    EXPECT_FALSE(open.GetDlgItem(IDOK)->IsWindowEnabled()) << "nothing to open";
    open.DestroyWindow();
}

TEST_F(QuickLabelKeypad, TheLabelSetChangesTheFolderAndIsKept) {
    // Label 8 is only in the UK set.
    EXPECT_EQ(Run({Is(K::kUSId, "visible", true), Is(K::kUSId, "checked", true), TapOn(Key(8)), TapOn(IDOK),
                   WaitMs(10), TextIs(OVErrorMsgDlg::kTextId, kNotFound), TapOn(IDOK), WaitMs(10), TapOn(K::kUKId),
                   Is(K::kUSId, "checked", false), TapOn(IDOK)}),
              IDOK);
    EXPECT_EQ(Opened(), kApp + u"\\lang\\english\\templates\\Pipes\\008.tpl");
    EXPECT_EQ(QuickLabelSettings(0, true).GetUseUSEnglish(), 0);

    // The next keypad starts on the UK set, and US brings label 7 back.
    EXPECT_EQ(Run({Is(K::kUKId, "checked", true), TapOn(K::kUSId), TapOn(Key(7)), TapOn(IDOK)}), IDOK);
    EXPECT_EQ(Opened(), kApp + u"\\lang\\usenglish\\templates\\Pipes\\007.tpl");
    EXPECT_EQ(QuickLabelSettings(0, true).GetUseUSEnglish(), 1);
}

TEST_F(QuickLabelKeypad, ALabelDeclinedForTheSupplyKeepsTheKeypad) {
    // A yellow label, which the installed white supply does not suit.
    Model().DeleteAllLabelObjects();
    Model().Doc().Current().Record().labelColour = RGB(255, 255, 0);
    Model().Doc().Current().Record().size.cx = 4100;
    const CString yellow = kApp + u"\\lang\\usenglish\\templates\\Pipes\\005.tpl";
    ASSERT_NE(Model().SaveToFile(yellow), 0);
    const std::u16string question = u"Label does not match supply.\r\n\r\nUpdate label?";

    EXPECT_EQ(Run({TapOn(Key(5)), TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTextId, question), TapOn(IDNO),
                   WaitMs(10), TextIs(K::kLabelIdId, u"5"), TapOn(IDCANCEL)}),
              IDCANCEL);
    EXPECT_TRUE(Opened().IsEmpty());

    EXPECT_EQ(Run({TapOn(Key(5)), TapOn(IDOK), WaitMs(10), TextIs(OVErrorMsgDlg::kTextId, question), TapOn(IDYES)}),
              IDOK);
    EXPECT_EQ(Opened(), yellow);
}

}  // namespace
