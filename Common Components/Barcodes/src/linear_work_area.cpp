#include "barcodes/linear_work_area.h"

#include <algorithm>
#include <cstring>

namespace barcodes {

LinearWorkArea& WorkArea() {
    static LinearWorkArea area;
    return area;
}

void LinearWorkArea::Reset() {
    std::memset(modules, 0, sizeof modules);
    moduleCount = 0;
    writeByte = 0;
    writeBit = 0;
    narrow = 2;
    wide = 5;
    checkSlot = 0;
    secondCheckSlot = 0;
    forcedCodeSet = 0;
    std::memset(data, 0, sizeof data);
    overflow = false;
}

namespace {

// Appends the `count` (at most 56) lowest bits of `bits`, the first module
// in the lowest bit. What would pass the end of the buffer is dropped and
// marks the overflow.
void PutBits(LinearWorkArea& area, std::uint64_t bits, int count) {
    const int room = LinearWorkArea::kBits - area.moduleCount;
    const int take = std::min(count, room);
    if (take <= 0) {
        if (count > 0) area.overflow = true;
        return;
    }
    const int at = area.moduleCount;
    bits &= (std::uint64_t(1) << take) - 1;
    bits <<= at & 7;
    for (int byte = at >> 3; bits != 0; ++byte, bits >>= 8) area.modules[byte] |= std::uint8_t(bits);
    const int end = at + take;
    area.moduleCount = end;
    area.writeByte = end >> 3;
    area.writeBit = end & 7;
    if (count > room) area.overflow = true;
}

// Appends `count` modules, all bars or all spaces, a byte at a time. What
// would pass the end of the buffer is dropped and marks the overflow.
void PutSame(LinearWorkArea& area, bool bar, int count) {
    if (count <= 0) return;
    const int room = LinearWorkArea::kBits - area.moduleCount;
    const int end = area.moduleCount + std::min(count, room);
    if (bar) {
        for (int i = area.moduleCount; i < end;) {
            const int bit = i & 7;
            const int take = std::min(8 - bit, end - i);
            area.modules[i >> 3] |= std::uint8_t(((1u << take) - 1) << bit);
            i += take;
        }
    }
    area.moduleCount = end;
    area.writeByte = end >> 3;
    area.writeBit = end & 7;
    if (count > room) area.overflow = true;
}

}  // namespace

void put_modules(unsigned bits, int n) {
    if (n <= 0 || n > 16) return;
    LinearWorkArea& area = WorkArea();
    const int room = LinearWorkArea::kBits - area.moduleCount;
    const int take = std::min(n, room);
    // The bits turned round, so that the first module written is the lowest
    // bit, as the buffer holds them; what would pass its end is cut off.
    std::uint32_t turned = 0;
    for (int i = 0; i < take; ++i) turned |= ((bits >> (n - 1 - i)) & 1u) << i;
    const int at = area.moduleCount;
    turned <<= at & 7;
    for (int byte = at >> 3; turned != 0; ++byte, turned >>= 8) area.modules[byte] |= std::uint8_t(turned);
    const int end = at + std::max(take, 0);
    area.moduleCount = end;
    area.writeByte = end >> 3;
    area.writeBit = end & 7;
    if (n > room) area.overflow = true;
}

void put_elements(unsigned bits, int n) {
    if (n <= 0 || n > 32) return;
    LinearWorkArea& area = WorkArea();
    // Elements of the usual sizes are gathered into one word and written a
    // few bytes at a time; larger ones a run at a time.
    constexpr int kGathered = 56;
    if (area.wide < 0 || area.narrow < 0 || area.wide > kGathered / 2 || area.narrow > kGathered / 2) {
        for (int i = 0; i < n; ++i)
            PutSame(area, (i % 2) == 0, ((bits >> (n - 1 - i)) & 1) ? area.wide : area.narrow);
        return;
    }
    std::uint64_t gathered = 0;
    int length = 0;
    for (int i = 0; i < n; ++i) {
        const int size = ((bits >> (n - 1 - i)) & 1) ? area.wide : area.narrow;
        if (length + size > kGathered) {
            PutBits(area, gathered, length);
            gathered = 0;
            length = 0;
        }
        if ((i % 2) == 0) gathered |= ((std::uint64_t(1) << size) - 1) << length;
        length += size;
    }
    PutBits(area, gathered, length);
}

}  // namespace barcodes
