#include "stacked_lines.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "barcodes/linear_work_area.h"

namespace barcodes::stacked {

namespace {

static_assert(std::endian::native == std::endian::little, "module bytes are written as one little-endian word");

// Appends `count` (at most 57) modules, the first in the lowest bit of
// `bits`, into the module buffer eight bytes at a time. What would pass the
// end of the buffer is cut off and marks the line as overflowing, as
// put_modules does.
void Append(std::uint64_t bits, int count) {
    LinearWorkArea& area = WorkArea();
    const int at = area.moduleCount;
    const int take = std::min(count, LinearWorkArea::kBits - at);
    if (take < count) area.overflow = true;
    if (take <= 0) return;
    bits &= (std::uint64_t(1) << take) - 1;
    if (bits != 0) {
        const std::size_t first = std::size_t(at) >> 3;
        const std::size_t bytes = std::min<std::size_t>(8, LinearWorkArea::kBytes - first);
        std::uint64_t word = 0;
        std::memcpy(&word, area.modules + first, bytes);
        word |= bits << (at & 7);
        std::memcpy(area.modules + first, &word, bytes);
    }
    const int end = at + take;
    area.moduleCount = end;
    area.writeByte = end >> 3;
    area.writeBit = end & 7;
}

// The 16 low bits of `bits` in the opposite order.
unsigned Reverse16(unsigned bits) {
    static constexpr auto kReversed = [] {
        std::array<std::uint8_t, 256> t{};
        for (unsigned b = 0; b < 256; ++b)
            for (unsigned i = 0; i < 8; ++i)
                if (b & (1u << i)) t[b] |= std::uint8_t(0x80u >> i);
        return t;
    }();
    return unsigned(kReversed[bits & 0xff]) << 8 | kReversed[(bits >> 8) & 0xff];
}

}  // namespace

void ClearLine() {
    LinearWorkArea& area = WorkArea();
    // Only the bytes the last line wrote hold modules.
    std::memset(area.modules, 0, std::min<std::size_t>(sizeof area.modules, (std::size_t(area.moduleCount) + 7) / 8));
    area.moduleCount = 0;
    area.writeByte = 0;
    area.writeBit = 0;
    area.overflow = false;
}

void PutRun(bool bar, int count) {
    while (count > 0) {
        const int n = std::min(count, 57);
        Append(bar ? (std::uint64_t(1) << n) - 1 : 0, n);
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

int PutLine(int line, int rows, void (*putRow)(int row)) {
    if (rows == 0 || line > 2 * rows) return 3;
    if (line == 0) {
        PutFullSeparator();
        return 0;
    }
    if (line % 2 == 1) {
        putRow(line / 2);
        return 0;
    }
    if (line == 2 * rows) {
        PutFullSeparator();
        return -1;
    }
    PutInnerSeparator();
    return 0;
}

}  // namespace barcodes::stacked
