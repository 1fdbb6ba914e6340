// What the label editor's screen shows, on the whole printer by taps, each
// check reading the headless screen's pixels: the print preview of a label
// of automatic length keeps its page in view however it is zoomed, the
// label's edge stays in sight where a picture reaches it, and Size &
// Orientation shows its pictures inside their groups' frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/module_chain.h"
#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_menu_bar.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/ov_panel_tools.h"
#include "oveditor/popup_print.h"
#include "ovcontrols/ov_list_box.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_alignment.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/popup_label_options.h"
#include "ovdialogs/popup_setup_layoutdesk.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/popup_language_clock.h"
#include "platform/gdi/picture.h"
#include "renderbase/draw_label.h"
#include "renderbase/label_printing.h"
#include "renderbase/view_window.h"
#include "renderbase/vinterface.h"
#include "testsupport/ocr.h"
#include "testsupport/survey_lines.h"
#include "testsupport/temp_folder.h"
#include "testsupport/ui_walk.h"
#include "ui_test_support/scroll_arrows.h"

namespace screen_end_to_end_test {

using namespace display::steps;
namespace gdi = platform::gdi;

constexpr COLORREF kPaper = RGB(255, 255, 255);
// The thin line round the label's sheet.
constexpr COLORREF kLabelEdge = RGB(128, 128, 128);
// The outline round an open text.
constexpr COLORREF kOutline = RGB(128, 128, 128);

// A step that writes the screen's survey (display/screen_survey.h) to the
// file and its picture beside it, tapping nothing: its first control to
// tap lies past any screen's last.
display::ScriptStep Survey(const std::filesystem::path& file) {
    display::ScriptStep step;
    step.kind = display::ScriptStep::Kind::Explore;
    step.ms = 1000;
    step.file = file.string();
    return step;
}

// The survey's window rectangles of one dialog, by control id.
std::map<int, CRect> SurveyedRects(const std::string& survey, unsigned dialog) {
    std::map<int, CRect> rects;
    for (const testsupport::SurveyLine& line : testsupport::ReadSurvey(survey))
        if (line.dialog == dialog) rects[line.id] = CRect(line.left, line.top, line.right, line.bottom);
    return rects;
}

class ScreenEndToEnd : public layoutdesk_test::EndToEndTest {
protected:
    static CRect ScreenRectOf(const CWnd& window) {
        const auto rect = app::ScreenRect(window.GetSafeHwnd());
        return rect ? CRect(*rect) : CRect();
    }
    void Tap(int id) {
        screen_.Run(TapOn(id));
        screen_.RunUntilIdle();
    }
};

TEST_F(ScreenEndToEnd, ThePreviewOfAShortAutomaticLabelShowsItsPageWhenZoomed) {
    NewLabelsPortrait();
    // Typed on the home page: a label of automatic length, as long as its
    // one line prints, well short of the length the label view outlines.
    screen_.Text(u"SN-1");
    screen_.RunUntilIdle();
    ASSERT_FALSE(window_->OnHomePage());
    VInterface& model = *GetEditorVInterface();
    const CSize printed = renderbase::PrintedLabelSize(model.Doc().Current());
    ASSERT_LT(printed.cy * 2, model.Doc().Current().Record().size.cy) << "not a short label";
    PlayWithoutQuit({TapOn(PopupPrint::kPreview)}, [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
    ASSERT_TRUE(window_->DoingPrintPreview());
    OVPreview& preview = *window_->LabelArea()->LabelPanel()->Preview();
    ASSERT_TRUE(preview.IsWindowVisible());
    const CRect shown = ScreenRectOf(preview);

    // However zoomed, the page fills as much of the preview as it
    // takes at that zoom, as far as the scroll arrows leave the preview
    // clear: all of that on an axis where the page is larger.
    const auto expectThePage = [&] {
        const renderbase::ViewGeometry& geometry = model.GetView()->MeasuredGeometry();
        const double pixels = geometry.PixelsPerUnit();
        const CPoint origin = geometry.LabelOrigin();
        const CRect clear = model.GetViewClearRect();
        auto seen = [](double from, double to, long clearFrom, long clearTo) {
            return std::max(0.0, std::min(to, double(clearTo)) - std::max(from, double(clearFrom)));
        };
        // The page: what the preview draws besides its background (a letter
        // cut at the clear part's edge may cover the paper there).
        const CRect page = layoutdesk_test::BoundsWhere(shown, [](int x, int y) {
            return app::Screen()->PixelAt(x, y) != ui_test_support::kLabelViewBackground;
        });
        EXPECT_NEAR(page.Width(), seen(origin.x, origin.x + printed.cx * pixels, clear.left, clear.right), 2);
        EXPECT_NEAR(page.Height(), seen(origin.y, origin.y + printed.cy * pixels, clear.top, clear.bottom), 2);
    };
    expectThePage();
    const struct {
        const char* name;
        int button;
    } taps[] = {{"zoom out", OVPanelTools::kZoomOutId},
                {"zoom in", OVPanelTools::kZoomInId},
                {"zoom in again", OVPanelTools::kZoomInId}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.name);
        const double zoom = model.GetViewZoomFactor();
        Tap(tap.button);
        EXPECT_NE(model.GetViewZoomFactor(), zoom);
        expectThePage();
    }
}

TEST_F(ScreenEndToEnd, ThePicturesWhiteBoxLeavesTheLabelsEdgeInSight) {
    // Add Object > Graphic: the first picture on a new label, put against
    // the label's left and top edges by its alignment panel.
    StartLabelType(u"Custom Label", {});
    Play({WaitMs(10), TapOn(OVListBox::kFirstButtonId)}, [&] { screen_.Run(TapOn(PanelObject::kGraphicId)); });
    Settle();
    VInterface& model = *GetEditorVInterface();
    ASSERT_EQ(model.GetLabelObjectCount(), 1);
    VDrawObj* picture = model.GetHeadObject();
    ShowSelectionPanel(PanelAlignment::kTemplateId);
    Tap(PanelAlignment::kLeftId);
    Tap(PanelAlignment::kTopId);
    Settle();
    ASSERT_EQ(picture->GetRect().TopLeft(), CPoint(0, 0)) << "the picture does not reach the edges";

    // A tap beside the label takes the selection's frame off the picture
    // (a tap on the bare label would open a free place there instead).
    renderbase::LabelView& view = *model.GetView();
    const CRect screenView(*app::ScreenRect(view.m_hWnd));
    const auto onScreen = [&](const CRect& label) {
        CRect r = view.MeasuredGeometry().ToView(label);
        r.OffsetRect(screenView.TopLeft());
        return r;
    };
    const CRect shown = onScreen(picture->GetRect());
    const CRect sheet = onScreen(CRect(CPoint(0, 0), renderbase::SeenLabelSize(model.Doc().Current())));
    ASSERT_LT(screenView.left + 4, sheet.left);
    screen_.Tap(screenView.left + 4, screenView.bottom - 4);
    Settle();
    ASSERT_EQ(model.GetSelectionCount(), 0);
    ASSERT_EQ(shown.TopLeft(), sheet.TopLeft());

    // The edge shows all along the picture's box, on the label's top and
    // left sides.
    int hidden = 0;
    for (int x = shown.left; x < shown.right; ++x) hidden += app::Screen()->PixelAt(x, sheet.top) != kLabelEdge;
    for (int y = shown.top; y < shown.bottom; ++y) hidden += app::Screen()->PixelAt(sheet.left, y) != kLabelEdge;
    EXPECT_EQ(hidden, 0);
}

TEST_F(ScreenEndToEnd, SizeAndOrientationShowsItsPicturesInsideTheirGroups) {
    // Menu > Size & Orientation on a typed label, looked at in landscape
    // and in portrait, whose pictures differ.
    screen_.Text(u"SN-1");
    screen_.RunUntilIdle();
    ASSERT_FALSE(window_->OnHomePage());
    using P = PopupLabelOptions;
    testsupport::TempFolder folder("size-orientation");
    const auto landscape = folder / "landscape.txt", portrait = folder / "portrait.txt";
    Play({TapOn(OVMainMenu::kLabelButton0), TapOn(P::kLandscapeId), Is(P::kLandscapeId, "checked", true),
          Survey(landscape), TapOn(P::kPortraitId), Is(P::kPortraitId, "checked", true), Survey(portrait),
          TapOn(IDCANCEL)},
         [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });

    const int line = OrviaSettings()->GroupBoxLineThickness;
    const COLORREF frame = OrviaSettings()->Theme.GroupBoxColor;
    for (const auto& file : {landscape, portrait}) {
        SCOPED_TRACE(file.stem().string());
        std::ifstream in(file);
        const std::string survey((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::map<int, CRect> rects = SurveyedRects(survey, P::kTemplateId);
        ASSERT_TRUE(rects.count(P::kTemplateId)) << "the popup is not on the screen";
        std::string error;
        auto shownFile = file;
        const auto shot = gdi::LoadPicture(shownFile += ".start.png", &error);
        ASSERT_TRUE(shot) << error;
        const struct {
            const char* name;
            int picture, group;
        } pictures[] = {{"length", P::kLengthPictureId, P::kLengthBoxId}, {"width", P::kWidthPictureId, P::kWidthBoxId}};
        for (const auto& c : pictures) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(rects.count(c.picture) && rects.count(c.group));
            const CRect picture = rects.at(c.picture), group = rects.at(c.group);
            // Clear of the frame's lines, which it would otherwise paint over.
            EXPECT_GE(picture.left, group.left + line);
            EXPECT_LE(picture.right, group.right - line);
            EXPECT_LE(picture.bottom, group.bottom - line);
            // The frame's bottom line shows whole beneath the picture.
            int gaps = 0;
            for (int x = picture.left; x < picture.right; ++x)
                gaps += (shot->PixelAt(x, group.bottom - line) & 0xFFFFFF) != frame;
            EXPECT_EQ(gaps, 0);
        }
        // Nothing else of the popup runs into a group or out of the popup
        // (OK and Cancel below the width group, for one).
        for (const std::string& problem : testsupport::ScreenLookProblems(survey))
            if (problem.rfind(std::to_string(P::kTemplateId) + "/", 0) == 0) ADD_FAILURE() << problem;
    }
}

// Zoom In on an open text centres it; past the zoom at which it fits the
// view the text is let go. Whichever comes, the text's panel shows only
// while the text is selected, its style buttons live: none stays up greyed
// over a label with nothing selected.
TEST_F(ScreenEndToEnd, ZoomingInOnAnOpenTextLeavesNoGreyedTextPanel) {
    // A landscape custom label, zoomed in far enough to outgrow the view,
    // with a text typed on it.
    StartLabelType(u"Custom Label", {});
    Play({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kLandscapeId), TapOn(IDOK)},
         [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
    screen_.Text(u"ABCDEF");
    Settle();
    VInterface& model = *GetEditorVInterface();
    ASSERT_EQ(model.GetSelectionCount(), 1);
    ASSERT_EQ(window_->Controls()->GetActivePanelID(), int(PanelText::kTemplateId));
    bool letGo = false;
    const auto zoomInLive = [] { return ::IsWindowEnabled(app::FindControl(nullptr, OVPanelTools::kZoomInId)); };
    for (int step = 1; !letGo && zoomInLive(); ++step) {
        SCOPED_TRACE("Zoom In " + std::to_string(step));
        Tap(OVPanelTools::kZoomInId);
        Settle();
        letGo = model.GetSelectionCount() == 0;
        CWnd* panel = window_->Controls()->GetActivePanel();
        ASSERT_NE(panel, nullptr);
        if (letGo) {
            EXPECT_EQ(window_->Controls()->GetActivePanelID(), int(PanelObject::kTemplateId));
            continue;
        }
        EXPECT_EQ(window_->Controls()->GetActivePanelID(), int(PanelText::kTemplateId));
        for (int button : {PanelText::kBoldId, PanelText::kEnlargeId}) {
            const HWND hwnd = app::FindControl(panel->GetSafeHwnd(), button);
            ASSERT_NE(hwnd, nullptr) << button;
            EXPECT_TRUE(::IsWindowEnabled(hwnd)) << button;
        }
    }
    EXPECT_TRUE(letGo) << "the text still fits the view: the zoom that lets it go was not reached";
}

// The home page's caret, in English and, once German is chosen in Menu >
// Setup > Localization, in German: a bar before the prompt's first letter,
// clear of it, standing on the label's paper inside the prompt's outline.
class HomePageCaret : public ScreenEndToEnd {
protected:
    // The printer's shipped files: its language list.
    void BeforeTheEditorStarts() override { ASSERT_TRUE(app::InstallDeviceFiles()); }
};

TEST_F(HomePageCaret, StandsBeforeThePromptsFirstLetterInsideItsOutline) {
    const auto pixel = [](int x, int y) { return app::Screen()->PixelAt(x, y); };
    // Paper, or the faintest edge of a smoothed letter.
    const auto paper = [](COLORREF c) { return GetRValue(c) >= 240 && GetGValue(c) >= 240 && GetBValue(c) >= 240; };
    const auto expectTheCaretBeforeThePrompt = [&] {
        ASSERT_TRUE(window_->OnHomePage());
        const CRect view(*app::ScreenRect(app::FindControl(nullptr, OVPanelLabel::kLabelViewId)));
        const CRect ink = layoutdesk_test::InkBox(view, pixel);
        ASSERT_FALSE(ink.IsRectEmpty()) << "the prompt shows";
        // The caret is the prompt's leftmost ink: two columns as tall as a
        // line, then a column of paper, then the first letter.
        const int x = ink.left;
        int top = ink.top;
        while (top < ink.bottom && !layoutdesk_test::IsInk(pixel(x, top))) ++top;
        int bottom = top;
        while (bottom < ink.bottom && layoutdesk_test::IsInk(pixel(x, bottom))) ++bottom;
        ASSERT_GE(bottom - top, 6) << "no caret as tall as a line at the prompt's left";
        int caret = 0, touching = 0, letter = 0;
        for (int y = top; y < bottom; ++y) {
            caret += layoutdesk_test::IsInk(pixel(x + 1, y));
            touching += !paper(pixel(x + 2, y));
            for (int after = x + 3; after < x + 12; ++after) letter += layoutdesk_test::IsInk(pixel(after, y));
        }
        EXPECT_EQ(caret, bottom - top);
        EXPECT_EQ(touching, 0) << "the caret is not clear of the first letter, or not on the label";
        EXPECT_GT(letter, 0) << "no letter right after the caret";
        // Left of it, past any paper, the outline.
        const int middle = (top + bottom) / 2;
        int edge = x - 1;
        while (edge > view.left && pixel(edge, middle) == kPaper) --edge;
        EXPECT_EQ(pixel(edge, middle), kOutline) << "the caret stands outside the prompt's outline";
        // The label's edge is of the same grey: what stands left of the
        // caret is the outline's side only if it ends where the outline's
        // bottom, the first grey below the middle of the prompt, meets it.
        const int across = ink.CenterPoint().x;
        int base = ink.bottom;
        while (base < view.bottom && pixel(across, base) != kOutline) ++base;
        ASSERT_LT(base, view.bottom) << "no outline below the prompt";
        EXPECT_EQ(pixel(edge, base), kOutline) << "the grey left of the caret ends above the outline's corner";
        EXPECT_NE(pixel(edge, base + 1), kOutline)
            << "the grey left of the caret goes on past the outline's corner: it is the label's edge, and the caret "
               "stands outside the prompt's outline";
    };
    {
        SCOPED_TRACE("English");
        expectTheCaretBeforeThePrompt();
    }
    PlayWithoutQuit({TapOn(OVMainMenu::kSetup), TapOn(PopupSetupLayoutdesk::kLocalizationId),
                     TapOn(OVListBox::kFirstButtonId + 1), TapOn(IDOK)},
                    [&] { screen_.Run(TapOn(OVMenuBar::kMenuButtonId)); });
    Settle();
    ASSERT_EQ(OrviaSettings()->LanguagePrefix(), CString(u"DE_"));
    SCOPED_TRACE("German");
    expectTheCaretBeforeThePrompt();
}

// Menu > Size & Orientation on the home page before any label, in English
// and in German, whose prompt is longer: a label 2 in long of the supply's
// width, and one 50 mm long and 25 mm wide. The label shows whole, and the
// prompt's letters, its caret and its outline stand on the label's face,
// inside the grey edge of its sheet.
class HomePagePrompt : public HomePageCaret {
protected:
    static COLORREF Pixel(int x, int y) { return app::Screen()->PixelAt(x, y); }
    static CRect View() { return CRect(*app::ScreenRect(app::FindControl(nullptr, OVPanelLabel::kLabelViewId))); }
    void ExpectThePromptOnTheFace() {
        const CRect view = View();
        // The sheet's edge runs all round it inside the view, so nothing
        // stands out of it and the label shows whole.
        const CRect sheet = layoutdesk_test::LabelSheetOnScreen();
        ASSERT_FALSE(sheet.IsRectEmpty()) << "no label";
        EXPECT_TRUE(sheet.left > view.left && sheet.top > view.top && sheet.right < view.right &&
                    sheet.bottom < view.bottom)
            << "the label is cut by the view";
        int notEdge = 0;
        for (int x = sheet.left; x < sheet.right; ++x)
            notEdge += (Pixel(x, sheet.top) != kLabelEdge) + (Pixel(x, sheet.bottom - 1) != kLabelEdge);
        for (int y = sheet.top; y < sheet.bottom; ++y)
            notEdge += (Pixel(sheet.left, y) != kLabelEdge) + (Pixel(sheet.right - 1, y) != kLabelEdge);
        EXPECT_EQ(notEdge, 0) << "something stands out of the label's sheet";
        CRect face = sheet;
        face.DeflateRect(1, 1);

        // The letters and the caret.
        const CRect ink = layoutdesk_test::InkBox(view, Pixel);
        ASSERT_FALSE(ink.IsRectEmpty()) << "the prompt shows";
        CRect inside;
        inside.IntersectRect(ink, face);
        EXPECT_EQ(inside, ink) << "the prompt's letters or its caret stand off the label's face";
        // The outline: the first grey met going out from the prompt's ink
        // on each side, which is the sheet's edge where it is missing or
        // runs past the edge.
        const CPoint middle = ink.CenterPoint();
        const struct {
            const char* side;
            CPoint from;
            CSize step;
        } sides[] = {{"left", {ink.left - 1, middle.y}, {-1, 0}},
                     {"right", {ink.right, middle.y}, {1, 0}},
                     {"top", {middle.x, ink.top - 1}, {0, -1}},
                     {"bottom", {middle.x, ink.bottom}, {0, 1}}};
        for (const auto& side : sides) {
            CPoint at = side.from;
            while (view.PtInRect(at) && Pixel(at.x, at.y) != kOutline) at += side.step;
            EXPECT_TRUE(face.PtInRect(at)) << "the prompt's outline at its " << side.side
                                           << " is not on the label's face";
        }
    }
};

TEST_F(HomePagePrompt, StaysOnTheFaceOfALabelSizedOnTheHomePage) {
    const struct {
        const char* name;
        int language;
        int unit;  // Localization's inches or millimetres
        std::u16string length;
        std::u16string width;  // typed as a custom width; empty: left as it is
        CSize label;           // across and along, thousandths of an inch
    } cases[] = {
        // The label is of the supply's width until a custom width is set.
        {"English, 2 in", kEnglish, PopupSetupLocalization::kInchesId, u"2", u"", {4000, 2000}},
        {"German, 2 in", kGerman, PopupSetupLocalization::kInchesId, u"2", u"", {4000, 2000}},
        {"German, 50 mm by 25 mm", kGerman, PopupSetupLocalization::kMillimetresId, u"50", u"25", {984, 1969}},
        {"English, 50 mm by 25 mm", kEnglish, PopupSetupLocalization::kMillimetresId, u"50", u"25", {984, 1969}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FromMenu({TapOn(OVMainMenu::kSetup), TapOn(PopupSetupLayoutdesk::kLocalizationId),
                  TapOn(OVListBox::kFirstButtonId + c.language), TapOn(c.unit), TapOn(IDOK)});
        ASSERT_TRUE(window_->OnHomePage());
        SetFixedLength(c.length, c.width);
        ASSERT_TRUE(window_->OnHomePage());
        const CSize label = layoutdesk_test::LabelSize();
        ASSERT_NEAR(label.cx, c.label.cx, 2);
        ASSERT_NEAR(label.cy, c.label.cy, 2);
        ExpectThePromptOnTheFace();
    }
}

// Size & Orientation on the home page makes labels the home page shows
// small: 50 mm long and 25 mm wide in portrait (drawn some 115 pixels
// wide), and 0.5 in long and 2 in wide (drawn some 190 pixels high), in
// English and in German. The prompt's first line of letters is as tall as
// the smallest type the screen writes (9 pixels), the OCR reads its words
// off the screen, and it stays on the label's face.
TEST_F(HomePagePrompt, IsReadableOnALabelTheHomePageShowsSmall) {
    constexpr int kSmallestReadableType = 9;
    const struct {
        const char* name;
        int language;
        int unit;
        std::u16string length, width;
        std::vector<std::string> words;
        const char* ocr;
    } cases[] = {
        {"English, 50 mm by 25 mm", kEnglish, PopupSetupLocalization::kMillimetresId, u"50", u"25",
         {"Type", "or", "touch", "here"}, "eng"},
        {"German, 50 mm by 25 mm", kGerman, PopupSetupLocalization::kMillimetresId, u"50", u"25",
         {"Tippen", "oder", "hier", "ber"}, "deu"},
        {"English, 0.5 in by 2 in", kEnglish, PopupSetupLocalization::kInchesId, u"0.5", u"2",
         {"Type", "or", "touch", "here"}, "eng"},
        {"German, 0.5 in by 2 in", kGerman, PopupSetupLocalization::kInchesId, u"0.5", u"2",
         {"Tippen", "oder", "hier", "ber"}, "deu"},
    };
    testsupport::TempFolder folder("home-prompt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FromMenu({TapOn(OVMainMenu::kSetup), TapOn(PopupSetupLayoutdesk::kLocalizationId),
                  TapOn(OVListBox::kFirstButtonId + c.language), TapOn(c.unit), TapOn(IDOK)});
        SetFixedLength(c.length, c.width, PopupLabelOptions::kPortraitId);
        ASSERT_TRUE(window_->OnHomePage());
        ExpectThePromptOnTheFace();

        // The rows of letters, right of where the caret may stand.
        const CRect ink = layoutdesk_test::InkBox(View(), Pixel);
        ASSERT_FALSE(ink.IsRectEmpty()) << "the prompt shows";
        std::vector<std::pair<int, int>> lines;  // first row, row after the last
        for (int y = ink.top; y < ink.bottom; ++y) {
            bool letters = false;
            for (int x = ink.left + 3; x < ink.right && !letters; ++x) letters = layoutdesk_test::IsInk(Pixel(x, y));
            if (!letters) continue;
            if (!lines.empty() && lines.back().second == y)
                ++lines.back().second;
            else
                lines.push_back({y, y + 1});
        }
        ASSERT_EQ(lines.size(), 2u) << "the prompt's two lines";
        EXPECT_GE(lines.front().second - lines.front().first, kSmallestReadableType)
            << "the prompt's letters are too small to read";

        const auto shot = folder / "home.png";
        ASSERT_TRUE(screen_.Shot(shot));
        CRect around = ink;
        around.InflateRect(4, 4);
        const std::string crop = std::to_string(around.Width()) + "x" + std::to_string(around.Height()) + "+" +
                                 std::to_string(around.left) + "+" + std::to_string(around.top);
        const auto read = testsupport::ReadWords(shot, {.language = c.ocr, .screen = true, .crop = crop, .darkType = true});
        for (const std::string& word : c.words) {
            const bool found = std::any_of(read.begin(), read.end(), [&](const testsupport::OcrWord& w) {
                return w.text.find(word) != std::string::npos;
            });
            EXPECT_TRUE(found) << "\"" << word << "\" not read in \"" << testsupport::Joined(read) << "\"";
        }
    }
}

}  // namespace screen_end_to_end_test
