#include "stacked_lines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "barcodes/linear_work_area.h"

namespace barcodes::stacked {

namespace {

static_assert(std::endian::native == std::endian::little, "a line's words are written as module bytes");

// The line being written, gathered in two words (the first module in the
// lowest bit of the first) and put into the module buffer in one piece when
// it is complete: a line is a dozen runs and patterns, each a few shifts
// here rather than a read and write of the buffer.
struct Line {
    static constexpr int kModules = 128;
    std::uint64_t words[2] = {};
    int count = 0;
    bool overflow = false;  // modules past kModules were cut off
};

Line& Current() {
    static Line line;
    return line;
}

// Appends `count` (at most 64) modules, the first in the lowest bit of
// `bits`.
void Append(std::uint64_t bits, int count) {
    Line& line = Current();
    const int take = std::min(count, Line::kModules - line.count);
    if (take < count) line.overflow = true;
    if (take <= 0) return;
    if (take < 64) bits &= (std::uint64_t(1) << take) - 1;
    const int at = line.count;
    if (at < 64) {
        line.words[0] |= bits << at;
        if (at > 0 && at + take > 64) line.words[1] |= bits >> (64 - at);
    } else {
        line.words[1] |= bits << (at - 64);
    }
    line.count = at + take;
}

// Puts the complete line into the cleared module buffer.
void Finish() {
    Line& line = Current();
    LinearWorkArea& area = WorkArea();
    static_assert(LinearWorkArea::kBytes >= sizeof line.words);
    // Only the bytes the last line wrote hold modules.
    std::memset(area.modules, 0, std::min<std::size_t>(sizeof area.modules, (std::size_t(area.moduleCount) + 7) / 8));
    std::memcpy(area.modules, line.words, sizeof line.words);
    area.moduleCount = line.count;
    area.writeByte = line.count >> 3;
    area.writeBit = line.count & 7;
    area.overflow = line.overflow;
    line = Line{};
}

// Each byte with its bits in the opposite order.
constexpr auto kReversed = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned i = 0; i < 8; ++i)
            if (b & (1u << i)) t[b] |= std::uint8_t(0x80u >> i);
    return t;
}();

// The 16 low bits of `bits` in the opposite order.
unsigned Reverse16(unsigned bits) {
    return unsigned(kReversed[bits & 0xff]) << 8 | kReversed[(bits >> 8) & 0xff];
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
    Append(Reverse16(bits) >> (16 - count), count);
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

void LineBytes(std::uint8_t (&bytes)[kLineBytes]) {
    static_assert(kLineBytes <= LinearWorkArea::kBytes);
    const LinearWorkArea& area = WorkArea();
    for (int k = 0; k < kLineBytes; ++k) bytes[k] = kReversed[area.modules[k]];
    // The buffer past the line is not the line's.
    bytes[kLineBytes - 1] &= std::uint8_t(0xff00u >> (kLineModules - 8 * (kLineBytes - 1)));
}

int PutLine(int line, int rows, void (*putRow)(int row)) {
    if (rows == 0 || line > 2 * rows) return 3;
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
    Finish();
    return rc;
}

}  // namespace barcodes::stacked
