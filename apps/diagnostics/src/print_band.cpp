/*
 * Draws a checkerboard into a 16-bit bitmap and hands it out as one-bit raster lines for the
 * printer. The bitmap lies on its side: a column is one raster line and a row is one dot across
 * the print width. Create must succeed before Draw or GetRasterLine has any effect, and Draw must
 * run before the lines are read. FitRectKeepAspect stands apart and only does the arithmetic for
 * showing a picture undistorted.
 */
#include "diagnostics/print_band.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "app/cgdi_object.h"
#include "app/gdi_calls.h"

namespace {

// The r5g6b5 masks of the 16-bit section, as the bitmap header's colours.
constexpr RGBQUAD Mask(DWORD mask) {
    // Splits the mask low byte first: 0xF800 becomes the bytes 00 F8 00 00, which read back as the
    // same DWORD on a little-endian machine.
    return RGBQUAD{BYTE(mask), BYTE(mask >> 8), BYTE(mask >> 16), BYTE(mask >> 24)};
}

}  // namespace

CPrintBand::~CPrintBand() { Release(); }

void CPrintBand::Release() {
    // GDI does not delete a bitmap that is still selected into a DC, so the former one goes back
    // in first.
    if (dc_.m_hDC && previous_) dc_.SelectObject(previous_);
    dc_.DeleteDC();
    if (bitmap_) ::DeleteObject(bitmap_);
    bitmap_ = nullptr;
    previous_ = nullptr;
    bits_ = nullptr;
    stride_ = 0;
    height_ = 0;
    line_.clear();
    nextLine_.clear();
}

bool CPrintBand::Create(int rasterWidth) {
    Release();
    if (rasterWidth <= 0) return false;
    BITMAPINFO info;
    info.bmiHeader.biWidth = kBandLength;
    info.bmiHeader.biHeight = -rasterWidth;  // rows top first
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biCompression = BI_BITFIELDS;
    info.bmiColors[0] = Mask(0xF800);
    info.bmiColors[1] = Mask(0x07E0);
    info.bmiColors[2] = Mask(0x001F);
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    BITMAP layout;
    if (!bitmap_ || !::GetObject(bitmap_, sizeof layout, &layout) || !dc_.CreateCompatibleDC(nullptr)) {
        Release();
        return false;
    }
    previous_ = dc_.SelectObject(bitmap_);
    bits_ = static_cast<const BYTE*>(bits);
    stride_ = layout.bmWidthBytes;
    height_ = rasterWidth;
    m_rasterWidth = rasterWidth;
    m_rect = CRect(0, 0, kBandLength - 1, rasterWidth - 1);
    // Rounded up to whole bytes: 16 dots take 2 bytes, 17 take 3.
    const std::size_t bytes = (std::size_t(rasterWidth) + 7) / 8;
    line_.assign(bytes, 0);
    nextLine_.assign(bytes, 0);
    return true;
}

// Every second row of squares starts one square further right: with size 2, row 0 has black at x =
// 0, 4, 8 and row 2 at x = 2, 6, 10. Squares that would not fit whole are left out, and a size of
// 0 or less leaves the band white.
void CPrintBand::Draw() {
    if (!bits_) return;
    CBrush white(RGB(255, 255, 255));
    CBrush black(RGB(0, 0, 0));
    const CRect whole(0, 0, kBandLength, height_);
    dc_.FillRect(&whole, &white);
    const int s = m_blockSize;
    if (s <= 0) return;
    bool shifted = false;
    for (int y = 0; y < height_ - s + 1; y += s, shifted = !shifted) {
        for (int x = shifted ? s : 0; x < kBandLength - s + 1; x += 2 * s) {
            const CRect square(x, y, x + s, y + s);
            dc_.FillRect(&square, &black);
        }
    }
}

// The leftmost bit of a byte is its first dot: dot 9 sets 0x40 in byte 1. A column outside the
// band gives a blank line.
void CPrintBand::BuildLine(int column, std::vector<BYTE>& line) const {
    std::fill(line.begin(), line.end(), BYTE(0));
    if (column < 0 || column >= kBandLength) return;
    // Dot i is bitmap row H - 1 - i; a black pixel (value 0) prints.
    for (int dot = 0; dot < height_; ++dot) {
        std::uint16_t pixel;
        std::memcpy(&pixel, bits_ + std::size_t(height_ - 1 - dot) * stride_ + std::size_t(column) * 2, sizeof pixel);
        if (pixel == 0) line[std::size_t(dot / 8)] |= BYTE(0x80u >> (dot % 8));
    }
}

// An even row builds itself and the row after it; an odd row just returns what the even one left.
// Rows must therefore be asked for in ascending order from an even one, and a returned line holds
// only until the next even row.
const BYTE* CPrintBand::GetRasterLine(int row) {
    if (!bits_) return nullptr;
    if (row % 2 == 0) {
        BuildLine(row, line_);
        BuildLine(row + 1, nextLine_);
        return line_.data();
    }
    return nextLine_.data();
}

// Shrinks one side around its centre. A 200 x 100 source in a 100 x 100 rect has ratio 2 against
// 1, so the height becomes 50 and the rect runs from 25 to 75. Empty sizes leave the rect as it
// was.
void FitRectKeepAspect(int x1, int y1, int x2, int y2, CRect& rect) {
    const int width = rect.Width();
    const int height = rect.Height();
    if (x2 == x1 || y2 == y1 || width <= 0 || height <= 0) return;
    const double source = double(x2 - x1) / double(y2 - y1);
    const double target = double(width) / double(height);
    if (source > target) {
        const int newHeight = int(double(width) / source);
        const int centre = rect.top + height / 2;
        rect.top = centre - newHeight / 2;
        rect.bottom = centre + newHeight / 2;
    } else {
        const int newWidth = int(double(height) * source);
        const int centre = rect.left + width / 2;
        rect.left = centre - newWidth / 2;
        rect.right = centre + newWidth / 2;
    }
}
