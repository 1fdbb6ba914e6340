// The general-purpose data encodation of GS1 composite components and GS1
// DataBar Expanded: numeric, alphanumeric and ISO/IEC 646 modes with their
// latches and FNC1 rules, and the padding that fills a symbol.
#pragma once

#include <functional>
#include <string_view>

#include "gs1_bits.h"

namespace barcodes::gs1 {

enum class Gs1Field { Numeric, Alphanumeric, Iso646 };

// Characters a composite or Expanded text may hold; '#' stands for FNC1.
bool gs1_text_character(char c);

// Encodes `text` (after any method header already in `bits`). A lone final
// digit takes the short 4-bit form when the capacity chosen for the string
// leaves 4 to 6 bits after it; `capacityFor(bits)` gives that capacity, or a
// negative number when nothing holds so many bits. Returns false for a
// character outside the set; `last` is the mode the data ends in. `start`
// is the mode the field opens in (numeric unless a method header says
// otherwise).
bool encode_gs1_data(std::string_view text, BitString& bits, Gs1Field& last,
                        const std::function<int(int)>& capacityFor, Gs1Field start = Gs1Field::Numeric);

// Pads to `capacity` bits: a latch out of numeric mode first, then 00100
// repeated, the last repetition cut to the room left.
void gs1_pad(BitString& bits, Gs1Field last, size_t capacity);

}  // namespace barcodes::gs1
