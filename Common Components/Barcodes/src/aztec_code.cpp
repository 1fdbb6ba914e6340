// The Aztec Code encoder: size choice, check words, the compact and
// full-range layouts (bullseye, orientation marks, mode message, reference
// grid, spiral data layers) and the plain export Aztec.
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "aztec_encoder.h"
#include "barcodes/library_lock.h"
#include "barcodes/matrix_exports.h"

namespace barcodes::aztec {
namespace {

constexpr int kMaxLayers = 32;
constexpr int kMaxReaderInitLayers = 22;

struct SymbolSize {
    bool compact = false;
    int layers = 0;
    int side = 0;
    int capacityBits = 0;
};

int CapacityBits(bool compact, int layers) { return layers * (16 * layers + (compact ? 88 : 112)); }

int SideOf(bool compact, int layers) {
    return compact ? 4 * layers + 11 : 4 * layers + 15 + 2 * ((4 * layers + 13) / 30);
}

bool choose_aztec_size(int cost, bool readerInit, SymbolSize& size) {
    const int n = RequiredBits(cost);
    size.compact = (!readerInit && cost <= 512 && n <= 608) || n <= 102;
    const int maxLayers = size.compact ? 4 : (readerInit ? kMaxReaderInitLayers : kMaxLayers);
    for (int layers = 1; layers <= maxLayers; ++layers) {
        if (CapacityBits(size.compact, layers) >= n) {
            size.layers = layers;
            size.side = SideOf(size.compact, layers);
            size.capacityBits = CapacityBits(size.compact, layers);
            return true;
        }
    }
    return false;
}

class Matrix {
public:
    explicit Matrix(int side) : side_(side), cells_(static_cast<size_t>(side * side), 0) {}
    void Set(int x, int y) { cells_[static_cast<size_t>(y * side_ + x)] = 1; }
    // Sets the module when `dark`: a store rather than a branch on the data.
    void SetIf(int x, int y, bool dark) { cells_[static_cast<size_t>(y * side_ + x)] |= static_cast<std::uint8_t>(dark); }
    bool At(int x, int y) const { return cells_[static_cast<size_t>(y * side_ + x)] != 0; }
    int Side() const { return side_; }

private:
    int side_;
    std::vector<std::uint8_t> cells_;  // a byte a module: cheaper to set than packed bits
};

void DrawBullseye(Matrix& m, int centre, int size) {
    for (int i = 0; i < size; i += 2) {
        for (int j = centre - i; j <= centre + i; ++j) {
            m.Set(j, centre - i);
            m.Set(j, centre + i);
            m.Set(centre - i, j);
            m.Set(centre + i, j);
        }
    }
    // The six orientation modules at the corners of the mode message ring.
    m.Set(centre - size, centre - size);
    m.Set(centre - size + 1, centre - size);
    m.Set(centre - size, centre - size + 1);
    m.Set(centre + size, centre - size);
    m.Set(centre + size, centre - size + 1);
    m.Set(centre + size, centre + size - 1);
}

// The mode message: layers and data codewords, with check words over GF(16),
// as a list of bits (28 compact, 40 full range).
std::vector<bool> ModeMessage(bool compact, int layers, int dataWords, bool readerInit) {
    std::vector<int> words;
    int field = dataWords - 1;
    if (compact) {
        if (readerInit) field |= 0x20;
        const int value = ((layers - 1) << 6) | field;
        words = {(value >> 4) & 15, value & 15};
    } else {
        if (readerInit) field |= 0x400;
        const int value = ((layers - 1) << 11) | field;
        words = {(value >> 12) & 15, (value >> 8) & 15, (value >> 4) & 15, value & 15};
    }
    const std::vector<int> check = aztec_reed_solomon(words, compact ? 5 : 6, 4);
    words.insert(words.end(), check.begin(), check.end());
    std::vector<bool> bits;
    for (int w : words)
        for (int b = 3; b >= 0; --b) bits.push_back(((w >> b) & 1) != 0);
    return bits;
}

void DrawModeMessage(Matrix& m, bool compact, const std::vector<bool>& mode) {
    const int centre = m.Side() / 2;
    if (compact) {
        for (int i = 0; i < 7; ++i) {
            const int offset = centre - 3 + i;
            if (mode[i]) m.Set(offset, centre - 5);
            if (mode[i + 7]) m.Set(centre + 5, offset);
            if (mode[20 - i]) m.Set(offset, centre + 5);
            if (mode[27 - i]) m.Set(centre - 5, offset);
        }
    } else {
        for (int i = 0; i < 10; ++i) {
            const int offset = centre - 5 + i + i / 5;  // skips the reference grid line
            if (mode[i]) m.Set(offset, centre - 7);
            if (mode[i + 10]) m.Set(centre + 7, offset);
            if (mode[29 - i]) m.Set(offset, centre + 7);
            if (mode[39 - i]) m.Set(centre - 7, offset);
        }
    }
}

// Places the message bits layer by layer from the outside in, each layer
// clockwise in its four sides of two-module-wide strips.
void DrawLayers(Matrix& m, const SymbolSize& size, const std::vector<std::uint8_t>& bits) {
    const int base = size.compact ? 11 + size.layers * 4 : 14 + size.layers * 4;
    // Maps a coordinate of the symbol without reference grid to the matrix.
    std::vector<int> map(static_cast<size_t>(base));
    if (size.compact) {
        for (int i = 0; i < base; ++i) map[i] = i;
    } else {
        const int origCentre = base / 2;
        const int centre = m.Side() / 2;
        for (int i = 0; i < origCentre; ++i) {
            const int shifted = i + i / 15;
            map[origCentre - i - 1] = centre - shifted - 1;
            map[origCentre + i] = centre + shifted + 1;
        }
    }
    const auto bit = [&bits](int index) { return index < static_cast<int>(bits.size()) && bits[index] != 0; };
    for (int layer = 0, offset = 0; layer < size.layers; ++layer) {
        const int rowSize = (size.layers - layer) * 4 + (size.compact ? 9 : 12);
        for (int j = 0; j < rowSize; ++j) {
            const int column = j * 2;
            for (int k = 0; k < 2; ++k) {
                m.SetIf(map[layer * 2 + k], map[layer * 2 + j], bit(offset + column + k));
                m.SetIf(map[layer * 2 + j], map[base - 1 - layer * 2 - k], bit(offset + rowSize * 2 + column + k));
                m.SetIf(map[base - 1 - layer * 2 - k], map[base - 1 - layer * 2 - j],
                        bit(offset + rowSize * 4 + column + k));
                m.SetIf(map[base - 1 - layer * 2 - j], map[layer * 2 + k], bit(offset + rowSize * 6 + column + k));
            }
        }
        offset += rowSize * 8;
    }
}

void DrawReferenceGrid(Matrix& m, const SymbolSize& size) {
    const int base = 14 + size.layers * 4;
    const int side = m.Side();
    const int centre = side / 2;
    for (int i = 0, j = 0; i < base / 2 - 1; i += 15, j += 16) {
        for (int k = centre & 1; k < side; k += 2) {
            m.Set(centre - j, k);
            m.Set(centre + j, k);
            m.Set(k, centre - j);
            m.Set(k, centre + j);
        }
    }
}

// The symbol: the message bits in the layers, the mode message, the
// bullseye and, for a full-range symbol, the reference grid.
void draw_aztec_matrix(Matrix& m, const SymbolSize& size, const std::vector<std::uint8_t>& bits, int dataCount,
                       bool readerInit) {
    DrawLayers(m, size, bits);
    DrawModeMessage(m, size.compact, ModeMessage(size.compact, size.layers, dataCount, readerInit));
    DrawBullseye(m, size.side / 2, size.compact ? 5 : 7);
    if (!size.compact) DrawReferenceGrid(m, size);
}

}  // namespace

// Encodes `data` into a square of modules; false when it cannot.
bool encode_aztec(std::string_view data, bool readerInit, std::optional<Matrix>& out) {
    if (data.empty()) return false;
    const Plan plan = plan_aztec_modes(data);
    if (!plan.ok) return false;
    SymbolSize size;
    if (!choose_aztec_size(plan.cost, readerInit, size)) return false;
    const int wordSize = WordSizeForLayers(size.layers);
    const std::vector<int> dataWords = build_aztec_stream(data, plan.text, wordSize);
    const int totalWords = size.capacityBits / wordSize;
    const int dataCount = static_cast<int>(dataWords.size());
    // Bit stuffing may in theory push the data past the symbol; refuse it.
    if (dataCount >= totalWords || dataCount > (size.compact ? 64 : 2048)) return false;
    if (readerInit && dataCount > (size.compact ? 32 : 1024)) return false;
    const std::vector<int> check = aztec_reed_solomon(dataWords, totalWords - dataCount, wordSize);

    // The message: padding bits to fill the layers, then data and check words.
    const size_t padding = static_cast<size_t>(size.capacityBits % wordSize);
    std::vector<std::uint8_t> bits(padding + (dataWords.size() + check.size()) * static_cast<size_t>(wordSize), 0);
    size_t at = padding;
    for (const auto* words : {&dataWords, &check})
        for (int w : *words)
            for (int b = wordSize - 1; b >= 0; --b) bits[at++] = static_cast<std::uint8_t>((w >> b) & 1);

    draw_aztec_matrix(out.emplace(size.side), size, bits, dataCount, readerInit);
    return true;
}

}  // namespace barcodes::aztec

extern "C" std::int32_t Aztec(const char16_t* data, std::uint8_t* matrix, std::int32_t, std::int32_t,
                              std::int32_t* rows, std::int32_t* columns, std::int32_t readerInit) {
    std::lock_guard guard(barcodes::LibraryLock());
    if (rows) *rows = 0;
    if (columns) *columns = 0;
    if (matrix == nullptr || rows == nullptr || columns == nullptr) return 0;
    std::string bytes;
    for (const char16_t* p = data; p != nullptr && *p != 0; ++p) {
        if (*p > 0xff) return 0;  // not a byte: refused rather than cut to its low byte
        bytes.push_back(static_cast<char>(*p));
    }
    std::optional<barcodes::aztec::Matrix> symbol;
    try {
        if (!barcodes::aztec::encode_aztec(bytes, readerInit != 0, symbol)) return 0;
    } catch (const std::exception&) {
        return 0;
    }
    const int side = symbol->Side();
    const int stride = (side + 7) / 8;
    if (2 * side * stride > kAztecMatrixBufferBytes) return 0;
    std::memset(matrix, 0, static_cast<size_t>(2 * side * stride));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; x += 8) {
            unsigned byte = 0;  // eight modules gathered before one store
            for (int b = 0; b < 8 && x + b < side; ++b) byte |= unsigned(symbol->At(x + b, y)) << (7 - b);
            matrix[y * stride + x / 8] = static_cast<std::uint8_t>(byte);
        }
    }
    *rows = side;
    *columns = side;
    return 0;
}
