// A label drawn whole at a printer's resolution: a barcode object read back
// by zxing-cpp and zbar (turned or not), objects that are not printed left
// out of the print drawing but shown on the screen.
#include <gtest/gtest.h>

#include "app/cdc.h"
#include "barcode_test_support/picture_readers.h"
#include "draw_probes.h"
#include "model_fixture.h"
#include "renderbase/draw_label.h"

namespace {

namespace gdi = platform::gdi;
namespace readers = barcode_test_support;

class DrawLabelTest : public ModelTest {
protected:
    DrawLabelTest() {
        model_->CreateLabel(u"");
        model_->Doc().Current().Record().size = CSize(3000, 3000);
    }
    // The current label at `dpi` on a white picture.
    std::unique_ptr<gdi::DeviceContext> Draw(int dpi, bool printing) {
        auto picture = gdi::DeviceContext::CreateImage(3 * dpi, 3 * dpi, dpi, dpi);
        CDC dc;
        dc.Attach(picture.get());
        renderbase::ViewTransform view;
        view.dpi = dpi;
        view.printing = printing;
        renderbase::DrawLabel(dc, model_->Doc().Current(), view);
        dc.Detach();
        return picture;
    }
};

TEST_F(DrawLabelTest, BarcodeObjectsReadBackFromThePrintDrawing) {
    for (int rotation : {0, 90}) {
        SCOPED_TRACE(rotation);
        model_->DeleteAllLabelObjects();
        auto* barcode = static_cast<VDrawBarCode*>(
            model_->CreateNewObject(kBarcodeObjectType, CRect(500, 900, 2500, 2100), 0, 0));
        barcode->Barcode().symbologyId = 8;
        barcode->Barcode().data = u"LBL-0042";
        barcode->Barcode().xDimension = 13;
        barcode->Barcode().barHeight = 0.8f;
        barcode->Barcode().humanReadableType = 2;
        barcode->Record().rotation = rotation;
        auto picture = Draw(300, true);
        const auto png = root_.path() / ("barcode" + std::to_string(rotation) + ".png");
        ASSERT_TRUE(picture->WritePng(png));
        const auto zxing = readers::ZxingResults(png, "");
        EXPECT_TRUE(readers::Contains(zxing, "Code128", "LBL-0042")) << readers::Describe(zxing);
        const auto zbar = readers::ZbarResults(png);
        EXPECT_TRUE(readers::Contains(zbar, "CODE-128", "LBL-0042")) << readers::Describe(zbar);
        // Turned a quarter, the bars run across: the ink is taller than wide.
        const gdi::Rect ink = renderbase::draw::testing::InkBox(*picture);
        EXPECT_EQ(ink.Height() > ink.Width(), rotation == 90);
    }
}

TEST_F(DrawLabelTest, ObjectsThatAreNotPrintedShowOnlyOnTheScreen) {
    VDrawObj* shape = model_->CreateNewObject(kShapeTypeFirst, CRect(1000, 500, 2000, 1500), 0, 0);
    shape->Record().print = false;
    EXPECT_TRUE(renderbase::draw::testing::IsInk(Draw(100, false)->GetPixel(150, 100)));
    EXPECT_FALSE(renderbase::draw::testing::IsInk(Draw(100, true)->GetPixel(150, 100)));
}

}  // namespace
