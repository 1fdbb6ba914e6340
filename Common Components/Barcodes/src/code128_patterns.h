#pragma once
// The Code 128 symbol character patterns, which Code 128, GS1-128, Code 16K
// and the linear part of composite symbols all draw.
namespace barcodes::code128 {

// Values 0..105, eleven modules each, first module in the highest bit, bar
// first.
extern const unsigned short kPatterns[106];

// The stop character with its termination bar, 13 modules: 1100011101011.
constexpr unsigned kStopWithBar = 0x18EB;

}  // namespace barcodes::code128
