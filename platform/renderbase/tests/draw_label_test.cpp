// A label drawn whole at a printer's resolution: a barcode object read back
// by zxing-cpp and zbar (turned or not), objects that are not printed left
// out of the print drawing but shown on the screen, texts of every size in
// the proportions they print in at every zoom of the screen, and a prompt
// whose letters, caret and outline stay inside its box at every zoom.
#include <gtest/gtest.h>

#include <cmath>

#include "app/cdc.h"
#include "barcode_test_support/picture_readers.h"
#include "draw_probes.h"
#include "model_fixture.h"
#include "renderbase/draw_label.h"
#include "renderbase/draw_text.h"

namespace {

namespace gdi = platform::gdi;
namespace readers = barcode_test_support;

class DrawLabelTest : public ModelTest {
protected:
    DrawLabelTest() {
        model_->CreateLabel(u"");
        model_->Doc().Current().Record().size = CSize(3000, 3000);
    }
    // The current label at `dpi` (times `zoom`) on a white picture.
    std::unique_ptr<gdi::DeviceContext> Draw(int dpi, bool printing, double zoom = 1.0, bool editMarks = false) {
        const int side = int(std::ceil(3 * dpi * zoom));
        auto picture = gdi::DeviceContext::CreateImage(side, side, dpi, dpi);
        CDC dc;
        dc.Attach(picture.get());
        renderbase::ViewTransform view;
        view.zoom = zoom;
        view.dpi = dpi;
        view.printing = printing;
        view.editMarks = editMarks;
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

// A Code 128 of 10, 12, 15 and 20 mils in a box that does not hold it, as
// in a label made elsewhere, on a printer of 300 dpi, where 12 and 15 mils
// print at 4 and 5 dots (13.3 and 16.7 mils), and of 203 dpi, where 12 mils
// print at 2 dots (9.9 mils). Its bounds on the label reach as far as the
// page's symbol, quiet zones and all, and at every zoom the screen shows it
// as wide as the page: within a pixel where it is drawn at that width,
// within a module or 4% where whole pixels a module keep it about as wide.
// Drawn at the mils as they are asked, it would show 11% narrower or 22%
// wider.
TEST_F(DrawLabelTest, ABarcodeMeasuresAndShowsTheWidthItPrints) {
    constexpr int kScreenDpi = 96;
    const CRect box(100, 100, 600, 600);
    const struct {
        int dpi;
        int mils;
    } cases[] = {{300, 10}, {300, 12}, {300, 15}, {300, 20}, {203, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mils << " mils at " << c.dpi << " dpi");
        SetPrinter([&](hostlayer::PrinterState& s) { s.dpi = c.dpi; });
        model_->DeleteAllLabelObjects();
        auto* barcode = static_cast<VDrawBarCode*>(model_->CreateNewObject(kBarcodeObjectType, box, 0, 0));
        barcode->Barcode().symbologyId = 8;
        barcode->Barcode().data = u"LBL-0042";
        barcode->Barcode().xDimension = c.mils;
        barcode->Barcode().humanReadableType = 0;
        barcode->SetRect(box);
        const int dots = int(std::round(c.mils * c.dpi / 1000.0));  // a module on the page
        const gdi::Rect printed = renderbase::draw::testing::InkBox(*Draw(c.dpi, true));
        ASSERT_LT(printed.left, printed.right) << "nothing printed";
        // The page's symbol ends a quiet zone as wide as the one before its
        // bars past them.
        const int quiet = printed.left - int(std::lround(box.left * c.dpi / 1000.0));
        EXPECT_EQ(quiet, 10 * dots);
        const int modules = printed.Width() / dots;
        EXPECT_NEAR(barcode->DrawnRect().right, (printed.right + quiet) * 1000.0 / c.dpi, 1000.0 / c.dpi)
            << "the bounds end elsewhere than the printed symbol";
        for (double zoom : {0.5, 1.0, 1.37, 2.0, 3.1}) {
            const double scale = zoom * kScreenDpi / c.dpi;  // screen pixels a printer dot
            const double module = dots * scale, expected = printed.Width() * scale;
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", a printed module " << module << " pixels");
            const auto screen = Draw(kScreenDpi, false, zoom);
            // Everything but the label's sheet edge, which runs along the
            // picture's own edges.
            const gdi::Size side = screen->SurfaceSize();
            const gdi::Rect ink = renderbase::draw::testing::InkBox(*screen, {1, 1, side.cx - 1, side.cy - 1});
            // Whole pixels a module make the symbol a whole multiple of its
            // modules wide, and the rule's own measure may round a pixel
            // more; a symbol shrunk below a pixel a module has grey edges.
            const bool whole = ink.Width() % modules == 0;
            const double near = whole ? std::max(module, 0.04 * expected) + 1 : module < 1 ? 2 : 1;
            EXPECT_NEAR(ink.Width(), expected, near)
                << "drawn " << ink.Width() << " pixels wide, " << (whole ? "whole" : "not whole")
                << " pixels a module";
        }
    }
}

TEST_F(DrawLabelTest, ObjectsThatAreNotPrintedShowOnlyOnTheScreen) {
    VDrawObj* shape = model_->CreateNewObject(kShapeTypeFirst, CRect(1000, 500, 2000, 1500), 0, 0);
    shape->Record().print = false;
    EXPECT_TRUE(renderbase::draw::testing::IsInk(Draw(100, false)->GetPixel(150, 100)));
    EXPECT_FALSE(renderbase::draw::testing::IsInk(Draw(100, true)->GetPixel(150, 100)));
}

// A frame set through the label model on a text, a barcode or a picture
// prints along the object's edges, with square or rounded corners; the
// bounding rectangle grows by half the pen. A text's frame stands wholly
// outside its box, clear of its letters, and its bounds grow by the whole
// pen. Without the frame, an empty text leaves those places bare.
TEST_F(DrawLabelTest, ObjectFramesPrintAroundEveryKindThatIsNotAShape) {
    using renderbase::draw::testing::IsInk;
    const CRect place(500, 500, 2500, 1500);  // 50..250 by 50..150 at 100 dpi
    const int types[] = {kTextObjectType, kBarcodeObjectType, kPictureObjectType};
    for (int type : types) {
        for (int border : {-1, 0, 1}) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", border " << border);
            model_->DeleteAllLabelObjects();
            VDrawObj* object = model_->CreateNewObject(type, place, 0, 0);
            model_->SetSelectByObject(object, 0);
            // Where the frame lies out of the box, in pixels and units.
            const int out = type == kTextObjectType ? 2 : 0;
            if (border >= 0) {
                model_->SetDrawObjectBorderType(border);
                model_->SetPenWidth(40);
                EXPECT_EQ(model_->GetSelectedPenWidth(), 40);
                EXPECT_EQ(model_->GetDrawObjectBorderType(), border);
                const int grown = 20 + 10 * out;
                EXPECT_EQ(object->GetBoundingRectWithPen(), CRect(500 - grown, 500 - grown, 2500 + grown, 1500 + grown));
            } else {
                EXPECT_EQ(model_->GetSelectedPenWidth(), 0);
            }
            auto picture = Draw(100, true);
            const bool framed = border >= 0;
            // An empty picture or barcode draws marks of its own in its box.
            if (!framed && type != kTextObjectType) continue;
            for (auto [x, y] : {std::pair{50 - out, 100}, {250 + out, 100}, {150, 50 - out}, {150, 150 + out}})
                EXPECT_EQ(IsInk(picture->GetPixel(x, y)), framed) << x << "," << y;
            // A rounded frame leaves the corner's outer point bare.
            EXPECT_EQ(IsInk(picture->GetPixel(49 - out, 49 - out)), border == 0);
        }
    }
}

TEST_F(DrawLabelTest, PenWidthOfAShapeStaysItsLine) {
    VDrawObj* shape = model_->CreateNewObject(kShapeTypeFirst, CRect(500, 500, 2500, 1500), 0, 0);
    model_->SetSelectByObject(shape, 0);
    model_->SetPenWidth(30);
    EXPECT_EQ(static_cast<VDrawShape*>(shape)->Shape().lineWidth, 30);
    EXPECT_EQ(shape->Record().frameWidth, 0);
}

// Turned vertical, a text runs down its turned box: its ink is taller than
// wide, where across it is wider than tall.
TEST_F(DrawLabelTest, VerticalTextRunsDownItsBox) {
    auto* text = static_cast<VDrawRichText*>(model_->CreateNewObject(kTextObjectType, CRect(200, 1200, 2800, 1800), 0, 0));
    text->SetPlainText(u"VERTICAL");
    text->Text().runs.front().pointSize = 30;
    model_->SetSelectByObject(text, 0);
    const gdi::Rect across = renderbase::draw::testing::InkBox(*Draw(100, true));
    EXPECT_GT(across.Width(), 2 * across.Height());

    int f[6] = {};
    ASSERT_TRUE(model_->GetTextFrameSettings(f[0], f[1], f[2], f[3], f[4], f[5]));
    ASSERT_TRUE(model_->SetTextFrameSettings(f[0], f[1], f[2], f[3], f[4], 1, 1));
    const gdi::Rect down = renderbase::draw::testing::InkBox(*Draw(100, true));
    EXPECT_GT(down.Height(), 2 * down.Width());
    // Inside the box the model turned about its centre.
    const CRect box = text->GetRect();
    EXPECT_GE(down.left, box.left / 10 - 1);
    EXPECT_LE(down.right, box.right / 10 + 1);
}

// A text in a box as wide as the label's own measure of it (as the editor
// makes a new date or typed text) stays in its box on the screen at the
// zooms the editor shows a label at, small or large, and ends where it ends
// on the print: at a few pixels to the point, a font's whole-pixel size and
// advances must not make it wider or narrower than it prints.
TEST_F(DrawLabelTest, TextsOnTheScreenKeepTheProportionsTheyPrintIn) {
    constexpr int kPrintDpi = 300;
    constexpr int kScreenDpi = 96;
    // The editor's zooms: a 4 x 6 inch label fitted to the view, a 1-inch
    // one, and the real size.
    const double zooms[] = {0.402431, 0.603646, 1.0};
    const double sizes[] = {6, 9, 11, 14, 24};
    // Coverage of at least a quarter counts as ink on the smooth screen.
    const auto dark = [](gdi::ColourRef c) { return gdi::RedOf(c) <= 191; };
    // The column after the rightmost ink in the box's rows, the label's
    // edges (drawn on the screen) left out.
    const auto inkEnd = [](const gdi::DeviceContext& picture, const CRect& box, auto isInk) {
        int end = -1;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = std::max(end, 1); x < picture.SurfaceSize().cx - 1; ++x)
                if (isInk(picture.GetPixel(x, y))) end = x + 1;
        return end;
    };
    for (double points : sizes) {
        model_->DeleteAllLabelObjects();
        auto* text =
            static_cast<VDrawRichText*>(model_->CreateNewObject(kTextObjectType, CRect(300, 300, 310, 2700), 0, 0));
        text->SetPlainText(u"12/16/26 08:29");
        text->Text().runs.front().pointSize = points;
        // The box as wide as the text by the label's own measure.
        const CRect box(300, 300, text->DrawnRect().right, 2700);
        text->SetRect(box);
        renderbase::ViewTransform print;
        print.dpi = kPrintDpi;
        const CRect dots = print.ToDevice(box);
        const double printedEnd =
            double(inkEnd(*Draw(kPrintDpi, true), dots, renderbase::draw::testing::IsInk) - dots.left) / dots.Width();
        for (double zoom : zooms) {
            SCOPED_TRACE(testing::Message() << points << " pt at zoom " << zoom);
            renderbase::ViewTransform view;
            view.zoom = zoom;
            view.dpi = kScreenDpi;
            const CRect seen = view.ToDevice(box);
            const auto screen = Draw(kScreenDpi, false, zoom);
            const int end = inkEnd(*screen, seen, dark);
            // The box's edges lie on whole pixels: half a pixel either way.
            EXPECT_LE(end, seen.right + 1) << "the text runs out of its box";
            EXPECT_NEAR(end - seen.left, printedEnd * seen.Width(), 2) << "printed " << printedEnd;
        }
    }
}

// The home page's prompt in a box as wide as its lines by the label's own
// measure, open with the caret before its first letter: at every zoom of
// the screen its letters, its caret and its outline stay inside the box,
// though whole-pixel fonts make the letters wider at some zooms and the
// caret stands before them. The same text as label content, not made to
// fit, has its caret and outline reach out of the box.
TEST_F(DrawLabelTest, APromptItsCaretAndItsOutlineStayInsideItsBoxAtEveryZoom) {
    constexpr int kScreenDpi = 96;
    const double zooms[] = {0.402431, 0.603646, 0.953125, 1.0, 1.7};
    for (const bool prompt : {true, false}) {
        model_->DeleteAllLabelObjects();
        auto* text =
            static_cast<VDrawRichText*>(model_->CreateNewObject(kTextObjectType, CRect(300, 300, 310, 2700), 0, 0));
        text->SetPlainText(u"Type or\ntouch here...");
        text->Text().runs.front().pointSize = 11;
        text->SetRect(CRect(300, 300, text->DrawnRect().right, 2700));
        text->prompt = prompt;
        text->SetOpenForEditing(true);
        text->caret = 0;
        for (double zoom : zooms) {
            SCOPED_TRACE(testing::Message() << (prompt ? "prompt" : "label content") << " at zoom " << zoom);
            renderbase::ViewTransform view;
            view.zoom = zoom;
            view.dpi = kScreenDpi;
            const CRect box = view.ToDevice(text->GetRect());
            const auto screen = Draw(kScreenDpi, false, zoom, true);
            // Everything but the label's sheet edge, which runs along the
            // picture's own edges.
            const gdi::Size side = screen->SurfaceSize();
            const gdi::Rect seen =
                renderbase::draw::testing::InkBox(*screen, {1, 1, side.cx - 1, side.cy - 1});
            ASSERT_LT(seen.left, seen.right) << "nothing drawn";
            const bool inside =
                seen.left >= box.left && seen.top >= box.top && seen.right <= box.right && seen.bottom <= box.bottom;
            EXPECT_EQ(inside, prompt) << "drawn " << seen.left << ".." << seen.right << " in a box " << box.left
                                      << ".." << box.right;
            // Its letters (the darkest ink) still reach across the box but
            // for about the caret's room: shrunk no further than that needs.
            int lettersEnd = box.left;
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = lettersEnd; x < side.cx - 1; ++x)
                    if (gdi::RedOf(screen->GetPixel(x, y)) < 128) lettersEnd = x + 1;
            EXPECT_GE(lettersEnd, box.right - 2 * renderbase::draw::kCaretReach);
        }
    }
}

}  // namespace
