// Element widths of the GS1 DataBar symbols: DataBar-14 (omnidirectional,
// truncated and the stacked forms), Limited and Expanded, each optionally
// with the linkage flag that announces a composite component.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace barcodes::gs1 {

// The combinatorial element widths of one character value.
std::vector<uint8_t> databar_widths(int value, int modules, int elements, int maxWidth, bool noNarrow);

// 42 widths: character 1, left finder, character 2 reversed, character 4,
// right finder reversed, character 3 reversed (guards not included). The
// text is read as a decimal number up to its first non-digit.
using DataBar14Widths = std::array<uint8_t, 42>;
bool encode_databar14(std::string_view digits13, bool linkage, DataBar14Widths& widths);

// 46 widths: guard (1, 1), left character, check character, right
// character, guard (1, 1). False when the value exceeds 1999999999999.
using DataBarLimitedWidths = std::array<uint8_t, 46>;
bool encode_databar_limited(std::string_view digits13, bool linkage, DataBarLimitedWidths& widths);

// One pair of an Expanded symbol: left character (8), finder (5), right
// character (8; all zero when the last pair has no right character).
using DataBarPair = std::array<uint8_t, 21>;
enum class ExpandedError { None, InvalidCharacter, TooLong };
// The text is GS1 element-string data with '#' for FNC1. `segmentsPerRow`
// (even, 2..22) only matters for the stacked form: the last row never holds
// a single symbol character. Returns the number of symbol characters, the
// check character included, or 0 with `error` set.
int encode_databar_expanded(std::string_view text, bool linkage, int segmentsPerRow,
                            std::vector<DataBarPair>& pairs, ExpandedError& error);

// Check digit of a 13-digit GTIN (weights 3 and 1 from the left).
char gtin14_check_digit(std::string_view digits13);

}  // namespace barcodes::gs1
