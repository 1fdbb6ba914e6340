// The kit's ECC 200 encoder: the data encodation (datamatrix_encodation.h),
// the smallest symbol that holds it, Reed-Solomon check words per block,
// the module placement of the standard and the finder pattern of every data
// region. libdmtx supplies the table of symbol sizes only.
#include "platform/datamatrix/datamatrix_kit.h"

#include "datamatrix_encodation.h"

#include <dmtx.h>

#include <array>
#include <span>
#include <vector>

namespace platform::datamatrix {
namespace {

// The squares come first in the size table, smallest to largest. The
// largest splits its 1558 data words over ten blocks, the first eight of
// 156 and the last two of 155, dealt out by turns as in every size; its
// check words are read with the two short blocks' first, so each round of
// them starts with block 8.
constexpr int kLargestSquare = DmtxSymbol144x144;
constexpr int kLargestSquareCheckTurn = 2;

struct Shape {
    int rows, columns;              // the symbol's modules
    int regionRows, regionColumns;  // one data region's modules, inside its finder
    int dataWords, blocks, blockCheckWords;
};

Shape ShapeOf(int sizeIndex) {
    const auto a = [sizeIndex](int attribute) { return dmtxGetSymbolAttribute(attribute, sizeIndex); };
    return {a(DmtxSymAttribSymbolRows),      a(DmtxSymAttribSymbolCols),       a(DmtxSymAttribDataRegionRows),
            a(DmtxSymAttribDataRegionCols),  a(DmtxSymAttribSymbolDataWords), a(DmtxSymAttribInterleavedBlocks),
            a(DmtxSymAttribBlockErrorWords)};
}

// The size index of an ECC 200 shape (a 0 matches any count), or -1.
int SizeIndex(int rows, int columns) {
    const auto& sizes = Ecc200Sizes();
    for (size_t i = 0; i < sizes.size(); ++i) {
        const bool rowsMatch = rows == 0 || sizes[i].rows == rows;
        const bool columnsMatch = columns == 0 || sizes[i].columns == columns;
        if (rowsMatch && columnsMatch) return static_cast<int>(i);  // DmtxSymbol10x10 + i
    }
    return -1;
}

// Fills the codewords up to `capacity`: the first pad is 129, the later
// ones scrambled by their position (counted from 1).
void Pad(std::vector<std::uint8_t>& words, int capacity) {
    if (static_cast<int>(words.size()) < capacity) words.push_back(129);
    while (static_cast<int>(words.size()) < capacity) {
        const int position = static_cast<int>(words.size()) + 1;
        int value = 129 + (149 * position) % 253 + 1;
        if (value > 254) value -= 254;
        words.push_back(static_cast<std::uint8_t>(value));
    }
}

// GF(256) over x^8 + x^5 + x^3 + x^2 + 1.
struct Field {
    std::array<std::uint8_t, 512> exp{};
    std::array<int, 256> log{};
    Field() {
        int v = 1;
        for (int i = 0; i < 255; ++i) {
            exp[static_cast<size_t>(i)] = exp[static_cast<size_t>(i + 255)] = static_cast<std::uint8_t>(v);
            log[static_cast<size_t>(v)] = i;
            v <<= 1;
            if (v & 0x100) v ^= 0x12d;
        }
    }
    std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) const {
        if (a == 0 || b == 0) return 0;
        return exp[static_cast<size_t>(log[a] + log[b])];
    }
};

const Field& Gf() {
    static const Field field;
    return field;
}

// Appends the check words of every block: block b holds the data words
// b, b + blocks, ...; its check words go to the interleaved places after
// the data, turned by `turn` places: block b's to place (b + turn) % blocks
// of each round.
void AppendCheckWords(std::vector<std::uint8_t>& words, int blocks, int checkWords, int turn) {
    const Field& gf = Gf();
    // The generator (x + a^1)...(x + a^k), highest power first.
    std::vector<std::uint8_t> generator{1};
    for (int i = 1; i <= checkWords; ++i) {
        generator.push_back(0);
        for (size_t j = generator.size() - 1; j > 0; --j)
            generator[j] ^= gf.Multiply(generator[j - 1], gf.exp[static_cast<size_t>(i)]);
    }
    const int dataWords = static_cast<int>(words.size());
    words.resize(static_cast<size_t>(dataWords + blocks * checkWords), 0);
    std::vector<std::uint8_t> remainder(static_cast<size_t>(checkWords));
    for (int b = 0; b < blocks; ++b) {
        std::fill(remainder.begin(), remainder.end(), 0);
        for (int i = b; i < dataWords; i += blocks) {
            const std::uint8_t factor = words[static_cast<size_t>(i)] ^ remainder[0];
            for (int j = 0; j + 1 < checkWords; ++j)
                remainder[static_cast<size_t>(j)] =
                    remainder[static_cast<size_t>(j + 1)] ^ gf.Multiply(factor, generator[static_cast<size_t>(j + 1)]);
            remainder[static_cast<size_t>(checkWords - 1)] =
                gf.Multiply(factor, generator[static_cast<size_t>(checkWords)]);
        }
        for (int j = 0; j < checkWords; ++j)
            words[static_cast<size_t>(dataWords + j * blocks + (b + turn) % blocks)] = remainder[static_cast<size_t>(j)];
    }
}

// The standard's placement of the codewords' bits in the mapping matrix
// (the data regions side by side, without their finders).
class Placement {
public:
    Placement(int rows, int columns, const std::vector<std::uint8_t>& words)
        : rows_(rows), columns_(columns), words_(words), cells_(static_cast<size_t>(rows * columns), kFree) {
        int word = 0, row = 4, column = 0;
        do {
            if (row == rows_ && column == 0) Corner(0, word++);
            if (row == rows_ - 2 && column == 0 && columns_ % 4 != 0) Corner(1, word++);
            if (row == rows_ - 2 && column == 0 && columns_ % 8 == 4) Corner(2, word++);
            if (row == rows_ + 4 && column == 2 && columns_ % 8 == 0) Corner(3, word++);
            do {  // up and to the right
                if (row < rows_ && column >= 0 && Free(row, column)) Utah(row, column, word++);
                row -= 2;
                column += 2;
            } while (row >= 0 && column < columns_);
            row += 1;
            column += 3;
            do {  // down and to the left
                if (row >= 0 && column < columns_ && Free(row, column)) Utah(row, column, word++);
                row += 2;
                column -= 2;
            } while (row < rows_ && column >= 0);
            row += 3;
            column += 1;
        } while (row < rows_ || column < columns_);
        // An unfilled corner gets its fixed pattern.
        if (Free(rows_ - 1, columns_ - 1)) {
            Cell(rows_ - 1, columns_ - 1) = Cell(rows_ - 2, columns_ - 2) = 1;
            Cell(rows_ - 1, columns_ - 2) = Cell(rows_ - 2, columns_ - 1) = 0;
        }
    }
    bool Dark(int row, int column) const { return cells_[static_cast<size_t>(row * columns_ + column)] == 1; }

private:
    static constexpr std::uint8_t kFree = 2;
    std::uint8_t& Cell(int row, int column) { return cells_[static_cast<size_t>(row * columns_ + column)]; }
    bool Free(int row, int column) const { return cells_[static_cast<size_t>(row * columns_ + column)] == kFree; }
    // Bit `bit` (1 the most significant) of codeword `word`.
    void Module(int row, int column, int word, int bit) {
        if (row < 0) {
            row += rows_;
            column += 4 - ((rows_ + 4) % 8);
        }
        if (column < 0) {
            column += columns_;
            row += 4 - ((columns_ + 4) % 8);
        }
        const std::uint8_t value = static_cast<size_t>(word) < words_.size() ? words_[static_cast<size_t>(word)] : 0;
        Cell(row, column) = (value >> (8 - bit)) & 1;
    }
    // The eight modules of a codeword around (row, column), most
    // significant bit first.
    void Utah(int row, int column, int word) {
        static constexpr int kShape[8][2] = {{-2, -2}, {-2, -1}, {-1, -2}, {-1, -1},
                                             {-1, 0},  {0, -2},  {0, -1},  {0, 0}};
        for (int bit = 0; bit < 8; ++bit) Module(row + kShape[bit][0], column + kShape[bit][1], word, bit + 1);
    }
    // The codewords the corners split; a negative coordinate counts from
    // the far edge (-1 the last row or column).
    void Corner(int which, int word) {
        static constexpr int kCorners[4][8][2] = {
            {{-1, 0}, {-1, 1}, {-1, 2}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}},
            {{-3, 0}, {-2, 0}, {-1, 0}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {1, -1}},
            {{-3, 0}, {-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}},
            {{-1, 0}, {-1, -1}, {0, -3}, {0, -2}, {0, -1}, {1, -3}, {1, -2}, {1, -1}},
        };
        for (int bit = 0; bit < 8; ++bit) {
            const int r = kCorners[which][bit][0], c = kCorners[which][bit][1];
            Module(r < 0 ? rows_ + r : r, c < 0 ? columns_ + c : c, word, bit + 1);
        }
    }

    int rows_;
    int columns_;
    const std::vector<std::uint8_t>& words_;
    std::vector<std::uint8_t> cells_;
};

// The symbol: every data region framed by its finder (solid left column and
// bottom row, alternating top row and right column).
void Lay(const Shape& s, const Placement& placement, Symbol& out) {
    out.rows = s.rows;
    out.columns = s.columns;
    out.bits.assign(static_cast<size_t>((s.rows * s.columns + 7) / 8), 0);
    const int frameRows = s.regionRows + 2, frameColumns = s.regionColumns + 2;
    for (int r = 0; r < s.rows; ++r) {
        const int inRow = r % frameRows;
        for (int c = 0; c < s.columns; ++c) {
            const int inColumn = c % frameColumns;
            bool dark;
            if (inColumn == 0 || inRow == frameRows - 1) dark = true;
            else if (inRow == 0) dark = inColumn % 2 == 0;
            else if (inColumn == frameColumns - 1) dark = inRow % 2 == 1;
            else
                dark = placement.Dark((r / frameRows) * s.regionRows + inRow - 1,
                                      (c / frameColumns) * s.regionColumns + inColumn - 1);
            if (dark) {
                const int i = r * s.columns + c;
                out.bits[static_cast<size_t>(i / 8)] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
            }
        }
    }
}

}  // namespace

const std::vector<SymbolSize>& Ecc200Sizes() {
    static const std::vector<SymbolSize> sizes = [] {
        std::vector<SymbolSize> s;
        for (int i = DmtxSymbol10x10; i <= DmtxSymbol16x48; ++i)
            s.push_back({dmtxGetSymbolAttribute(DmtxSymAttribSymbolRows, i),
                         dmtxGetSymbolAttribute(DmtxSymAttribSymbolCols, i)});
        return s;
    }();
    return sizes;
}

int Kit::CheckInput(const std::uint8_t* data, std::size_t) const { return data == nullptr ? kOther : kOk; }

int Kit::Start() {
    Release();
    started_ = true;
    return kOk;
}

int Kit::Prepare() {
    prepared_ = started_;
    return prepared_ ? kOk : kOther;
}

int Kit::EncodeEcc200(const std::uint8_t* data, std::size_t length, int rows, int columns, Symbol& out) {
    out = Symbol{};
    if (!prepared_ || data == nullptr) return kOther;
    if (length == 0) return kDataTooLong;
    if (rows < 0 || columns < 0) return kNoSuchSize;
    int sizeIndex = -1;
    std::vector<int> capacities;
    if (rows != 0 || columns != 0) {
        sizeIndex = SizeIndex(rows, columns);
        if (sizeIndex < 0) return kNoSuchSize;
        capacities.push_back(ShapeOf(sizeIndex).dataWords);
    } else {
        for (int i = DmtxSymbol10x10; i <= kLargestSquare; ++i) capacities.push_back(ShapeOf(i).dataWords);
    }
    std::vector<std::uint8_t> words = EncodeData(data, length, capacities);
    if (sizeIndex < 0) {
        // The smallest square that holds the codewords.
        for (int i = DmtxSymbol10x10; i <= kLargestSquare && sizeIndex < 0; ++i)
            if (static_cast<int>(words.size()) <= capacities[static_cast<size_t>(i - DmtxSymbol10x10)]) sizeIndex = i;
        if (sizeIndex < 0) return kDataTooLong;
    } else if (static_cast<int>(words.size()) > capacities.front()) {
        return kDataTooLong;
    }
    const Shape shape = ShapeOf(sizeIndex);
    Pad(words, shape.dataWords);
    AppendCheckWords(words, shape.blocks, shape.blockCheckWords, sizeIndex == kLargestSquare ? kLargestSquareCheckTurn : 0);
    const int regionsDown = (shape.rows) / (shape.regionRows + 2);
    const int regionsAcross = (shape.columns) / (shape.regionColumns + 2);
    const Placement placement(regionsDown * shape.regionRows, regionsAcross * shape.regionColumns, words);
    Lay(shape, placement, out);
    return kOk;
}

int Kit::EncodeEcc000To140(int, int, int, int, int, const std::uint8_t*, std::size_t, Symbol& out) {
    out = Symbol{};
    return kOther;
}

void Kit::Release() {
    started_ = false;
    prepared_ = false;
}

}  // namespace platform::datamatrix
