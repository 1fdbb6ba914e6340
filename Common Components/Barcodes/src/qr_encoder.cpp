// QR Code, models 1 and 2: segmentation, version choice, bit stream, blocks
// and check codewords, function patterns, codeword placement and the mask.
#include "qr_encoder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "matrix_reed_solomon.h"

namespace barcodes::qr {
namespace {

// Exactly this many segments still pass; encode_qr refuses one more with kErrTooManySegments.
constexpr int kMaxSegments = 200;
constexpr std::size_t kNarrowBuffer = 1028;  // bytes, with the terminating NUL

// Counts from zero: encode_qr adds 1, so 0 selects model 1 and 1, the default, selects model 2.
int g_modelSelector = 1;
// The last symbol encoded, one bit per module, with the leftmost module of each eight in the
// lowest bit. Each successful encode_qr overwrites it, so a caller that needs an earlier symbol
// has to copy it first.
std::uint8_t g_matrix[kMaxSide * kMatrixRowBytes];

// ---------------------------------------------------------------- tables --

// Model 2: check codewords per block and number of blocks, [level][version]
// with the levels L, M, Q, H.
constexpr std::int8_t kModel2CheckPerBlock[4][41] = {
    {-1, 7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {-1, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {-1, 13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {-1, 17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};
// In both tables the -1 in column 0 only fills the place of a version 0, so that the version
// itself can be the index.
constexpr std::int8_t kModel2Blocks[4][41] = {
    {-1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {-1, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {-1, 1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {-1, 1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Model 1 (versions 1..14): check codewords per block, blocks and data
// codewords per block, [version][level] with the levels L, M, Q, H.
struct Model1Blocks {
    std::int8_t check;
    std::int8_t blocks;
    std::int16_t data;
};
constexpr Model1Blocks kModel1[15][4] = {
    {},
    {{7, 1, 19}, {10, 1, 16}, {13, 1, 13}, {17, 1, 9}},
    {{10, 1, 36}, {16, 1, 30}, {22, 1, 24}, {30, 1, 16}},
    {{15, 1, 57}, {28, 1, 44}, {36, 1, 36}, {48, 1, 24}},
    {{20, 1, 80}, {40, 1, 60}, {50, 1, 50}, {66, 1, 34}},
    {{26, 1, 108}, {52, 1, 82}, {66, 1, 68}, {44, 2, 23}},
    {{34, 1, 136}, {32, 2, 53}, {42, 2, 43}, {56, 2, 29}},
    {{42, 1, 170}, {40, 2, 66}, {52, 2, 54}, {46, 3, 24}},
    {{24, 2, 104}, {48, 2, 80}, {64, 2, 64}, {56, 3, 29}},
    {{30, 2, 123}, {60, 2, 93}, {50, 3, 52}, {68, 3, 34}},
    {{34, 2, 145}, {68, 2, 111}, {58, 3, 61}, {58, 4, 31}},
    {{40, 2, 168}, {40, 4, 64}, {52, 4, 52}, {54, 5, 29}},
    {{46, 2, 192}, {46, 4, 73}, {58, 4, 61}, {62, 5, 33}},
    {{36, 3, 144}, {52, 4, 83}, {66, 4, 69}, {58, 6, 32}},
    {{40, 3, 163}, {60, 4, 92}, {60, 5, 62}, {66, 6, 35}},
};

constexpr int MaxVersion(int model) { return model == 1 ? 14 : 40; }
// Versions 1 to 9, 10 to 26 and 27 to 40 each share one set of count indicator widths; the result
// is the column used in CountBits.
constexpr int RangeOf(int version) { return version <= 9 ? 0 : version <= 26 ? 1 : 2; }

// Modules left for codewords once the function patterns are taken off. Version 2 gives (32 + 128)
// * 2 + 64 = 384, less 25 for its alignment pattern, so 359: 44 codewords and 7 modules over.
int Model2RawModules(int version) {
    int result = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int align = version / 7 + 2;
        result -= (25 * align - 10) * align - 55;
        // From version 7 on, two copies of the 18-bit version information take another 36 modules.
        if (version >= 7) result -= 36;
    }
    return result;
}

// Width of the character count field. The rows are indexed by the numeric value of Mode, so a
// change in the order of that enum would pick wrong widths.
int CountBits(Mode mode, int range) {
    static constexpr int kBits[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};
    return kBits[static_cast<int>(mode)][range];
}

int ModeIndicator(Mode mode) {
    switch (mode) {
    case Mode::Numeric: return 1;
    case Mode::Alphanumeric: return 2;
    case Mode::Byte: return 4;
    case Mode::Kanji: return 8;
    }
    return 0;
}

// ---------------------------------------------------------- segmentation --

constexpr std::string_view kAlphanumeric = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// The position in kAlphanumeric is the value that gets encoded, so the order of that string must
// not change. Returns -1 for a character outside the set.
int AlphanumericValue(unsigned char c) {
    const auto at = kAlphanumeric.find(static_cast<char>(c));
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Tests for a two-byte Shift JIS character that fits the 13-bit Kanji form. A lead byte at the
// very end of the data has no partner and so falls to Byte mode.
bool IsKanjiPair(std::string_view d, std::size_t i) {
    if (i + 1 >= d.size()) return false;
    const auto a = static_cast<unsigned char>(d[i]);
    const auto b = static_cast<unsigned char>(d[i + 1]);
    // The limit under lead byte 0xeb comes from the 13 bits: 0xebbf packs to 0x2a * 0xc0 + 0x7f =
    // 8191, the largest value that fits.
    const bool lead = (a >= 0x81 && a <= 0x9f) || (a >= 0xe0 && a <= 0xea) || (a == 0xeb && b < 0xc0);
    return lead && b >= 0x40 && b <= 0xfc && b != 0x7f;
}

// A stretch of input in one mode. The length is kept in bytes, not characters, because a Kanji run
// merged into a Byte run has to count both bytes of each pair.
struct Run {
    Mode mode;
    int start;
    int bytes;  // length in bytes
};

int CharactersOf(const Run& r) { return r.mode == Mode::Kanji ? r.bytes / 2 : r.bytes; }

// Bits for n characters without mode and count fields. Eight digits take 2 * 10 + 7 = 27 bits,
// five alphanumeric characters 2 * 11 + 6 = 28.
int DataBits(Mode mode, int n) {
    switch (mode) {
    case Mode::Numeric: return 10 * (n / 3) + (n % 3 == 2 ? 7 : n % 3 == 1 ? 4 : 0);
    case Mode::Alphanumeric: return 11 * (n / 2) + 6 * (n % 2);
    case Mode::Byte: return 8 * n;
    case Mode::Kanji: return 13 * n;
    }
    return 0;
}

int Cost(const Run& r, int range) { return DataBits(r.mode, CharactersOf(r)) + CountBits(r.mode, range); }

// The narrowest mode that can hold both runs. Kanji shares its form with no other mode, so any mix
// with it becomes Byte; for the rest std::max relies on Mode being ordered Numeric, Alphanumeric,
// Byte.
Mode MergeModes(Mode a, Mode b) {
    if (a == b) return a;
    if (a == Mode::Kanji || b == Mode::Kanji) return Mode::Byte;
    return std::max(a, b);
}

Run Merge(const Run& a, const Run& b) { return {MergeModes(a.mode, b.mode), a.start, a.bytes + b.bytes}; }

// Joins neighbouring runs where one longer segment costs no more bits than several short ones with
// a count field each. It holds a window of at most three runs, decides on them with a look at the
// next one, and emits finished segments in input order. Call Add for each run in order, then
// Finish once.
class Splitter {
public:
    explicit Splitter(int range) : range_(range) {}

    void Add(const Run& run) {
        // ResolveThree brings the window down to two runs, so the push below makes it three at
        // most. The new run serves as lookahead before it joins.
        if (window_.size() == 3) ResolveThree(&run);
        window_.push_back(run);
    }

    std::vector<Segment> Finish() {
        // No run follows, so there is no lookahead; two runs remain and are settled as a pair
        // below.
        if (window_.size() == 3) ResolveThree(nullptr);
        if (window_.size() == 2) {
            const Run& s0 = window_[0];
            const Run& s1 = window_[1];
            // A tie merges, since two segments are kept only when strictly cheaper.
            if (Cost(s0, range_) + Cost(s1, range_) < Cost(Merge(s0, s1), range_)) {
                Emit(s0);
                Emit(s1);
            } else {
                Emit(Merge(s0, s1));
            }
        } else if (window_.size() == 1) {
            Emit(window_[0]);
        }
        window_.clear();
        return std::move(out_);
    }

private:
    // Compares every way of joining the three runs, then merges the first two, merges the last
    // two, or emits the first alone. With "A", "1", "B" in range 0 the whole costs 26 bits,
    // against 35 for the first run and a merged rest, so the first two merge, and Finish later
    // joins "B" to them.
    void ResolveThree(const Run* s3) {
        // These are copies because the window is replaced at the end while they are still needed.
        const Run s0 = window_[0], s1 = window_[1], s2 = window_[2];
        const int c0 = Cost(s0, range_), c1 = Cost(s1, range_), c2 = Cost(s2, range_);
        const Run s01 = Merge(s0, s1), s12 = Merge(s1, s2);
        const int c01 = Cost(s01, range_), c12 = Cost(s12, range_);
        const Run s012{MergeModes(s01.mode, s12.mode), s0.start, s0.bytes + s1.bytes + s2.bytes};
        const int c012 = Cost(s012, range_);
        const bool cheaperPair12 = c12 < c1 + c2;
        enum { kMerge01, kMerge12, kAlone } choice = kAlone;
        bool decided = false;
        // Joining all three costs more than joining the first two and leaving the third, so the
        // first pair merges only if that also beats or equals the alternatives that leave the
        // first run alone.
        if (c012 > c01 + c2) {
            if (cheaperPair12 ? (c01 + c2 <= c0 + c12) : (c01 <= c0 + c1)) {
                choice = kMerge01;
                decided = true;
            }
        } else if (cheaperPair12 ? (c012 <= c0 + c12) : (c012 <= c0 + c1 + c2)) {
            // A full merge pays off. It is reached in steps: the first two join now, and the third
            // is weighed again against the result in the next round.
            choice = kMerge01;
            // Exception: if the three would become Byte but the last two can go on as Alphanumeric
            // with the next run, the first stays apart so that it does not pull the others into
            // the wider mode.
            if (s012.mode == Mode::Byte && c12 <= c1 + c2 && s3 != nullptr &&
                MergeModes(s12.mode, s3->mode) == Mode::Alphanumeric)
                choice = kMerge12;
            decided = true;
        }
        // The last two merge only if that costs no more and does not end in Byte; otherwise the
        // first run is emitted and the window moves on.
        if (!decided) choice = (s12.mode == Mode::Byte || c12 > c1 + c2) ? kAlone : kMerge12;
        switch (choice) {
        case kMerge01: window_ = {s01, s2}; break;
        case kMerge12: window_ = {s0, s12}; break;
        case kAlone:
            Emit(s0);
            window_ = {s1, s2};
            break;
        }
    }

    void Emit(const Run& r) {
        // Adding bytes to a length in characters is right only where one character is one byte,
        // which is why Kanji runs stay separate segments.
        if (!out_.empty() && out_.back().mode == r.mode && r.mode != Mode::Kanji) {
            // Neighbours of one mode are one segment.
            out_.back().length += r.bytes;
            return;
        }
        // From here on the start is still a byte offset, but the length counts characters, as the
        // count field needs.
        out_.push_back({r.mode, r.start, CharactersOf(r)});
    }

    int range_;
    std::vector<Run> window_;
    std::vector<Segment> out_;
};

// --------------------------------------------------------------- bit stream --

class Bits {
public:
    // Appends the lowest `count` bits of the value, highest first. A count of 0 appends nothing,
    // which the terminator in encode_qr relies on when the symbol is full.
    void Put(int value, int count) {
        for (int i = count - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1) != 0);
    }
    int Size() const { return static_cast<int>(bits_.size()); }
    const std::vector<bool>& All() const { return bits_; }

private:
    std::vector<bool> bits_;
};

// Writes mode indicator, character count and data of one segment. The range must be that of the
// final version, since it sets the width of the count field.
void write_qr_bits(Bits& out, std::string_view d, const Segment& s, int range) {
    out.Put(ModeIndicator(s.mode), 4);
    out.Put(s.length, CountBits(s.mode, range));
    const auto byteAt = [&](int i) { return static_cast<unsigned char>(d[static_cast<size_t>(s.start + i)]); };
    switch (s.mode) {
    case Mode::Numeric:
        // Groups of three digits take 10 bits, a rest of two 7 and a rest of one 4: "12345"
        // becomes 123 in 10 bits and 45 in 7.
        for (int i = 0; i < s.length; i += 3) {
            const int n = std::min(3, s.length - i);
            int value = 0;
            for (int k = 0; k < n; ++k) value = value * 10 + (byteAt(i + k) - '0');
            out.Put(value, n == 3 ? 10 : n == 2 ? 7 : 4);
        }
        break;
    case Mode::Alphanumeric:
        // Pairs are packed in base 45: "AB" is 10 * 45 + 11 = 461 in 11 bits. An odd last
        // character takes 6 bits.
        for (int i = 0; i < s.length; i += 2) {
            if (i + 1 < s.length)
                out.Put(AlphanumericValue(byteAt(i)) * 45 + AlphanumericValue(byteAt(i + 1)), 11);
            else
                out.Put(AlphanumericValue(byteAt(i)), 6);
        }
        break;
    case Mode::Byte:
        for (int i = 0; i < s.length; ++i) out.Put(byteAt(i), 8);
        break;
    case Mode::Kanji:
        for (int i = 0; i < s.length; ++i) {
            // The length counts characters, hence the step of two bytes. The subtraction closes
            // the gap between the two lead byte ranges; 0x8260 becomes 0x0120, which packs to 1 *
            // 0xc0 + 0x20 = 224.
            int code = (byteAt(2 * i) << 8) | byteAt(2 * i + 1);
            code -= code <= 0x9ffc ? 0x8140 : 0xc140;
            out.Put((code >> 8) * 0xc0 + (code & 0xff), 13);
        }
        break;
    }
}

// ---------------------------------------------------------------- matrix --

class Grid {
public:
    // Starts all light and unreserved. The reserved flags mark the modules that codeword placement
    // and masking must leave alone.
    explicit Grid(int side)
        : side_(side), dark_(static_cast<size_t>(side * side)), reserved_(static_cast<size_t>(side * side)) {}
    int Side() const { return side_; }
    bool Dark(int x, int y) const { return dark_[Index(x, y)]; }
    bool Reserved(int x, int y) const { return reserved_[Index(x, y)]; }
    void Function(int x, int y, bool dark) {
        dark_[Index(x, y)] = dark;
        reserved_[Index(x, y)] = true;
    }
    // Leaves the module unreserved, so that ApplyMask still reaches it.
    void SetData(int x, int y, bool dark) { dark_[Index(x, y)] = dark; }
    void Reserve(int x, int y) { reserved_[Index(x, y)] = true; }
    void Flip(int x, int y) { dark_[Index(x, y)] = !dark_[Index(x, y)]; }

private:
    // Row by row, without a range check; callers whose patterns can cross the edge test the
    // coordinates first.
    size_t Index(int x, int y) const { return static_cast<size_t>(y * side_ + x); }
    int side_;
    std::vector<bool> dark_;
    std::vector<bool> reserved_;
};

// Draws the pattern with its light separator as rings around the centre: distances 0, 1 and 3 are
// dark, 2 and 4 light. The outermost ring partly lies outside the symbol in the corners and is
// clipped there.
void DrawFinder(Grid& g, int cx, int cy) {
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= g.Side() || y >= g.Side()) continue;
            const int d = std::max(std::abs(dx), std::abs(dy));
            g.Function(x, y, d != 2 && d != 4);
        }
    }
}

void DrawAlignment(Grid& g, int cx, int cy) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) g.Function(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
}

// Centre coordinates, used for both rows and columns. Version 7 has side 45, three positions and a
// step of 16, which gives 6, 22, 38.
std::vector<int> AlignmentPositions(int version) {
    if (version == 1) return {};
    const int count = version / 7 + 2;
    const int side = 17 + 4 * version;
    // Version 32 is the exception to the formula, which would give 28 there.
    const int step = version == 32 ? 26 : (version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
    std::vector<int> positions{6};
    std::vector<int> rest;
    // Counted back from the far edge, so that any uneven gap falls between 6 and the second
    // position.
    for (int pos = side - 7; static_cast<int>(rest.size()) < count - 1; pos -= step) rest.insert(rest.begin(), pos);
    positions.insert(positions.end(), rest.begin(), rest.end());
    return positions;
}

// Appends the remainder of a binary polynomial division to the value. polyBits counts the
// generator's leading one, so 11 yields 10 check bits and 13 yields 12.
int Bch(int value, int poly, int polyBits) {
    int v = value << (polyBits - 1);
    for (int i = 31; i >= polyBits - 1; --i)
        if ((v >> i) & 1) v ^= poly << (i - (polyBits - 1));
    return (value << (polyBits - 1)) | v;
}

// Writes both copies of the 15 format bits: two for the level, three for the mask and ten check
// bits. Level L with mask 4 gives (1 << 3) | 4 = 12 as data. It can be called again on the same
// grid, each call replacing the previous bits.
void DrawFormat(Grid& g, int level, int mask, int model) {
    static constexpr int kLevelBits[4] = {1, 0, 3, 2};  // L M Q H
    const int data = (kLevelBits[level] << 3) | mask;
    const int bits = Bch(data, 0x537, 11) ^ (model == 1 ? 0x2825 : 0x5412);
    const int s = g.Side();
    const auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
    for (int i = 0; i <= 5; ++i) g.Function(8, i, bit(i));
    // Bits 6 to 8 are set one by one because the copy turns the corner here and must step over the
    // timing patterns in row 6 and column 6.
    g.Function(8, 7, bit(6));
    g.Function(8, 8, bit(7));
    g.Function(7, 8, bit(8));
    for (int i = 9; i < 15; ++i) g.Function(14 - i, 8, bit(i));
    for (int i = 0; i < 8; ++i) g.Function(s - 1 - i, 8, bit(i));
    for (int i = 8; i < 15; ++i) g.Function(8, s - 15 + i, bit(i));
    g.Function(8, s - 8, true);  // the dark module
}

// Two copies of six version bits and twelve check bits, one the transpose of the other, next to
// the top right and bottom left finders. Smaller versions carry none.
void DrawVersion(Grid& g, int version) {
    if (version < 7) return;
    const int bits = Bch(version, 0x1f25, 13);
    const int s = g.Side();
    for (int i = 0; i < 18; ++i) {
        const bool dark = ((bits >> i) & 1) != 0;
        const int a = s - 11 + i % 3, b = i / 3;
        g.Function(a, b, dark);
        g.Function(b, a, dark);
    }
}

void DrawFunctionPatterns(Grid& g, int model, int version) {
    const int s = g.Side();
    // The timing patterns run the full length first; the finders drawn afterwards overwrite their
    // ends.
    for (int i = 0; i < s; ++i) {
        g.Function(6, i, i % 2 == 0);
        g.Function(i, 6, i % 2 == 0);
    }
    DrawFinder(g, 3, 3);
    DrawFinder(g, s - 4, 3);
    DrawFinder(g, 3, s - 4);
    if (model == 2) {
        // Every pair of positions gets a pattern except the three that would land on a finder.
        const std::vector<int> pos = AlignmentPositions(version);
        const int n = static_cast<int>(pos.size());
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (!((i == 0 && j == 0) || (i == 0 && j == n - 1) || (i == n - 1 && j == 0)))
                    DrawAlignment(g, pos[i], pos[j]);
        DrawVersion(g, version);
    } else {
        // The bottom right corner: a dark corner module and three light ones.
        g.Function(s - 1, s - 1, true);
        g.Function(s - 2, s - 1, false);
        g.Function(s - 1, s - 2, false);
        g.Function(s - 2, s - 2, false);
    }
    DrawFormat(g, 0, 0, model);  // reserves the format areas; rewritten with the mask
}

// Fills two-module columns from right to left, alternately upwards and downwards, skipping
// reserved modules. Modules left after the last codeword stay light but unreserved, so the mask
// still applies to them.
void PlaceModel2(Grid& g, const std::vector<int>& codewords) {
    const int s = g.Side();
    size_t i = 0;
    const size_t total = codewords.size() * 8;
    for (int right = s - 1; right >= 1; right -= 2) {
        // Column 6 is the vertical timing pattern; the shift makes the remaining pairs start at 5,
        // 3 and 1.
        if (right == 6) right = 5;
        for (int vert = 0; vert < s; ++vert) {
            for (int j = 0; j < 2; ++j) {
                const int x = right - j;
                // The side less one is a multiple of 4, so the first pair runs upwards, and the
                // direction keeps alternating across the shift at column 6.
                const bool upward = ((right + 1) & 2) == 0;
                const int y = upward ? s - 1 - vert : vert;
                if (!g.Reserved(x, y) && i < total) {
                    g.SetData(x, y, ((codewords[i >> 3] >> (7 - (i & 7))) & 1) != 0);
                    ++i;
                }
            }
        }
    }
}

// Model 1 lays every codeword as a block of 2 x 4 (tall) or 4 x 2 (wide)
// modules; blocks on the extension pattern places carry fixed bytes.
class Model1Placer {
public:
    Model1Placer(Grid& g, const std::vector<int>& codewords) : g_(g), codewords_(codewords) {}

    // Returns how many codeword places the symbol has, whether or not that many codewords were
    // given; Model1CodewordPlaces uses this with an empty list. The order of the loops is the
    // codeword order and must stay.
    int Place() {
        const int s = g_.Side();
        const int c = s - 1;
        int k = 0;
        // Right edge, from the bottom up. Fixed blocks stand at every second place except the
        // lowest and the topmost: in version 2 the places are y = 24, 20, 16 and 12, and only 16
        // is fixed.
        for (int y = c; y > 8; y -= 4, ++k) Tall(c, y, k == 0 || y <= 12 || k % 2 == 1 ? -1 : 0xAA);
        for (int y = c; y > 8; y -= 4) Tall(c - 2, y, -1);
        for (int y = c; y > 8; y -= 2) Wide(c - 4, y, -1);
        int x = c - 8;
        for (int group = 0; x > 8; x -= 4, ++group) {
            // The bottom edge follows the same idea: every second group starts with a fixed block,
            // save the last one before column 8.
            Wide(x, c, x <= 12 || group % 2 == 1 ? -1 : 0xF0);
            for (int y = c - 2; y > 0; y -= 2) {
                // Steps over the horizontal timing pattern in row 6; the blocks above it start at
                // rows 5, 3 and 1.
                if (y == 6) y = 5;
                Wide(x, y, -1);
            }
        }
        // The left columns have room only between the upper and lower finders, and column 6 is
        // skipped as in model 2.
        for (; x >= 1; x -= 2) {
            if (x == 6) x = 5;
            for (int y = s - 9; y > 8; y -= 4) Tall(x, y, -1);
        }
        return used_;
    }

private:
    // `fixed` < 0 takes the next codeword.
    void Tall(int x, int y, int fixed) {
        const int value = Next(fixed);
        // The highest bit goes to the bottom right module of the block, then leftwards and up row
        // by row; Wide does the same with four modules to a row.
        for (int i = 0; i < 8; ++i) Put(x - i % 2, y - i / 2, value, i, fixed >= 0);
    }
    void Wide(int x, int y, int fixed) {
        const int value = Next(fixed);
        for (int i = 0; i < 8; ++i) Put(x - i % 4, y - i / 4, value, i, fixed >= 0);
    }
    int Next(int fixed) {
        if (fixed >= 0) return fixed;
        ++used_;
        // Places beyond the last codeword are counted and drawn as zero.
        return used_ - 1 < static_cast<int>(codewords_.size()) ? codewords_[used_ - 1] : 0;
    }
    void Put(int x, int y, int value, int bit, bool fixed) {
        // Bits that meet a function pattern are dropped, not moved on to another module. This
        // matters for the first codeword, whose block covers the reserved corner.
        if (x < 0 || y < 0 || x >= g_.Side() || y >= g_.Side() || g_.Reserved(x, y)) return;
        g_.SetData(x, y, ((value >> (7 - bit)) & 1) != 0);
        if (fixed) g_.Reserve(x, y);  // extension patterns are not masked
    }

    Grid& g_;
    const std::vector<int>& codewords_;
    int used_ = 0;
};

// True where the mask inverts a module; x is the column and y the row.
bool MaskBit(int mask, int x, int y) {
    switch (mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (x / 3 + y / 2) % 2 == 0;
    case 5: return x * y % 2 + x * y % 3 == 0;
    // The sum is zero only if both remainders are, that is when x * y is divisible by 6.
    case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
    default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

// Inverts data modules only. A second call with the same mask undoes the first, so it must run
// exactly once on the final grid.
void ApplyMask(Grid& g, int mask) {
    for (int y = 0; y < g.Side(); ++y)
        for (int x = 0; x < g.Side(); ++x)
            if (!g.Reserved(x, y) && MaskBit(mask, x, y)) g.Flip(x, y);
}

// Counts 2 x 2 squares of one colour, overlapping ones included: a uniform 3 x 3 area counts four.
int BlockPenalty(const Grid& g) {
    int n = 0;
    for (int y = 0; y + 1 < g.Side(); ++y)
        for (int x = 0; x + 1 < g.Side(); ++x) {
            const bool c = g.Dark(x, y);
            if (g.Dark(x + 1, y) == c && g.Dark(x, y + 1) == c && g.Dark(x + 1, y + 1) == c) ++n;
        }
    return n;
}

// Sums the penalties for long runs, for finder lookalikes and for an uneven share of dark modules.
// The first pass reads rows, the second columns.
int LinePenalties(const Grid& g) {
    const int s = g.Side();
    int penalty = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const auto at = [&](int line, int i) { return pass == 0 ? g.Dark(i, line) : g.Dark(line, i); };
        for (int line = 0; line < s; ++line) {
            int run = 1;
            // Goes one past the end so that a run touching the edge is closed and counted too.
            for (int i = 1; i <= s; ++i) {
                if (i < s && at(line, i) == at(line, i - 1)) {
                    ++run;
                    continue;
                }
                // A run of 5 costs 3, and each further module one more.
                if (run >= 5) penalty += run - 2;
                run = 1;
            }
            // dark-light-dark-dark-dark-light-dark with four light modules on a side
            static constexpr bool kFinder[7] = {true, false, true, true, true, false, true};
            for (int i = 0; i + 7 <= s; ++i) {
                bool match = true;
                for (int k = 0; k < 7 && match; ++k) match = at(line, i + k) == kFinder[k];
                if (!match) continue;
                const auto lightSpan = [&](int from) {
                    for (int k = from; k < from + 4; ++k)
                        if (k >= 0 && k < s && at(line, k)) return false;
                    return true;
                };
                // A match costs 40 once, even with light modules on both sides.
                if (lightSpan(i - 4) || lightSpan(i + 7)) penalty += 40;
            }
        }
    }
    int dark = 0;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) dark += g.Dark(x, y) ? 1 : 0;
    const int percent = dark / (s * s / 100);
    // Ten for each full five points away from 50: a value of 38 costs 20.
    penalty += 10 * (std::abs(percent - 50) / 5);
    return penalty;
}

// Ranks all eight masks by the block penalty alone and computes the line penalties only for the
// best three. Higher scores are better.
int choose_qr_mask(Grid& g, int level, int model) {
    struct Ranked {
        int mask;
        int score;
    };
    std::vector<Ranked> best;  // up to three, best first
    for (int mask = 0; mask < 8; ++mask) {
        // Each trial works on a copy, so the caller's grid stays unmasked. The format bits are
        // drawn as well because they count in the penalties.
        Grid trial = g;
        ApplyMask(trial, mask);
        DrawFormat(trial, level, mask, model);
        const int score = 20888 - 3 * BlockPenalty(trial);
        // A new mask goes behind those of equal score, so ties favour the lower mask number.
        auto it = best.begin();
        while (it != best.end() && it->score >= score) ++it;
        best.insert(it, {mask, score});
        if (best.size() > 3) best.pop_back();
    }
    int winner = best.front().mask;
    int winnerScore = -1 << 30;
    for (const Ranked& r : best) {
        Grid trial = g;
        ApplyMask(trial, r.mask);
        DrawFormat(trial, level, r.mask, model);
        const int score = r.score - LinePenalties(trial);
        // Strictly greater, so on a tie the mask ranked higher in the first round stays.
        if (score > winnerScore) {
            winnerScore = score;
            winner = r.mask;
        }
    }
    return winner;
}

// ----------------------------------------------------------- code blocks --

struct BlockLayout {
    int check = 0;                 // check codewords per block
    std::vector<int> dataLengths;  // data codewords of each block
};

// Model 1 has equal blocks, straight from its table. In model 2 the codewords may not divide
// evenly, and the later blocks then hold one data codeword more: version 5 at level Q splits 134
// into four blocks with 18 check words each, so 15, 15, 16 and 16 data words.
BlockLayout Layout(int model, int version, int level) {
    BlockLayout layout;
    if (model == 1) {
        const Model1Blocks& b = kModel1[version][level];
        layout.check = b.check;
        layout.dataLengths.assign(static_cast<size_t>(b.blocks), b.data);
        return layout;
    }
    const int total = Model2RawModules(version) / 8;
    const int blocks = kModel2Blocks[level][version];
    layout.check = kModel2CheckPerBlock[level][version];
    const int shortLength = total / blocks;
    const int shortBlocks = blocks - total % blocks;
    for (int i = 0; i < blocks; ++i) layout.dataLengths.push_back(shortLength - layout.check + (i < shortBlocks ? 0 : 1));
    return layout;
}

// Cuts the data into blocks, computes each block's check codewords and interleaves the result. The
// data must hold at least the sum of the block lengths, which encode_qr ensures by padding.
std::vector<int> qr_blocks_and_ec(const std::vector<int>& data, const BlockLayout& layout) {
    static const GaloisField field(8, 0x11d);  // built once
    std::vector<std::vector<int>> blocks, checks;
    size_t pos = 0;
    for (int length : layout.dataLengths) {
        std::vector<int> block(data.begin() + static_cast<long>(pos), data.begin() + static_cast<long>(pos + length));
        pos += static_cast<size_t>(length);
        checks.push_back(ReedSolomonCheckWords(field, block, layout.check, 0));
        blocks.push_back(std::move(block));
    }
    std::vector<int> out;
    const int longest = *std::max_element(layout.dataLengths.begin(), layout.dataLengths.end());
    // Takes the first word of every block, then the second, and so on; in the last round shorter
    // blocks have none left and are skipped.
    for (int i = 0; i < longest; ++i)
        for (const auto& b : blocks)
            if (i < static_cast<int>(b.size())) out.push_back(b[i]);
    for (int i = 0; i < layout.check; ++i)
        for (const auto& c : checks) out.push_back(c[i]);
    return out;
}

// The function patterns, then the codewords in the placement of the model.
void place_qr_modules(Grid& g, int model, int version, const std::vector<int>& codewords) {
    // Has to come first, since it reserves the modules that the placement must avoid.
    DrawFunctionPatterns(g, model, version);
    if (model == 2) PlaceModel2(g, codewords);
    else Model1Placer(g, codewords).Place();
}

// The result indexes the level dimension of the tables, which are ordered L, M, Q, H; -1 marks any
// other character.
int ParseLevel(char c) {
    switch (c) {
    case 'L': case 'l': return 0;
    case 'M': case 'm': return 1;
    case 'Q': case 'q': return 2;
    case 'H': case 'h': return 3;
    default: return -1;
    }
}

// Exact length of the segments with their mode and count fields, without the terminator, padding
// or model 1's leading zeros, which callers add.
int StreamBits(const std::vector<Segment>& segments, int range) {
    int bits = 0;
    for (const Segment& s : segments) bits += 4 + CountBits(s.mode, range) + DataBits(s.mode, s.length);
    return bits;
}

}  // namespace

// Stores any value; encode_qr is what refuses a selector other than 0 or 1.
void SetModelSelector(int selector) { g_modelSelector = selector; }
int ModelSelector() { return g_modelSelector; }
const std::uint8_t* MatrixBuffer() { return g_matrix; }

bool ModuleAt(int row, int column) {
    // Column 10, for example, is bit 2 of the row's byte 1.
    return ((g_matrix[row * kMatrixRowBytes + column / 8] >> (column % 8)) & 1) != 0;
}

int TotalCodewords(int model, int version) {
    if (model == 1) {
        const Model1Blocks& b = kModel1[version][0];
        return b.blocks * (b.check + b.data);
    }
    return Model2RawModules(version) / 8;
}

int DataCodewords(int model, int version, int level) {
    const BlockLayout layout = Layout(model, version, level);
    int n = 0;
    for (int length : layout.dataLengths) n += length;
    return n;
}

// Counts the places by a trial placement without codewords, on a grid that carries only the
// function patterns.
int Model1CodewordPlaces(int version) {
    Grid g(17 + 4 * version);
    DrawFunctionPatterns(g, 1, version);
    const std::vector<int> none;
    return Model1Placer(g, none).Place();
}

// Classifies each character by the narrowest mode that holds it, gathers equal neighbours into
// runs and lets Splitter join them. "AB12" gives an Alphanumeric run of 2 and a Numeric run of 2
// before joining. Empty data gives no segments.
std::vector<Segment> split_qr_segments(std::string_view d, int range) {
    Splitter splitter(range);
    std::size_t i = 0;
    bool open = false;
    Run current{};
    while (i < d.size()) {
        const auto c = static_cast<unsigned char>(d[i]);
        Mode mode;
        int bytes = 1;
        // Digits are tested first because they also belong to the alphanumeric set.
        if (c >= '0' && c <= '9') {
            mode = Mode::Numeric;
        } else if (AlphanumericValue(c) >= 0) {
            mode = Mode::Alphanumeric;
        } else if (IsKanjiPair(d, i)) {
            mode = Mode::Kanji;
            bytes = 2;
        } else {
            mode = Mode::Byte;
        }
        if (open && current.mode == mode) {
            current.bytes += bytes;
        } else {
            if (open) splitter.Add(current);
            current = {mode, static_cast<int>(i), bytes};
            open = true;
        }
        i += static_cast<std::size_t>(bytes);
    }
    // The last run is still open when the data ends and would be lost without this.
    if (open) splitter.Add(current);
    return splitter.Finish();
}

namespace {

// The smallest version whose data codewords hold the stream with the count
// indicators of its own range, from an estimate with the indicators of the
// first range whose capacity the stream fits; 0 when none does.
int choose_qr_version(const std::vector<Segment>& segments, int model, int level) {
    // Model 1 streams also carry four leading zero bits and the terminator.
    const int extra = model == 1 ? 8 : 0;
    int bits = StreamBits(segments, 0) + extra;
    if (bits > 8 * DataCodewords(model, std::min(9, MaxVersion(model)), level)) bits = StreamBits(segments, 1) + extra;
    // Model 1 ends at version 14, within the second range, so only model 2 needs the third.
    if (model == 2 && bits > 8 * DataCodewords(model, 26, level)) bits = StreamBits(segments, 2) + extra;
    for (int v = 1; v <= MaxVersion(model); ++v) {
        if (DataCodewords(model, v, level) * 8 >= (bits + 7) / 8 * 8 &&
            StreamBits(segments, RangeOf(v)) + extra <= DataCodewords(model, v, level) * 8)
            return v;
    }
    return 0;
}

}  // namespace

// Encodes text whose first character is the level and whose second is skipped; the data starts at
// the third. Returns the side in modules or an error code, and writes g_matrix only once nothing
// can be refused any more. A null text counts as empty and is refused.
int encode_qr(const char16_t* text) {
    if (g_modelSelector > 1 || g_modelSelector < 0) return kErrModel;
    const int model = g_modelSelector + 1;
    std::string narrow;
    for (const char16_t* p = text; p != nullptr && *p != 0; ++p) {
        // Each character must fit one byte, and at most 1027 are taken, level and skipped
        // character included.
        if (*p > 0xff || narrow.size() + 1 >= kNarrowBuffer) return kErrNotAByte;
        narrow.push_back(static_cast<char>(*p));
    }
    if (narrow.size() < 2) return kErrTooLong;
    const int level = ParseLevel(narrow[0]);
    if (level < 0) return kErrTooLong;
    const std::string_view d = std::string_view(narrow).substr(2);

    // Segmentation and version, repeated while the version leaves the
    // range of count indicators that the segmentation assumed.
    int range = 0;
    int version = 0;
    std::vector<Segment> segments;
    for (int pass = 0; pass < 4; ++pass) {
        segments = split_qr_segments(d, range);
        if (static_cast<int>(segments.size()) > kMaxSegments) return kErrTooManySegments;
        version = choose_qr_version(segments, model, level);
        if (version == 0) return kErrTooLong;
        // A version from a lower range ends the loop as well: the segments stay valid, since they
        // are written with the count widths of the final range.
        if (RangeOf(version) <= range) break;
        range = RangeOf(version);
    }
    const int finalRange = RangeOf(version);
    const int capacityBits = DataCodewords(model, version, level) * 8;
    if (StreamBits(segments, finalRange) + (model == 1 ? 8 : 0) > capacityBits) return kErrTooLong;

    Bits stream;
    // The first codeword's block lies on the bottom right corner, where four reserved modules
    // replace its upper four bits. The zeros keep data out of those bits.
    if (model == 1) stream.Put(0, 4);
    for (const Segment& s : segments) write_qr_bits(stream, d, s, finalRange);
    // The terminator is cut short when fewer than four bits are left. The capacity is a whole
    // number of bytes, so the fill to the next byte cannot exceed it.
    stream.Put(0, std::min(4, capacityBits - stream.Size()));
    if (stream.Size() % 8) stream.Put(0, 8 - stream.Size() % 8);
    std::vector<int> data;
    for (int i = 0; i < stream.Size(); i += 8) {
        int byte = 0;
        for (int k = 0; k < 8; ++k) byte = (byte << 1) | (stream.All()[static_cast<size_t>(i + k)] ? 1 : 0);
        data.push_back(byte);
    }
    // Fills the remaining data codewords with two alternating bytes, starting with 0xec.
    for (int pad = 0; static_cast<int>(data.size()) < capacityBits / 8; ++pad) data.push_back(pad % 2 ? 0x11 : 0xec);

    const std::vector<int> codewords = qr_blocks_and_ec(data, Layout(model, version, level));
    Grid g(17 + 4 * version);
    place_qr_modules(g, model, version, codewords);
    // The mask is chosen on the unmasked grid, then applied, and only then are the format bits
    // rewritten, replacing the placeholder that had reserved their modules.
    const int mask = choose_qr_mask(g, level, model);
    ApplyMask(g, mask);
    DrawFormat(g, level, mask, model);

    // Bits are only set below, so without this the dark modules of an earlier symbol would remain.
    std::memset(g_matrix, 0, sizeof g_matrix);
    for (int y = 0; y < g.Side(); ++y)
        for (int x = 0; x < g.Side(); ++x)
            if (g.Dark(x, y)) g_matrix[y * kMatrixRowBytes + x / 8] |= static_cast<std::uint8_t>(1 << (x % 8));
    return g.Side();
}

}  // namespace barcodes::qr
