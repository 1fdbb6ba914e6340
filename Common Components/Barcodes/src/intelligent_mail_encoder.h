// Intelligent Mail: the 65 bar states of a tracking code and routing code.
#pragma once

#include <string>
#include <string_view>

namespace barcodes::postal {

// Writes one letter per bar into `bars` (emptied first): 'F' full,
// 'A' ascender, 'D' descender, 'T' tracker. Returns 0, or 1 when a character
// of `input` is not a digit (then `bars` is left untouched). The input is the
// 20-digit tracking code followed by the routing code; the fields are read by
// position as far as the input goes.
int encode_imb(std::u16string_view input, std::u16string& bars);

class Int128;
// The binary value of the tracking and routing codes before the frame check.
Int128 imb_binary_value(std::u16string_view input);

// The checks the symbol's caller makes: a 20-digit tracking code whose second
// digit is 0..4, followed by a routing code of 0, 5, 9 or 11 digits.
bool imb_input_acceptable(std::u16string_view input);

}  // namespace barcodes::postal
