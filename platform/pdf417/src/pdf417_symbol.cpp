// Row layout of PDF417 (start, left indicator, data, right indicator, stop)
// and MicroPDF417 (row address patterns around the data columns).
#include "platform/pdf417/pdf417_symbol.h"

#include <stdexcept>

#include "platform/pdf417/pdf417_tables.h"

namespace platform::pdf417 {

// Packs patterns of bars and spaces into rows of 64-bit words, and lays out the rows of PDF417 and
// MicroPDF417 symbols with them. StartRow opens a row and Append fills it from the left, throwing
// once the width fixed at construction would be passed. The builders therefore work out the width
// of a row first, check that the codewords fill whole rows, and only then fetch each pattern from
// the tables for the cluster of its row.
ModuleRows::ModuleRows(int width, int rowHeight)
    : width_(width), rowHeight_(rowHeight), stride_((width + 63) / 64) {}

// The new words must be zero, because Append only ORs bits in. The resize may move the storage, so
// no pointer into a row may be kept across this call.
void ModuleRows::StartRow() {
    words_.resize(words_.size() + std::size_t(stride_), 0);
    ++count_;
    written_ = 0;
}

void ModuleRows::Append(std::uint32_t pattern, int modules) {
    if (modules <= 0) return;
    if (count_ == 0 || written_ + modules > width_) throw std::length_error("modules past the width of the row");
    const std::uint64_t bits = std::uint64_t(pattern) & ((std::uint64_t(1) << modules) - 1);
    std::uint64_t* word = words_.data() + std::size_t(count_ - 1) * std::size_t(stride_) + written_ / 64;
    const int end = written_ % 64 + modules;  // the pattern's end within the word, from its top
    if (end <= 64) {
        word[0] |= bits << (64 - end);
    } else {
        // A pattern that crosses a word boundary is split: 17 modules at offset 60 give end 77, so
        // the top 4 bits finish this word and the other 13 start the next, shifted up by 51.
        word[0] |= bits >> (end - 64);
        word[1] |= bits << (128 - end);
    }
    written_ += modules;
}

// Three rows share a base, and the remainder picks which value joins it. With 20 rows, 5 columns
// and level 2, row 7 gives 60 + 6 + 1 = 67.
int LeftRowIndicator(int row, int rows, int columns, int level) {
    const int base = 30 * (row / 3);
    switch (row % 3) {
    case 0: return base + (rows - 1) / 3;
    case 1: return base + level * 3 + (rows - 1) % 3;
    default: return base + columns - 1;
    }
}

// Carries the same three values in another order, so the two sides of a row hold different ones:
// row 7 of that symbol gives 60 + 6 = 66 here.
int RightRowIndicator(int row, int rows, int columns, int level) {
    const int base = 30 * (row / 3);
    switch (row % 3) {
    case 0: return base + columns - 1;
    case 1: return base + (rows - 1) / 3;
    default: return base + level * 3 + (rows - 1) % 3;
    }
}

// Rounds up, so 25 codewords in 4 columns take 7 rows, and raises short symbols to 3 rows. A
// result of 0 means that no row count fits.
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
    const int width = kStartModules + kCodewordModules * (columns + 1) + (truncated ? 1 : kCodewordModules + kStopModules);
    ModuleRows out(width, kPdf417RowHeight);
    for (int r = 0; r < rows; ++r) {
        const int cluster = r % 3;
        out.StartRow();
        out.Append(kStartPattern, kStartModules);
        out.Append(SymbolCharacterPattern(cluster, LeftRowIndicator(r, rows, columns, level)), kCodewordModules);
        for (int c = 0; c < columns; ++c)
            out.Append(SymbolCharacterPattern(cluster, codewords[r * columns + c]), kCodewordModules);
        if (truncated) {
            out.Append(1, 1);
        } else {
            out.Append(SymbolCharacterPattern(cluster, RightRowIndicator(r, rows, columns, level)), kCodewordModules);
            out.Append(kStopPattern, kStopModules);
        }
    }
    return out;
}

ModuleRows BuildMicroRows(const std::vector<int>& codewords, int sizeIndex) {
    return BuildAddressedRows(codewords, MicroSizeAt(sizeIndex));
}

ModuleRows BuildAddressedRows(const std::vector<int>& codewords, const MicroSize& size) {
    if (size.columns < 1 || size.columns > 4 || size.rows < 1 ||
        codewords.size() != static_cast<size_t>(size.columns * size.rows))
        throw std::invalid_argument("codewords do not fill the symbol");
    // The centre pattern stands after the first column in 3-column symbols
    // and after the second in 4-column symbols.
    const int centreAfter = size.columns == 3 ? 1 : size.columns == 4 ? 2 : -1;
    const int width = kRowAddressModules * (centreAfter < 0 ? 2 : 3) + kCodewordModules * size.columns + 1;
    ModuleRows out(width, kMicroRowHeight);
    for (int r = 0; r < size.rows; ++r) {
        const int cluster = (size.firstCluster + r) % 3;
        // Numbers wrap from 52 to 1: counting from 47, row 5 takes 52 and row 6 takes 1.
        const auto address = [r](int first) { return (first - 1 + r) % kRowAddressCount + 1; };
        out.StartRow();
        out.Append(SideRowAddressPattern(address(size.leftAddress)), kRowAddressModules);
        for (int c = 0; c < size.columns; ++c) {
            // Never true for one or two columns, so the centre address 0 of those sizes is not
            // looked up; in the first row that would throw.
            if (c == centreAfter)
                out.Append(CentreRowAddressPattern(address(size.centreAddress)), kRowAddressModules);
            out.Append(SymbolCharacterPattern(cluster, codewords[r * size.columns + c]), kCodewordModules);
        }
        out.Append(SideRowAddressPattern(address(size.rightAddress)), kRowAddressModules);
        out.Append(1, 1);  // the one-module stop bar
    }
    return out;
}

}  // namespace platform::pdf417
