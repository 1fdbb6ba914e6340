#pragma once
// Lays codewords out as the rows of a PDF417 or MicroPDF417 symbol. The
// composite components build on the same row builders and tables.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pdf417/pdf417_tables.h"

namespace platform::pdf417 {

// The rows of a symbol in modules (true = bar), all of `width` modules; each
// row is printed `rowHeight` modules high.
struct ModuleRows {
    int width = 0;
    int rowHeight = 1;
    std::vector<std::vector<bool>> rows;
    int HeightInModules() const { return static_cast<int>(rows.size()) * rowHeight; }
};

// Appends the `modules` lowest bits of `pattern`, highest first.
void AppendPattern(std::vector<bool>& row, std::uint32_t pattern, int modules);

// Row indicator values of row `row` of a PDF417 symbol (left and right).
int LeftRowIndicator(int row, int rows, int columns, int level);
int RightRowIndicator(int row, int rows, int columns, int level);

constexpr int kPdf417RowHeight = 3;  // modules per row (Y = 3X)
constexpr int kMicroRowHeight = 2;   // modules per row of MicroPDF417 (Y = 2X)
constexpr int kMaxPdf417Codewords = 928;

// PDF417 rows from the complete codeword sequence (length descriptor, data,
// padding and check codewords: columns x rows of them). Truncated symbols
// drop the right row indicator and end with a one-module stop bar.
ModuleRows BuildPdf417Rows(const std::vector<int>& codewords, int columns, int level, bool truncated);

// MicroPDF417 rows of size `sizeIndex` (0..33) from all its codewords (data,
// padding and check codewords: columns x rows of them).
ModuleRows BuildMicroRows(const std::vector<int>& codewords, int sizeIndex);

// Rows framed by row address patterns, for any layout of that kind (the
// MicroPDF417 sizes, and the CC-A and CC-B composite components with their
// own size tables): left pattern, the columns with the centre pattern after
// the first of three or the second of four, right pattern and a one-module
// stop bar; the patterns and the cluster advance by one every row.
// `layout.errorCorrectionCodewords` is not read.
ModuleRows BuildAddressedRows(const std::vector<int>& codewords, const MicroSize& layout);

// Number of PDF417 rows for `codewordCount` codewords in `columns` columns
// (at least 3), or 0 when they need more than 90 rows.
int Pdf417RowsFor(int codewordCount, int columns);

}  // namespace platform::pdf417
