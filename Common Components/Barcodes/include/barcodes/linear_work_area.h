#pragma once
// The work area shared by the linear encoders (and the stacked and postal
// ones): a module buffer of 3200 bits, the check-character slots, the forced
// Code 128 code set and a copy of the data. One per library; every linear
// setup resets it. Callers hold LibraryLock().
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace barcodes {

struct LinearWorkArea {
    static constexpr int kBytes = 400;
    static constexpr int kBits = kBytes * 8;
    static constexpr int kDataUnits = 204;

    std::uint8_t modules[kBytes] = {};  // bit 0 of a byte is the first module; set = bar
    int moduleCount = 0;                 // bits written
    int writeByte = 0;
    int writeBit = 0;
    int narrow = 2;  // element sizes of put_elements, in modules
    int wide = 5;
    int checkSlot = 0;        // check character of the last encoder, or 0
    int secondCheckSlot = 0;  // second check character (Code 93 K, MSI, Code 128 symbol check)
    int forcedCodeSet = 0;    // Code 128: 0 automatic, 1 A, 2 B, 3 C
    char16_t data[kDataUnits] = {};
    // Set when a write would pass the end of the module buffer; nothing is
    // written past it, and the setup refuses the symbol.
    bool overflow = false;

    // Everything back to the start: sizes 2 and 5, slots 0, no modules.
    void Reset();
    bool ModuleAt(int index) const {
        if (index < 0 || index >= kBits) return false;
        return (modules[index >> 3] >> (index & 7)) & 1;
    }
    // How many modules from `index` (0 <= index < moduleCount) on are like
    // the one at `index`, up to the last written; read a word at a time.
    int RunFrom(int index) const {
        static_assert(std::endian::native == std::endian::little, "module bytes are read as little-endian words");
        const bool bar = ModuleAt(index);
        int run = 0;
        while (index + run < moduleCount) {
            // The modules from `at` on, the first in the lowest bit: eight
            // bytes (fewer at the end of the buffer) from the one holding it.
            const int at = index + run;
            const int byte = at >> 3;
            std::uint64_t word = 0;
            if (byte + 8 <= kBytes)
                std::memcpy(&word, modules + byte, 8);
            else
                std::memcpy(&word, modules + byte, std::size_t(kBytes - byte));
            word >>= at & 7;
            const int known = 8 * std::min(8, kBytes - byte) - (at & 7);
            const int same = std::min(bar ? std::countr_one(word) : std::countr_zero(word), known);
            run += same;
            if (same < known) break;
        }
        return std::min(run, moduleCount - index);
    }
};

LinearWorkArea& WorkArea();

// Appends n module bits (n <= 16), most significant first; n = 0 does
// nothing and n of 17 or more writes nothing.
void put_modules(unsigned bits, int n);
// Appends n elements of a two-width symbology, most significant bit first,
// bar and space alternating from a bar: a set bit is a wide element, a clear
// bit a narrow one.
void put_elements(unsigned bits, int n);

}  // namespace barcodes
