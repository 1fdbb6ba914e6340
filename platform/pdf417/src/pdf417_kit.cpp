// The kit's options, encoding and bitmap rendering.
#include "platform/pdf417/pdf417_kit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/pdf417/pdf417_compaction.h"
#include "platform/pdf417/pdf417_error_correction.h"
#include "platform/pdf417/pdf417_tables.h"
#include "qpx/qpx.h"

namespace platform::pdf417 {
namespace {

// Holds the encoding options and turns a Symbol's data into a one-bit image and then a bitmap. The
// setters mostly store values unchecked; Encode and its helpers reject bad ones. Encode picks a
// path by form: data becomes codewords, padding and check codewords are added, the result is laid
// out as module rows, and those are widened and turned into the Symbol's pixel rows. BitmapSize
// and RenderBitmap then work from the Symbol alone, so Encode must have succeeded first, and later
// option changes do not alter an encoded symbol.
constexpr int kMaxModulePixels = 40;
// Blank modules between the Code 39 bars and the MicroPDF417 rows of a linked symbol.
constexpr int kLinkGapModules = 10;

// Code 39: for each character, its nine elements (bar first), 1 = wide.
struct Code39Character {
    char c;
    // Bit 8 is the first element and bit 0 the ninth. '*' is 0x094, bits 7, 4 and 2, so its
    // second, fifth and seventh elements are wide.
    std::uint16_t wide;
};
constexpr Code39Character kCode39[] = {
    {'0', 0x034}, {'1', 0x121}, {'2', 0x061}, {'3', 0x160}, {'4', 0x031}, {'5', 0x130}, {'6', 0x070},
    {'7', 0x025}, {'8', 0x124}, {'9', 0x064}, {'A', 0x109}, {'B', 0x049}, {'C', 0x148}, {'D', 0x019},
    {'E', 0x118}, {'F', 0x058}, {'G', 0x00D}, {'H', 0x10C}, {'I', 0x04C}, {'J', 0x01C}, {'K', 0x103},
    {'L', 0x043}, {'M', 0x142}, {'N', 0x013}, {'O', 0x112}, {'P', 0x052}, {'Q', 0x007}, {'R', 0x106},
    {'S', 0x046}, {'T', 0x016}, {'U', 0x181}, {'V', 0x0C1}, {'W', 0x1C0}, {'X', 0x091}, {'Y', 0x190},
    {'Z', 0x0D0}, {'-', 0x085}, {'.', 0x184}, {' ', 0x0C4}, {'$', 0x0A8}, {'/', 0x0A2}, {'+', 0x08A},
    {'%', 0x02A}, {'*', 0x094},
};

// Returns -1 for a character outside the table, lower-case letters included; there is no folding
// to upper case.
int Code39Wide(char c) {
    for (const auto& entry : kCode39)
        if (entry.c == c) return entry.wide;
    return -1;
}

// A Code 39 row in pixels: narrow elements `narrow` pixels, wide ones `wide`.
bool Code39Pixels(std::string_view text, int narrow, int wide, std::vector<bool>& row) {
    // Code 39 starts and stops with '*'. Each character takes six narrow and three wide elements,
    // so six characters of text at 2 and 5 pixels give 8 * 27 pixels plus seven gaps of 2, 230 in
    // all.
    const std::string framed = "*" + std::string(text) + "*";
    for (size_t i = 0; i < framed.size(); ++i) {
        const int flags = Code39Wide(framed[i]);
        if (flags < 0) return false;
        for (int e = 0; e < 9; ++e) {
            const bool bar = e % 2 == 0;
            const int width = ((flags >> (8 - e)) & 1) ? wide : narrow;
            row.insert(row.end(), static_cast<size_t>(width), bar);
        }
        if (i + 1 < framed.size()) row.insert(row.end(), static_cast<size_t>(narrow), false);
    }
    return true;
}

// Turns the image by quarter turns, counter-clockwise. All rows must be as long as the first and
// `quarterTurns` must not be negative; zero turns return early, so the default case below is
// three.
std::vector<std::vector<bool>> Rotate(const std::vector<std::vector<bool>>& image, int quarterTurns) {
    if (image.empty() || quarterTurns % 4 == 0) return image;
    const int h = static_cast<int>(image.size());
    const int w = static_cast<int>(image.front().size());
    const bool swap = quarterTurns % 2 != 0;
    std::vector<std::vector<bool>> out(swap ? w : h, std::vector<bool>(swap ? h : w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            switch (quarterTurns % 4) {
            case 1: out[w - 1 - x][y] = image[y][x]; break;              // counter-clockwise
            case 2: out[h - 1 - y][w - 1 - x] = image[y][x]; break;
            default: out[x][h - 1 - y] = image[y][x]; break;              // clockwise
            }
        }
    }
    return out;
}

// Bytes per bitmap row, rounded up to whole 32-bit units: 33 pixels need 8 bytes.
std::size_t StrideOf(int width) { return static_cast<std::size_t>((width + 31) / 32) * 4; }

// Keeps an image of pixel rows (already turned) in the symbol as bitmap rows.
void StoreImage(std::vector<std::vector<bool>> image, int& width, int& height, std::size_t& stride,
                std::vector<std::uint8_t>& bits) {
    height = static_cast<int>(image.size());
    width = image.empty() ? 0 : static_cast<int>(image.front().size());
    stride = StrideOf(width);
    // The bits start at 0 because the loop only sets bars; this also leaves the padding at the end
    // of each row clear.
    bits.assign(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bits.data() + stride * static_cast<std::size_t>(y);
        const auto& pixels = image[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<size_t>(x)]) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
}

}  // namespace

// Assigning a new Kit returns every option to its initial value, the linked_ flag set by
// SetLinkedLinear included.
void Kit::ResetOptions() {
    *this = Kit();
}

void Kit::SetErrorCorrectionLevel(int level) { level_ = level; }

// A zero leaves that dimension to EncodePdf417. MicroPDF417 takes its size from SetForm instead.
void Kit::SetRowsColumns(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
}

void Kit::SetAutomaticSize() {
    columns_ = 0;
    rows_ = 0;
}

void Kit::SetForm(int code) {
    // The low byte is the form and the rest the MicroPDF417 size index: 0x0503 gives form 3 and
    // size 5.
    form_ = code & 0xff;
    microSize_ = code >> 8;
}

void Kit::SetAspectRatio(std::string_view text) {
    // The copy supplies the terminating zero that strtod needs. Text that gives no positive finite
    // number leaves the earlier ratio in place.
    const std::string s(text);
    char* end = nullptr;
    const double ratio = std::strtod(s.c_str(), &end);
    if (end != s.c_str() && ratio > 0 && std::isfinite(ratio)) aspect_ = ratio;
}

// `value` matters only in mode 4, where DataCodewords writes it as a codeword; both are checked
// there.
void Kit::SetMicroMode(int mode, int value) {
    microMode_ = mode;
    microValue_ = value;
}

void Kit::SetBitmapWriter(int resolutionAndModule, int orientation) {
    // Two 16-bit halves: 0x00C80003 means resolution 200 and 3 pixels per module. Orientation
    // counts 256 per quarter turn.
    resolution_ = resolutionAndModule >> 16;
    modulePixels_ = resolutionAndModule & 0xffff;
    orientation_ = orientation;
}

void Kit::SetLinkedLinear(std::string_view ratioText, int barHeight) {
    const std::string s(ratioText);
    char* end = nullptr;
    const double ratio = std::strtod(s.c_str(), &end);
    linked_ = true;
    // Unreadable text becomes 0, which EncodeLinked rejects as outside 2..3, so a bad ratio fails
    // the encoding rather than keeping the old one.
    linearRatio_ = (end != s.c_str() && std::isfinite(ratio)) ? ratio : 0.0;
    linearBarHeight_ = barHeight;
}

std::unique_ptr<Symbol> Kit::CreateSymbol(const std::uint8_t* data, std::size_t length) const {
    if (data == nullptr) return nullptr;
    // The string copies the bytes by length, so zero bytes are kept and the caller may release its
    // buffer.
    return std::make_unique<Symbol>(std::string(reinterpret_cast<const char*>(data), length));
}

// Fills `out`, which should arrive empty, with the codewords before padding and check words.
// CompactData may throw; Encode turns that into a failure.
bool Kit::DataCodewords(std::string_view data, std::vector<int>& out) const {
    Compaction compaction = Compaction::Automatic;
    switch (microMode_) {
    case 0: break;
    case 1: compaction = Compaction::Text; break;
    case 2: compaction = Compaction::Byte; break;
    case 3: compaction = Compaction::Numeric; break;
    case 4:
        if (microValue_ < 903 || microValue_ > 912) return false;
        out.push_back(microValue_);
        break;
    default: return false;
    }
    // Inserted at the front so that it also precedes the codeword pushed in mode 4.
    if (alternative_) out.insert(out.begin(), kReaderInitialisation);
    const std::vector<int> compacted = CompactData(data, compaction);
    out.insert(out.end(), compacted.begin(), compacted.end());
    return true;
}

int Kit::Encode(Symbol& symbol, std::size_t length) const {
    // Cleared before any check, so that after a failed call BitmapSize gives 0 and RenderBitmap
    // refuses, even if an earlier encoding had succeeded.
    symbol.encoded_ = false;
    symbol.dimensions_ = {};
    if (length > symbol.data_.size()) return 0;
    if (modulePixels_ < 1 || modulePixels_ > kMaxModulePixels || orientation_ % 256 != 0 || orientation_ < 0 ||
        orientation_ > 768)
        return 0;
    const std::string_view data(symbol.data_.data(), length);
    try {
        std::vector<int> codewords;
        // The linked form must be tested first: its data still holds the Code 39 part, and
        // EncodeLinked calls DataCodewords itself on the part after the '|'. It also stores its
        // own pixels, so SetModulePixels is not called here.
        if (form_ == kFormMicro && linked_) {
            if (!EncodeLinked(symbol, data)) return 0;
        } else if (!DataCodewords(data, codewords)) {
            return 0;
        } else if (form_ == kFormMicro) {
            ModuleRows rows;
            if (!EncodeMicro(symbol, codewords, rows)) return 0;
            SetModulePixels(symbol, rows);
        } else if (form_ == kFormPdf417 || form_ == kFormTruncated) {
            if (!EncodePdf417(symbol, codewords)) return 0;
        } else {
            return 0;
        }
    } catch (const std::exception&) {
        return 0;
    }
    symbol.encoded_ = true;
    return 1;
}

bool Kit::EncodePdf417(Symbol& symbol, const std::vector<int>& data) const {
    if (level_ < 0 || level_ > 8) return false;
    const int check = CheckCodewordsForLevel(level_);
    // With 20 data codewords and 8 check codewords this is 29. In 4 columns that takes 8 rows, 32
    // places, leaving 3 for padding.
    const int needed = static_cast<int>(data.size()) + 1 + check;  // with the length descriptor
    if (needed > kMaxPdf417Codewords) return false;
    const bool truncated = form_ == kFormTruncated;
    int columns = columns_;
    int rows = rows_;
    if (columns < 0 || columns > 30 || rows < 0 || rows > 90) return false;
    if (columns > 0 && rows > 0) {
        if (rows < 3 || columns * rows < needed || columns * rows > kMaxPdf417Codewords) return false;
    } else if (columns > 0) {
        rows = Pdf417RowsFor(needed, columns);
    } else if (rows > 0) {
        if (rows < 3) return false;
        // Rounds up, so that columns * rows is at least `needed`: 29 codewords in 10 rows take 3
        // columns.
        columns = (needed + rows - 1) / rows;
        if (columns > 30) return false;
    } else {
        // The columns whose symbol comes closest to the requested aspect ratio.
        double best = 1e300;
        for (int c = 1; c <= 30; ++c) {
            const int r = Pdf417RowsFor(needed, c);
            if (r == 0 || c * r > kMaxPdf417Codewords) continue;
            // The fixed part is start 17, two row indicators of 17 and stop 18, together 69; a
            // truncated symbol has start, one indicator and a one-module bar, 35. On equal
            // distance the strict comparison below keeps the smaller column count.
            const double width = 17.0 * c + (truncated ? 35 : 69);
            const double height = static_cast<double>(r) * kPdf417RowHeight;
            const double distance = std::fabs(width / height - aspect_);
            if (distance < best) {
                best = distance;
                columns = c;
                rows = r;
            }
        }
    }
    // Also catches a Pdf417RowsFor result of 0 and a search that found no fitting size, which
    // leaves columns at 0.
    if (columns < 1 || rows < 3 || columns * rows > kMaxPdf417Codewords) return false;
    std::vector<int> codewords;
    // Counts itself, the data and the padding, but not the check codewords: 32 places with 8 check
    // codewords give 24. It must be in place before CheckCodewords runs, as the check covers it
    // and the padding.
    codewords.push_back(columns * rows - check);  // the symbol length descriptor
    codewords.insert(codewords.end(), data.begin(), data.end());
    codewords.resize(static_cast<size_t>(columns * rows - check), kLatchText);  // padding
    const std::vector<int> checkWords = CheckCodewords(codewords, check);
    codewords.insert(codewords.end(), checkWords.begin(), checkWords.end());
    const ModuleRows built = BuildPdf417Rows(codewords, columns, level_, truncated);
    SetModulePixels(symbol, built);
    symbol.dimensions_ = {columns, rows, built.Width(), built.HeightInModules()};
    return true;
}

// Encodes into `rows` and sets only the symbol's dimensions; turning rows into pixels is left to
// the caller, which lets EncodeLinked combine them with its bars. The size is never enlarged: data
// beyond its capacity fails.
bool Kit::EncodeMicro(Symbol& symbol, const std::vector<int>& data, ModuleRows& rows) const {
    if (microSize_ < 0 || microSize_ >= kMicroSizeCount) return false;
    const MicroSize& size = MicroSizeAt(microSize_);
    const int capacity = size.columns * size.rows - size.errorCorrectionCodewords;
    if (static_cast<int>(data.size()) > capacity) return false;
    std::vector<int> codewords = data;
    codewords.resize(static_cast<size_t>(capacity), kLatchText);
    const std::vector<int> checkWords = CheckCodewords(codewords, size.errorCorrectionCodewords);
    codewords.insert(codewords.end(), checkWords.begin(), checkWords.end());
    rows = BuildMicroRows(codewords, microSize_);
    symbol.dimensions_ = {size.columns, size.rows, rows.Width(), rows.HeightInModules()};
    return true;
}

bool Kit::EncodeLinked(Symbol& symbol, std::string_view data) const {
    // The first '|' separates the two parts and any later one is data. "ABC123|xyz" gives the bars
    // ABC123 and the MicroPDF417 data xyz; only the first six characters go into the bars.
    const size_t bar = data.find('|');
    if (bar == std::string_view::npos || bar < 6) return false;
    if (linearRatio_ < 2.0 || linearRatio_ > 3.0) return false;
    const std::string_view linearText = data.substr(0, 6);
    std::vector<int> codewords;
    if (!DataCodewords(data.substr(bar + 1), codewords)) return false;
    ModuleRows micro;
    // Takes the dimensions EncodeMicro writes, so that the real symbol gets only those of the
    // combined image.
    Symbol scratch{std::string()};
    if (!EncodeMicro(scratch, codewords, micro)) return false;

    const int n = modulePixels_;
    // Rounded to whole pixels, halves upwards: ratio 2.5 with 3-pixel modules gives 8.
    const int wide = static_cast<int>(std::lround(linearRatio_ * n));
    std::vector<bool> linearRow;
    if (!Code39Pixels(linearText, n, wide, linearRow)) return false;
    const int resolution = resolution_ > 0 ? resolution_ : 100;
    // Scales the bar height from the set resolution to 100 units, read as modules: 50 at
    // resolution 200 is 25 modules, or 75 pixels at 3 pixels each. A result of zero or less
    // becomes one module.
    const long barModules = static_cast<long>(linearBarHeight_) * 100 / resolution;
    const int linearHeight = static_cast<int>(barModules > 0 ? barModules * n : n);
    if (linearHeight > 65535) return false;
    const int microWidth = micro.Width() * n;
    const int microHeight = micro.HeightInModules() * n;
    const int width = static_cast<int>(linearRow.size()) + kLinkGapModules * n + microWidth;
    // Both parts start at the top; the shorter one leaves blank pixels below it.
    const int height = std::max(linearHeight, microHeight);

    std::vector<std::vector<bool>> image(static_cast<size_t>(height), std::vector<bool>(static_cast<size_t>(width)));
    for (int y = 0; y < linearHeight; ++y)
        std::copy(linearRow.begin(), linearRow.end(), image[y].begin());
    const int left = static_cast<int>(linearRow.size()) + kLinkGapModules * n;
    for (int y = 0; y < microHeight; ++y) {
        const int row = y / (micro.RowHeight() * n);
        for (int x = 0; x < microWidth; ++x) image[y][left + x] = micro.At(row, x / n);
    }
    StoreImage(Rotate(image, orientation_ / 256), symbol.pixelWidth_, symbol.pixelHeight_, symbol.stride_,
               symbol.bits_);
    // Width and height are pixels before turning here, while the other forms store modules.
    symbol.dimensions_ = {MicroSizeAt(microSize_).columns, MicroSizeAt(microSize_).rows, width, height};
    return true;
}

namespace {

// The first module of `row` from `i` on that is a bar (or a space), a word
// at a time; `width` when there is none.
int NextModule(const std::uint64_t* row, int width, int i, bool bar) {
    while (i < width) {
        // Shifting puts module `i` in the highest bit, so the leading zeros are the distance to
        // the next match. When looking for a space, the inverted bits past the width read as
        // spaces, and the min brings such a hit back to `width`.
        const std::uint64_t word = (bar ? row[i / 64] : ~row[i / 64]) << (i % 64);
        if (word != 0) return std::min(i + std::countl_zero(word), width);
        i = (i / 64 + 1) * 64;
    }
    return width;
}

// One module row as bitmap bits, each module `n` pixels wide, into `out`
// (cleared, `stride` bytes).
void WidenRow(const ModuleRows& rows, int row, int n, std::uint8_t* out, std::size_t stride) {
    static_assert(std::endian::native == std::endian::little, "a row's words are stored as big-endian bytes");
    const std::uint64_t* words = rows.Row(row);
    if (n == 1) {
        // The words hold the bitmap's bits already: leftmost module highest.
        for (std::size_t k = 0; k * 8 < stride; ++k) {
            const std::uint64_t bytes = __builtin_bswap64(words[k]);
            // The last copy may be only 4 bytes, because the stride is a multiple of 4 and not of
            // 8: 90 modules give 12 bytes from two words.
            std::memcpy(out + k * 8, &bytes, std::min<std::size_t>(8, stride - k * 8));
        }
        return;
    }
    const int width = rows.Width();
    for (int i = NextModule(words, width, 0, true); i < width; i = NextModule(words, width, i, true)) {
        const int end = NextModule(words, width, i, false);
        // Draws a whole run of bars at once: modules 2 to 4 at 3 pixels each are 9 dots from dot
        // 6. Spaces are never written, which is why `out` must be cleared.
        qpx::SetDots(out, std::size_t(i) * std::size_t(n), std::size_t(end - i) * std::size_t(n));
        i = end;
    }
}

}  // namespace

void Kit::SetModulePixels(Symbol& symbol, const ModuleRows& rows) const {
    const int n = modulePixels_;
    // Only upright symbols can be widened row by row straight into the bitmap. Turned ones, and an
    // empty row set, go through the pixel image below, which ends in the same row layout.
    if (orientation_ == 0 && rows.Count() > 0) {
        // Upright: each module row widened once into bitmap bits, then
        // copied for the pixel rows it spans.
        const int width = rows.Width() * n;
        const std::size_t stride = StrideOf(width);
        const int repeat = rows.RowHeight() * n;
        symbol.pixelWidth_ = width;
        symbol.pixelHeight_ = rows.Count() * repeat;
        symbol.stride_ = stride;
        symbol.bits_.assign(stride * static_cast<std::size_t>(symbol.pixelHeight_), 0);
        std::uint8_t* out = symbol.bits_.data();
        for (int row = 0; row < rows.Count(); ++row) {
            WidenRow(rows, row, n, out, stride);
            for (int k = 1; k < repeat; ++k) std::memcpy(out + stride * static_cast<std::size_t>(k), out, stride);
            out += stride * static_cast<std::size_t>(repeat);
        }
        return;
    }
    std::vector<std::vector<bool>> image;
    image.reserve(static_cast<size_t>(rows.HeightInModules() * n));
    for (int row = 0; row < rows.Count(); ++row) {
        std::vector<bool> pixels(static_cast<size_t>(rows.Width() * n));
        for (int i = 0; i < rows.Width(); ++i)
            if (rows.At(row, i)) std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(i * n), n, true);
        for (int k = 0; k < rows.RowHeight() * n; ++k) image.push_back(pixels);
    }
    StoreImage(Rotate(image, orientation_ / 256), symbol.pixelWidth_, symbol.pixelHeight_, symbol.stride_,
               symbol.bits_);
}

// Returns 0 for a symbol that is not encoded, which RenderBitmap takes as a refusal. The stride
// follows the same formula as StrideOf, so it equals the symbol's own: 100 x 50 pixels need 16 *
// 50 bytes of bits after the header and colour table.
std::size_t Kit::BitmapSize(const Symbol& symbol) const {
    if (!symbol.encoded_) return 0;
    const std::size_t stride = static_cast<std::size_t>((symbol.pixelWidth_ + 31) / 32) * 4;
    return sizeof(BitmapHeader) + kColourTableBytes + stride * static_cast<std::size_t>(symbol.pixelHeight_);
}

bool Kit::RenderBitmap(const Symbol& symbol, std::uint8_t* buffer, std::size_t size) const {
    const std::size_t needed = BitmapSize(symbol);
    // Checked before anything is written, so a refused call leaves the buffer untouched.
    if (needed == 0 || buffer == nullptr || size < needed) return false;
    std::memset(buffer, 0, needed);
    BitmapHeader header;
    header.width = symbol.pixelWidth_;
    header.height = symbol.pixelHeight_;
    const std::size_t stride = static_cast<std::size_t>((symbol.pixelWidth_ + 31) / 32) * 4;
    header.imageSize = static_cast<std::uint32_t>(stride * static_cast<std::size_t>(symbol.pixelHeight_));
    std::memcpy(buffer, &header, sizeof header);
    // Entry 0 is white and entry 1 black, four bytes each, so the set bits of the rows show as
    // dark bars.
    const std::uint8_t colours[kColourTableBytes] = {0xff, 0xff, 0xff, 0, 0, 0, 0, 0};
    std::memcpy(buffer + sizeof header, colours, sizeof colours);
    std::uint8_t* bits = buffer + sizeof header + kColourTableBytes;
    for (int y = 0; y < symbol.pixelHeight_; ++y)  // bottom row first
        std::memcpy(bits + stride * static_cast<std::size_t>(symbol.pixelHeight_ - 1 - y),
                    symbol.bits_.data() + symbol.stride_ * static_cast<std::size_t>(y), stride);
    return true;
}

BitmapHeader Kit::ReadHeader(const std::uint8_t* buffer) {
    BitmapHeader header;
    // A null buffer gives a default header; any other must hold at least a whole header. Copying
    // avoids needing an aligned buffer.
    if (buffer != nullptr) std::memcpy(&header, buffer, sizeof header);
    return header;
}

}  // namespace platform::pdf417
