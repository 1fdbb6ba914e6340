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
    for (int i = 0; i < n; ++i) {
        const bool bar = (i % 2) == 0;
        PutSame(area, bar, ((bits >> (n - 1 - i)) & 1) ? area.wide : area.narrow);
    }
}

}  // namespace barcodes
