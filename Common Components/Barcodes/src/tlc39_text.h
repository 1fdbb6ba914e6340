#pragma once
// The TLC39 text conversion of the two-dimensional part of a TLC39 symbol.
#include <string>

namespace barcodes {

// Group separators (29) become "*"; then, from the left, a digit between two
// upper-case letters becomes the sign of its value (0 ";" 1 "<" 2 ">" 3 "@"
// 4 "[" 5 "\" 6 "]" 7 "_" 8 "`" 9 "~"); the first character is never
// replaced, and after a digit that is not between letters the scan goes on
// at the next letter.
std::string ConvertTlc39Text(std::string text);

}  // namespace barcodes
