// Code 49 (id 22) and Code 16K (ids 23 to 26 for automatic, A, B and C code
// sets): the encoder writes the symbol one 81-module line at a time; setup
// collects the lines into the run-length pattern and the drawing paints them
// line by line, separators one module high and rows the bar height. No text.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "barcodes/barcode_record.h"
#include "barcodes/bc_pattern.h"
#include "barcodes/linear_work_area.h"
#include "barcodes/symbology_registry.h"
#include "code16k_encoder.h"
#include "code49_encoder.h"
#include "matrix_family_support.h"
#include "stacked_lines.h"

namespace barcodes {
namespace {

constexpr int kCode49 = 22;
constexpr std::size_t kCode49MaxData = 81;
constexpr std::size_t kCode16kMaxData = 154;

// A line that begins with a space starts with an empty bar, so that every
// line's elements alternate from a bar; "0" is a run of the whole line.
constexpr char16_t kEmptyBar = u'^';
constexpr char16_t kWholeLine = u'0';

using Encoder = int (*)(int line, int& rows, std::u16string_view data);

// The modules of the line in the module buffer as runs, starting with a bar.
// The line's 81 modules are read as two words once and its runs found by
// counting the bits that match.
void AppendLineRuns(std::u16string& runs) {
    static_assert(std::endian::native == std::endian::little, "module bytes are read as little-endian words");
    static_assert(stacked::kLineModules <= 128 && LinearWorkArea::kBytes >= 16);
    const LinearWorkArea& area = WorkArea();
    std::uint64_t low = 0, high = 0;
    std::memcpy(&low, area.modules, 8);
    std::memcpy(&high, area.modules + 8, 8);
    high &= (std::uint64_t(1) << (stacked::kLineModules - 64)) - 1;  // the buffer past the line is not the line's
    // The 64 modules from `k` on, the first in the lowest bit.
    const auto from = [low, high](int k) {
        return k == 0 ? low : k < 64 ? (low >> k) | (high << (64 - k)) : high >> (k - 64);
    };
    bool bar = true;
    int k = 0;
    while (k < stacked::kLineModules) {
        int run = 0;
        for (;;) {  // a run may be longer than one word
            const std::uint64_t word = from(k + run);
            const int same = bar ? std::countr_one(word) : std::countr_zero(word);
            run += same;
            if (same < 64 || k + run >= stacked::kLineModules) break;
        }
        run = std::min(run, stacked::kLineModules - k);
        if (run == stacked::kLineModules) runs.push_back(kWholeLine);
        else if (run == 0) runs.push_back(kEmptyBar);
        else runs.push_back(static_cast<char16_t>(u'0' + run));
        k += run;
        bar = !bar;
    }
}

void SetupStacked(BCPattern& bcp, BarcodeRecord&, const char16_t* data, const char16_t*) {
    const std::u16string_view in = data ? std::u16string_view(data) : std::u16string_view();
    bcp.data.assign(in);
    bcp.text.assign(bcp.data);
    if (bcp.rec.rotation < 0 || bcp.rec.rotation > 3) {
        bcp.set_bad(kErrRotation);
        return;
    }
    const bool code49 = bcp.rec.symbology == kCode49;
    if (in.size() > (code49 ? kCode49MaxData : kCode16kMaxData)) {
        bcp.set_bad(kErrStackedTooLong);
        return;
    }
    LinearWorkArea& area = WorkArea();
    area.Reset();
    area.forcedCodeSet = code49 ? 0 : bcp.rec.symbology - 23;
    const Encoder encode = code49 ? &encode_code49 : &encode_code16k;

    int rows = 0;
    std::u16string runs;  // every line's runs, for the pattern in one piece
    if (encode(-1, rows, in) != 0) {
        bcp.set_bad(kErrStackedTooLong);
        return;
    }
    runs.reserve(std::size_t(2 * rows + 1) * 48);  // a line is some 40 runs
    for (int line = 0;; ++line) {
        stacked::ClearLine();
        const int rc = encode(line, rows, in);
        if (rc > 0) {
            bcp.set_bad(kErrStackedTooLong);
            return;
        }
        AppendLineRuns(runs);
        if (rc < 0) break;
    }
    bcp.pattern = BCString(runs);
    bcp.module = bcp.rec.moduleWidth;
    bcp.rowHeight = bcp.rec.barHeight;
    bcp.height = (rows + 1) * bcp.module + rows * bcp.rec.barHeight;
    bcp.width = bcp.module * stacked::kLineModules;
}

void DrawStacked(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor) {
    BrushScope brush(dc, bcp.rec.color);
    bcp.place(x, y, anchor);
    bcp.cursorX = bcp.cursorY = 0;
    BoxBatch boxes(bcp, dc);
    bool separator = true;  // lines alternate from the top separator
    int lineHeight = bcp.module;
    bool bar = true;
    for (const char16_t c : bcp.pattern.view()) {
        const int w = c == kWholeLine ? bcp.width : c == kEmptyBar ? 0 : (c - u'0') * bcp.module;
        if (bar && w > 0) bcp.paint_rect(dc, bcp.cursorX, bcp.cursorY, w, lineHeight);
        bcp.cursorX += w;
        bar = !bar;
        if (bcp.cursorX >= bcp.width) {
            bcp.cursorX = 0;
            bcp.cursorY += lineHeight;
            separator = !separator;
            lineHeight = separator ? bcp.module : bcp.rec.barHeight;
            bar = true;
        }
    }
    boxes.Paint();
}

const bool registered =
    RegisterSymbologyFamily({22}, {"Code 49", &SetupStacked, nullptr, &DrawStacked}) &&
    RegisterSymbologyFamily({23, 24, 25, 26}, {"Code 16K", &SetupStacked, nullptr, &DrawStacked});

}  // namespace
}  // namespace barcodes
