// The label editor on the whole printer: a new label given a fixed length
// through the menu's label options and a wide frame through its label frame
// popup, a shipped picture framed on the object frame panel and a filled
// circle, printed through the print popup. The print engine's picture has
// the label's length at the printer's resolution, the frames' ink along the
// label's and the picture's edges, and each object's ink where it stands.
// Pictures whose corners are white print with white corners and no ink
// outside their boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "display/script.h"
#include "end_to_end_fixture.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_main_menu.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/rb_control.h"
#include "ovdialogs/panel_frame_options.h"
#include "ovdialogs/panel_graphic.h"
#include "ovdialogs/panel_hotshape.h"
#include "ovdialogs/popup_label_frame.h"
#include "ovdialogs/popup_label_options.h"
#include "platform/gdi/picture.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"

namespace label_print_end_to_end_test {

namespace gdi = platform::gdi;
using display::ScriptStep;
using namespace display::steps;
using testsupport::WaitUntil;

bool IsInk(gdi::ColourRef c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 128; }

// How much of the area is inked, from 0 to 1.
double InkShare(const gdi::Bitmap& page, int left, int top, int right, int bottom) {
    int ink = 0, all = 0;
    for (int y = std::max(0, top); y < std::min(bottom, page.Height()); ++y)
        for (int x = std::max(0, left); x < std::min(right, page.Width()); ++x, ++all) ink += IsInk(page.PixelAt(x, y));
    return all ? double(ink) / all : 0;
}

class LabelPrintEndToEnd : public layoutdesk_test::EndToEndTest {};

TEST_F(LabelPrintEndToEnd, FramePictureShapeAndFixedLengthReachThePrintedPicture) {
    NewLabelsPortrait();
    StartLabelType(u"Custom Label", {});
    VInterface* model = GetEditorVInterface();
    ASSERT_NE(model, nullptr);
    ASSERT_FALSE(window_->OnHomePage());

    // A fixed length of 2.5 inches, typed into the label options of the menu.
    Play({TapOn(OVMainMenu::kLabelButton0), TapOn(PopupLabelOptions::kFixedId), Type(u"2.5"), TapOn(IDOK)},
         [&] { window_->DoMenuButton(); });
    float length = 0, width = 0;
    int fixed = 0, portrait = 0;
    unsigned long word = 0;
    RBControl::GetLabelSettings(length, width, fixed, portrait, word, 0, nullptr, 0, 0);
    EXPECT_NE(fixed, 0);

    // A wide rectangle around the label from the menu's label frame popup.
    Play({TapOn(OVMainMenu::kLabelButton1), TapOn(PopupLabelFrame::kRectId), TapOn(PopupLabelFrame::kWideId),
          TapOn(IDOK)},
         [&] { window_->DoMenuButton(); });
    EXPECT_EQ(model->GetLabelBorderData().style, 101);
    ASSERT_GT(model->GetLabelBorderData().width, 0);

    // A shipped picture in the label's upper half and a filled circle in
    // its lower half.
    CSize label;
    model->GetLabelSize(0, label, 1, 0, nullptr, 1);
    const CRect picturePlace(label.cx / 4, label.cy / 8, 3 * label.cx / 4, 3 * label.cy / 8);
    const CRect circlePlace(label.cx / 4, label.cy / 2, 3 * label.cx / 4, 7 * label.cy / 8);
    VDrawPicture* picture =
        PanelGraphic::CreateNewGraphicObject(OrviaSettings()->GraphicsFolder + u"Safety\\first aid.bmp", picturePlace, 0);
    ASSERT_NE(picture, nullptr);
    // The picture framed with a narrow rectangle on the object frame panel.
    model->SetSelectByObject(picture, 0);
    window_->DoObjectFrame();
    screen_.RunUntilIdle();
    ASSERT_NE(window_->CurrentPanel(), nullptr);
    ASSERT_NE(window_->CurrentPanel()->GetDlgItem(PanelFrameOptions::kRectId), nullptr);
    for (int id : {PanelFrameOptions::kNarrowId, PanelFrameOptions::kRectId}) {
        CRect place;
        window_->CurrentPanel()->GetDlgItem(id)->GetWindowRect(&place);
        screen_.Tap(place.CenterPoint().x, place.CenterPoint().y);
        screen_.RunUntilIdle();
    }
    const int pictureFrame = model->GetSelectedPenWidth();
    EXPECT_GT(pictureFrame, 0);
    VDrawObj* circle = PanelHotshape::CreateNewHotShapeObject(103, circlePlace, 0, false);
    ASSERT_NE(circle, nullptr);
    const CRect pictureBox = picture->GetRect(), circleBox = circle->GetRect();
    model->DeselectAll();

    Play({TapOn(IDOK)}, [&] { window_->ExecuteEditorCommand(2, 0); });
    ASSERT_TRUE(WaitUntil([&] { return !printer_.PrintedPictures().empty(); })) << printer_.Launcher().Output();
    const auto printed = printer_.PrintedPictures();
    std::string error;
    const auto page = gdi::LoadPicture(printed[0], &error);
    ASSERT_TRUE(page) << error;

    // The label's width runs across the page and its fixed length down it,
    // both at the printer's resolution.
    const int dpi = int(model->GetPrinterDPI());
    EXPECT_NEAR(page->Width(), width * dpi, 1);
    EXPECT_NEAR(page->Height(), 2.5 * dpi, 1);
    auto px = [&](long units) { return int(units * dpi / 1000); };

    // The frame inks every edge of the page; inside it the label stays bare.
    const int edge = std::max(1, px(model->GetLabelBorderData().width) - 1);
    const int w = page->Width(), h = page->Height();
    EXPECT_GT(InkShare(*page, 0, 0, w, edge), 0.95) << "top";
    EXPECT_GT(InkShare(*page, 0, h - edge, w, h), 0.95) << "bottom";
    EXPECT_GT(InkShare(*page, 0, 0, edge, h), 0.95) << "left";
    EXPECT_GT(InkShare(*page, w - edge, 0, w, h), 0.95) << "right";
    EXPECT_LT(InkShare(*page, 2 * edge + 2, 2 * edge + 2, px(pictureBox.left - pictureFrame) - 2, h - 2 * edge - 2),
              0.001);

    // The picture's frame runs along its box's edges, half of it inside.
    const CRect placed(px(pictureBox.left), px(pictureBox.top), px(pictureBox.right), px(pictureBox.bottom));
    const int half = std::max(1, px(pictureFrame) / 2 - 1);
    EXPECT_GT(InkShare(*page, placed.left - half, placed.top, placed.left + half, placed.bottom), 0.95) << "left";
    EXPECT_GT(InkShare(*page, placed.right - half, placed.top, placed.right + half, placed.bottom), 0.95) << "right";
    EXPECT_GT(InkShare(*page, placed.left, placed.top - half, placed.right, placed.top + half), 0.95) << "top";
    EXPECT_GT(InkShare(*page, placed.left, placed.bottom - half, placed.right, placed.bottom + half), 0.95) << "bottom";

    std::string pictureError;
    const auto source = gdi::LoadPicture(
        std::filesystem::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/ProgramFolder/Graphics/Safety/first aid.bmp",
        &pictureError);
    ASSERT_TRUE(source) << pictureError;
    // Inside its frame, the picture's own pixels scaled to its box.
    const int margin = px(pictureFrame) + 2;
    int same = 0, all = 0, inked = 0;
    for (int y = placed.top + margin; y < placed.bottom - margin; ++y)
        for (int x = placed.left + margin; x < placed.right - margin; ++x, ++all) {
            const bool sourceInk = IsInk(source->PixelAt((x - placed.left) * source->Width() / placed.Width(),
                                                         (y - placed.top) * source->Height() / placed.Height()));
            same += sourceInk == IsInk(page->PixelAt(x, y));
            inked += sourceInk;
        }
    ASSERT_GT(all, 0);
    EXPECT_GT(double(inked) / all, 0.2);
    EXPECT_GT(double(same) / all, 0.97) << same << " of " << all;

    // The filled circle inks its centre and leaves its box's corners bare.
    const CPoint centre(px(circleBox.CenterPoint().x), px(circleBox.CenterPoint().y));
    EXPECT_GT(InkShare(*page, centre.x - 20, centre.y - 20, centre.x + 20, centre.y + 20), 0.999);
    const int inset = px(circleBox.Width()) / 10;
    for (const CPoint corner : {CPoint(px(circleBox.left), px(circleBox.top)), CPoint(px(circleBox.right) - inset, px(circleBox.top)),
                                CPoint(px(circleBox.left), px(circleBox.bottom) - inset),
                                CPoint(px(circleBox.right) - inset, px(circleBox.bottom) - inset)})
        EXPECT_LT(InkShare(*page, corner.x, corner.y, corner.x + inset, corner.y + inset), 0.001);
}

TEST_F(LabelPrintEndToEnd, PicturesPrintNoInkAtTheirCornersOrOutsideTheirBoxes) {
    NewLabelsPortrait();
    StartLabelType(u"Custom Label", {});
    VInterface* model = GetEditorVInterface();
    ASSERT_NE(model, nullptr);
    const struct {
        const char16_t* file;  // under the graphics folder
        const char* source;    // the picture read back, under the program folder
        CRect place;           // on the label, in its thousandths of an inch
    } pictures[] = {
        // Both much larger than their 160 pixels: the printed corners take
        // their colour from the pictures' corner pixels alone.
        {u"HazMat - GHS Diamond\\flame.wmf", "Graphics/HazMat - GHS Diamond/flame.png", CRect(0, 0, 2470, 2470)},
        {u"Safety\\first aid.bmp", "Graphics/Safety/first aid.bmp", CRect(137, 2611, 2391, 4865)},
    };
    std::vector<CRect> boxes;
    for (const auto& p : pictures) {
        std::string error;
        const auto source = gdi::LoadPicture(
            std::filesystem::path(PRINTER_SOURCE_DIR) / "apps/Layoutdesk/ProgramFolder" / p.source, &error);
        ASSERT_TRUE(source) << error;
        for (const CPoint corner : {CPoint(0, 0), CPoint(source->Width() - 1, 0), CPoint(0, source->Height() - 1),
                                    CPoint(source->Width() - 1, source->Height() - 1)})
            ASSERT_FALSE(IsInk(source->PixelAt(corner.x, corner.y))) << p.source << " is not white at its corners";
        VDrawPicture* picture =
            PanelGraphic::CreateNewGraphicObject(OrviaSettings()->GraphicsFolder + p.file, p.place, 0);
        ASSERT_NE(picture, nullptr);
        boxes.push_back(picture->GetRect());
    }
    model->DeselectAll();

    Play({TapOn(IDOK)}, [&] { window_->ExecuteEditorCommand(2, 0); });
    ASSERT_TRUE(WaitUntil([&] { return !printer_.PrintedPictures().empty(); })) << printer_.Launcher().Output();
    std::string error;
    const auto page = gdi::LoadPicture(printer_.PrintedPictures()[0], &error);
    ASSERT_TRUE(page) << error;
    const int dpi = int(model->GetPrinterDPI());
    // Where the label's units fall on the page's dots, rounded outwards.
    auto from = [&](long units) { return int(units * dpi / 1000); };
    auto to = [&](long units) { return int((units * dpi + 999) / 1000); };

    int outside = 0;
    for (int y = 0; y < page->Height(); ++y)
        for (int x = 0; x < page->Width(); ++x) {
            const bool inABox = std::any_of(boxes.begin(), boxes.end(), [&](const CRect& b) {
                return from(b.left) <= x && x < to(b.right) && from(b.top) <= y && y < to(b.bottom);
            });
            outside += !inABox && IsInk(page->PixelAt(x, y));
        }
    EXPECT_EQ(outside, 0) << "dots inked outside the pictures' boxes";
    constexpr int kCorner = 4;  // dots square at each corner of a box
    for (const CRect& b : boxes) {
        SCOPED_TRACE(testing::Message() << "box " << b.left << "," << b.top << " - " << b.right << "," << b.bottom);
        const int left = from(b.left), top = from(b.top), right = to(b.right), bottom = to(b.bottom);
        EXPECT_GT(InkShare(*page, left, top, right, bottom), 0.01) << "the picture printed";
        for (const CPoint corner : {CPoint(left, top), CPoint(right - kCorner, top), CPoint(left, bottom - kCorner),
                                    CPoint(right - kCorner, bottom - kCorner)})
            EXPECT_EQ(InkShare(*page, corner.x, corner.y, corner.x + kCorner, corner.y + kCorner), 0.0)
                << "corner " << corner.x << "," << corner.y;
    }
}

}  // namespace label_print_end_to_end_test
