#include "barcodes/linear_work_area.h"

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

void PutBit(LinearWorkArea& area, bool bar) {
    if (area.moduleCount >= LinearWorkArea::kBits) {
        area.overflow = true;
        return;
    }
    if (bar) area.modules[area.writeByte] |= std::uint8_t(1u << area.writeBit);
    ++area.moduleCount;
    if (++area.writeBit == 8) {
        area.writeBit = 0;
        ++area.writeByte;
    }
}

}  // namespace

void put_modules(unsigned bits, int n) {
    if (n <= 0 || n > 16) return;
    LinearWorkArea& area = WorkArea();
    for (int i = n - 1; i >= 0; --i) PutBit(area, (bits >> i) & 1);
}

void put_elements(unsigned bits, int n) {
    if (n <= 0 || n > 32) return;
    LinearWorkArea& area = WorkArea();
    for (int i = 0; i < n; ++i) {
        const bool bar = (i % 2) == 0;
        const int size = ((bits >> (n - 1 - i)) & 1) ? area.wide : area.narrow;
        for (int k = 0; k < size; ++k) PutBit(area, bar);
    }
}

}  // namespace barcodes
