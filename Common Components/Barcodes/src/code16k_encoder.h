#pragma once
// Code 16K: 2 to 16 rows of five symbol characters (values 0 to 106) built
// from the Code 128 character patterns. The data is UTF-16; code points 128
// to 138 stand for the shift and function characters.
#include <string_view>
#include <vector>

namespace barcodes {

// With line -1 the data is analysed (code sets, modes, row count, check
// characters) and `rows` receives the row count; with line 0, 1, 2, ... the
// line's 81 modules are written for stacked::TakeLine: line 0 the
// top separator, odd lines the rows, even lines the separators below them.
// Returns -1 for the bottom separator, a positive number on failure (data
// the code sets cannot take, more than 16 rows, a line past the end),
// otherwise 0. The code set comes from the work area's forced code set
// (0 automatic, 1 A, 2 B, 3 C). Callers hold LibraryLock().
int encode_code16k(int line, int& rows, std::u16string_view data);

namespace code16k {
// The symbol characters of the last analysis, top row first: the row-count
// and mode indicator, the data, the pads and the two check characters.
const std::vector<int>& SymbolValues();
// The mode of the last analysis (0, 1, 2, 5 or 6).
int Mode();
}  // namespace code16k

}  // namespace barcodes
