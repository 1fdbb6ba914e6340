#include "stacked_lines.h"

#include <algorithm>
#include <cstdint>

namespace barcodes::stacked {

namespace {

// The line being written: its modules from the top bit of the first word
// on, and how many there are. A line is a dozen runs and patterns, each
// appended with a shift or two.
struct Line {
    static constexpr int kModules = 128;
    std::uint64_t words[2] = {};
    int count = 0;
};

Line& Current() {
    static Line line;
    return line;
}

// The top `n` (0..64) bits of a word set.
std::uint64_t TopBits(int n) { return n == 0 ? 0 : ~std::uint64_t(0) << (64 - n); }

// Appends `count` (at most 64) modules, the first in bit count - 1 of
// `bits`. Modules past the 128 a line holds are cut off.
void Append(std::uint64_t bits, int count) {
    Line& line = Current();
    const int take = std::min(count, Line::kModules - line.count);
    if (take <= 0) return;
    if (take < count) bits >>= count - take;  // the first `take` modules
    if (take < 64) bits &= (std::uint64_t(1) << take) - 1;
    line.count += take;
    // The lowest bit of the appended modules, counted from the low end of
    // the second word.
    const int low = Line::kModules - line.count;
    if (low >= 64) {
        line.words[0] |= bits << (low - 64);
    } else {
        line.words[1] |= bits << low;
        if (low > 0) line.words[0] |= bits >> (64 - low);
    }
}

}  // namespace

void PutRun(bool bar, int count) {
    while (count > 0) {
        const int n = std::min(count, 64);
        Append(bar ? ~std::uint64_t(0) : 0, n);
        count -= n;
    }
}

void PutBits(unsigned bits, int count) {
    if (count <= 0 || count > 16) return;
    Append(bits, count);
}

void PutFullSeparator() { PutRun(true, kLineModules); }

void PutInnerSeparator() {
    PutRun(false, kQuietModules);
    PutRun(true, 70);
    PutRun(false, 1);
}

void PutWidths(const char* widths, bool barFirst) {
    bool bar = barFirst;
    for (const char* w = widths; *w; ++w) {
        PutRun(bar, *w - '0');
        bar = !bar;
    }
}

void TakeLine(std::uint64_t (&words)[2]) {
    Line& line = Current();
    // What a line longer than kLineModules holds past them is not the line's.
    const int n = std::min(line.count, kLineModules);
    words[0] = line.words[0] & TopBits(std::min(n, 64));
    words[1] = line.words[1] & TopBits(std::max(n - 64, 0));
    line = Line{};
}

int PutLine(int line, int rows, void (*putRow)(int row)) {
    if (rows == 0 || line > 2 * rows) return 3;
    Current() = Line{};
    int rc = 0;
    if (line == 0) {
        PutFullSeparator();
    } else if (line % 2 == 1) {
        putRow(line / 2);
    } else if (line == 2 * rows) {
        PutFullSeparator();
        rc = -1;
    } else {
        PutInnerSeparator();
    }
    return rc;
}

}  // namespace barcodes::stacked
