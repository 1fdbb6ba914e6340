// Row layout of PDF417 (start, left indicator, data, right indicator, stop)
// and MicroPDF417 (row address patterns around the data columns).
#include "platform/pdf417/pdf417_symbol.h"

#include <stdexcept>

#include "platform/pdf417/pdf417_tables.h"

namespace platform::pdf417 {

void AppendPattern(std::vector<bool>& row, std::uint32_t pattern, int modules) {
    for (int i = modules - 1; i >= 0; --i) row.push_back(((pattern >> i) & 1u) != 0);
}

int LeftRowIndicator(int row, int rows, int columns, int level) {
    const int base = 30 * (row / 3);
    switch (row % 3) {
    case 0: return base + (rows - 1) / 3;
    case 1: return base + level * 3 + (rows - 1) % 3;
    default: return base + columns - 1;
    }
}

int RightRowIndicator(int row, int rows, int columns, int level) {
    const int base = 30 * (row / 3);
    switch (row % 3) {
    case 0: return base + columns - 1;
    case 1: return base + (rows - 1) / 3;
    default: return base + level * 3 + (rows - 1) % 3;
    }
}

int Pdf417RowsFor(int codewordCount, int columns) {
    if (columns < 1) return 0;
    int rows = (codewordCount + columns - 1) / columns;
    if (rows < 3) rows = 3;
    return rows > 90 ? 0 : rows;
}

ModuleRows BuildPdf417Rows(const std::vector<int>& codewords, int columns, int level, bool truncated) {
    if (columns < 1 || columns > 30 || codewords.size() % static_cast<size_t>(columns) != 0)
        throw std::invalid_argument("codewords do not fill whole PDF417 rows");
    const int rows = static_cast<int>(codewords.size()) / columns;
    if (rows < 3 || rows > 90) throw std::invalid_argument("PDF417 rows outside 3..90");
    ModuleRows out;
    out.rowHeight = kPdf417RowHeight;
    for (int r = 0; r < rows; ++r) {
        const int cluster = r % 3;
        std::vector<bool> row;
        row.reserve(static_cast<size_t>(kStartModules + kCodewordModules * (columns + 2) + kStopModules));
        AppendPattern(row, kStartPattern, kStartModules);
        AppendPattern(row, SymbolCharacterPattern(cluster, LeftRowIndicator(r, rows, columns, level)), kCodewordModules);
        for (int c = 0; c < columns; ++c)
            AppendPattern(row, SymbolCharacterPattern(cluster, codewords[r * columns + c]), kCodewordModules);
        if (truncated) {
            row.push_back(true);
        } else {
            AppendPattern(row, SymbolCharacterPattern(cluster, RightRowIndicator(r, rows, columns, level)),
                          kCodewordModules);
            AppendPattern(row, kStopPattern, kStopModules);
        }
        out.rows.push_back(std::move(row));
    }
    out.width = static_cast<int>(out.rows.front().size());
    return out;
}

ModuleRows BuildMicroRows(const std::vector<int>& codewords, int sizeIndex) {
    return BuildAddressedRows(codewords, MicroSizeAt(sizeIndex));
}

ModuleRows BuildAddressedRows(const std::vector<int>& codewords, const MicroSize& size) {
    if (size.columns < 1 || size.columns > 4 || size.rows < 1 ||
        codewords.size() != static_cast<size_t>(size.columns * size.rows))
        throw std::invalid_argument("codewords do not fill the symbol");
    ModuleRows out;
    out.rowHeight = kMicroRowHeight;
    // The centre pattern stands after the first column in 3-column symbols
    // and after the second in 4-column symbols.
    const int centreAfter = size.columns == 3 ? 1 : size.columns == 4 ? 2 : -1;
    for (int r = 0; r < size.rows; ++r) {
        const int cluster = (size.firstCluster + r) % 3;
        const auto address = [r](int first) { return (first - 1 + r) % kRowAddressCount + 1; };
        std::vector<bool> row;
        AppendPattern(row, SideRowAddressPattern(address(size.leftAddress)), kRowAddressModules);
        for (int c = 0; c < size.columns; ++c) {
            if (c == centreAfter)
                AppendPattern(row, CentreRowAddressPattern(address(size.centreAddress)), kRowAddressModules);
            AppendPattern(row, SymbolCharacterPattern(cluster, codewords[r * size.columns + c]), kCodewordModules);
        }
        AppendPattern(row, SideRowAddressPattern(address(size.rightAddress)), kRowAddressModules);
        row.push_back(true);  // the one-module stop bar
        out.rows.push_back(std::move(row));
    }
    out.width = static_cast<int>(out.rows.front().size());
    return out;
}

}  // namespace platform::pdf417
