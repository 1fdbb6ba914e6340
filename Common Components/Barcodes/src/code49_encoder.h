#pragma once
// Code 49: 2 to 8 rows of four words, each word two values 0..48, with row
// check values, the symbol check words and a bottom row that carries the
// row count and the starting mode.
#include <array>
#include <string_view>
#include <vector>

namespace barcodes {

// With line -1 the data is analysed and `rows` receives the row count; with
// line 0, 1, 2, ... the line's 81 modules are written for stacked::TakeLine
// (line 0 the top separator, odd lines the rows, even lines the
// separators below them). Returns -1 for the bottom separator, a positive
// number on failure (a character above 133, more than 8 rows, a line past
// the end), otherwise 0. Callers hold LibraryLock().
int encode_code49(int line, int& rows, std::u16string_view data);

namespace code49 {
// The values of the last analysis, row by row, eight per row (seven values
// and the row check value).
const std::vector<std::array<int, 8>>& RowValues();
// The data values before they are laid into rows (pads not included).
const std::vector<int>& DataValues();
int Mode();
}  // namespace code49

}  // namespace barcodes
