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

// The modules of an EAN/UPC linear component with its add-on: `digits` holds
// 12 (EAN-13), 11 (UPC-A, UPC-E: the UPC-A number) or 7 (EAN-8) digits
// followed by 0, 2 or 5 add-on digits. `check` receives the check digit.
// False when a digit is missing or a UPC-E number cannot be zero-suppressed.
bool encode_upc_ean_component(UpcEanComponent kind, std::string_view digits, int addOnDigits, Modules& out,
                              char& check);

}  // namespace barcodes::gs1
