// The drawing calls over platform::gdi: handles resolve through its handle
// table, contexts are the drawing layer's own objects.
#include "app/gdi_calls.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/cstring.h"
#include "platform/device_root.h"
#include "platform/gdi/font.h"

namespace gdi = platform::gdi;

namespace {

// Translates the system's drawing calls into calls on platform::gdi. The creating calls put pens,
// brushes, fonts, bitmaps and regions in its handle table, and later calls look them up there by
// kind, failing when the lookup gives nothing. A device context is no table entry: its handle is
// the pointer to the context itself, so a null handle is tested before use and gives the call's
// failure value. Constants and structures are converted on the way in and out. Text passes as a
// view, where a negative length means up to the terminator and a null pointer means empty text.
std::u16string_view Text(LPCTSTR text, int length) {
    if (!text) return {};
    return length < 0 ? std::u16string_view(text) : std::u16string_view(text, std::size_t(length));
}

// A style not listed here draws as a solid line instead of failing.
gdi::PenStyle PenStyleOf(int style) {
    switch (style) {
        case PS_DASH: return gdi::PenStyle::Dash;
        case PS_DOT: return gdi::PenStyle::Dot;
        case PS_DASHDOT: return gdi::PenStyle::DashDot;
        case PS_DASHDOTDOT: return gdi::PenStyle::DashDotDot;
        case PS_NULL: return gdi::PenStyle::Null;
        default: return gdi::PenStyle::Solid;
    }
}

// An operation not listed gives no value, and the blit that asked for it returns FALSE without
// drawing.
std::optional<gdi::RasterOp> RasterOpOf(DWORD rop) {
    switch (rop) {
        case SRCCOPY: return gdi::RasterOp::SrcCopy;
        case SRCPAINT: return gdi::RasterOp::SrcPaint;
        case SRCAND: return gdi::RasterOp::SrcAnd;
        case SRCINVERT: return gdi::RasterOp::SrcInvert;
        case PATCOPY: return gdi::RasterOp::PatCopy;
        case PATINVERT: return gdi::RasterOp::PatInvert;
        case DSTINVERT: return gdi::RasterOp::DstInvert;
        case BLACKNESS: return gdi::RasterOp::Blackness;
        case WHITENESS: return gdi::RasterOp::Whiteness;
        default: return std::nullopt;
    }
}

// GetStockObject turns an unlisted number into a null handle.
std::optional<gdi::StockObject> StockOf(int which) {
    switch (which) {
        case WHITE_BRUSH: return gdi::StockObject::WhiteBrush;
        case LTGRAY_BRUSH: return gdi::StockObject::LightGreyBrush;
        case GRAY_BRUSH: return gdi::StockObject::GreyBrush;
        case DKGRAY_BRUSH: return gdi::StockObject::DarkGreyBrush;
        case BLACK_BRUSH: return gdi::StockObject::BlackBrush;
        case NULL_BRUSH: return gdi::StockObject::NullBrush;
        case WHITE_PEN: return gdi::StockObject::WhitePen;
        case BLACK_PEN: return gdi::StockObject::BlackPen;
        case NULL_PEN: return gdi::StockObject::NullPen;
        case SYSTEM_FONT: return gdi::StockObject::SystemFont;
        case DEFAULT_GUI_FONT: return gdi::StockObject::DefaultGuiFont;
        default: return std::nullopt;
    }
}

// Turns a null name into an empty path, so the font calls test for null before coming here.
std::filesystem::path HostPath(LPCTSTR file) {
    return platform::ResolveDevicePath(app::ToUtf8(Text(file, -1)));
}

}  // namespace

namespace app {

gdi::LogFont ToLogFont(const LOGFONTW& logical) {
    gdi::LogFont out;
    out.height = logical.lfHeight;
    out.width = logical.lfWidth;
    out.escapement = logical.lfEscapement;
    out.orientation = logical.lfOrientation;
    // Settles a weight the caller left open, so the drawing layer is given a definite one.
    out.weight = logical.lfWeight == FW_DONTCARE ? FW_NORMAL : logical.lfWeight;
    out.italic = logical.lfItalic != 0;
    out.underline = logical.lfUnderline != 0;
    out.strikeOut = logical.lfStrikeOut != 0;
    // The face name may fill the whole array without a terminator; the search stops at the array's
    // end in that case.
    const WCHAR* end = std::find(logical.lfFaceName, logical.lfFaceName + LF_FACESIZE, u'\0');
    out.faceName.assign(logical.lfFaceName, end);
    return out;
}

LOGFONTW FromLogFont(const gdi::LogFont& logical) {
    LOGFONTW out;
    out.lfHeight = logical.height;
    out.lfWidth = logical.width;
    out.lfEscapement = logical.escapement;
    out.lfOrientation = logical.orientation;
    out.lfWeight = logical.weight;
    out.lfItalic = logical.italic;
    out.lfUnderline = logical.underline;
    out.lfStrikeOut = logical.strikeOut;
    // The drawing layer's description has no character set in this exchange: ToLogFont does not
    // pass one on, so the way back reports the default.
    out.lfCharSet = DEFAULT_CHARSET;
    // A longer face name is cut to leave room for the terminator.
    const std::size_t n = std::min<std::size_t>(logical.faceName.size(), LF_FACESIZE - 1);
    std::copy_n(logical.faceName.begin(), n, out.lfFaceName);
    return out;
}

}  // namespace app

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    // Two ints multiplied in 64 bits cannot overflow, which is the point of calling this instead
    // of writing the expression out.
    const long long product = static_cast<long long>(number) * numerator;
    // Rounds half away from zero.
    const long long half = (denominator < 0 ? -denominator : denominator) / 2;
    // Half the divisor is added in the direction away from zero, as the division itself cuts
    // towards zero. 7 * 3 / 2 becomes (21 + 1) / 2 = 11, and -7 * 3 / 2 becomes (-21 - 1) / 2 =
    // -11. With a negative divisor the signs work out alike: -21 over -2 becomes -22 / -2 = 11.
    const long long rounded = (product < 0) == (denominator < 0) ? product + (denominator < 0 ? -half : half)
                                                                  : product - (denominator < 0 ? -half : half);
    return int(rounded / denominator);
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    return gdi::AddPen(gdi::Pen::Create(PenStyleOf(style), width, colour));
}

HBRUSH CreateSolidBrush(COLORREF colour) { return gdi::AddBrush(gdi::Brush::CreateSolid(colour)); }

HFONT CreateFontIndirect(const LOGFONTW* logical) {
    return logical ? gdi::AddFont(gdi::Font::Create(app::ToLogFont(*logical))) : nullptr;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1) return nullptr;
    auto bitmap = gdi::Bitmap::Create(width, height, int(bitsPerPixel));
    if (!bitmap) return nullptr;
    if (bits && bitsPerPixel == 1) {
        // Rows of whole 16-bit words, top first, 1 = white.
        const auto* bytes = static_cast<const std::uint8_t*>(bits);
        // A row 17 pixels wide takes two words, so 4 bytes.
        const std::size_t stride = std::size_t((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit of its byte: x = 10 is in byte 1, shifted
                // down by 5.
                const bool white = (bytes[std::size_t(y) * stride + std::size_t(x / 8)] >> (7 - x % 8)) & 1;
                bitmap->SetPixel(x, y, white ? gdi::kWhite : gdi::kBlack);
            }
    }
    return gdi::AddBitmap(std::move(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (!dc) return nullptr;
    // A memory context makes bitmaps like the one it holds; others make colour.
    const int bits = dc->IsMemory() ? dc->CurrentBitmap()->BitsPerPixel() : 32;
    return gdi::AddBitmap(gdi::Bitmap::Create(width, height, bits));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD) {
    // Cleared first, so that each failure below leaves the caller a null pointer and not an old
    // one.
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section || info->bmiHeader.biBitCount != 16) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // The one layout kept: r5g6b5 masks, rows top first.
    const RGBQUAD* m = info->bmiColors;
    // Puts the 32-bit mask together again from the colour entry's bytes, blue being the lowest.
    // The mask 0xF800 arrives as blue 0x00 and green 0xF8.
    auto mask = [](const RGBQUAD& q) {
        return DWORD(q.rgbBlue) | (DWORD(q.rgbGreen) << 8) | (DWORD(q.rgbRed) << 16) | (DWORD(q.rgbReserved) << 24);
    };
    // The colour entries hold masks only under BI_BITFIELDS, so the compression is tested before
    // they are read. A height below zero is how the header says that the top row comes first.
    if (h.biCompression != BI_BITFIELDS || mask(m[0]) != 0xF800 || mask(m[1]) != 0x07E0 || mask(m[2]) != 0x001F ||
        h.biHeight >= 0)
        return nullptr;
    // The sign of the height told only the row order; the bitmap gets the plain number of rows.
    auto bitmap = gdi::Bitmap::Create(h.biWidth, -h.biHeight, 16);
    if (!bitmap) return nullptr;
    // Fetched before the bitmap is moved into the table. The memory belongs to the bitmap, so the
    // caller draws through the pointer but must not free it.
    if (bits) *bits = bitmap->Bits();
    return gdi::AddBitmap(std::move(bitmap));
}

// Corners may come in either order: (10, 20, 0, 5) makes the region from (0, 5) to (10, 20).
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return gdi::AddRegion(std::make_shared<gdi::Region>(
        gdi::Region::FromRect({std::min(left, right), std::min(top, bottom), std::max(left, right),
                               std::max(top, bottom)})));
}

HGDIOBJ GetStockObject(int which) {
    const auto stock = StockOf(which);
    return stock ? gdi::Stock(*stock) : nullptr;
}

BOOL DeleteObject(HGDIOBJ object) { return gdi::Delete(object); }

int GetObject(HGDIOBJ object, int size, void* out) {
    const auto kind = gdi::KindOf(object);
    if (!kind || !out) return 0;
    // The buffer must hold the whole structure. A smaller one falls through to the 0 at the end,
    // as do kinds other than font and bitmap.
    if (*kind == gdi::ObjectKind::Font && size >= int(sizeof(LOGFONTW))) {
        const auto font = gdi::FontOf(object);
        *static_cast<LOGFONTW*>(out) = app::FromLogFont(font->Logical());
        return sizeof(LOGFONTW);
    }
    if (*kind == gdi::ObjectKind::Bitmap && size >= int(sizeof(BITMAP))) {
        const auto bitmap = gdi::BitmapOf(object);
        BITMAP b;
        b.bmWidth = bitmap->Width();
        b.bmHeight = bitmap->Height();
        b.bmBitsPixel = WORD(bitmap->BitsPerPixel());
        // Rows are counted in whole 16-bit words, the same rule CreateBitmap reads by: 17 pixels
        // of 1 bit give 4 bytes.
        b.bmWidthBytes = LONG((bitmap->Width() * bitmap->BitsPerPixel() + 15) / 16 * 2);
        *static_cast<BITMAP*>(out) = b;
        return sizeof(BITMAP);
    }
    return 0;
}

int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode) {
    const auto out = gdi::RegionOf(destination);
    const auto first = gdi::RegionOf(a);
    // A copy uses only the first source, so b may be null there; the first stands in for it to
    // pass the test below.
    const auto second = mode == RGN_COPY ? first : gdi::RegionOf(b);
    if (!out || !first || !second || mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
    // Indexed by the mode's distance from RGN_AND, so the order must follow the RGN_ constants.
    // The range test above keeps the index inside the array.
    const gdi::RegionOp ops[] = {gdi::RegionOp::And, gdi::RegionOp::Or, gdi::RegionOp::Xor, gdi::RegionOp::Diff,
                                 gdi::RegionOp::Copy};
    *out = gdi::Region::Combine(*first, *second, ops[mode - RGN_AND]);
    return int(out->Kind());
}

int OffsetRgn(HRGN region, int dx, int dy) {
    const auto r = gdi::RegionOf(region);
    if (!r) return RGN_ERROR;
    r->Offset(dx, dy);
    return int(r->Kind());
}

BOOL PtInRegion(HRGN region, int x, int y) {
    const auto r = gdi::RegionOf(region);
    return r && r->Contains(x, y);
}

int GetRgnBox(HRGN region, LPRECT box) {
    const auto r = gdi::RegionOf(region);
    if (!r || !box) return RGN_ERROR;
    const gdi::Rect b = r->Box();
    *box = RECT{b.left, b.top, b.right, b.bottom};
    return int(r->Kind());
}

// Changes the region in place, so its handle stays the same.
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    const auto r = gdi::RegionOf(region);
    if (!r) return FALSE;
    *r = gdi::Region::FromRect({left, top, right, bottom});
    return TRUE;
}

// The context leaves its smart pointer here and belongs to the caller until DeleteDC.
HDC CreateCompatibleDC(HDC like) { return gdi::DeviceContext::CreateMemory(like).release(); }

BOOL DeleteDC(HDC dc) {
    delete dc;
    return dc != nullptr;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (!dc) return nullptr;
    // Regions must be caught before the general selection. What comes back is a number in a
    // handle's type, not the earlier object, so it cannot be selected again to restore the clip.
    if (gdi::KindOf(object) == gdi::ObjectKind::Region) {
        // A region selected is a clip; the answer is its kind.
        return reinterpret_cast<HGDIOBJ>(std::intptr_t(SelectClipRgn(dc, static_cast<HRGN>(object))));
    }
    return gdi::Select(*dc, object);
}

int SelectClipRgn(HDC dc, HRGN region) {
    if (!dc) return RGN_ERROR;
    // No region means no clip. A handle that is not a region is an error instead and leaves the
    // clip as it was.
    if (!region) return int(dc->SelectClip(nullptr));
    const auto r = gdi::RegionOf(region);
    return r ? int(dc->SelectClip(r.get())) : RGN_ERROR;
}

int GetClipBox(HDC dc, LPRECT box) {
    if (!dc || !box) return RGN_ERROR;
    const gdi::Rect b = dc->ClipBox();
    *box = RECT{b.left, b.top, b.right, b.bottom};
    // Judged by the bounding box alone, so a clip of several rectangles is also reported as
    // SIMPLEREGION.
    return b.Width() > 0 && b.Height() > 0 ? SIMPLEREGION : NULLREGION;
}

int SaveDC(HDC dc) { return dc ? dc->Save() : 0; }
BOOL RestoreDC(HDC dc, int level) { return dc && dc->Restore(level); }

int GetDeviceCaps(HDC dc, int index) {
    if (!dc) return 0;
    switch (index) {
        case LOGPIXELSX: return dc->LogicalPixelsX();
        case LOGPIXELSY: return dc->LogicalPixelsY();
        case HORZRES: return dc->SurfaceSize().cx;
        case VERTRES: return dc->SurfaceSize().cy;
        // Depends on the bitmap selected at the moment, so the answer can change with the next
        // SelectObject.
        case BITSPIXEL: return dc->CurrentBitmap()->BitsPerPixel();
        default: return 0;
    }
}

int SetBkMode(HDC dc, int mode) {
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    // The mode is cast straight to the drawing layer's type, so the values there have to equal
    // TRANSPARENT and OPAQUE.
    return int(dc->SetBackgroundMode(gdi::BackgroundMode(mode)));
}

// CLR_INVALID marks a failure, since 0 would be the colour black.
COLORREF SetBkColor(HDC dc, COLORREF colour) { return dc ? dc->SetBackgroundColour(colour) : CLR_INVALID; }
COLORREF SetTextColor(HDC dc, COLORREF colour) { return dc ? dc->SetTextColour(colour) : CLR_INVALID; }
UINT SetTextAlign(HDC dc, UINT align) { return dc ? dc->SetTextAlign(align) : 0xFFFFFFFF; }

int SetROP2(HDC dc, int mix) {
    // Only these two mixes are taken; another value returns 0 and leaves the current mix in place.
    if (!dc || (mix != R2_XORPEN && mix != R2_COPYPEN)) return 0;
    const gdi::Mix previous = dc->SetMix(mix == R2_XORPEN ? gdi::Mix::XorPen : gdi::Mix::CopyPen);
    return previous == gdi::Mix::XorPen ? R2_XORPEN : R2_COPYPEN;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    if (!dc) return FALSE;
    const gdi::Point p = dc->MoveTo(x, y);
    // The old position is optional, and the move happens whether or not the caller wants it.
    if (previous) *previous = POINT{p.x, p.y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) { return dc && dc->LineTo(x, y); }
BOOL Rectangle(HDC dc, int l, int t, int r, int b) { return dc && dc->Rectangle(l, t, r, b); }
BOOL RoundRect(HDC dc, int l, int t, int r, int b, int w, int h) { return dc && dc->RoundRect(l, t, r, b, w, h); }
BOOL Ellipse(HDC dc, int l, int t, int r, int b) { return dc && dc->Ellipse(l, t, r, b); }

BOOL Polygon(HDC dc, const POINT* points, int count) {
    if (!dc || !points || count < 2) return FALSE;
    std::vector<gdi::Point> path;
    for (int i = 0; i < count; ++i) path.push_back({points[i].x, points[i].y});
    return dc->Polygon(path);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    const auto b = gdi::BrushOf(brush);
    if (!dc || !rect || !b) return 0;
    return dc->FillRect({rect->left, rect->top, rect->right, rect->bottom}, *b);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    const auto op = RasterOpOf(rop);
    return dc && op && dc->PatBlt(x, y, width, height, *op);
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
    const auto op = RasterOpOf(rop);
    if (!dc || !op) return FALSE;
    // Without a source the call becomes a pattern blit, as for PATCOPY or BLACKNESS, and the
    // source position is ignored.
    if (!source) return dc->PatBlt(x, y, width, height, *op);
    return dc->BitBlt(x, y, width, height, *source, sx, sy, *op);
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh, DWORD rop) {
    const auto op = RasterOpOf(rop);
    if (!dc || !op) return FALSE;
    // As in BitBlt, a missing source turns this into a pattern blit of the destination rectangle;
    // the source rectangle plays no part.
    if (!source) return dc->PatBlt(x, y, width, height, *op);
    return dc->StretchBlt(x, y, width, height, *source, sx, sy, sw, sh, *op);
}

COLORREF GetPixel(HDC dc, int x, int y) { return dc ? dc->GetPixel(x, y) : CLR_INVALID; }

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
    if (!dc || !dc->SetPixel(x, y, colour)) return CLR_INVALID;
    // Read back because the surface may not hold the exact colour: a 16-bit bitmap keeps fewer
    // bits of each part than were asked for.
    return dc->GetPixel(x, y);
}

BOOL TextOut(HDC dc, int x, int y, LPCTSTR text, int length) { return dc && dc->TextOut(x, y, Text(text, length)); }

int DrawText(HDC dc, LPCTSTR text, int length, LPRECT rect, UINT format) {
    if (!dc || !rect) return 0;
    // The drawing layer works on a copy, and the caller's rectangle changes only under
    // DT_CALCRECT.
    gdi::Rect r{rect->left, rect->top, rect->right, rect->bottom};
    const int height = dc->DrawText(Text(text, length), r, format);
    if (format & DT_CALCRECT) *rect = RECT{r.left, r.top, r.right, r.bottom};
    return height;
}

BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int length, LPSIZE size) {
    if (!dc || !size) return FALSE;
    const gdi::Size s = dc->TextExtent(Text(text, length));
    *size = SIZE{s.cx, s.cy};
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics) {
    if (!dc || !metrics) return FALSE;
    // Sizes come from the face as the context measures it, while weight and style below come from
    // the logical font selected. The structure is filled by position, so the values must keep its
    // member order.
    const gdi::TextMetrics m = dc->GetTextMetrics();
    const gdi::LogFont& logical = dc->CurrentFont()->Logical();
    *metrics = TEXTMETRICW{m.height, m.ascent, m.descent, m.internalLeading, m.externalLeading, m.averageCharWidth,
                           m.maxCharWidth, logical.weight, logical.italic, logical.underline, logical.strikeOut};
    return TRUE;
}

BOOL GetCharABCWidths(HDC dc, UINT first, UINT last, LPABC widths) {
    if (!dc || !widths || last < first) return FALSE;
    for (UINT c = first; c <= last; ++c) {
        const gdi::AbcWidths abc = dc->CharAbc(char32_t(c));
        // The array starts at the first character asked for, so 'A' to 'C' fills entries 0 to 2,
        // and the caller must provide last - first + 1 of them.
        widths[c - first] = ABC{abc.a, UINT(abc.b), abc.c};
    }
    return TRUE;
}

int GetTextFace(HDC dc, int size, LPTSTR face) {
    if (!dc) return 0;
    const std::u16string name = dc->FaceName();
    // Without a buffer the answer is the size needed, terminator included. With one it is the
    // characters copied, without the terminator: "Arial" gives 6 here, and with a size of 4 it
    // gives "Ari" and 3.
    if (!face || size <= 0) return int(name.size()) + 1;
    const std::size_t n = std::min(name.size(), std::size_t(size - 1));
    std::copy_n(name.begin(), n, face);
    face[n] = u'\0';
    return int(n);
}

int AddFontResource(LPCTSTR file) { return file ? gdi::AddFontFile(HostPath(file)) : 0; }

BOOL RemoveFontResource(LPCTSTR file) { return file && gdi::RemoveFontFile(HostPath(file)); }

int EnumFontFamilies(HDC, LPCTSTR family, FONTENUMPROC callback, LPARAM data) {
    if (!callback) return 0;
    // Returned as it is when no family matches, so 0 comes back only from a missing callback or
    // one that asked to stop.
    int last = 1;
    for (const std::u16string& name : gdi::FontFamilies()) {
        // A null or empty name lists each family; otherwise the name must be equal, case included.
        if (family && *family && name != std::u16string_view(family)) continue;
        gdi::LogFont logical;
        logical.faceName = name;
        // As the family's face is: an imported bold italic face says so.
        const gdi::FaceStyle style = gdi::FamilyStyle(name);
        logical.weight = style.bold ? gdi::kWeightBold : gdi::kWeightNormal;
        logical.italic = style.italic;
        const LOGFONTW font = app::FromLogFont(logical);
        const TEXTMETRICW metrics;
        last = callback(&font, &metrics, TRUETYPE_FONTTYPE, data);
        // The callback ends the listing by returning 0; otherwise its last answer becomes the
        // result.
        if (last == 0) break;
    }
    return last;
}
