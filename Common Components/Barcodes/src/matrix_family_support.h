#pragma once
// What the two-dimensional adapters share: narrowing of the data to bytes,
// the brush of the record's colour while a symbol is painted, and a module
// matrix kept from setup to drawing and painted as cells.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "barcodes/bc_pattern.h"
#include "platform/gdi/device_context.h"

namespace barcodes {

// The data as bytes; false (and nothing useful in out) when a character is
// above 255: the byte-oriented symbologies refuse it rather than keep its
// low byte. Null reads as empty.
bool NarrowToBytes(const char16_t* text, std::string& out);

// Selects a solid brush of `colour` for its lifetime, then the previous one.
class BrushScope {
public:
    BrushScope(platform::gdi::HDC dc, platform::gdi::ColourRef colour);
    ~BrushScope();
    BrushScope(const BrushScope&) = delete;
    BrushScope& operator=(const BrushScope&) = delete;

private:
    platform::gdi::HDC dc_;
    std::shared_ptr<platform::gdi::Brush> previous_;
};

// A module matrix: rows x columns, true = dark. Each row is packed into
// 64-bit words, its first module in the top bit of its first word, so that
// the painting finds a row's dark runs a word at a time.
class ModuleMatrix : public FamilyState {
public:
    ModuleMatrix(int rows, int columns)
        : rows_(rows), columns_(columns), stride_((columns + 63) / 64),
          words_(static_cast<size_t>(rows) * static_cast<size_t>(stride_), 0) {}
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    bool At(int row, int column) const { return (Row(row)[column / 64] >> (63 - column % 64)) & 1; }
    void Set(int row, int column, bool dark) {
        std::uint64_t& word = words_[static_cast<size_t>(row) * static_cast<size_t>(stride_) + static_cast<size_t>(column / 64)];
        const std::uint64_t bit = std::uint64_t(1) << (63 - column % 64);
        word = dark ? word | bit : word & ~bit;
    }
    // Sets row `row` from one-bit pixel bytes (bit 7 the first module).
    void SetRowBytes(int row, const std::uint8_t* bytes);
    // Sets row `row` from words laid out as Row() gives them.
    void SetRowWords(int row, const std::uint64_t* words);
    // The words of row `row`; the bits past the last column are 0.
    const std::uint64_t* Row(int row) const {
        return words_.data() + static_cast<size_t>(row) * static_cast<size_t>(stride_);
    }

private:
    // Bits past the last column stay clear.
    void ClearPastColumns(int row);

    int rows_;
    int columns_;
    int stride_;  // words a row
    std::vector<std::uint64_t> words_;
};

// Paints every dark module as a cell `a` wide (along the columns) and `b`
// high (along the rows), turned with the symbol around the placed origin.
void PaintModules(BCPattern& bcp, platform::gdi::HDC dc, const ModuleMatrix& m, int a, int b);
// The same with rows of their own heights: row i from rowTops[i] down to
// rowTops[i + 1] (m.Rows() + 1 edges, symbol coordinates).
void PaintModules(BCPattern& bcp, platform::gdi::HDC dc, const ModuleMatrix& m, int a, std::span<const int> rowTops);

// Rows of one bit per pixel, bit 7 of a byte the leftmost, a set bit dark.
struct OneBitRows {
    const std::uint8_t* bits;
    std::size_t stride;  // bytes from one row to the next
    int width;
    int height;
    bool bottomUp;  // the bottom row comes first
    bool Dark(int x, int row) const {
        const std::uint8_t* line = bits + stride * std::size_t(bottomUp ? height - 1 - row : row);
        return (line[x >> 3] >> (7 - (x & 7))) & 1;
    }
};

// Paints the dark pixels of the rows scaled by nearest pixel onto the
// device rectangle (x, y, w, h) with the selected brush: one rectangle for
// each run of dark pixels across a band of equal rows.
void PaintDarkRuns(platform::gdi::HDC dc, const OneBitRows& rows, int x, int y, int w, int h);

// Places and paints a module-matrix symbol in the record's colour.
void DrawModuleMatrix(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor, int a, int b);

}  // namespace barcodes
