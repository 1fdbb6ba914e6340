// Shared pieces of the two-dimensional adapters.
#include "matrix_family_support.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace barcodes {

bool NarrowToBytes(const char16_t* text, std::string& out) {
    out.clear();
    for (const char16_t* p = text; p != nullptr && *p != 0; ++p) {
        if (*p > 0xff) return false;
        out.push_back(static_cast<char>(*p));
    }
    return true;
}

BrushScope::BrushScope(platform::gdi::HDC dc, platform::gdi::ColourRef colour)
    : dc_(dc), previous_(dc->SelectBrush(platform::gdi::Brush::CreateSolid(colour))) {}

BrushScope::~BrushScope() { dc_->SelectBrush(previous_); }

namespace {

// The first of `to` destination pixels that shows source pixel i of `from`
// under nearest-pixel scaling (destination pixel d shows source pixel
// floor((2d + 1) * from / (2 * to))).
int ScaledEdge(int i, int from, int to) {
    if (from == to) return i;  // unscaled: each pixel its own
    const long long numerator = 2LL * i * to - from, denominator = 2LL * from;
    return int(numerator <= 0 ? -(-numerator / denominator) : (numerator + denominator - 1) / denominator);
}

}  // namespace

void PaintDarkRuns(platform::gdi::HDC dc, const OneBitRows& rows, int x, int y, int w, int h) {
    if (rows.width <= 0 || rows.height <= 0 || w <= 0 || h <= 0) return;
    const auto same = [&rows](int a, int b) {
        const std::uint8_t* p = rows.bits + rows.stride * std::size_t(rows.bottomUp ? rows.height - 1 - a : a);
        const std::uint8_t* q = rows.bits + rows.stride * std::size_t(rows.bottomUp ? rows.height - 1 - b : b);
        return std::equal(p, p + rows.stride, q);
    };
    std::vector<platform::gdi::Rect> boxes;
    for (int top = 0; top < rows.height;) {
        int bottom = top + 1;
        while (bottom < rows.height && same(top, bottom)) ++bottom;
        const int y0 = y + ScaledEdge(top, rows.height, h), y1 = y + ScaledEdge(bottom, rows.height, h);
        const std::uint8_t* line = rows.bits + rows.stride * std::size_t(rows.bottomUp ? rows.height - 1 - top : top);
        // The first pixel from i on that is dark (or light), a byte at a time.
        const auto next = [line, width = rows.width](int i, bool dark) {
            while (i < width) {
                const std::uint8_t byte = dark ? line[i >> 3] : std::uint8_t(~line[i >> 3]);
                const auto ahead = std::uint8_t(byte << (i & 7));  // pixel i in the top bit
                if (ahead != 0) return std::min(i + std::countl_zero(ahead), width);
                i = (i | 7) + 1;
            }
            return width;
        };
        for (int i = next(0, true); i < rows.width; i = next(i, true)) {
            const int j = next(i + 1, false);
            const int x0 = x + ScaledEdge(i, rows.width, w), x1 = x + ScaledEdge(j, rows.width, w);
            if (x1 > x0 && y1 > y0) boxes.push_back({x0, y0, x1, y1});
            i = j;
        }
        top = bottom;
    }
    dc->PatCopyBoxes(boxes);
}

void PaintModules(BCPattern& bcp, platform::gdi::HDC dc, const ModuleMatrix& m, int a, int b) {
    // One box for each run of dark modules along a row: the same pixels as
    // a box per module, in far fewer boxes.
    BoxBatch boxes(bcp, dc);
    for (int i = 0; i < m.Rows(); ++i) {
        for (int j = 0; j < m.Columns();) {
            if (!m.At(i, j)) {
                ++j;
                continue;
            }
            int k = j + 1;
            while (k < m.Columns() && m.At(i, k)) ++k;
            bcp.paint_rect(dc, j * a, i * b, (k - j) * a, b);
            j = k;
        }
    }
    boxes.Paint();
}

void DrawModuleMatrix(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor, int a, int b) {
    const auto* m = dynamic_cast<const ModuleMatrix*>(bcp.family.get());
    if (m == nullptr) {
        bcp.report_bad(kErrEncoder);
        return;
    }
    BrushScope brush(dc, bcp.rec.color);
    bcp.place(x, y, anchor);
    PaintModules(bcp, dc, *m, a, b);
}

}  // namespace barcodes
