// The label view on the headless screen: taps select, move and size
// objects, keys edit the open text, the callbacks come at their moments; a
// label made this way saves, reopens and draws the same; the thumbnail and
// the screen view draw the label through the same code.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/cdc.h"
#include "app/cframe_wnd.h"
#include "display/headless_screen.h"
#include "model_fixture.h"
#include "platform/gdi/picture.h"
#include "renderbase/label_printing.h"
#include "renderbase/mono_raster.h"
#include "renderbase/view_window.h"

namespace {

namespace gdi = platform::gdi;

// What the callbacks were called with, in order.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
int preLButtonAnswer = 1;

void InstallRecorders(renderbase::ViewCallbacks& c) {
    c.onObjectSelected = [](int type) { Calls().push_back("selected " + std::to_string(type)); return 1; };
    c.onLabelChanged = [] { Calls().push_back("changed"); return 1; };
    c.onTextObjectUpdate = [](int keep) { Calls().push_back("text update " + std::to_string(keep)); return 1; };
    c.onTextString = [](const CString& text) {
        Calls().push_back("text string " + app::ToUtf8(std::u16string_view(text, std::size_t(text.GetLength()))));
        return 1;
    };
    c.preLButtonDown = [](CPoint*, void*) { return preLButtonAnswer; };
    c.onTouchStart = [](int, int) { Calls().push_back("touch start"); return 1; };
    c.onTouchEnd = [] { Calls().push_back("touch end"); return 1; };
    c.onDefaultScreen = [] { Calls().push_back("default screen"); return 1; };
    c.lButtonUp = [](int, int, void*) { Calls().push_back("button up"); return 1; };
    c.updateControls = [](bool, void*) { Calls().push_back("controls"); return 1; };
}

class ViewTest : public ModelTest {
protected:
    ViewTest() {
        Calls().clear();
        preLButtonAnswer = 1;
        frame_.Create(nullptr, u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 480));
        model_->CreateLabel(u"");
        model_->Doc().Current().Record().size = CSize(4000, 2000);
        model_->Doc().Current().Objects();
        EXPECT_TRUE(model_->SetupView(0, 0, 800, 480, &frame_, true));
        InstallRecorders(model_->Callbacks());
        // 1.5 x 96 pixels an inch: the label is 576 x 288 pixels, centred.
        model_->SetViewZoomFactor(1.5, 1);
        screen_.RunUntilIdle();
    }
    ~ViewTest() override { frame_.DestroyWindow(); }

    // A label point on the screen.
    CPoint OnScreen(CPoint logical) { return View().MeasuredGeometry().ToView(logical); }
    renderbase::LabelView& View() { return *model_->GetView(); }
    void Tap(CPoint logical) {
        const CPoint p = OnScreen(logical);
        screen_.Tap(p.x, p.y);
    }
    void Drag(CPoint from, CPoint to) {
        const CPoint a = OnScreen(from), b = OnScreen(to);
        screen_.Press(a.x, a.y);
        screen_.Move((a.x + b.x) / 2, (a.y + b.y) / 2);
        screen_.Move(b.x, b.y);
        screen_.Release(b.x, b.y);
    }
    VDrawObj* AddShape(const CRect& rect) {
        return model_->CreateNewObject(kShapeTypeFirst, rect, model_->GetNextFreeObjectId(), 0);
    }
    VDrawRichText* AddText(const CRect& rect, const std::u16string& text) {
        auto* object =
            static_cast<VDrawRichText*>(model_->CreateNewObject(kTextObjectType, rect, model_->GetNextFreeObjectId(), 0));
        object->SetPlainText(text);
        return object;
    }
    // The label's sheet on the screen, as pixels.
    std::vector<COLORREF> SheetPixels() {
        screen_.RunUntilIdle();
        const CRect sheet = View().MeasuredGeometry().ToView(CRect(0, 0, 4000, 2000));
        std::vector<COLORREF> pixels;
        for (int y = sheet.top; y < sheet.bottom; ++y)
            for (int x = sheet.left; x < sheet.right; ++x) pixels.push_back(screen_.Surface().PixelAt(x, y));
        return pixels;
    }

    display::HeadlessScreen screen_;
    CFrameWnd frame_;
};

TEST_F(ViewTest, TheViewIsAChildOfTheFrameAndZoomsAndScrolls) {
    CWnd* view = model_->GetParentWnd();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetParent(), &frame_);
    EXPECT_EQ(frame_.GetActiveView(), model_->GetView());
    EXPECT_DOUBLE_EQ(model_->GetViewZoomFactor(), 1.5);
    // 4 x 2 inches in 800 x 480 pixels: 480 / 192 with the margin of 0.95.
    EXPECT_DOUBLE_EQ(model_->CalcLabelZoomFactorToFitWindow(0, 0, 0, 0), 800.0 / 384.0);
    model_->ZoomLabelToFitRect(CRect(0, 0, 1000, 1000), 1.0);
    EXPECT_DOUBLE_EQ(model_->GetViewZoomFactor(), 5.0);
    // 1920 x 960 pixels: the corner rect's centre comes as near the middle
    // as the scroll range lets it.
    EXPECT_EQ(model_->GetScrollPosition(), CPoint(0, 8));
    EXPECT_EQ(model_->GetScrollActualAmounts(150, 0), CSize(150, 0));
    model_->SetScrollPosition(100000, 50, 1);
    EXPECT_EQ(model_->GetScrollPosition(), CPoint(1920 + 16 - 800, 50));
    EXPECT_EQ(model_->GetScrollActualAmounts(150, 0), CSize(0, 0));
    const CRect seen = model_->GetViewableRect();
    EXPECT_EQ(seen.right, 4000);
    EXPECT_NEAR(seen.Width(), 800 / 0.48, 20);
}

TEST_F(ViewTest, AnUnlimitedLabelScrollsToWhatRunsPastItsSetLength) {
    // A shape from 2.5 to 3 inches down a label set 2 inches long: it
    // prints on a label of unlimited length, and is cut off a fixed one.
    AddShape(CRect(500, 2500, 1500, 3000));
    struct Case {
        bool unlimited;
        LONG shown;  // the length the view takes in
    } cases[] = {{true, 3000}, {false, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlimited ? "unlimited" : "fixed");
        model_->Doc().Current().Record().unlimitedLength = c.unlimited;
        // Fitted to the window, all of it is in view with nothing to scroll.
        model_->ZoomLabelToFitWindow(0.95, 0, 0);
        screen_.RunUntilIdle();
        EXPECT_EQ(model_->GetViewableRect().bottom, c.shown);
        EXPECT_EQ(model_->GetScrollActualAmounts(0, 150).cy, 0);
        // Two inches fit the window's height at twice the true size, three
        // do not: the view scrolls down to the shape only when it prints.
        model_->SetViewZoomFactor(2.0, 1);
        screen_.RunUntilIdle();
        EXPECT_EQ(model_->GetScrollActualAmounts(0, 150).cy > 0, c.unlimited);
        model_->SetScrollPosition(0, 100000, 1);
        screen_.RunUntilIdle();
        EXPECT_EQ(model_->GetViewableRect().bottom, c.shown);
    }
}

TEST_F(ViewTest, ANewLabelsSizeCountsBeforeTheViewPaintsIt) {
    // At 1.5 x 96 pixels an inch the 800 x 480 window takes in 5.5 x 3.3
    // inches. A label made in place of the shown one is asked about before
    // the view repaints, as a program refreshing its scroll arrows does.
    struct Case {
        const char* name;
        CSize size;
        bool scrollsRight, scrollsDown;
    } cases[] = {{"longer and wider", CSize(12000, 4000), true, true},
                 {"back to one that fits", CSize(4000, 2000), false, false},
                 {"longer only", CSize(4000, 6000), false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model_->CreateLabel(u"");
        model_->Doc().Current().Record().size = c.size;
        model_->SetViewZoomFactor(1.5, 0);
        EXPECT_EQ(model_->GetScrollActualAmounts(150, 0).cx != 0, c.scrollsRight);
        EXPECT_EQ(model_->GetScrollActualAmounts(0, 150).cy != 0, c.scrollsDown);
        const CRect seen = model_->GetViewableRect();
        EXPECT_EQ(seen.right < c.size.cx, c.scrollsRight);
        EXPECT_EQ(seen.bottom < c.size.cy, c.scrollsDown);
        screen_.RunUntilIdle();
    }
}

TEST_F(ViewTest, TapsSelectMoveAndSizeWithTheCallbacksAtTheirMoments) {
    VDrawObj* shape = AddShape(CRect(500, 500, 1500, 1000));
    screen_.RunUntilIdle();

    Tap(CPoint(1000, 750));
    EXPECT_EQ(model_->GetSelectedObjects(), shape);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"touch start", "selected 101", "button up", "touch end"}));

    // A drag of 200 x 100 view pixels moves it by that much of the label.
    Calls().clear();
    Drag(CPoint(1000, 750), CPoint(1000 + 1389, 750 + 694));
    const double perUnit = View().MeasuredGeometry().PixelsPerUnit();
    EXPECT_NEAR(shape->GetRect().left, 500 + 1389, 1 / perUnit + 1);
    EXPECT_NEAR(shape->GetRect().top, 500 + 694, 1 / perUnit + 1);
    EXPECT_EQ(shape->GetRect().Size(), CSize(1000, 500));
    EXPECT_EQ(Calls().front(), "touch start");
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), std::string("changed")), 1);
    EXPECT_EQ(Calls().back(), "touch end");
    // The whole drag undoes at once.
    const CRect moved = shape->GetRect();
    const int id = shape->GetId();
    ASSERT_TRUE(model_->EditUndo());  // the label comes back as a copy
    shape = model_->GetObjectFromId(id);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetRect(), CRect(500, 500, 1500, 1000));
    model_->Select(shape, 0);
    screen_.RunUntilIdle();

    // With sizing allowed, the bottom-right handle sizes it, proportions kept.
    model_->SetCanResizeSelectedObjects(1);
    model_->RecreateHandlesOfSelectedObjects();
    model_->ApplyHandleChanges();
    screen_.RunUntilIdle();
    Drag(CPoint(1500, 1000), CPoint(2500, 1100));
    EXPECT_EQ(shape->GetRect().TopLeft(), CPoint(500, 500));
    EXPECT_NEAR(shape->GetRect().Width(), 2000, 10);
    EXPECT_NEAR(shape->GetRect().Height(), 1000, 10);
    EXPECT_NE(shape->GetRect(), moved);

    // A tap on the empty label deselects, and says so again with nothing
    // selected; one beside the label asks for the default screen; a press
    // the editor keeps does nothing.
    for (int tap = 0; tap < 2; ++tap) {
        SCOPED_TRACE(tap);
        Calls().clear();
        Tap(CPoint(3500, 1800));
        EXPECT_EQ(model_->GetSelectionCount(), 0);
        EXPECT_EQ(Calls(), (std::vector<std::string>{"touch start", "selected -1", "button up", "touch end"}));
    }
    Calls().clear();
    const CPoint beside = OnScreen(CPoint(4000, 1000));
    screen_.Tap(beside.x + 40, beside.y);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"touch start", "default screen", "button up", "touch end"}));
    Calls().clear();
    preLButtonAnswer = 0;
    Tap(CPoint(1000, 750));
    EXPECT_EQ(model_->GetSelectionCount(), 0);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ViewTest, KeysEditTheOpenTextWithItsCaret) {
    VDrawRichText* text = AddText(CRect(300, 300, 3000, 900), u"");
    Tap(CPoint(1000, 600));  // selects
    Tap(CPoint(1000, 600));  // opens
    ASSERT_TRUE(model_->IsSelectedOpen());
    Calls().clear();
    screen_.Text(u"LABEL");
    screen_.Key(VK_BACK);
    screen_.Key(VK_LEFT);
    screen_.Key(VK_LEFT);
    screen_.Text(u"-");
    EXPECT_EQ(text->PlainText(), u"LA-BE");
    EXPECT_EQ(text->caret, 3);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), std::string("text update 0")), 7);
    // Each move of the caret has the editor's controls show the style there.
    for (const unsigned key : {VK_HOME, VK_END, VK_LEFT, VK_RIGHT}) {
        SCOPED_TRACE(key);
        Calls().clear();
        screen_.Key(key);
        EXPECT_EQ(Calls(), std::vector<std::string>{"controls"});
    }

    // A tap in the open text puts the caret before the character under it.
    const CRect box = View().MeasuredGeometry().ToView(text->GetRect());
    screen_.Tap(box.left + 2, (box.top + box.bottom) / 2);
    EXPECT_EQ(text->caret, 0);

    // With nothing open, typing hands the characters to the editor.
    model_->DeselectAll();
    Calls().clear();
    screen_.Text(u"Q");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"text string Q"}));
    EXPECT_EQ(text->PlainText(), u"LA-BE");
}

TEST_F(ViewTest, ALabelMadeByTapsAndKeysSavesReopensAndDrawsTheSame) {
    AddShape(CRect(2500, 300, 3600, 1500));
    VDrawRichText* text = AddText(CRect(300, 300, 2200, 900), u"");
    Tap(CPoint(1000, 600));
    Tap(CPoint(1000, 600));
    screen_.Text(u"Made by taps");
    Tap(CPoint(3000, 1000));  // closes the text, selects the shape
    Drag(CPoint(3000, 1000), CPoint(2800, 1300));
    model_->DeselectAll();
    model_->RefreshView();
    const std::vector<COLORREF> before = SheetPixels();
    EXPECT_EQ(text->PlainText(), u"Made by taps");

    ASSERT_NE(model_->SaveToFile(u"\\Store\\Labels\\taps.lbl"), 0);
    model_->CreateLabel(u"");
    model_->RefreshView();
    EXPECT_NE(SheetPixels(), before);
    ASSERT_TRUE(model_->CreateLabel(u"\\Store\\Labels\\taps.lbl")) << model_->GetLastFileError().message;
    model_->RefreshView();
    ASSERT_EQ(model_->GetLabelObjectCount(), 2);
    EXPECT_EQ(SheetPixels(), before);
    if (const char* keep = std::getenv("RENDERBASE_VIEW_SHOTS")) screen_.Shot(std::filesystem::path(keep) / "reopened.png");
}

TEST_F(ViewTest, ThumbnailAndScreenDrawTheLabelAlike) {
    AddShape(CRect(200, 200, 1200, 800))->Record().colour = RGB(0, 0, 160);
    AddText(CRect(1400, 200, 3800, 700), u"Thumbs");
    auto* barcode = static_cast<VDrawBarCode*>(
        model_->CreateNewObject(kBarcodeObjectType, CRect(400, 1000, 3000, 1800), model_->GetNextFreeObjectId(), 0));
    barcode->Barcode().symbologyId = 8;
    barcode->Barcode().data = u"12345";
    barcode->Barcode().xDimension = 15;
    barcode->Barcode().barHeight = 0.6f;
    model_->RefreshView();
    const std::vector<COLORREF> screen = SheetPixels();

    // The thumbnail at the view's scale: 576 x 288 pixels, no frame or shadow.
    auto picture = gdi::DeviceContext::CreateImage(576, 288);
    CDC dc;
    dc.Attach(picture.get());
    ASSERT_TRUE(model_->DrawTempLabel(nullptr, &dc, CRect(0, 0, 576, 288), 0, 0, 0, 0, 0));
    dc.Detach();
    std::vector<COLORREF> thumbnail;
    for (int y = 0; y < 288; ++y)
        for (int x = 0; x < 576; ++x) thumbnail.push_back(picture->GetPixel(x, y));
    EXPECT_TRUE(thumbnail == screen) << "thumbnail and screen differ; see thumb.png and screen.png in "
                                     << root_.path();
    if (thumbnail != screen) {
        picture->WritePng(root_.path() / "thumb.png");
        screen_.Shot(root_.path() / "screen.png");
    }
    // Something of each object is there: the blue shape, the bars.
    EXPECT_EQ(picture->GetPixel(int(700 * 0.144), int(500 * 0.144)), RGB(0, 0, 160));
}

// A picture that cannot be read shows why inside its empty frame, in the
// reason's dark red (its letters' edges blend into the white), and nothing
// of it outside the frame; in the editor,
// whose own placeholder fills the frame, as well. A picture not chosen yet
// has no reason to show.
TEST_F(ViewTest, APictureThatCannotBeReadSaysWhyInsideItsFrame) {
    auto reddish = [](COLORREF c) {
        return GetRValue(c) > GetGValue(c) + 60 && GetRValue(c) > GetBValue(c) + 60;
    };
    std::filesystem::create_directories(root_.path() / "Store");
    std::ofstream(root_.path() / "Store" / "damaged.png") << "\x89PNG not really";
    const struct {
        const char* what;
        const char16_t* file;
        bool editor;  // the editor draws its placeholder into the frame
        bool reason;
    } cases[] = {
        {"damaged", u"\\Store\\damaged.png", false, true},
        {"damaged, in the editor", u"\\Store\\damaged.png", true, true},
        {"missing", u"\\Store\\gone.png", false, true},
        {"not chosen yet, in the editor", u"", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model_->DeleteAllLabelObjects();
        model_->Callbacks().drawEmptyBitmap = nullptr;
        if (c.editor)
            model_->Callbacks().drawEmptyBitmap = [](CDC* dc, CSize& size) {
                dc->FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 255, 255));
                return 1;
            };
        // A frame too small for the whole reason: it is cut at the edge.
        const CRect logical(500, 500, 1100, 800);
        ASSERT_NE(model_->CreateNewGraphic(logical.TopLeft(), logical.BottomRight(), c.file, kPictureObjectType, 0, false),
                  nullptr);
        model_->RefreshView();
        screen_.RunUntilIdle();
        const CRect frame = View().MeasuredGeometry().ToView(logical);
        const CRect sheet = View().MeasuredGeometry().ToView(CRect(0, 0, 4000, 2000));
        int inside = 0, outside = 0;
        for (int y = sheet.top; y < sheet.bottom; ++y)
            for (int x = sheet.left; x < sheet.right; ++x)
                if (reddish(screen_.Surface().PixelAt(x, y))) ++(frame.PtInRect(CPoint(x, y)) ? inside : outside);
        if (const char* keep = std::getenv("RENDERBASE_VIEW_SHOTS"))
            screen_.Shot(std::filesystem::path(keep) / (std::string(c.what) + ".png"));
        EXPECT_EQ(outside, 0);
        if (c.reason)
            EXPECT_GT(inside, 50) << "the reason shows in the frame";
        else
            EXPECT_EQ(inside, 0);
    }
}

// A barcode whose bars have no width says so inside its frame on the
// screen, and the objects after it still draw there and in the preview.
TEST_F(ViewTest, ABarcodeThatCannotBeDrawnSaysWhyAndTheObjectsAfterItStillDraw) {
    auto reddish = [](COLORREF c) { return GetRValue(c) > GetGValue(c) + 60 && GetRValue(c) > GetBValue(c) + 60; };
    const CRect barcodeAt(300, 300, 1700, 1100), shapeAt(2200, 300, 3600, 1100);
    auto* barcode = static_cast<VDrawBarCode*>(
        model_->CreateNewObject(kBarcodeObjectType, barcodeAt, model_->GetNextFreeObjectId(), 0));
    barcode->Barcode().symbologyId = 8;
    barcode->Barcode().data = u"12345";
    barcode->Barcode().xDimension = 0;
    AddShape(shapeAt)->Record().colour = RGB(0, 0, 160);
    model_->RefreshView();
    screen_.RunUntilIdle();
    if (const char* keep = std::getenv("RENDERBASE_VIEW_SHOTS"))
        screen_.Shot(std::filesystem::path(keep) / "barcode without width.png");

    const CRect frame = View().MeasuredGeometry().ToView(barcodeAt), shape = View().MeasuredGeometry().ToView(shapeAt);
    const CRect sheet = View().MeasuredGeometry().ToView(CRect(0, 0, 4000, 2000));
    int inside = 0, outside = 0, blue = 0;
    for (int y = sheet.top; y < sheet.bottom; ++y)
        for (int x = sheet.left; x < sheet.right; ++x) {
            const COLORREF c = screen_.Surface().PixelAt(x, y);
            if (reddish(c)) ++(frame.PtInRect(CPoint(x, y)) ? inside : outside);
            blue += c == RGB(0, 0, 160) && shape.PtInRect(CPoint(x, y));
        }
    EXPECT_GT(inside, 50) << "the reason shows in the frame";
    EXPECT_EQ(outside, 0);
    EXPECT_GT(blue, shape.Width() * shape.Height() / 2) << "the shape after the barcode";

    // The preview shows the shape, and no word of the reason.
    model_->InitPrintData();
    model_->AddPrintData(CString(renderbase::kCurrentLabel), 1, 1, 1, 0);
    ASSERT_TRUE(model_->StartPrint(1, 1, 1, 1));
    const renderbase::MonoRaster* page = model_->GetPrintPreviewRaster(1);
    ASSERT_NE(page, nullptr);
    const double dots = double(page->Width()) / 4000;
    auto dotsIn = [&](const CRect& r) {
        int n = 0;
        for (int y = int(r.top * dots); y < int(r.bottom * dots); ++y)
            for (int x = int(r.left * dots); x < int(r.right * dots); ++x) n += page->Dot(x, y);
        return n;
    };
    EXPECT_GT(dotsIn(shapeAt), int(shapeAt.Width() * dots * shapeAt.Height() * dots) / 2);
    EXPECT_LT(dotsIn(barcodeAt), int(barcodeAt.Width() * dots * barcodeAt.Height() * dots) / 10);
}

TEST_F(ViewTest, KeptPicturesDrawIntoTheirRectangles) {
    auto source = gdi::DeviceContext::CreateImage(40, 20);
    source->FillSolidRect({0, 0, 20, 20}, RGB(255, 0, 0));
    source->FillSolidRect({20, 0, 40, 20}, RGB(0, 0, 255));
    std::filesystem::create_directories(root_.path() / "Store");
    ASSERT_TRUE(source->WritePng(root_.path() / "Store" / "pic.png"));
    CSize natural;
    POSITION kept = model_->SetTempBitmap(u"\\Store\\pic.png", nullptr, &natural, 0, 0, true);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(natural, CSize(40, 20));
    EXPECT_EQ(model_->SetTempBitmap(u"\\Store\\..\\..\\etc\\passwd", nullptr, nullptr, 0, 0, true), nullptr);

    auto target = gdi::DeviceContext::CreateImage(100, 100);
    CDC dc;
    dc.Attach(target.get());
    // Proportions kept: 100 x 50 in the middle.
    ASSERT_TRUE(model_->DrawTempPicture(kept, &dc, CRect(0, 0, 100, 100)));
    EXPECT_EQ(target->GetPixel(25, 50), RGB(255, 0, 0));
    EXPECT_EQ(target->GetPixel(75, 50), RGB(0, 0, 255));
    EXPECT_EQ(target->GetPixel(50, 10), RGB(255, 255, 255));
    model_->DeleteTempBitmap();
    EXPECT_FALSE(model_->DrawTempPicture(kept, &dc, CRect(0, 0, 100, 100)));
    dc.Detach();
}

}  // namespace
