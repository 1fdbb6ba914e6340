// Exact Size & Position on the whole printer, worked by taps and typing on
// the headless screen: for a text, the popup shows the box the text takes
// on the printed label, and the numbers typed with the ratio off are where
// the text stands afterwards, on the screen and on the printed page, the
// text fitted into them; the "Keep width-height ratio" box shows a filled
// square while on and an empty one while off, and with it off a typed width
// and height stay as typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "display/script.h"
#include "end_to_end_fixture.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_menu_bar.h"
#include "ovdialogs/panel_alignment.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_label_width.h"
#include "ovdialogs/popup_object_size_pos.h"
#include "platform/gdi/picture.h"
#include "renderbase/draw_objects.h"
#include "renderbase/object_placement.h"
#include "renderbase/view_window.h"
#include "renderbase/vinterface.h"
#include "testsupport/temp_folder.h"

namespace exact_size_end_to_end_test {

namespace gdi = platform::gdi;
using display::ScriptStep;
using namespace display::steps;
using testsupport::WaitUntil;
using P = PopupObjectSizePos;

using layoutdesk_test::InkBox;
using layoutdesk_test::IsInk;


// An edit emptied and typed into.
std::vector<ScriptStep> Retype(int id, std::u16string text) {
    return {TapOn(id), Type(u"\b\b\b\b\b\b\b\b"), Type(std::move(text))};
}

class ExactSize : public layoutdesk_test::EndToEndTest {
protected:
    // Typing on the home page of a newly started editor starts a label with
    // the text.
    void StartLabel(std::u16string_view text) {
        if (!window_->OnHomePage()) {
            GetEditorVInterface()->SetModifiedFlag(0);
            RestartEditor();
        }
        ASSERT_TRUE(window_->OnHomePage());
        // Typed once the home page has settled, as a person would.
        Settle();
        screen_.Text(text);
        Settle();
        ASSERT_FALSE(window_->OnHomePage());
    }
    // Opens Exact Size & Position from the selection's alignment panel,
    // reached by the panel's arrow, and plays the steps into it.
    void SizeAndPosition(std::vector<ScriptStep> steps) {
        ShowSelectionPanel(PanelAlignment::kTemplateId);
        steps.insert(steps.begin(), WaitMs(10));
        PlayWithoutQuit(std::move(steps), [&] { screen_.Run(TapOn(PanelAlignment::kExactSizeId)); });
        Settle();
    }
    // A tap on the middle of the label's only text selects it.
    void TapOnText() {
        VInterface* model = GetEditorVInterface();
        renderbase::LabelView& view = *model->GetView();
        ASSERT_NE(model->GetHeadObject(), nullptr);
        const CPoint at = view.MeasuredGeometry().ToView(model->GetHeadObject()->GetRect()).CenterPoint();
        const CRect screenView(*app::ScreenRect(view.m_hWnd));
        screen_.Tap(screenView.left + at.x, screenView.top + at.y);
        Settle();
        ASSERT_EQ(model->GetSelectionCount(), 1);
    }
    // Prints the label through the print popup and reads the page.
    std::shared_ptr<gdi::Bitmap> Print() {
        const auto before = printer_.PrintedPictures();
        PlayWithoutQuit({TapOn(IDOK)}, [&] { screen_.Run(TapOn(OVMenuBar::kPrintButtonId)); });
        EXPECT_TRUE(WaitUntil([&] { return printer_.PrintedPictures().size() > before.size(); }))
            << printer_.Launcher().Output();
        Settle();
        for (const auto& picture : printer_.PrintedPictures()) {
            if (std::find(before.begin(), before.end(), picture) != before.end()) continue;
            std::string error;
            auto page = gdi::LoadPicture(picture, &error);
            EXPECT_TRUE(page) << error;
            return page;
        }
        return nullptr;
    }
    // The ink of a printed page, in thousandths of an inch on the label.
    CRect PrintedInk(const gdi::Bitmap& page) {
        const long dpi = long(GetEditorVInterface()->GetPrinterDPI());
        const CRect ink =
            InkBox(CRect(0, 0, page.Width(), page.Height()), [&](int x, int y) { return page.PixelAt(x, y); });
        return CRect(ink.left * 1000 / dpi, ink.top * 1000 / dpi, ink.right * 1000 / dpi, ink.bottom * 1000 / dpi);
    }
};

// The person's case: "AB12" typed on the home page, as typed and sized up
// past its box, placed at 0.25, 0.2 in, 2 by 0.6 in with the ratio off.
TEST_F(ExactSize, TheNumbersAreTheTextsAndTheTextIsWhereTheySay) {
    NewLabelsPortrait();
    const struct {
        const char* name;
        int sizeUps;
    } cases[] = {{"as typed", 0}, {"sized up past its box", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartLabel(u"AB12");
        for (int i = 0; i < c.sizeUps; ++i) {
            screen_.Run(TapOn(PanelText::kEnlargeId));
            Settle();
        }
        VInterface* model = GetEditorVInterface();
        const auto before = Print();
        ASSERT_TRUE(before);
        const CRect printed = PrintedInk(*before);
        ASSERT_FALSE(printed.IsRectEmpty());
        TapOnText();

        // The popup shows the box the printed letters stand in, not one they
        // run out of: no wider than the letters with their spacing.
        ObjectPlacement shown;
        ASSERT_TRUE(model->GetSelectedObjectPlacement(shown));
        const CRect box(long(shown.left * 1000), long(shown.top * 1000), long((shown.left + shown.width) * 1000),
                        long((shown.top + shown.height) * 1000));
        constexpr long kPixel = 5;  // a printer dot and the rounding of thousandths
        EXPECT_LE(box.left, printed.left + kPixel);
        EXPECT_GE(box.right, printed.right - kPixel);
        EXPECT_LE(std::max<long>(0, box.top), printed.top + kPixel);
        EXPECT_GE(box.bottom, printed.bottom - kPixel);
        EXPECT_LT(box.Width(), printed.Width() + 200);
        std::vector<ScriptStep> steps = {TextIs(P::kLeftId, PopupLabelWidth::FormatLength(shown.left).Str()),
                                         TextIs(P::kWidthId, PopupLabelWidth::FormatLength(shown.width).Str()),
                                         TextIs(P::kHeightId, PopupLabelWidth::FormatLength(shown.height).Str()),
                                         TapOn(P::kKeepRatioId)};
        for (auto [id, text] : {std::pair{P::kLeftId, u"0.25"}, {P::kTopId, u"0.2"}, {P::kWidthId, u"2"},
                                {P::kHeightId, u"0.6"}}) {
            const auto typed = Retype(id, text);
            steps.insert(steps.end(), typed.begin(), typed.end());
        }
        steps.push_back(TapOn(IDOK));
        SizeAndPosition(std::move(steps));

        // Opened again it shows what was typed.
        SizeAndPosition({TextIs(P::kLeftId, u"0.250"), TextIs(P::kTopId, u"0.200"), TextIs(P::kWidthId, u"2.000"),
                         TextIs(P::kHeightId, u"0.600"), TapOn(IDCANCEL)});
        const CRect typed(250, 200, 2250, 800);

        // On the screen the letters stand inside the box (give or take a
        // screen pixel), and so they do on the printed page, filling a good
        // part of it.
        renderbase::LabelView& view = *model->GetView();
        const CRect onView = view.MeasuredGeometry().ToView(typed);
        const CRect screenView(*app::ScreenRect(view.m_hWnd));
        CRect viewClient;
        view.GetClientRect(&viewClient);
        const CRect letters = InkBox(viewClient, [&](int x, int y) {
            return app::Screen()->PixelAt(screenView.left + x, screenView.top + y);
        });
        ASSERT_FALSE(letters.IsRectEmpty());
        EXPECT_GE(letters.left, onView.left - 1);
        EXPECT_GE(letters.top, onView.top - 1);
        EXPECT_LE(letters.right, onView.right + 1);
        EXPECT_LE(letters.bottom, onView.bottom + 1);

        const auto after = Print();
        ASSERT_TRUE(after);
        const CRect placed = PrintedInk(*after);
        EXPECT_GE(placed.left, typed.left - kPixel);
        EXPECT_GE(placed.top, typed.top - kPixel);
        EXPECT_LE(placed.right, typed.right + kPixel);
        EXPECT_LE(placed.bottom, typed.bottom + kPixel);
        EXPECT_GT(placed.Height(), typed.Height() / 2);
        EXPECT_GT(placed.Width(), typed.Width() / 2);
    }
}

// The ratio box's square in the popup: filled while the box is on, empty
// (the button's face showing through) while off; with it off, a typed width
// and height stay as typed.
TEST_F(ExactSize, TheRatioBoxShowsItsStateAndLeavesTypedSizesAlone) {
    StartLabel(u"AB12");
    testsupport::TempFolder folder("ratio");
    const auto on = folder.path() / "on.png", off = folder.path() / "off.png";
    std::vector<ScriptStep> steps = {Is(P::kKeepRatioId, "checked", true), Shot(on), TapOn(P::kKeepRatioId),
                                     Is(P::kKeepRatioId, "checked", false), Shot(off)};
    for (auto [id, text] : {std::pair{P::kWidthId, u"2"}, {P::kHeightId, u"0.6"}}) {
        const auto typed = Retype(id, text);
        steps.insert(steps.end(), typed.begin(), typed.end());
    }
    steps.insert(steps.end(), {TextIs(P::kWidthId, u"2"), TextIs(P::kHeightId, u"0.6"), TapOn(IDOK)});
    SizeAndPosition(std::move(steps));
    ObjectPlacement placed;
    ASSERT_TRUE(GetEditorVInterface()->GetSelectedObjectPlacement(placed));
    EXPECT_NEAR(placed.width, 2.0, 0.001);
    EXPECT_NEAR(placed.height, 0.6, 0.001);

    std::string error;
    const auto onShot = gdi::LoadPicture(on, &error), offShot = gdi::LoadPicture(off, &error);
    ASSERT_TRUE(onShot && offShot) << error;
    auto colour = [](const gdi::Bitmap& shot, int x, int y) { return shot.PixelAt(x, y) & 0xFFFFFF; };
    // The button: where its face turned from the pressed blue to another.
    const gdi::ColourRef pressedFace = gdi::Rgb(33, 93, 132);
    CRect button;
    for (int y = 0; y < onShot->Height(); ++y)
        for (int x = 0; x < onShot->Width(); ++x) {
            if (colour(*onShot, x, y) != pressedFace || colour(*offShot, x, y) == pressedFace) continue;
            if (button.IsRectEmpty()) button = CRect(x, y, x + 1, y + 1);
            button.left = std::min<long>(button.left, x), button.right = std::max<long>(button.right, x + 1);
            button.top = std::min<long>(button.top, y), button.bottom = std::max<long>(button.bottom, y + 1);
        }
    ASSERT_GT(button.Width(), 40);
    // The square at the button's left: its white edge, in both looks.
    constexpr gdi::ColourRef kWhite = 0xFFFFFF;
    CRect square;
    for (int y = button.top; y < button.bottom; ++y)
        for (int x = button.left; x < button.left + 40; ++x) {
            if (colour(*offShot, x, y) != kWhite) continue;
            if (square.IsRectEmpty()) square = CRect(x, y, x + 1, y + 1);
            square.left = std::min<long>(square.left, x), square.right = std::max<long>(square.right, x + 1);
            square.top = std::min<long>(square.top, y), square.bottom = std::max<long>(square.bottom, y + 1);
        }
    ASSERT_GT(square.Width(), 10);
    const CPoint middle = square.CenterPoint();
    const gdi::ColourRef offFace = colour(*offShot, button.right - 3, middle.y);
    EXPECT_EQ(colour(*onShot, middle.x, middle.y), kWhite) << "on: the square is not filled";
    EXPECT_EQ(colour(*offShot, middle.x, middle.y), offFace) << "off: the square is not empty";
    EXPECT_NE(offFace, kWhite);
}

}  // namespace exact_size_end_to_end_test
