#pragma once
// QPX print data made here: a label with a frame and a line of block
// letters, and jobs of any rows, for people who want to try the printer and
// for the tests and benchmarks that drive it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qpxsample {

// One row of dots, most significant bit first, a set bit printed.
using Row = std::vector<std::uint8_t>;

struct Page {
    std::vector<Row> rows;
};

// The QPX bytes of a job: cut after every page (ESC "M" 1), each row sent
// raw (ESC "g" with its length), each page ended by ESC "E", the job by
// ESC "D".
std::string Job(const std::vector<Page>& pages);

// A page `widthDots` wide and `heightRows` high with a frame along its edges
// and the text in block letters 7 * `scale` rows high, centred. Capital
// letters A-Z, digits, blank, "-" and "."; any other character prints as a
// blank (see UndrawableCharacters), and text wider than the page is cut at
// its edge (see FittingScale).
Page TextLabel(const std::string& text, std::uint32_t widthDots = 1200, std::uint32_t heightRows = 240,
               std::uint32_t scale = 8);

// The characters of the text that TextLabel cannot draw, each once, in the
// order they first come.
std::string UndrawableCharacters(const std::string& text);

// The largest scale up to `largest` at which TextLabel draws the text inside
// the page's frame; 0 when it does not fit even at scale 1.
std::uint32_t FittingScale(const std::string& text, std::uint32_t widthDots = 1200, std::uint32_t heightRows = 240,
                           std::uint32_t largest = 8);

// Whether the dot at (x, y) of the page is set.
bool DotAt(const Page& page, std::uint32_t x, std::uint32_t y);

// The raster bytes of the pages: the bytes of all their rows.
std::size_t RasterBytes(const std::vector<Page>& pages);

}  // namespace qpxsample
