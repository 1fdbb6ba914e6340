#pragma once
// Lays codewords out as the rows of a PDF417 or MicroPDF417 symbol. The
// composite components build on the same row builders and tables.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pdf417/pdf417_tables.h"

namespace platform::pdf417 {

// The rows of a symbol in modules, all of `Width()` modules, each printed
// `RowHeight()` modules high. A row is packed into 64-bit words, its
// leftmost module in the highest bit of its first word, a set bit a bar, as a
// one-bit bitmap row holds it; the bits past the width are 0. Rows are
// written left to right: StartRow, then Append until the row is full.
class ModuleRows {
public:
    ModuleRows() = default;
    ModuleRows(int width, int rowHeight);

    int Width() const { return width_; }
    int RowHeight() const { return rowHeight_; }
    int Count() const { return count_; }
    int HeightInModules() const { return count_ * rowHeight_; }
    int WordsPerRow() const { return stride_; }

    // Module `module` of row `row`: true for a bar.
    bool At(int row, int module) const {
        const std::uint64_t word = words_[std::size_t(row) * std::size_t(stride_) + std::size_t(module) / 64];
        return (word >> (63 - module % 64)) & 1u;
    }
    // The words of row `row`.
    const std::uint64_t* Row(int row) const { return words_.data() + std::size_t(row) * std::size_t(stride_); }

    // Begins the next row, all spaces.
    void StartRow();
    // Appends the `modules` (at most 32) lowest bits of `pattern`, highest
    // first, to the row begun last; throws std::length_error past its width.
    void Append(std::uint32_t pattern, int modules);

private:
    int width_ = 0;
    int rowHeight_ = 1;
    int stride_ = 0;  // words a row
    int count_ = 0;
    int written_ = 0;  // modules of the last row so far
    std::vector<std::uint64_t> words_;
};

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
