#pragma once
// What the two-dimensional adapters share: narrowing of the data to bytes,
// the brush of the record's colour while a symbol is painted, and a module
// matrix kept from setup to drawing and painted as cells.
#include <memory>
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

// A module matrix: rows x columns, true = dark.
class ModuleMatrix : public FamilyState {
public:
    ModuleMatrix(int rows, int columns)
        : rows_(rows), columns_(columns), cells_(static_cast<size_t>(rows * columns)) {}
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    bool At(int row, int column) const { return cells_[static_cast<size_t>(row * columns_ + column)]; }
    void Set(int row, int column, bool dark) { cells_[static_cast<size_t>(row * columns_ + column)] = dark; }

private:
    int rows_;
    int columns_;
    std::vector<bool> cells_;
};

// Paints every dark module as a cell `a` wide (along the columns) and `b`
// high (along the rows), turned with the symbol around the placed origin.
void PaintModules(const BCPattern& bcp, platform::gdi::HDC dc, const ModuleMatrix& m, int a, int b);

// Places and paints a module-matrix symbol in the record's colour.
void DrawModuleMatrix(BCPattern& bcp, platform::gdi::HDC dc, int x, int y, int anchor, int a, int b);

}  // namespace barcodes
