// Shared pieces of the two-dimensional adapters.
#include "matrix_family_support.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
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

namespace {

// A solid brush of `colour`: the last one made on this thread while it is
// of that colour (a brush never changes), a new one otherwise.
std::shared_ptr<platform::gdi::Brush> SolidBrush(platform::gdi::ColourRef colour) {
    thread_local std::shared_ptr<platform::gdi::Brush> last;
    if (!last || last->Colour() != platform::gdi::PlainColour(colour)) last = platform::gdi::Brush::CreateSolid(colour);
    return last;
}

}  // namespace

BrushScope::BrushScope(platform::gdi::HDC dc, platform::gdi::ColourRef colour)
    : dc_(dc), previous_(dc->SelectBrush(SolidBrush(colour))) {}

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

namespace {

// `bytes` bytes of one-bit pixels (bit 7 the leftmost) as 64-bit words from
// `words` on, the leftmost pixel in the top bit of the first word; bits past
// the bytes are 0.
void ReadWords(const std::uint8_t* line, std::size_t bytes, std::uint64_t* words) {
    static_assert(std::endian::native == std::endian::little, "eight pixel bytes are read as one word");
    std::size_t k = 0;
    for (; 8 * k + 8 <= bytes; ++k) {
        std::memcpy(&words[k], line + 8 * k, 8);
        words[k] = __builtin_bswap64(words[k]);
    }
    if (8 * k < bytes) {
        words[k] = 0;
        for (std::size_t b = 8 * k; b < bytes; ++b) words[k] |= std::uint64_t(line[b]) << (56 - 8 * (b - 8 * k));
    }
}

// The first pixel (or module) of a row of words from `i` on that is dark
// (or light); `width` when there is none before it.
int NextPixel(const std::uint64_t* words, int width, int i, bool dark) {
    while (i < width) {
        const std::uint64_t word = (dark ? words[std::size_t(i) / 64] : ~words[std::size_t(i) / 64]) << (i % 64);
        if (word != 0) return std::min(i + std::countl_zero(word), width);
        i = (i / 64 + 1) * 64;
    }
    return width;
}

}  // namespace

void ModuleMatrix::SetRowBytes(int row, const std::uint8_t* bytes) {
    ReadWords(bytes, static_cast<std::size_t>(columns_ + 7) / 8,
              words_.data() + static_cast<size_t>(row) * static_cast<size_t>(stride_));
    ClearPastColumns(row);
}

void ModuleMatrix::SetRowWords(int row, const std::uint64_t* words) {
    std::copy(words, words + stride_, words_.data() + static_cast<size_t>(row) * static_cast<size_t>(stride_));
    ClearPastColumns(row);
}

void ModuleMatrix::ClearPastColumns(int row) {
    if (columns_ % 64 != 0)
        words_[static_cast<size_t>(row) * static_cast<size_t>(stride_) + static_cast<size_t>(stride_ - 1)] &=
            ~std::uint64_t(0) << (64 - columns_ % 64);
}

void PaintDarkRuns(platform::gdi::HDC dc, const OneBitRows& rows, int x, int y, int w, int h) {
    if (rows.width <= 0 || rows.height <= 0 || w <= 0 || h <= 0) return;
    const auto line = [&rows](int r) {
        return rows.bits + rows.stride * std::size_t(rows.bottomUp ? rows.height - 1 - r : r);
    };
    // Kept from call to call: a symbol's boxes come in their hundreds.
    thread_local std::vector<platform::gdi::Rect> boxes;
    thread_local std::vector<std::uint64_t> words;
    boxes.clear();
    const int width = std::min<long long>(rows.width, 8LL * rows.stride);
    for (int top = 0; top < rows.height;) {
        const std::uint8_t* first = line(top);
        int bottom = top + 1;
        while (bottom < rows.height && std::equal(first, first + rows.stride, line(bottom))) ++bottom;
        const int y0 = y + ScaledEdge(top, rows.height, h), y1 = y + ScaledEdge(bottom, rows.height, h);
        words.resize((rows.stride + 7) / 8);
        ReadWords(first, rows.stride, words.data());
        for (int i = NextPixel(words.data(), width, 0, true); i < width;) {
            const int j = NextPixel(words.data(), width, i + 1, false);
            const int x0 = x + ScaledEdge(i, rows.width, w), x1 = x + ScaledEdge(j, rows.width, w);
            if (x1 > x0 && y1 > y0) boxes.push_back({x0, y0, x1, y1});
            i = NextPixel(words.data(), width, j, true);
        }
        top = bottom;
    }
    dc->PatCopyBoxes(boxes);
}

namespace {

// Calls paint(j, k) for each run [j, k) of dark modules along a row of the
// matrix, left to right, a word at a time.
template <typename Paint>
void ForEachDarkRun(const std::uint64_t* row, int columns, Paint paint) {
    const int words = (columns + 63) / 64;
    int start = -1;  // the first module of the run not yet ended, or -1
    for (int w = 0; w < words; ++w) {
        // The row's bits past its last column are 0: a run ends there.
        const std::uint64_t bits = row[w];
        int at = 0;
        while (at < 64) {
            const std::uint64_t rest = (start < 0 ? bits : ~bits) << at;
            if (rest == 0) break;  // the rest of the word is like `at`
            at += std::countl_zero(rest);
            if (start < 0) {
                start = 64 * w + at;
            } else {
                paint(start, 64 * w + at);
                start = -1;
            }
        }
    }
    if (start >= 0) paint(start, columns);
}

// One box for each run of dark modules along a row: the same pixels as a
// box per module, in far fewer boxes. `rowSpan(i)` gives row i's top and
// height.
template <typename RowSpan>
void PaintRowRuns(BCPattern& bcp, platform::gdi::HDC dc, const ModuleMatrix& m, int a, RowSpan rowSpan) {
    BoxBatch boxes(bcp, dc);
    for (int i = 0; i < m.Rows(); ++i) {
        const auto span = rowSpan(i);
        ForEachDarkRun(m.Row(i), m.Columns(),
                       [&](int j, int k) { bcp.paint_rect(dc, j * a, span.first, (k - j) * a, span.second); });
    }
    boxes.Paint();
}

}  // namespace

void PaintModules(BCPattern& bcp, platform::gdi::HDC dc, const ModuleMatrix& m, int a, int b) {
    PaintRowRuns(bcp, dc, m, a, [b](int i) { return std::pair{i * b, b}; });
}

void PaintModules(BCPattern& bcp, platform::gdi::HDC dc, const ModuleMatrix& m, int a, std::span<const int> rowTops) {
    if (rowTops.size() < std::size_t(m.Rows()) + 1) return;
    PaintRowRuns(bcp, dc, m, a, [rowTops](int i) {
        return std::pair{rowTops[std::size_t(i)], rowTops[std::size_t(i) + 1] - rowTops[std::size_t(i)]};
    });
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
