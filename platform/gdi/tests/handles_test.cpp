// Drawing-object handles: selection hands back the previous object's
// handle, deleted handles are refused and never come back as another
// object's, and the stock objects are the ones fresh contexts hold.
#include <gtest/gtest.h>

#include <set>

#include "platform/gdi/handles.h"

namespace platform::gdi {
namespace handles_test {

constexpr ColourRef kRed = Rgb(255, 0, 0);

TEST(GdiHandles, SelectReturnsThePreviousHandleAndRestoringItWorks) {
    auto dc = DeviceContext::CreateImage(20, 20);
    const HPEN red = AddPen(Pen::Create(PenStyle::Solid, 1, kRed));
    const HBRUSH blue = AddBrush(Brush::CreateSolid(Rgb(0, 0, 255)));
    // A fresh context holds the stock black pen and white brush.
    EXPECT_EQ(Current(*dc, ObjectKind::Pen), Stock(StockObject::BlackPen));
    EXPECT_EQ(Current(*dc, ObjectKind::Brush), Stock(StockObject::WhiteBrush));
    const HGDIOBJ oldPen = Select(*dc, red);
    EXPECT_EQ(oldPen, Stock(StockObject::BlackPen));
    EXPECT_EQ(Select(*dc, blue), Stock(StockObject::WhiteBrush));
    EXPECT_EQ(Select(*dc, oldPen), red);
    EXPECT_EQ(dc->CurrentPen(), Pen::Default());

    // A memory context gives back the stock bitmap for the one selected.
    auto memory = DeviceContext::CreateMemory(dc.get());
    const HBITMAP bitmap = AddBitmap(Bitmap::Create(8, 8, 32));
    const HGDIOBJ oldBitmap = Select(*memory, bitmap);
    EXPECT_EQ(oldBitmap, Stock(StockObject::DefaultBitmap));
    EXPECT_EQ(Select(*memory, oldBitmap), bitmap);
    // A window or image context takes no bitmap; a region is not selected.
    EXPECT_EQ(Select(*dc, bitmap), nullptr);
    EXPECT_EQ(Select(*dc, AddRegion(std::make_shared<Region>())), nullptr);

    // The same object keeps one handle.
    EXPECT_EQ(Select(*dc, red), Stock(StockObject::BlackPen));
    EXPECT_EQ(Current(*dc, ObjectKind::Pen), red);
    for (HGDIOBJ h : {HGDIOBJ(red), HGDIOBJ(blue), HGDIOBJ(bitmap)}) EXPECT_TRUE(Delete(h));
}

TEST(GdiHandles, StaleHandlesFailCleanlyAndIdsAreNeverReused) {
    std::set<HGDIOBJ> seen;
    HPEN stale = nullptr;
    for (int i = 0; i < 300; ++i) {
        const HPEN pen = AddPen(Pen::Create(PenStyle::Solid, 1, ColourRef(i)));
        ASSERT_NE(pen, nullptr);
        EXPECT_TRUE(seen.insert(pen).second) << "handle handed out twice";
        ASSERT_TRUE(Delete(pen));
        if (!stale) stale = pen;
    }
    auto dc = DeviceContext::CreateImage(4, 4);
    struct Case {
        const char* name;
        HGDIOBJ handle;
    };
    const Case cases[] = {{"deleted", stale}, {"null", nullptr}, {"never made", reinterpret_cast<HGDIOBJ>(0x7fff0000)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PenOf(c.handle), nullptr);
        EXPECT_FALSE(KindOf(c.handle));
        EXPECT_FALSE(Delete(c.handle));
        EXPECT_EQ(Select(*dc, c.handle), nullptr);
        EXPECT_EQ(dc->CurrentPen(), Pen::Default());  // nothing changed
    }
    // A handle of one kind does not open as another.
    const HBRUSH brush = AddBrush(Brush::CreateSolid(kRed));
    EXPECT_EQ(PenOf(brush), nullptr);
    EXPECT_NE(BrushOf(brush), nullptr);
    // Stock objects survive deleting.
    EXPECT_TRUE(Delete(Stock(StockObject::BlackBrush)));
    EXPECT_NE(BrushOf(Stock(StockObject::BlackBrush)), nullptr);
    // A deleted object still selected stays usable by its context.
    Select(*dc, brush);
    EXPECT_TRUE(Delete(brush));
    EXPECT_EQ(BrushOf(brush), nullptr);
    dc->PatBlt(0, 0, 4, 4, RasterOp::PatCopy);
    EXPECT_EQ(dc->GetPixel(3, 3), kRed);
}

}  // namespace handles_test
}  // namespace platform::gdi
