// A module matrix painted as its dark runs, a word of a row at a time:
// every pixel checked against the module it shows, for rows that end in the
// middle of a word and at its end, runs that cross from one word into the
// next, and rows of their own heights.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "barcodes/bc_pattern.h"
#include "matrix_family_support.h"
#include "platform/gdi/device_context.h"

namespace barcodes {
namespace {

struct RunsCase {
    const char* name;
    int columns;
    // Dark runs [first, end) of each row.
    std::vector<std::vector<std::pair<int, int>>> runs;
};

ModuleMatrix MatrixOf(const RunsCase& c) {
    ModuleMatrix m(int(c.runs.size()), c.columns);
    for (std::size_t r = 0; r < c.runs.size(); ++r)
        for (const auto& [first, end] : c.runs[r])
            for (int k = first; k < end; ++k) m.Set(int(r), k, true);
    return m;
}

// Paints the matrix at (x0, y0) with modules `a` wide and the rows between
// the edges `tops`, then checks every pixel of the picture: dark exactly
// where a dark module lies.
void PaintAndCheck(const RunsCase& c, int a, const std::vector<int>& tops, bool uniform) {
    const ModuleMatrix m = MatrixOf(c);
    constexpr int x0 = 3, y0 = 2;
    const int width = x0 + a * c.columns + 5, height = y0 + tops.back() + 4;
    auto dc = platform::gdi::DeviceContext::CreateImage(width, height);
    BCPattern bcp;
    bcp.rec.color = platform::gdi::kBlack;
    bcp.place(x0, y0, 0);
    {
        BrushScope brush(dc.get(), bcp.rec.color);
        if (uniform)
            PaintModules(bcp, dc.get(), m, a, tops[1] - tops[0]);
        else
            PaintModules(bcp, dc.get(), m, a, std::span<const int>(tops));
    }
    int wrong = 0;
    for (int y = 0; y < height && wrong < 5; ++y)
        for (int x = 0; x < width && wrong < 5; ++x) {
            int row = -1;
            for (std::size_t r = 0; r + 1 < tops.size(); ++r)
                if (y - y0 >= tops[r] && y - y0 < tops[r + 1]) row = int(r);
            const int column = x >= x0 ? (x - x0) / a : -1;
            const bool expected = row >= 0 && column >= 0 && column < c.columns && m.At(row, column);
            const bool dark = (dc->GetPixel(x, y) & 0xff) < 128;
            if (dark != expected) {
                ++wrong;
                ADD_FAILURE() << c.name << ": pixel (" << x << ", " << y << ") is " << (dark ? "dark" : "light")
                              << ", module (" << row << ", " << column << ")";
            }
        }
}

const std::vector<RunsCase>& Cases() {
    static const std::vector<RunsCase> cases = {
        {"one word, a run to the last column", 40, {{{0, 1}, {5, 9}, {39, 40}}, {{0, 40}}, {}}},
        {"a whole word of dark", 64, {{{0, 64}}, {{63, 64}}, {{0, 1}, {62, 64}}}},
        {"runs across the first word's end", 81, {{{60, 70}}, {{63, 65}, {80, 81}}, {{0, 81}}, {{64, 65}}}},
        {"two whole words, dark to the end", 128, {{{0, 128}}, {{1, 127}}, {{63, 64}, {64, 128}}, {{127, 128}}}},
        {"runs through a whole middle word", 150, {{{10, 140}}, {{64, 128}}, {{0, 64}, {128, 150}}, {{149, 150}}}},
    };
    return cases;
}

TEST(ModuleRuns, RowsOfOneHeightShowEveryModule) {
    for (const RunsCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::vector<int> tops;
        for (std::size_t r = 0; r <= c.runs.size(); ++r) tops.push_back(3 * int(r));
        PaintAndCheck(c, 2, tops, true);
    }
}

TEST(ModuleRuns, RowsOfTheirOwnHeightsShowEveryModule) {
    for (const RunsCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Heights 1, 5, 2, 7, ... as stacked symbols have them.
        std::vector<int> tops{0};
        for (std::size_t r = 0; r < c.runs.size(); ++r) tops.push_back(tops.back() + (r % 2 == 0 ? 1 : 5) + int(r));
        PaintAndCheck(c, 1, tops, false);
    }
}

}  // namespace
}  // namespace barcodes
