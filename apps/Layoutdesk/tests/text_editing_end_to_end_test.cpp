// Text as a person edits it in the label editor on the whole printer, by
// keys and taps on the headless screen: typing in the middle of a text stays
// at the caret; characters are highlighted by a finger drawn across them or
// by Shift with the caret keys, and what is typed, Backspace and Delete
// replace them; Bold changes only the highlighted characters, or with none
// highlighted those typed next; Escape closes the open text; a label saved
// before texts kept a font per character prints as it did. Each label is
// printed and its page read back by an OCR program (the words and their
// boxes) and by the strokes' ink (bold strokes are wider), and saved and
// opened again through the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window_api.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_text.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/tool_windows.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/ov_menu_bar.h"
#include "platform/gdi/picture.h"
#include "renderbase/draw_label.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"
#include "renderbase/view_window.h"
#include "testsupport/ocr.h"

namespace text_editing_end_to_end_test {

namespace fs = std::filesystem;
namespace gdi = platform::gdi;
using display::ScriptStep;
using namespace display::steps;
using testsupport::WaitUntil;

bool IsInk(gdi::ColourRef c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128; }

// A word's box on the page.
CRect BoxOf(const testsupport::OcrWord& word) { return CRect(word.left, word.top, word.right, word.bottom); }

// How wide the strokes inside the box are: the median length of the
// horizontal runs of ink (pixels). A bold face has wider strokes.
double StrokeWidth(const gdi::Bitmap& page, const CRect& box) {
    std::vector<int> runs;
    const int left = std::max(0, int(box.left)), right = std::min(int(box.right), page.Width());
    for (int y = std::max(0, int(box.top)); y < std::min(int(box.bottom), page.Height()); ++y) {
        int run = 0;
        for (int x = left; x <= right; ++x) {
            if (x < right && IsInk(page.PixelAt(x, y))) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
    }
    if (runs.empty()) return 0;
    std::nth_element(runs.begin(), runs.begin() + std::ptrdiff_t(runs.size() / 2), runs.end());
    return runs[runs.size() / 2];
}

// A printed page and what was read from it.
struct Printed {
    std::shared_ptr<gdi::Bitmap> page;
    fs::path file;
    std::vector<testsupport::OcrWord> words;
};

// Which of the words are printed bold: their strokes are clearly wider than
// the narrowest word's.
std::string BoldWords(const Printed& printed) {
    double narrowest = 0;
    for (const testsupport::OcrWord& word : printed.words) {
        const double width = StrokeWidth(*printed.page, BoxOf(word));
        if (narrowest == 0 || width < narrowest) narrowest = width;
    }
    std::string bold;
    for (const testsupport::OcrWord& word : printed.words)
        if (StrokeWidth(*printed.page, BoxOf(word)) > 1.3 * narrowest) bold += (bold.empty() ? "" : " ") + word.text;
    return bold;
}

class TextEditing : public layoutdesk_test::EndToEndTest {
public:
    void Play(std::vector<ScriptStep> steps, const std::function<void()>& action) {
        PlayWithoutQuit(std::move(steps), action);
    }
    // Typing on the home page starts a label with the text open.
    void StartLabel(std::u16string_view text) {
        if (!window_->OnHomePage()) Home();
        ASSERT_TRUE(window_->OnHomePage());
        screen_.Text(text);
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
        ASSERT_TRUE(GetEditorVInterface()->IsSelectedOpen());
    }
    void Key(unsigned key, int times = 1) {
        for (int i = 0; i < times; ++i) screen_.Key(key);
        Settle();
    }
    // The key pressed with Shift held, as a person types it.
    void ShiftKey(unsigned key, int times = 1) {
        keybd_event(VK_SHIFT, 0, 0, 0);
        for (int i = 0; i < times; ++i) screen_.Key(key);
        keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
        Settle();
    }
    // The same pressed quicker than the editor takes them: Shift is let go
    // before the editor has handled the key.
    void QuickShiftKey(unsigned key) {
        app::InjectKey(VK_SHIFT, true);
        app::InjectKey(key, true);
        app::InjectKey(key, false);
        app::InjectKey(VK_SHIFT, false);
        Settle();
    }
    // Whether the text panel's style button shows lit.
    static bool Lit(int id) { return SendMessage(app::FindControl(nullptr, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void Type(std::u16string_view text) {
        screen_.Text(text);
        Settle();
    }
    void TapOnControl(int id) {
        screen_.Run(TapOn(id));
        Settle();
    }
    VDrawRichText* Text() { return dynamic_cast<VDrawRichText*>(GetEditorVInterface()->GetHeadObject()); }
    std::u16string Characters() { return Text() ? Text()->PlainText() : u"(no text)"; }
    // A finger drawn across characters [from, to) of the open text, along
    // its middle, from the first's left half to the last's right half.
    void DragAcross(int from, int to) {
        VInterface& model = *GetEditorVInterface();
        renderbase::LabelView& view = *model.GetView();
        VDrawRichText* text = Text();
        ASSERT_NE(text, nullptr);
        const CRect box = view.MeasuredGeometry().ToView(text->GetRect());
        const int y = box.CenterPoint().y;
        CRect client;
        view.GetClientRect(&client);
        // The view's own hit test says where each character lies.
        int start = -1, end = -1;
        for (int x = client.left; x < client.right; ++x) {
            const int index = renderbase::TextIndexAt(*text, view.MeasuredGeometry().Transform(), CPoint(x, y));
            if (start < 0 && index == from + 1) start = x - 2;
            if (end < 0 && index == to) end = x + 2;
        }
        ASSERT_GE(start, 0);
        ASSERT_GE(end, 0);
        const CRect screenView(*app::ScreenRect(view.m_hWnd));
        screen_.Press(screenView.left + start, screenView.top + y);
        for (int x = start; x <= end; x += 3) screen_.Move(screenView.left + x, screenView.top + y);
        screen_.Release(screenView.left + end, screenView.top + y);
        Settle();
    }
    // A tap on the middle of the label's text.
    void TapOnText() {
        renderbase::LabelView& view = *GetEditorVInterface()->GetView();
        ASSERT_NE(Text(), nullptr);
        const CPoint at = view.MeasuredGeometry().ToView(Text()->GetRect()).CenterPoint();
        const CRect screenView(*app::ScreenRect(view.m_hWnd));
        screen_.Tap(screenView.left + at.x, screenView.top + at.y);
        Settle();
    }
    // The text's box as the screen shows it.
    CRect TextOnScreen() {
        renderbase::LabelView& view = *GetEditorVInterface()->GetView();
        CRect box = view.MeasuredGeometry().ToView(Text()->GetRect());
        const CRect screenView(*app::ScreenRect(view.m_hWnd));
        box.OffsetRect(screenView.TopLeft());
        return box;
    }
    // The share of the screen's pixels in the rectangle that are ink.
    static double InkShare(const CRect& part) {
        int ink = 0;
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x) ink += IsInk(app::Screen()->PixelAt(x, y));
        return part.IsRectEmpty() ? 0 : double(ink) / (part.Width() * part.Height());
    }
    // Prints the open label through the print popup and reads the page back.
    Printed Print() {
        const auto before = printer_.PrintedPictures();
        Play({TapOn(IDOK)}, [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
        Printed printed;
        EXPECT_TRUE(WaitUntil([&] { return printer_.PrintedPictures().size() > before.size(); }))
            << printer_.Launcher().Output();
        for (const auto& picture : printer_.PrintedPictures()) {
            if (std::find(before.begin(), before.end(), picture) != before.end()) continue;
            std::string error;
            printed.page = gdi::LoadPicture(picture, &error);
            EXPECT_TRUE(printed.page) << error;
            printed.file = picture;
            printed.words = testsupport::ReadWords(picture, {.oneBlock = true});
            break;
        }
        Settle();
        return printed;
    }
    // Home, leaving the label unsaved without the question.
    void Home() {
        GetEditorVInterface()->SetModifiedFlag(0);
        screen_.Run(TapOn(OVMenuBar::kHomeButtonId));
        Settle();
    }
    // Menu > Save File under that name; the label stays open.
    void Save(std::u16string_view name) {
        Play({TapOn(OVMainMenu::kSaveFile), WaitMs(10), display::steps::Type(std::u16string(name)), TapOn(IDOK)},
             [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        Settle();
    }
    // The folder the menu saves labels in and opens them from, on this
    // computer.
    static fs::path SavedLabels() {
        return platform::ToHostPath(app::ToUtf8(OrviaSettings()->MyLabelsFolder.Str()));
    }
    // Home, then Menu > Open File > the first label.
    void OpenFirstSavedLabel() {
        Home();
        ASSERT_TRUE(window_->OnHomePage());
        Play({TapOn(OVMainMenu::kOpenFile), WaitMs(10), TapOn(OVListBox::kFirstButtonId)},
             [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
    }
};

// How "2" of "Bay 2" is highlighted.
struct HighlightWay {
    const char* name;
    std::function<void(TextEditing&)> highlight;
};

class BoldHighlight : public TextEditing, public ::testing::WithParamInterface<HighlightWay> {};

// "2" of "Bay 2" highlighted by a finger or by Shift with the caret keys,
// then Bold: only "2" prints bold, also after the label is saved and opened
// again; the highlight does not print.
TEST_P(BoldHighlight, OnlyTheHighlightedCharactersTurnBold) {
    NewLabelsPortrait();
    StartLabel(u"Bay 2");
    GetParam().highlight(*this);
    VInterface& model = *GetEditorVInterface();
    EXPECT_EQ(model.GetVInterfaceTextProperties()->GetHighlightedText(2, nullptr), CString(u"2"));
    TapOnControl(PanelText::kBoldId);
    // Printed with "2" still highlighted: the highlight is not on the page
    // (an inverted "2" would read as neither a word nor bold).
    const Printed bold = Print();
    EXPECT_EQ(testsupport::Joined(bold.words), "Bay 2");
    EXPECT_EQ(BoldWords(bold), "2");
    Save(u"Bold");
    OpenFirstSavedLabel();
    EXPECT_EQ(Characters(), u"Bay 2");
    const Printed reopened = Print();
    EXPECT_EQ(testsupport::Joined(reopened.words), "Bay 2");
    EXPECT_EQ(BoldWords(reopened), "2");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BoldHighlight,
    ::testing::Values(HighlightWay{"Finger", [](TextEditing& t) { t.DragAcross(4, 5); }},
                      HighlightWay{"ShiftLeft", [](TextEditing& t) { t.ShiftKey(VK_LEFT); }},
                      HighlightWay{"QuickShiftLeft", [](TextEditing& t) { t.QuickShiftKey(VK_LEFT); }},
                      HighlightWay{"ShiftHomeThenRight",
                                   [](TextEditing& t) {
                                       t.Key(VK_END);
                                       t.ShiftKey(VK_HOME);
                                       t.ShiftKey(VK_RIGHT, 4);
                                   }}),
    [](const ::testing::TestParamInfo<HighlightWay>& info) { return std::string(info.param.name); });

// Bold with nothing highlighted makes bold only what is typed next.
TEST_F(TextEditing, BoldAtTheCaretMakesTheTypedCharactersBold) {
    NewLabelsPortrait();
    StartLabel(u"Bay 2");
    TapOnControl(PanelText::kBoldId);
    Type(u" N");
    EXPECT_EQ(Characters(), u"Bay 2 N");
    const Printed printed = Print();
    EXPECT_EQ(testsupport::Joined(printed.words), "Bay 2 N");
    EXPECT_EQ(BoldWords(printed), "N");
    Save(u"Typed");
    OpenFirstSavedLabel();
    const Printed reopened = Print();
    EXPECT_EQ(testsupport::Joined(reopened.words), "Bay 2 N");
    EXPECT_EQ(BoldWords(reopened), "N");
}

// The style buttons show the style at the caret wherever the keys move it,
// and the next typed characters take what they show: in "Level 2 Plant A4"
// with "2" and "A4" bold, and Italic lit for what would be typed after
// "A4", each move is followed by a look at the buttons and some typing; the
// page then shows bold just the words typed where Bold was lit.
TEST_F(TextEditing, TheStyleButtonsFollowTheCaretAndTheTypedCharactersTakeTheirStyle) {
    NewLabelsPortrait();
    StartLabel(u"Level ");
    TapOnControl(PanelText::kBoldId);
    Type(u"2");
    TapOnControl(PanelText::kBoldId);
    Type(u" Plant ");
    TapOnControl(PanelText::kBoldId);
    Type(u"A4");
    TapOnControl(PanelText::kItalicId);
    ASSERT_EQ(Characters(), u"Level 2 Plant A4");
    ASSERT_TRUE(Lit(PanelText::kBoldId));
    ASSERT_TRUE(Lit(PanelText::kItalicId));
    const struct {
        const char* name;
        std::function<void(TextEditing&)> move;
        bool bold;
        const char16_t* typed;
        const char16_t* after;
    } moves[] = {
        {"Home: the plain Level", [](TextEditing& t) { t.Key(VK_HOME); }, false, u"X ", u"X Level 2 Plant A4"},
        {"End: after the bold A4, Italic gone with the caret", [](TextEditing& t) { t.Key(VK_END); }, true, u" Z",
         u"X Level 2 Plant A4 Z"},
        {"Left: after the plain space before A4", [](TextEditing& t) { t.Key(VK_LEFT, 4); }, false, u"Q ",
         u"X Level 2 Plant Q A4 Z"},
        {"Home then Right: after the bold 2", [](TextEditing& t) { t.Key(VK_HOME); t.Key(VK_RIGHT, 9); }, true, u"7",
         u"X Level 27 Plant Q A4 Z"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        m.move(*this);
        EXPECT_EQ(Lit(PanelText::kBoldId), m.bold);
        EXPECT_FALSE(Lit(PanelText::kItalicId));
        EXPECT_FALSE(Lit(PanelText::kUnderlineId));
        Type(m.typed);
        EXPECT_EQ(Characters(), m.after);
    }
    const Printed printed = Print();
    EXPECT_EQ(testsupport::Joined(printed.words), "X Level 27 Plant Q A4 Z");
    EXPECT_EQ(BoldWords(printed), "27 A4 Z");
}

// Keys pressed in the open text "ABCDE", what it reads then and whether it
// is still open.
struct KeyCase {
    const char* name;
    std::function<void(TextEditing&)> keys;
    const char16_t* expected;
    bool open;
};

class OpenTextKeys : public TextEditing, public ::testing::WithParamInterface<KeyCase> {};

// Typing in the middle stays at the caret; Delete takes the character
// after the caret; typed characters, Backspace and Delete replace a
// highlight; Escape closes the text as a tap beside it does.
TEST_P(OpenTextKeys, EditTheTextAsTheyShould) {
    NewLabelsPortrait();
    const KeyCase& c = GetParam();
    StartLabel(u"ABCDE");
    c.keys(*this);
    EXPECT_EQ(Characters(), c.expected);
    VInterface& model = *GetEditorVInterface();
    EXPECT_EQ(model.IsSelectedOpen() != 0, c.open);
    if (!c.open) {
        EXPECT_EQ(model.GetSelectionCount(), 0);
    }
    EXPECT_EQ(testsupport::Joined(Print().words), app::ToUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OpenTextKeys,
    ::testing::Values(
        KeyCase{"TypedInTheMiddleThenDeleteAtTheStart",
                [](TextEditing& t) {
                    t.Key(VK_LEFT, 2);
                    for (char16_t c : std::u16string(u"xyr")) t.Type(std::u16string(1, c));
                    t.Key(VK_HOME);
                    t.Key(VK_DELETE);
                },
                u"BCxyrDE", true},
        KeyCase{"TypedOverAHighlight", [](TextEditing& t) { t.Key(VK_LEFT, 2); t.ShiftKey(VK_LEFT, 2); t.Type(u"Q"); },
                u"AQDE", true},
        KeyCase{"BackspaceOverAHighlight",
                [](TextEditing& t) { t.Key(VK_LEFT, 2); t.ShiftKey(VK_LEFT, 2); t.Key(VK_BACK); }, u"ADE", true},
        KeyCase{"DeleteOverAHighlight", [](TextEditing& t) { t.DragAcross(1, 3); t.Key(VK_DELETE); }, u"ADE", true},
        KeyCase{"Escape", [](TextEditing& t) { t.Key(VK_ESCAPE); }, u"ABCDE", false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Select All Chars on a text as long as a 2 x 2 in label is wide, tapped
// open again after it was closed: the whole text is drawn highlighted
// (inverted: its letters' rows mostly ink from the first to the last) and
// the button shows ticked; what is typed next replaces all of it and is what
// prints, and the text keeps within the label.
TEST_F(TextEditing, SelectAllCharsHighlightsTheWholeTextAndTypingReplacesIt) {
    SetFixedLength(u"2", u"2", PopupLabelOptions::kPortraitId);
    StartLabel(u"CONTROLLEDCD-0042CONTROLLED");
    Key(VK_ESCAPE);
    TapOnText();
    ASSERT_TRUE(GetEditorVInterface()->IsSelectedOpen());
    layoutdesk_test::ExpectOnLabel(Text());
    // Inside the outline drawn round the open text, the letters.
    CRect inside = TextOnScreen();
    inside.DeflateRect(3, 3);
    const CRect letters = layoutdesk_test::InkBox(inside, [](int x, int y) { return app::Screen()->PixelAt(x, y); });
    ASSERT_FALSE(letters.IsRectEmpty());
    const auto inkShares = [&] {
        std::vector<double> shares;
        const int slices = 6;
        for (int i = 0; i < slices; ++i)
            shares.push_back(InkShare(CRect(letters.left + letters.Width() * i / slices, letters.top,
                                            letters.left + letters.Width() * (i + 1) / slices, letters.bottom)));
        return shares;
    };
    for (double share : inkShares()) EXPECT_LT(share, 0.5) << "drawn highlighted before Select All Chars";
    TapOnControl(PanelText::kSelectAllId);
    EXPECT_TRUE(Lit(PanelText::kSelectAllId));
    for (double share : inkShares()) EXPECT_GT(share, 0.5) << "not all of the text is drawn highlighted";
    Type(u"CONTROLLED");
    EXPECT_EQ(Characters(), u"CONTROLLED");
    layoutdesk_test::ExpectOnLabel(Text());
    EXPECT_EQ(testsupport::Joined(Print().words), "CONTROLLED");
}

// A label saved before texts kept a font per character ("Tank 2" in
// italic, its page as that version printed it) opens and prints pixel for
// pixel as it did, and then takes a bold "2" like any other.
TEST_F(TextEditing, ALabelSavedBeforeOpensAndPrintsAsBefore) {
    const fs::path data = fs::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/tests/data";
    fs::create_directories(SavedLabels());
    fs::copy_file(data / "Tank sign.lbl", SavedLabels() / "Tank sign.lbl");
    OpenFirstSavedLabel();
    EXPECT_EQ(Characters(), u"Tank 2");
    const Printed printed = Print();
    ASSERT_TRUE(printed.page);
    std::string error;
    const auto before = gdi::LoadPicture(data / "Tank sign.png", &error);
    ASSERT_TRUE(before) << error;
    ASSERT_EQ(printed.page->Width(), before->Width());
    ASSERT_EQ(printed.page->Height(), before->Height());
    int differing = 0;
    for (int y = 0; y < before->Height(); ++y)
        for (int x = 0; x < before->Width(); ++x) differing += IsInk(printed.page->PixelAt(x, y)) != IsInk(before->PixelAt(x, y));
    EXPECT_EQ(differing, 0);

    // A tap selects the text, and the text panel opens it with the caret
    // at its end.
    TapOnText();
    ASSERT_TRUE(GetEditorVInterface()->IsSelectedOpen());
    ShiftKey(VK_LEFT);
    TapOnControl(PanelText::kBoldId);
    const Printed bold = Print();
    EXPECT_EQ(testsupport::Joined(bold.words), "Tank 2");
    EXPECT_EQ(BoldWords(bold), "2");
}


// The words of a page that holds its label turned, read the label's way.
std::string TurnedWords(const Printed& printed) {
    std::string words;
    for (const testsupport::OcrWord& word :
         testsupport::ReadWords(layoutdesk_test::TurnedPage(printed.file, false), {.oneBlock = true}))
        words += (words.empty() ? "" : " ") + word.text;
    return words;
}

// The resize handle drawn down and right inside the home page's fixed 2 in
// label grows a bold "400 V" by whole points as far as the drag asks and
// the label holds it, its top-left corner staying. One Undo brings back the
// size, the panel reading it with its arrows offered as at that size, the
// handle back at the text's corner. Drawn again and printed, the page reads
// "400 V" where the view shows it.
TEST_F(TextEditing, TheResizeHandleGrowsATextOnTheLabelAndUndoShowsItAsItWas) {
    SetFixedLength(u"2");
    StartLabel(u"400 V");
    TapOnControl(PanelText::kSelectAllId);
    TapOnControl(PanelText::kBoldId);
    VInterface* model = GetEditorVInterface();
    const auto points = [&] { return model->GetVInterfaceTextProperties()->GetTextFontSize(kSelectObject, Text()); };
    const auto offered = [](int id) { return IsWindowEnabled(app::FindControl(nullptr, id)) != FALSE; };
    const int before = points();
    ASSERT_GE(before, 4);
    ASSERT_EQ(SizeReadout(), before);
    const bool reduceBefore = offered(PanelText::kReduceId), enlargeBefore = offered(PanelText::kEnlargeId);
    EXPECT_TRUE(reduceBefore);
    TapOnControl(OVPanelTools::kSizeId);
    CEDialog& resize = *window_->LabelArea()->LabelPanel()->MoveSizeSet()->m_pResize;
    ASSERT_TRUE(resize.Visible());
    const auto handle = [&] { return CRect(*app::ScreenRect(resize.m_hWnd)).CenterPoint(); };
    const CRect boxBefore = OnScreen(Text());
    const CSize handleFromCorner = handle() - boxBefore.BottomRight();

    // Down and right, the finger staying on the label.
    const auto drag = [&] {
        const CRect sheet = layoutdesk_test::LabelSheetOnScreen();
        const CPoint from = handle();
        const CPoint to(std::min<int>(from.x + 60, sheet.right - 4), std::min<int>(from.y + 60, sheet.bottom - 4));
        screen_.Press(from.x, from.y);
        for (int step = 1; step <= 6; ++step)
            screen_.Move(from.x + (to.x - from.x) * step / 6, from.y + (to.y - from.y) * step / 6);
        screen_.Release(to.x, to.y);
        Settle();
        ASSERT_EQ(model->GetSelectedObjects(), Text());
        EXPECT_GT(points(), before) << "the drag asked for a larger text and the label has room";
        EXPECT_EQ(SizeReadout(), points());
        EXPECT_TRUE(offered(PanelText::kReduceId));
        layoutdesk_test::ExpectOnLabel(Text());
        const CRect box = OnScreen(Text());
        EXPECT_NEAR(box.left, boxBefore.left, 2) << "the corner opposite the handle stays";
        EXPECT_NEAR(box.top, boxBefore.top, 2);
    };
    drag();

    screen_.Run(TapOn(OVPanelTools::kUndoId));
    Settle();
    EXPECT_EQ(points(), before);
    EXPECT_EQ(SizeReadout(), before) << "the panel reads the size Undo took back";
    EXPECT_EQ(offered(PanelText::kReduceId), reduceBefore);
    EXPECT_EQ(offered(PanelText::kEnlargeId), enlargeBefore);
    ASSERT_TRUE(resize.Visible());
    EXPECT_NEAR(handle().x - OnScreen(Text()).right, handleFromCorner.cx, 2) << "the handle stayed where the large box was";
    EXPECT_NEAR(handle().y - OnScreen(Text()).bottom, handleFromCorner.cy, 2);

    drag();
    const Printed printed = Print();
    ASSERT_TRUE(printed.page);
    // The label lies across the page, turned; the view shows it unselected
    // now, its letters where the page has them.
    const auto turned = gdi::LoadPicture(layoutdesk_test::TurnedPage(printed.file, false));
    ASSERT_TRUE(turned);
    const CRect ink = layoutdesk_test::PageInk(*turned);
    CRect label = model->GetView()->MeasuredGeometry().ToView(CRect(CPoint(0, 0), renderbase::SeenLabelSize(model->Doc().Current())));
    label.OffsetRect(CRect(*app::ScreenRect(model->GetParentWnd()->m_hWnd)).TopLeft());
    CRect inside = label;
    inside.DeflateRect(2, 2);
    inside.IntersectRect(inside, layoutdesk_test::LabelSheetOnScreen());
    const CRect letters = layoutdesk_test::InkBox(inside, [](int x, int y) { return app::Screen()->PixelAt(x, y); });
    ASSERT_FALSE(letters.IsRectEmpty()) << "the view shows no letters";
    const auto share = [](long v, long from, long length) { return double(v - from) / length; };
    EXPECT_NEAR(share(letters.left, label.left, label.Width()), share(ink.left, 0, turned->Width()), 0.02);
    EXPECT_NEAR(share(letters.right, label.left, label.Width()), share(ink.right, 0, turned->Width()), 0.02);
    EXPECT_NEAR(share(letters.top, label.top, label.Height()), share(ink.top, 0, turned->Height()), 0.02);
    EXPECT_NEAR(share(letters.bottom, label.top, label.Height()), share(ink.bottom, 0, turned->Height()), 0.02);
    EXPECT_EQ(TurnedWords(printed), "400 V");
}

}  // namespace text_editing_end_to_end_test
