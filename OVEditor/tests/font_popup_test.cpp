// The font list and the font popup: which fonts are offered, in which
// order, by the input method's language, the user's locale, the hidden
// filter and the cutter; and what the popup changes on OK: the selected
// texts, or the style of the texts to come.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/script.h"
#include "hostlayer/printer_state.h"
#include "hostlayer/system_fonts.h"
#include "ovcontrols/rb_control.h"
#include "oveditor/ov_ch_dict.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "oveditor/popup_font.h"
#include "oveditor/rb_support.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/editor_fixture.h"
#include "ui_test_support/ovcontrols_fixture.h"

namespace {

using display::steps::TapOn;
using display::steps::TextIs;
using display::steps::WaitMs;
using testsupport::WriteFile;

// Two fixtures drive the font code over an open main window. The list tests write the settings and
// language files, open the window, bind a short-lived list control to it and compare its names
// with the system's own fonts. The popup tests put texts into the model, open the popup, work its
// controls through small helpers that run the screen to idle, press OK or Cancel, and then read
// the text runs in the model. The model outlives each popup, so in a loop over cases the texts and
// printer values of one case are still there in the next.
constexpr int kListId = 4001;
// Named in the Chinese section of kLanguages and also required among the system's faces, so a list
// without it has left it out by rule and not because the font is missing.
const std::u16string kChinese = u"WenQuanYi Micro Hei";

// Copies into standard strings so that whole lists, order included, can be compared in one
// expectation.
std::vector<std::u16string> Strings(const CStringArray& array) {
    std::vector<std::u16string> out;
    for (const CString& s : array) out.push_back(s.Str());
    return out;
}

bool Has(const std::vector<std::u16string>& names, const std::u16string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The expected lists are built from the fonts of the machine that runs the test, in the order
// SystemFonts gives them, and not from a fixed list.
std::vector<std::u16string> SystemFaces() {
    SystemFonts fonts;
    std::vector<std::u16string> faces;
    for (int i = 0; i < fonts.GetCount(); ++i) faces.push_back(fonts.GetAt(i)->lfFaceName);
    return faces;
}

class FontList : public oveditor_test::EditorTest {
protected:
    FontList() {
        // The tables are cleared without an object, so they outlive a fixture. Clearing here and
        // in the destructor keeps one test's dictionary out of the next.
        OVCHDict::ClearTables();
        WriteFile(root / "Windows/CHDICT/SGLCHAR/n.txt", "ni[20320]\r\n");
    }
    ~FontList() override { OVCHDict::ClearTables(); }

    // Both files are replaced whole, so nothing of an earlier call remains. The tests open the
    // main window after this call, and the one that tries several settings opens a new window for
    // each.
    void Setting(bool imeSupported, const std::string& languages) {
        WriteFile(root / "Store/Hostlayer.ini",
                  std::string("[HostCore]\r\nIMESupported=") + (imeSupported ? "1" : "0") + "\r\n");
        WriteFile(root / "Windows/languages.ini", languages);
    }
    // The names a list over the main window offers.
    std::vector<std::u16string> Listed(bool cutFontsOnly, bool* fromLanguageFile = nullptr) {
        // The list lives for this call only. Each call therefore builds its names anew, which lets
        // a test toggle the input method and ask again over the same window.
        OVFontNameList list(kListId, cutFontsOnly);
        ovcontrols_test::Bind(list, *main, u"Static", CRect(10, 10, 300, 400), kListId);
        // The entries on screen and the names in code must agree, so the tests can go on with the
        // names alone.
        EXPECT_EQ(Strings(list.ListBox()->Items()), Strings(list.Names()));
        if (fromLanguageFile) *fromLanguageFile = list.FromLanguageFile();
        return Strings(list.Names());
    }
};

// Each section serves a case: a list for the locale, a list for the Chinese input, and a real face
// to hide. "No Such Face" is expected in the offered list all the same, second after the Chinese
// face, so the names in the file are taken in file order without being looked up among the
// system's fonts.
const std::string kLanguages =
    "[English]\r\nPrefix=EN_\r\nLocale=409\r\nFonts=Arial,Tahoma\r\n"
    "[SimChinese]\r\nPrefix=SC_\r\nLocale=804\r\nFonts=WenQuanYi Micro Hei,No Such Face\r\n"
    "[Hidden Fonts]\r\nFilter=1\r\nFaces=DejaVu Serif\r\n";

TEST_F(FontList, TheInputLanguagesFontsComeFirstAndTheOtherLanguagesNever) {
    Setting(true, kLanguages);
    OpenMainWindow();
    const struct {
        const char* what;
        bool imeOn;
        std::vector<std::u16string> first;
        std::vector<std::u16string> absent;
    } cases[] = {
        {"input off", false, {u"Arial", u"Tahoma"}, {kChinese, u"No Such Face", u"DejaVu Serif"}},
        {"input on", true, {kChinese, u"No Such Face"}, {u"Arial", u"Tahoma", u"DejaVu Serif"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ToggleIME only flips the state, so it is called just when the state differs from what
        // the case needs.
        if (main->IMEActive() != c.imeOn) main->ToggleIME();
        bool fromFile = false;
        const std::vector<std::u16string> names = Listed(false, &fromFile);
        EXPECT_TRUE(fromFile);
        // Guards the iterator arithmetic below, which would run past the end of a shorter list.
        // Being strict, it also demands at least one font after the language's own.
        ASSERT_GT(names.size(), c.first.size());
        EXPECT_EQ(std::vector<std::u16string>(names.begin(), names.begin() + long(c.first.size())), c.first);
        for (const auto& face : c.absent) EXPECT_FALSE(Has(names, face)) << app::ToUtf8(face);
        // Every other system font follows, in the system's order.
        std::vector<std::u16string> rest;
        for (const auto& face : SystemFaces())
            if (!Has(c.first, face) && !Has(c.absent, face)) rest.push_back(face);
        // Comparing the whole tail also catches a face offered twice: with the input off, Arial
        // and Tahoma stand at the front and must not come again in the system's part.
        EXPECT_EQ(std::vector<std::u16string>(names.begin() + long(c.first.size()), names.end()), rest);
    }
}

TEST_F(FontList, WithoutTheInputTheLocalesFontsOrAllButTheHidden) {
    const std::vector<std::u16string> system = SystemFaces();
    // Both faces must be installed. Without DejaVu Serif the check for hidden fonts would pass
    // with nothing filtered, and without the Chinese face the check that it is listed would fail
    // for the wrong reason.
    ASSERT_TRUE(Has(system, u"DejaVu Serif"));
    ASSERT_TRUE(Has(system, kChinese));
    const struct {
        const char* what;
        std::string languages;
        bool fromFile;
        std::vector<std::u16string> first;
        // True when the face named under "Hidden Fonts" is still listed, not when it is hidden.
        bool hidden;
    } cases[] = {
        {"the locale's fonts first, the hidden left out", kLanguages, true, {u"Arial", u"Tahoma"}, false},
        {"no filter: the system's fonts, all of them",
         "[English]\r\nLocale=409\r\nFonts=Arial\r\n[Hidden Fonts]\r\nFilter=0\r\nFaces=DejaVu Serif\r\n", false, {},
         true},
        {"no fonts for the locale: the system's fonts but the hidden",
         "[English]\r\nLocale=409\r\n[Hidden Fonts]\r\nFilter=1\r\nFaces=DejaVu Serif\r\n", false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Setting(false, c.languages);
        OpenMainWindow();
        bool fromFile = false;
        const std::vector<std::u16string> names = Listed(false, &fromFile);
        EXPECT_EQ(fromFile, c.fromFile);
        // In the cases with no expected front this compares two empty vectors, so those rest on
        // the checks that follow.
        EXPECT_EQ(std::vector<std::u16string>(names.begin(), names.begin() + long(c.first.size())), c.first);
        EXPECT_EQ(Has(names, u"DejaVu Serif"), c.hidden);
        EXPECT_TRUE(Has(names, kChinese));
        // The locale's fonts are moved to the front, not added: with Arial and Tahoma leading and
        // DejaVu Serif filtered, the list is one shorter than the system's. With the filter off
        // the two sizes are equal.
        EXPECT_EQ(names.size(), system.size() - (c.hidden ? 0 : 1)) << "each font once";
        // The next case writes other settings and needs a window opened after them.
        CloseMainWindow();
    }
}

TEST_F(FontList, CutFontsOnlyListsTheFacesTheCutterFollows) {
    Setting(true, kLanguages);
    OpenMainWindow();
    // The order of the full list holds here too: the language's faces lead, then the system's.
    // DejaVu Sans is the one further face to pass, while the Chinese face and the hidden DejaVu
    // Serif stay out.
    EXPECT_EQ(Listed(true), (std::vector<std::u16string>{u"Arial", u"Tahoma", u"DejaVu Sans"}));
    // Turning the input on swaps the leading list. Arial and Tahoma go although the cutter follows
    // them, because they now belong to another language.
    main->ToggleIME();
    EXPECT_EQ(Listed(true), (std::vector<std::u16string>{u"DejaVu Sans"}))
        << "neither the Chinese face nor the English list's";
}

// --- the popup ---

class FontPopup : public oveditor_test::EditorTest {
protected:
    FontPopup() {
        // Put into the printer state before the window opens. It matters only to texts marked for
        // cutting; the other tests take sizes such as 12 and 18 below the limit it gives.
        link->SetValues([](hostlayer::PrinterState& s) { s.minCutTextSize = 200; });
        OpenMainWindow();
    }
    // Cancels a popup that a test left open, so nothing is applied, while the popup and the main
    // window both still exist.
    ~FontPopup() override { Close(IDCANCEL); }

    VInterface& Model() { return *main->Renderbase()->GetVInterface(); }
    VDrawRichText* AddText(bool select) {
        auto* text = dynamic_cast<VDrawRichText*>(
            Model().CreateNewObject(kTextObjectType, CRect(100, 100, 1100, 400), 0, select ? 1 : 0));
        // A new text takes the model's default style, which an earlier OK may have changed.
        // Replacing its runs gives each test the same start: one plain run in Arial at 12 points.
        text->Text().runs = {{u"Label", u"Arial", 12}};
        return text;
    }
    // Replaces any earlier popup with a new one, which reads selection and style afresh. A
    // reference returned by an earlier call is dead after this.
    PopupFont& Open() {
        popup.emplace(&*main, false);
        popup->Create(PopupFont::kTemplateId, &*main);
        screen.RunUntilIdle();
        return *popup;
    }
    OVListBox& List() { return *static_cast<OVFontNameList*>(popup->GetDlgItem(PopupFont::kFontListId))->ListBox(); }
    CEThreeStateCheckboxButton& Style(int id) {
        return *static_cast<CEThreeStateCheckboxButton*>(popup->GetDlgItem(id));
    }
    // Flips the box from its present state, so a style that the selected text already has would be
    // switched off.
    void Tap(int id) {
        Style(id).Checked(!Style(id).Checked(), true);
        screen.RunUntilIdle();
    }
    // Replaces the whole field, then lets the popup take the new text before FontSize is asked or
    // OK is pressed.
    void TypeSize(const char16_t* text) {
        popup->SetDlgItemText(PopupFont::kSizeId, text);
        screen.RunUntilIdle();
    }
    std::u16string SizeText() {
        CString text;
        popup->GetDlgItemText(PopupFont::kSizeId, text);
        return text.Str();
    }
    // OK; a refused size must show the range message, which the script closes.
    bool Ok(bool refused = false) {
        if (refused)
            screen.Attach({WaitMs(10), TextIs(OVErrorMsgDlg::kTitleId, u"Invalid Data"), TapOn(IDOK)}, {}, false);
        // The script for a refused size is attached before this is sent, so that it is already
        // waiting when the range message comes up.
        popup->SendMessage(WM_COMMAND, IDOK, 0);
        screen.RunUntilIdle();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        // A popup whose window is destroyed and one that is only hidden both count as closed.
        const bool closed = !popup->GetSafeHwnd() || !popup->IsWindowVisible();
        return closed;
    }
    // Does nothing if no popup was made or OK has already destroyed its window. A window that the
    // button only hid is destroyed here. The popup object itself stays, so its values can still be
    // read.
    void Close(UINT button) {
        if (!popup || !popup->GetSafeHwnd()) return;
        popup->SendMessage(WM_COMMAND, button, 0);
        screen.RunUntilIdle();
        if (popup->GetSafeHwnd()) popup->DestroyWindow();
    }

    std::optional<PopupFont> popup;
};

TEST_F(FontPopup, OpensOnTheSelectedTextAndShowsItsStyle) {
    VDrawRichText* text = AddText(true);
    // The style is written straight into the run, and before Open, because the popup takes it from
    // the selection as it opens.
    text->Text().runs.front().face = u"Tahoma";
    text->Text().runs.front().pointSize = 18;
    text->Text().runs.front().italic = true;
    PopupFont& p = Open();
    EXPECT_EQ(p.FontSize(), 18);
    EXPECT_EQ(SizeText(), u"18");
    EXPECT_EQ(List().SelectedString(), CString(u"Tahoma"));
    EXPECT_FALSE(Style(PopupFont::kBoldId).Checked());
    EXPECT_TRUE(Style(PopupFont::kItalicId).Checked());
    EXPECT_FALSE(p.GetDlgItem(PopupFont::kStyleId)->IsWindowVisible());
    // The preview shows the face and style chosen, at 60 points.
    const LOGFONT preview = p.GetCurLogFont(PopupFont::kPreviewPoints);
    EXPECT_EQ(std::u16string(preview.lfFaceName), u"Tahoma");
    EXPECT_EQ(preview.lfItalic, 1);
    EXPECT_EQ(preview.lfWeight, FW_NORMAL);
    // A negative lfHeight asks for a character height in pixels, so "more than 60 pixels" means a
    // value below -60.
    EXPECT_LT(preview.lfHeight, -60) << "60 points are more than 60 pixels";
    EXPECT_NE(p.PreviewFont().GetSafeHandle(), nullptr);
}

TEST_F(FontPopup, OkChangesTheSelectedTextAndOnlyASizeChangeEndsAutoSize) {
    const struct {
        const char* what;
        const char16_t* size;
        int expectedSize;
        bool autoSize;
    } cases[] = {{"face and style only", nullptr, 12, true}, {"a new size", u"24", 24, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VDrawRichText* text = AddText(true);
        // Switched on for the selected text before the popup opens, so that the case can tell
        // whether OK ended it.
        RBSupport::SetTextAutoSize(true);
        Open();
        List().SelectedString(u"Tahoma", true);
        Tap(PopupFont::kBoldId);
        Tap(PopupFont::kUnderlineId);
        // With no size given the field is left alone, and OK must then keep both the 12 points and
        // the automatic size.
        if (c.size) TypeSize(c.size);
        EXPECT_TRUE(Ok());
        const renderbase::TextRun& run = text->Text().runs.front();
        EXPECT_EQ(run.face, CString(u"Tahoma"));
        EXPECT_TRUE(run.bold);
        EXPECT_FALSE(run.italic);
        EXPECT_TRUE(run.underline);
        EXPECT_EQ(run.pointSize, c.expectedSize);
        // The call fills six values at once; the fit value is the one checked, nonzero meaning
        // automatic size.
        int frame = 0, justification = 0, third = 0, fourth = 0, fit = 0, vertical = 0;
        ASSERT_TRUE(Model().GetTextFrameSettings(frame, justification, third, fourth, fit, vertical));
        EXPECT_EQ(fit != 0, c.autoSize);
    }
}

// The face and style the preview shows go to the highlighted characters of
// an open text, or with none highlighted to the whole text, not only to
// what is typed next; the caret stays where it stood.
TEST_F(FontPopup, AnOpenTextTakesTheFaceOnItsHighlightOrWithoutOneAsAWhole) {
    const struct {
        const char* what;
        int from, to;
        std::vector<std::u16string> runs;  // "face text" of each run
    } cases[] = {
        {"the caret after the last character", 5, 5, {u"Tahoma Label"}},
        {"the caret inside", 2, 2, {u"Tahoma Label"}},
        {"the first two characters highlighted", 0, 2, {u"Tahoma La", u"Arial bel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VDrawRichText* text = AddText(true);
        ASSERT_TRUE(Model().OpenSelected());
        // An equal start and end mean that nothing is highlighted. "Label" has five characters, so
        // 5 stands behind the last one, and 0 to 2 covers "La".
        text->highlightStart = c.from;
        text->caret = text->highlightEnd = c.to;
        Open();
        List().SelectedString(u"Tahoma", true);
        EXPECT_TRUE(Ok());
        std::vector<std::u16string> runs;
        for (const renderbase::TextRun& run : text->Text().runs) runs.push_back(run.face.Str() + u" " + run.text);
        // Comparing all the runs also shows where the text was split: a highlight from 0 to 2
        // gives "La" in Tahoma and "bel" in Arial, while a bare caret leaves one run.
        EXPECT_EQ(runs, c.runs);
        if (c.from == c.to) {
            EXPECT_EQ(text->caret, c.to);
        }
        // Editing ends before the text is deleted, and the next case then opens a text of its own.
        Model().CloseSelected();
        Model().DeleteSelection();
    }
}

TEST_F(FontPopup, WithNothingSelectedTheStyleGoesToTheTextsToCome) {
    VDrawRichText* existing = AddText(false);
    Open();
    List().SelectedString(u"Tahoma", true);
    Tap(PopupFont::kItalicId);
    TypeSize(u"30");
    EXPECT_TRUE(Ok());
    // Compares the whole run, so a change of face, size or style in the unselected text would
    // show.
    EXPECT_EQ(existing->Text().runs.front(), (renderbase::TextRun{u"Label", u"Arial", 12}));

    auto* created = dynamic_cast<VDrawRichText*>(Model().CreateNewObject(kTextObjectType, CRect(0, 0, 900, 300), 0, 0));
    ASSERT_NE(created, nullptr);
    // A new text already holds one run, which carries the default style even before anything is
    // typed.
    const renderbase::TextRun& run = created->Text().runs.front();
    EXPECT_EQ(run.face, CString(u"Tahoma"));
    EXPECT_EQ(run.pointSize, 30);
    EXPECT_TRUE(run.italic);
    EXPECT_FALSE(run.bold);

    // Opened again, the popup shows that style.
    Open();
    EXPECT_TRUE(Style(PopupFont::kItalicId).Checked());
    EXPECT_EQ(SizeText(), u"30");
    EXPECT_EQ(List().SelectedString(), CString(u"Tahoma"));
}

TEST_F(FontPopup, ALetterKeepsTheLastSizeAndASizeOutOfTheLimitsKeepsThePopupOpen) {
    VDrawRichText* text = AddText(true);
    PopupFont& p = Open();
    TypeSize(u"18");
    // Neither "18a" nor an empty field is a size, so FontSize stays at the last good value, 18,
    // whatever the field shows.
    TypeSize(u"18a");
    EXPECT_EQ(p.FontSize(), 18);
    TypeSize(u"");
    EXPECT_EQ(p.FontSize(), 18);

    // A refused OK leaves the popup up, so the next size is typed into the same one.
    TypeSize(u"3");
    EXPECT_FALSE(Ok(true)) << "below the smallest size";
    TypeSize(u"601");
    EXPECT_FALSE(Ok(true)) << "above the largest size";
    EXPECT_EQ(text->Text().runs.front().pointSize, 12) << "nothing changed yet";

    // A text the cutter follows has the printer's smallest cut (200 / 1000
    // of 102) as its lower limit.
    Close(IDCANCEL);
    // Set while no popup is open, so the next one opens on a text that is already cut.
    text->Record().cut = true;
    Open();
    // 200 thousandths of 102 are 20.4. The popup refuses 19 and takes 20, so the limit works as
    // the whole number 20.
    TypeSize(u"19");
    EXPECT_FALSE(Ok(true));
    TypeSize(u"20");
    EXPECT_TRUE(Ok());
    EXPECT_EQ(text->Text().runs.front().pointSize, 20);
}

TEST_F(FontPopup, TheLargestSizeFollowsThePrinterWidth) {
    VDrawRichText* text = AddText(true);
    // Already maximised, so the size is taken as typed; a text that grows
    // taller than the label would be maximised on OK.
    text->Text().maximize = true;
    const struct {
        std::int64_t widthCode;
        const char16_t* size;
        bool taken;
    } cases[] = {{2, u"600", true}, {2, u"601", false}, {4, u"1275", true}, {4, u"1276", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.size));
        // The width is changed before the popup opens. Code 2 allows up to 600 points and code 4
        // up to 1275, each tried at the limit and one above it.
        link->SetValues([&](hostlayer::PrinterState& s) { s.widthCode = c.widthCode; });
        Open();
        TypeSize(c.size);
        // For a refused size this asks for two things: the range message must appear and the popup
        // must stay open.
        EXPECT_EQ(Ok(!c.taken), c.taken);
        Close(IDCANCEL);
        // All cases share one text, so after a refused size it still has the size of the case
        // before. The popup's own value can be read although its window is gone.
        if (c.taken) { EXPECT_EQ(text->Text().runs.front().pointSize, popup->FontSize()); }
    }
}

TEST_F(FontPopup, CancelChangesNothing) {
    VDrawRichText* text = AddText(true);
    // A copy, not a reference, since a reference would follow any change to the run and the
    // comparison would always hold.
    const renderbase::TextRun before = text->Text().runs.front();
    Open();
    List().SelectedString(u"Tahoma", true);
    Tap(PopupFont::kBoldId);
    TypeSize(u"40");
    Close(IDCANCEL);
    EXPECT_EQ(text->Text().runs.front(), before);
    // The default style is checked as well, because that is where OK puts the choice when no text
    // is selected.
    EXPECT_EQ(Model().GetDefaultFontName(), CString(u"Arial"));
}

}  // namespace
