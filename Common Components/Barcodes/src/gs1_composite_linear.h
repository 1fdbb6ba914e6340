// The linear components of the GS1 composite symbols that are not DataBar:
// GS1-128 with its linkage character, and EAN-13, UPC-A, EAN-8 and UPC-E.
#pragma once

#include <string_view>

#include "databar_modules.h"

namespace barcodes::gs1 {

// Linkage character of a GS1-128 component: none, one announcing CC-A or
// CC-B, or one announcing CC-C.
enum class Gs1128Linkage { None, AB, C };

// GS1-128 of `text` ('#' stands for FNC1; the text should begin with one)
// with the linkage character before the check character. Returns the number
// of symbol characters, start, check and stop included, with the modules
// (the stop's termination bar included) in `out`; 0 for a character Code 128
// cannot carry in GS1-128 (outside printable ASCII).
int encode_gs1_128_component(std::string_view text, Gs1128Linkage linkage, Modules& out);

enum class UpcEanComponent { Ean13, UpcA, Ean8, UpcE };

// The modules of an EAN/UPC linear component with its add-on, and its check
// digit: `digits` holds the main symbol's digits followed by 0, 2 or 5
// add-on digits. EAN-13 takes 12 main digits (UPC-A is EAN-13 with a
// leading zero), EAN-8 seven and UPC-E the 11 digits of the UPC-A number it
// zero-suppresses. False when a digit is missing or the UPC-A number cannot
// be zero-suppressed.
bool encode_ean13_component(std::string_view digits, int addOnDigits, Modules& out, char& check);
bool encode_ean8_component(std::string_view digits, int addOnDigits, Modules& out, char& check);
bool encode_upce_component(std::string_view digits, int addOnDigits, Modules& out, char& check);

}  // namespace barcodes::gs1
