// The framework's drawing classes and calls on a window-like context over a
// shared screen: selection hands back the previous objects, stale handles
// fail cleanly, clips and XOR show in the pixels, fonts keep the face asked
// for, pictures load by device path, and the 16-bit section's memory is the
// picture.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "app/cdc.h"
#include "app/cimage.h"
#include "app/cstring.h"
#include "testsupport/temp_folder.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 40 x 30 window at (20, 10) on an 80 x 60 screen, its right part under
// another window.
struct Screen {
    std::shared_ptr<platform::gdi::Bitmap> surface = platform::gdi::Bitmap::Create(80, 60, 32);
    platform::gdi::Region visible = platform::gdi::Region::Combine(
        platform::gdi::Region::FromRect({20, 10, 60, 40}), platform::gdi::Region::FromRect({50, 0, 80, 60}),
        platform::gdi::RegionOp::Diff);
    CDC dc;
    Screen() {
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x) surface->SetPixel(x, y, kWhite);
        dc.Attach(platform::gdi::DeviceContext::CreateView(surface, {20, 10}, visible).release());
    }
};

TEST(DrawingClasses, SelectionReturnsThePreviousObjectsWhichRestoreTheContext) {
    Screen screen;
    CDC& dc = screen.dc;
    CPen red(PS_SOLID, 1, kRed);
    CBrush blue(kBlue);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, u"Tahoma", &dc));
    CPen* oldPen = dc.SelectObject(&red);
    CBrush* oldBrush = dc.SelectObject(&blue);
    CFont* oldFont = dc.SelectObject(&font);
    ASSERT_TRUE(oldPen && oldBrush && oldFont);
    EXPECT_EQ(oldPen->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(oldBrush->m_hObject, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetCurrentFont()->m_hObject, font.m_hObject);
    CString face;
    dc.GetTextFace(face);
    EXPECT_EQ(face, CString(u"Tahoma"));
    TEXTMETRIC metrics;
    ASSERT_TRUE(dc.GetTextMetrics(&metrics));
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
    LOGFONT logical;
    ASSERT_EQ(font.GetLogFont(&logical), int(sizeof(LOGFONT)));
    EXPECT_EQ(logical.lfHeight, -11);  // 8 points at 96 pixels per inch
    EXPECT_EQ(std::u16string(logical.lfFaceName), u"Tahoma");

    dc.Rectangle(0, 0, 10, 10);
    EXPECT_EQ(dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(dc.GetPixel(5, 5), kBlue);
    EXPECT_EQ(screen.surface->PixelAt(20, 10), kRed);  // the window's origin on the screen
    // Putting the old objects back gives back the ones selected.
    EXPECT_EQ(dc.SelectObject(oldPen)->m_hObject, red.m_hObject);
    EXPECT_EQ(dc.SelectObject(oldBrush)->m_hObject, blue.m_hObject);
    EXPECT_EQ(dc.SelectObject(oldFont)->m_hObject, font.m_hObject);
    dc.Rectangle(10, 0, 20, 10);
    EXPECT_EQ(dc.GetPixel(10, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(15, 5), kWhite);

    // Temporary wrappers: one per handle; letting them go leaves the
    // objects alone.
    EXPECT_EQ(CPen::FromHandle(red), CPen::FromHandle(red));
    EXPECT_EQ(CDC::FromHandle(dc), CDC::FromHandle(dc));
    app::ReleaseTemporaryDrawingObjects();
    EXPECT_TRUE(platform::gdi::KindOf(red));
    EXPECT_EQ(dc.GetPixel(0, 0), kRed);

    // A pen's handle dies with the pen; the dead handle selects nothing.
    HGDIOBJ dead = nullptr;
    {
        CPen gone(PS_DASH, 1, kRed);
        dead = gone.m_hObject;
    }
    EXPECT_EQ(dc.SelectObject(dead), nullptr);
    EXPECT_FALSE(DeleteObject(dead));
    EXPECT_EQ(GetObject(dead, sizeof(LOGFONT), &logical), 0);
}

TEST(DrawingClasses, ClipRegionsAndXorShowInThePixels) {
    Screen screen;
    CDC& dc = screen.dc;
    CRgn clip;
    ASSERT_TRUE(clip.CreateRectRgn(5, 5, 100, 15));  // window coordinates
    CRgn hole;
    hole.CreateRectRgn(10, 8, 12, 10);
    EXPECT_EQ(clip.CombineRgn(&clip, &hole, RGN_DIFF), COMPLEXREGION);
    EXPECT_EQ(dc.SelectClipRgn(&clip), COMPLEXREGION);
    RECT box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 30);  // the window's visible part ends at screen x 50
    dc.FillSolidRect(-100, -100, 300, 300, 0x02000000 | kBlue);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const int wx = x - 20, wy = y - 10;
            const bool inside = screen.visible.Contains(x, y) && clip.PtInRegion(wx, wy);
            ASSERT_EQ(screen.surface->PixelAt(x, y), inside ? kBlue : kWhite) << x << "," << y;
        }
    EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);

    // The caret: an XOR line drawn twice leaves the pixels as they were.
    CPen caret(PS_SOLID, 1, RGB(0x0f, 0xf0, 0x3c));
    dc.SelectObject(&caret);
    EXPECT_EQ(dc.SetROP2(R2_XORPEN), R2_COPYPEN);
    const COLORREF under = dc.GetPixel(6, 6);
    for (int pass = 0; pass < 2; ++pass) {
        dc.MoveTo(6, 2);
        dc.LineTo(6, 20);
        EXPECT_EQ(dc.GetPixel(6, 6), pass == 0 ? (under ^ RGB(0x0f, 0xf0, 0x3c)) : under);
    }
    EXPECT_EQ(dc.SetROP2(99), 0);
}

TEST(DrawingClasses, TextDrawsAndMeasuresThroughTheContext) {
    Screen screen;
    CDC& dc = screen.dc;
    dc.SetBkMode(TRANSPARENT);
    CRect rect(0, 0, 30, 100);
    const CString text(u"ab cd ef gh");
    const int height = dc.DrawText(text, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(rect.bottom, height);
    EXPECT_GT(height, dc.GetTextExtent(text).cy);  // more than one line
    EXPECT_LE(rect.right, 30);
    ABC abc[2];
    ASSERT_TRUE(dc.GetCharABCWidths(u'a', u'b', abc));
    EXPECT_EQ(abc[0].abcA + int(abc[0].abcB) + abc[0].abcC + abc[1].abcA + int(abc[1].abcB) + abc[1].abcC,
              dc.GetTextExtent(u"ab", 2).cx);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 80);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 60);
}

TEST(DrawingClasses, ImagesAndSectionsHoldTheirPictures) {
    testsupport::DeviceRootFolder root;
    std::filesystem::create_directories(root / "Store");
    {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 2);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(s, (root / "Store" / "red.png").c_str());
        cairo_surface_destroy(s);
    }
    std::ofstream(root / "Store" / "bad.png") << "broken";
    // A damaged picture, what is no regular file (a folder, a pipe, an
    // endless device) and a path leaving the device are refused, unread.
    std::filesystem::create_directory(root / "Store" / "folder.png");
    ASSERT_EQ(::mkfifo((root / "Store" / "fifo.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", root / "Store" / "zero.png");
    for (const char16_t* path : {u"\\Store\\bad.png", u"\\Store\\folder.png", u"\\Store\\fifo.png",
                                 u"\\Store\\zero.png", u"\\Store\\..\\..\\outside.png"}) {
        SCOPED_TRACE(app::ToUtf8(std::u16string_view(path)));
        CImage broken;
        EXPECT_EQ(broken.Load(path), E_FAIL);
        EXPECT_TRUE(broken.IsNull());
    }
    CImage picture;
    ASSERT_EQ(picture.Load(u"\\Store\\red.png"), S_OK);
    EXPECT_EQ(picture.GetWidth(), 4);
    EXPECT_EQ(picture.GetHeight(), 2);

    // Drawn stretched onto the screen: exactly the destination turns red,
    // inside the window's visible part.
    Screen screen;
    ASSERT_TRUE(picture.Draw(screen.dc, CRect(2, 3, 14, 9)));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 2 && x < 14 && y >= 3 && y < 9;
            ASSERT_EQ(screen.dc.GetPixel(x, y) == kRed, inside) << x << "," << y;
        }

    // A 16-bit image drawn into through its context.
    CImage thumb;
    ASSERT_TRUE(thumb.Create(8, 8, 16));
    EXPECT_FALSE(thumb.Create(8, 8, 16));  // one at a time
    EXPECT_EQ(thumb.GetBPP(), 16);
    CDC* into = CDC::FromHandle(thumb.GetDC());
    into->FillSolidRect(0, 0, 8, 8, kBlue);
    thumb.ReleaseDC();
    EXPECT_EQ(thumb.GetPixel(7, 7), kBlue);
    thumb.Destroy();
    EXPECT_TRUE(thumb.IsNull());

    // A 16-bit section: the words written are the picture, rows top first.
    BITMAPINFO info;
    info.bmiHeader.biWidth = 3616;
    info.bmiHeader.biHeight = -3;
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biCompression = BI_BITFIELDS;
    const DWORD masks[] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(info.bmiColors, masks, sizeof(masks));
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(section && bits);
    static_cast<std::uint16_t*>(bits)[3616 * 2 + 100] = 0xF800;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* old = memory.SelectObject(CBitmap::FromHandle(section));
    EXPECT_EQ(memory.GetPixel(100, 2), kRed);
    EXPECT_EQ(memory.GetPixel(100, 0), RGB(0, 0, 0));
    memory.SelectObject(old);
    EXPECT_TRUE(DeleteObject(section));
    info.bmiHeader.biHeight = 3;  // rows bottom first: not made
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
}

TEST(DrawingClasses, FontFamiliesAndImportedFontFiles) {
    testsupport::DeviceRootFolder root;
    std::filesystem::create_directories(root / "Store" / "Fonts");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf",
                               root / "Store" / "Fonts" / "imported.ttf");
    struct Seen {
        std::vector<std::u16string> names;
        bool allTrueType = true;
    } seen;
    auto collect = [](const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM data) {
        auto* s = reinterpret_cast<Seen*>(data);
        s->names.push_back(font->lfFaceName);
        s->allTrueType = s->allTrueType && (type & TRUETYPE_FONTTYPE);
        return 1;
    };
    auto has = [&](const char16_t* name) {
        return std::find(seen.names.begin(), seen.names.end(), name) != seen.names.end();
    };
    EnumFontFamilies(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&seen));
    EXPECT_TRUE(has(u"Tahoma"));
    EXPECT_TRUE(has(u"Arial"));
    EXPECT_TRUE(seen.allTrueType);
    EXPECT_FALSE(has(u"DejaVu Math TeX Gyre"));
    ASSERT_EQ(AddFontResource(u"\\Store\\Fonts\\imported.ttf"), 1);
    seen.names.clear();
    EnumFontFamilies(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&seen));
    EXPECT_TRUE(has(u"DejaVu Math TeX Gyre"));
    EXPECT_TRUE(RemoveFontResource(u"\\Store\\Fonts\\imported.ttf"));
    EXPECT_FALSE(RemoveFontResource(u"\\Store\\Fonts\\imported.ttf"));
    EXPECT_EQ(AddFontResource(u"\\Store\\Fonts\\missing.ttf"), 0);
    // A callback answering 0 ends the enumeration.
    int calls = 0;
    EnumFontFamilies(nullptr, nullptr,
                     [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data) {
                         ++*reinterpret_cast<int*>(data);
                         return 0;
                     },
                     reinterpret_cast<LPARAM>(&calls));
    EXPECT_EQ(calls, 1);
}

TEST(DrawingClasses, MulDivRoundsHalfAwayFromZero) {
    struct Case {
        int number, numerator, denominator, result;
    };
    const Case cases[] = {{80, 96, 720, 11}, {90, 96, 720, 12}, {-80, 96, 720, -11}, {5, 1, 2, 3},
                          {-5, 1, 2, -3},    {5, 1, -2, -3},    {7, 3, 0, -1},       {100, 120, 72, 167}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " * " << c.numerator << " / " << c.denominator);
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result);
    }
}

}  // namespace
