// Aztec Mesa: the Aztec data planned, packed and checked as in Aztec Code,
// laid in two-row layers across the full width of a linear symbol, with a
// mode message in the first layer; and the plain export AztecMesa.
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "aztec_encoder.h"
#include "aztec_mesa.h"
#include "barcodes/library_lock.h"
#include "barcodes/matrix_exports.h"

namespace barcodes::mesa {
namespace {

constexpr int kMaxLayers = 32;
constexpr std::size_t kDataBuffer = 8000;
constexpr int kMaxSeparatorRows = 64;

enum Result { kOk = 0, kCannotEncode = 1, kNoMemory = 2, kShortTwoSided = 3, kLinearTooLong = 4 };

struct Geometry {
    int layers = 0;
    int wordSize = 6;
    int capacityBits = 0;
    int totalWords = 0;
};

int Capacity(const LinearLayout& linear, int layers) {
    const int p = static_cast<int>(linear.references.size());
    if (layers <= 0) return 0;
    return 2 * (linear.width - p - 22) + (layers - 1) * 2 * (linear.width - p - 2);
}

int WordSizeForCapacity(int bits) {
    if (bits <= 382) return 6;
    if (bits <= 2046) return 8;
    if (bits <= 10234) return 10;
    return 12;
}

bool size_aztec_mesa(const LinearLayout& linear, int cost, int twoSided, bool readerInit, Geometry& g) {
    const int n = aztec::RequiredBits(cost);
    int layers = 1;
    while (Capacity(linear, layers) < n) {
        if (++layers > kMaxLayers) return false;
    }
    if (twoSided >= 2 && layers % 2 == 1) ++layers;
    if (layers > kMaxLayers) return false;
    g.layers = layers;
    g.capacityBits = Capacity(linear, layers);
    if (g.capacityBits <= 0) return false;
    g.wordSize = WordSizeForCapacity(g.capacityBits);
    g.totalWords = g.capacityBits / g.wordSize;
    return g.totalWords < (readerInit ? 512 : 1024);
}

// The symbol rows, bottom row first.
class Rows {
public:
    explicit Rows(int width) : width_(width) {}
    void Add(const std::vector<bool>& row) { rows_.push_back(row); }
    void AddLight(int count) {
        for (int i = 0; i < count; ++i) rows_.emplace_back(static_cast<size_t>(width_), false);
    }
    std::vector<bool>& At(int fromBottom) { return rows_[static_cast<size_t>(fromBottom)]; }
    int Count() const { return static_cast<int>(rows_.size()); }
    const std::vector<std::vector<bool>>& All() const { return rows_; }

private:
    int width_;
    std::vector<std::vector<bool>> rows_;
};

// The bits laid into the layers: check codewords first (from the last
// codeword to the first), each from its least significant bit.
std::vector<bool> LayerBits(const std::vector<int>& words, int wordSize) {
    std::vector<bool> bits;
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        for (int b = 0; b < wordSize; ++b) bits.push_back(((*it >> b) & 1) != 0);
    return bits;
}

std::vector<int> ModeMessageWords(int layers, bool twoSided, int dataWords, bool readerInit) {
    int field = dataWords - 1;
    if (readerInit) field |= 0x200;
    const int value = ((layers - 1) << 11) | ((twoSided ? 1 : 0) << 10) | (field & 0x3ff);
    std::vector<int> words = {(value >> 12) & 15, (value >> 8) & 15, (value >> 4) & 15, value & 15};
    const std::vector<int> check = aztec::aztec_reed_solomon(words, 6, 4);
    words.insert(words.end(), check.begin(), check.end());
    return words;
}

// Lays one layer: its lower row `lower` and upper row `upper` (indices from
// the bottom), columns left to right or right to left.
void PlaceLayer(Rows& rows, int lower, int upper, const LinearLayout& linear, bool leftToRight, bool first,
                const std::vector<bool>& bits, size_t& next, const std::vector<int>& mode) {
    const int w = linear.width;
    std::vector<int> flag(static_cast<size_t>(w), -1);
    for (const auto& [column, f] : linear.references) flag[column] = f;
    // The columns of the mode message in the first layer.
    std::vector<int> modeColumn(static_cast<size_t>(w), -1);
    if (first) {
        std::vector<int> interior;
        for (int c = 1; c < w - 1; ++c)
            if (flag[c] < 0) interior.push_back(c);
        const int e = static_cast<int>(interior.size()) - 1;  // W - P - 3
        for (int v = 0; v < 20; ++v) {
            const int count = static_cast<int>(static_cast<double>(e) * v / 19 + 0.5);
            modeColumn[interior[static_cast<size_t>(count)]] = v;
        }
    }
    auto& lo = rows.At(lower);
    auto& up = rows.At(upper);
    for (int k = 0; k < w; ++k) {
        const int c = leftToRight ? k : w - 1 - k;
        if (c == 0 || c == w - 1) {
            lo[c] = up[c] = true;
        } else if (flag[c] >= 0) {
            up[c] = flag[c] == 1;
            lo[c] = flag[c] == 0;
        } else if (modeColumn[c] >= 0) {
            // Two bits of the mode message, most significant first: the
            // higher one in the upper row.
            const int v = modeColumn[c];
            const int word = mode[static_cast<size_t>(v / 2)];
            const int shift = v % 2 == 0 ? 2 : 0;
            up[c] = ((word >> (shift + 1)) & 1) != 0;
            lo[c] = ((word >> shift) & 1) != 0;
        } else {
            lo[c] = next < bits.size() && bits[next];
            if (next < bits.size()) ++next;
            up[c] = next < bits.size() && bits[next];
            if (next < bits.size()) ++next;
        }
    }
}

// The linear symbol's rows, from the bottom up: (two-sided: the separator
// rows under it,) the bearer row, the bar rows, the bearer row again, the
// separator rows.
void draw_mesa_linear(Rows& rows, const LinearLayout& linear, bool twoSidedLayout, int separatorRows, bool bearer) {
    if (twoSidedLayout) {
        for (int i = 0; i < separatorRows; ++i) rows.Add(linear.separator);
    }
    if (bearer) rows.Add(linear.bearer);
    for (int i = 0; i < kBarRows; ++i) rows.Add(linear.bars);
    if (bearer) rows.Add(linear.bearer);
    for (int i = 0; i < separatorRows; ++i) rows.Add(linear.separator);
}

// Layers from the linear symbol outwards: even layers above, upwards; odd
// layers (two-sided) below, downwards. `firstAbove` is the first row above
// the linear symbol, `below` the layers under it.
void place_mesa_layers(Rows& rows, int firstAbove, int below, int layers, bool twoSidedLayout,
                       const LinearLayout& linear, const std::vector<bool>& bits, const std::vector<int>& mode) {
    size_t next = 0;
    for (int layer = 0; layer < layers; ++layer) {
        if (!twoSidedLayout) {
            const int lower = firstAbove + 2 * layer;
            PlaceLayer(rows, lower, lower + 1, linear, layer % 2 == 0, layer == 0, bits, next, mode);
        } else if (layer % 2 == 0) {
            const int lower = firstAbove + layer;  // layers 0, 2, 4 ... two rows apart
            PlaceLayer(rows, lower, lower + 1, linear, true, layer == 0, bits, next, mode);
        } else {
            const int upper = 2 * below - 1 - (layer - 1);  // downwards from under the lower separator
            PlaceLayer(rows, upper - 1, upper, linear, false, false, bits, next, mode);
        }
    }
}

}  // namespace

// Builds the symbol rows (top row first) or returns a result other than 0/3.
int encode_aztec_mesa(const std::string& aztecData, bool hasAztec, const LinearLayout& linear, int twoSided,
               int separatorRows, bool readerInit, bool bearer, std::vector<std::vector<bool>>& out) {
    int layers = 0;
    std::vector<int> dataWords, checkWords;
    Geometry g;
    if (hasAztec && !aztecData.empty()) {
        const aztec::Plan plan = aztec::plan_aztec_modes(aztecData);
        if (!plan.ok) return kCannotEncode;
        if (!size_aztec_mesa(linear, plan.cost, twoSided, readerInit, g)) return kCannotEncode;
        dataWords = aztec::build_aztec_stream(aztecData, plan.text, g.wordSize);
        if (static_cast<int>(dataWords.size()) >= g.totalWords || dataWords.size() > 1024) return kCannotEncode;
        const int checkCount = g.totalWords - static_cast<int>(dataWords.size());
        checkWords = aztec::aztec_reed_solomon(dataWords, checkCount, g.wordSize);
        layers = g.layers;
    }
    std::vector<int> words = dataWords;
    words.insert(words.end(), checkWords.begin(), checkWords.end());
    const std::vector<bool> bits = LayerBits(words, g.wordSize);
    const std::vector<int> mode =
        layers ? ModeMessageWords(layers, twoSided != 0, static_cast<int>(dataWords.size()), readerInit)
               : std::vector<int>();

    const bool twoSidedLayout = twoSided != 0 && layers > 1;
    const int below = twoSidedLayout ? layers / 2 : 0;
    const int above = layers - below;
    Rows rows(linear.width);
    rows.AddLight(2 * below);
    draw_mesa_linear(rows, linear, twoSidedLayout, separatorRows, bearer);
    const int firstAbove = rows.Count();
    rows.AddLight(2 * above);
    place_mesa_layers(rows, firstAbove, below, layers, twoSidedLayout, linear, bits, mode);
    out.assign(rows.All().rbegin(), rows.All().rend());
    return kOk;
}

}  // namespace barcodes::mesa

extern "C" std::int32_t AztecMesa(const char* aztecData, const char* linearText, std::uint8_t* matrix,
                                  std::int32_t, std::int32_t, std::int32_t* rows, std::int32_t* columns,
                                  std::int32_t twoSided, std::int32_t separatorRows, std::int32_t linearType,
                                  std::int32_t readerInit) {
    using namespace barcodes::mesa;
    std::lock_guard guard(barcodes::LibraryLock());
    if (rows) *rows = 0;
    if (columns) *columns = 0;
    if (matrix == nullptr || rows == nullptr || columns == nullptr) return kCannotEncode;
    const std::string linearString = linearText ? linearText : "";
    if (linearString.size() > static_cast<size_t>(kMaxLinearText)) return kLinearTooLong;
    if (separatorRows < 0 || separatorRows > kMaxSeparatorRows) return kCannotEncode;
    const char type = TypeLetter(linearType);
    if (type == 0) return kCannotEncode;
    const std::string aztecString = aztecData ? aztecData : "";
    if (aztecString.size() >= kDataBuffer) return kCannotEncode;
    std::vector<std::vector<bool>> symbol;
    try {
        LinearLayout linear;
        if (!BuildLinear(type, linearString, linear)) return kCannotEncode;
        const int result = encode_aztec_mesa(aztecString, aztecData != nullptr, linear, twoSided, separatorRows,
                                      readerInit != 0, type == 'B', symbol);
        if (result != kOk) return result;
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    } catch (const std::exception&) {
        return kCannotEncode;
    }
    const int height = static_cast<int>(symbol.size());
    const int width = static_cast<int>(symbol.front().size());
    const int stride = (width + 7) / 8;
    if (2 * height * stride > kAztecMatrixBufferBytes) return kCannotEncode;  // never past the caller's buffer
    std::memset(matrix, 0, static_cast<size_t>(2 * height * stride));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (symbol[y][x]) matrix[y * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    *rows = height;
    *columns = width;
    return twoSided != 0 && height < 9 ? kShortTwoSided : kOk;
}
