/*
 * Encodes GS1 element-string data as a composite component: CC-A or CC-B in two to four columns,
 * or CC-C. After a character check, a method header takes what it can from the front of the text
 * and the general-purpose field takes the rest into the same bit string. Then a size is chosen,
 * the bits are padded to its capacity and converted to codewords, check codewords are appended and
 * the rows are built. Padding must precede compaction, which derives the number of codewords from
 * the bit length.
 */
#include "gs1_composite.h"

#include <algorithm>
#include <cstring>

#include "gs1_general_purpose.h"
#include "platform/pdf417/pdf417_compaction.h"
#include "platform/pdf417/pdf417_error_correction.h"
#include "platform/pdf417/pdf417_symbol.h"

namespace barcodes::gs1 {
namespace {

namespace pdf = platform::pdf417;

// CC-A sizes: rows, check codewords, the row address patterns of the first
// row (left, centre, right) and its cluster (0, 3 or 6).
struct CcALayout {
    int columns, rows, checkCount, left, centre, right, cluster;
};
// Rows rise within each column count, and capacity with them; composite_sizes keeps this order and
// encodeCcAb takes the first size that fits.
constexpr CcALayout kCcA[] = {
    {2, 5, 4, 39, 0, 19, 6},  {2, 6, 4, 1, 0, 33, 0},   {2, 7, 5, 32, 0, 12, 3},  {2, 8, 5, 8, 0, 40, 3},
    {2, 9, 6, 14, 0, 46, 3},  {2, 10, 6, 43, 0, 23, 0}, {2, 12, 7, 20, 0, 52, 3}, {3, 4, 4, 11, 43, 23, 3},
    {3, 5, 5, 1, 33, 13, 0},  {3, 6, 6, 5, 37, 17, 3},  {3, 7, 7, 15, 47, 27, 6}, {3, 8, 7, 21, 1, 33, 6},
    {4, 3, 4, 40, 20, 52, 0}, {4, 4, 5, 43, 23, 3, 0},  {4, 5, 6, 46, 26, 6, 0},  {4, 6, 7, 34, 14, 46, 0},
    {4, 7, 8, 29, 9, 41, 3},
};

// CC-B sizes are MicroPDF417 sizes of the same shape.
struct CcBRows {
    int columns;
    std::vector<int> rows;
};
const CcBRows kCcB[] = {
    {2, {17, 20, 23, 26}},
    {3, {15, 20, 26, 32, 38, 44}},
    {4, {10, 12, 15, 20, 26, 32, 38, 44}},
};

constexpr int kMaxAbBits = 1184;
constexpr int kMaxCBits = 8264;
constexpr int kCompositeCodeword = 920;
constexpr int kPad = 900;

// Bits that k base-928 codewords hold in CC-A (a full group: 69 bits in 7).
constexpr int kBitsInCodewords[7] = {0, 9, 19, 29, 39, 49, 59};

// For 17 codewords: two full groups and three left over, 138 + 29 = 167 bits.
int ccaCapacity(int dataCodewords) { return 69 * (dataCodewords / 7) + kBitsInCodewords[dataCodewords % 7]; }

// Bytes that `codewords` hold in byte compaction (six bytes in five).
int byteCapacity(int codewords) { return 6 * (codewords / 5) + codewords % 5; }

// Null when there is no such size; composite_sizes leaves those out, so encodeCcAb can dereference
// the result for a size taken from its list.
const pdf::MicroSize* microSizeOf(int columns, int rows) {
    for (int i = 0; i < pdf::kMicroSizeCount; ++i) {
        const pdf::MicroSize& s = pdf::MicroSizeAt(i);
        if (s.columns == columns && s.rows == rows) return &s;
    }
    return nullptr;
}

bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

// What the general-purpose field still has to take after the method header.
struct GeneralField {
    std::string text;
    Gs1Field start = Gs1Field::Numeric;
    // Method 11's alpha field ran to the end of the data: an FNC1 closes it
    // at the head of the padding.
    bool alphaOpen = false;
};

// Letters that method 11 packs in four bits beside a number below 31.
constexpr char kShortLetters[] = "BDHIJKLNPQRSTVWZ";

// Method 11: AI 90 whose data opens with up to three digits and an
// upper-case letter. The number travels as a value, so a leading zero
// would be lost: such data takes method 0. The AI 21 or 8004 right after
// the AI 90 field is implied by two bits instead of being encoded.
bool ai90Header(std::string_view text, BitString& bits, GeneralField& out) {
    // Every refusal comes before the first append, so methodHeader can fall back to method 0 with
    // `bits` untouched.
    if (text.substr(0, 2) != "90") return false;
    const size_t fieldEnd = std::min(text.find('#', 2), text.size());
    const std::string_view field = text.substr(2, fieldEnd - 2);
    size_t digits = 0;
    while (digits < field.size() && digits < 4 && isDigit(field[digits])) ++digits;
    if (digits > 3 || digits >= field.size() || !isUpper(field[digits])) return false;
    // Data without digits sends the number 0, so even a single leading 0 must be refused.
    if (digits > 0 && field[0] == '0') return false;

    const std::string_view remainder = field.substr(digits + 1);
    int letters = 0, figures = 0, others = 0;
    for (char c : remainder) ++(isUpper(c) ? letters : isDigit(c) ? figures : others);
    enum class Ai90Mode { Alphanumeric, Numeric, Alpha };
    // An empty remainder has no letters and so counts as numeric; AB3 is alpha, A12 alphanumeric.
    const Ai90Mode mode = others == 0 && letters > figures ? Ai90Mode::Alpha
                          : others == 0 && letters == 0   ? Ai90Mode::Numeric
                                                          : Ai90Mode::Alphanumeric;
    // The first 11 selects method 11; the mode follows as a prefix code: 11 alpha, 10 numeric, 0
    // alphanumeric.
    bits.append(0b11, 2);
    if (mode == Ai90Mode::Alpha)
        bits.append(0b11, 2);
    else if (mode == Ai90Mode::Numeric)
        bits.append(0b10, 2);
    else
        bits.append(0, 1);

    const bool moreFollows = fieldEnd < text.size();
    std::string_view after = moreFollows ? text.substr(fieldEnd + 1) : std::string_view();
    // The implied AI is removed from the text, because the two bits already tell it: 21XYZ sends
    // 10 and leaves XYZ.
    if (moreFollows && after.substr(0, 2) == "21") {
        bits.append(0b10, 2);
        after.remove_prefix(2);
    } else if (moreFollows && after.substr(0, 4) == "8004") {
        bits.append(0b11, 2);
        after.remove_prefix(4);
    } else {
        bits.append(0, 1);
    }

    int number = 0;
    for (size_t i = 0; i < digits; ++i) number = number * 10 + (field[i] - '0');
    const char letter = field[digits];
    // Five bits hold 0..30, with 31 announcing the long form. 12B takes nine bits, 01100 and 0000;
    // 12A, whose letter is not in the short list, takes twenty: 11111, the number in ten and the
    // letter in five.
    const char* shortLetter = number < 31 ? std::strchr(kShortLetters, letter) : nullptr;
    if (shortLetter) {
        bits.append(static_cast<uint32_t>(number), 5);
        bits.append(static_cast<uint32_t>(shortLetter - kShortLetters), 4);
    } else {
        bits.append(31, 5);
        bits.append(static_cast<uint32_t>(number), 10);
        bits.append(static_cast<uint32_t>(letter - 'A'), 5);
    }

    if (mode == Ai90Mode::Alpha) {
        // Letters are 0..25 in five bits. Digits are 52..61 in six, whose first five bits read
        // 26..30, so a reader can tell them from letters and from the 31 of FNC1.
        for (char c : remainder) {
            if (isUpper(c))
                bits.append(static_cast<uint32_t>(c - 'A'), 5);
            else
                bits.append(static_cast<uint32_t>(c - '0' + 52), 6);
        }
        if (moreFollows)
            bits.append(31, 5);  // FNC1 ends the alpha field; numeric mode follows
        else
            out.alphaOpen = true;
        out.text = std::string(after);
        return true;
    }
    out.start = mode == Ai90Mode::Numeric ? Gs1Field::Numeric : Gs1Field::Alphanumeric;
    out.text = std::string(remainder);
    // Here the general field carries the remainder itself, and the '#' ends the AI 90 field even
    // when the next AI was implied.
    if (moreFollows) out.text += "#" + std::string(after);
    return true;
}

// The encodation method header; what is left goes to the general field.
GeneralField methodHeader(std::string_view text, BitString& bits, int& method) {
    GeneralField field;
    if (text.size() > 7 && (text.substr(0, 2) == "11" || text.substr(0, 2) == "17") && allDigits(text.substr(2, 6))) {
        method = 10;
        const int year = (text[2] - '0') * 10 + (text[3] - '0');
        const int month = (text[4] - '0') * 10 + (text[5] - '0');
        const int day = (text[6] - '0') * 10 + (text[7] - '0');
        bits.append(0b10, 2);
        // A month spans 32 values and a year 12 * 32 = 384: 251231 gives 9600 + 352 + 31 = 9983.
        bits.append(static_cast<uint32_t>(year * 384 + (month - 1) * 32 + day) & 0xFFFF, 16);
        bits.append(text[1] == '7' ? 1 : 0, 1);
        // 1725123110AB leaves AB for the general field; 17251231 alone leaves a lone '#'.
        std::string_view rest = text.substr(8);
        // The lot number (AI 10) is implied; without it an FNC1 stands first.
        field.text = rest.substr(0, 2) == "10" ? std::string(rest.substr(2)) : "#" + std::string(rest);
        return field;
    }
    if (ai90Header(text, bits, field)) {
        method = 11;
        return field;
    }
    // Method 0 is the single bit 0, while both other headers begin with 1; the first AI stays in
    // the text.
    method = 0;
    bits.append(0, 1);
    field.text = std::string(text);
    return field;
}

bool validText(std::string_view text) { return std::all_of(text.begin(), text.end(), gs1_text_character); }

// The method header and the data; `capacityFor` as encode_gs1_data takes it.
bool encodeBits(std::string_view text, BitString& bits, Gs1Field& last, int& method, bool& alphaOpen,
                const std::function<int(int)>& capacityFor) {
    const GeneralField field = methodHeader(text, bits, method);
    alphaOpen = field.alphaOpen;
    return encode_gs1_data(field.text, bits, last, capacityFor, field.start);
}

// Pads to `capacity` bits; an open alpha field is closed by an FNC1 first
// (cut like the rest of the padding when there is no room for it).
void padBits(BitString& bits, Gs1Field last, bool alphaOpen, size_t capacity) {
    // With 57 bits and room for 59, the five ones make 62 and are cut to 59. Bits that already
    // fill the capacity get no FNC1. After it the padding continues from numeric mode.
    if (alphaOpen && bits.size() < capacity) {
        bits.append(31, 5);
        bits.truncate(capacity);
        last = Gs1Field::Numeric;
    }
    gs1_pad(bits, last, capacity);
}

std::vector<Modules> toModules(const pdf::ModuleRows& rows) {
    std::vector<Modules> out(static_cast<size_t>(rows.Count()), Modules(static_cast<size_t>(rows.Width())));
    for (int r = 0; r < rows.Count(); ++r)
        for (int i = 0; i < rows.Width(); ++i) out[r][i] = rows.At(r, i);
    return out;
}

std::vector<int> byteCompaction(const BitString& bits) {
    std::vector<int> out;
    // Only whole bytes are taken, so the bits must have been padded to a multiple of eight.
    const size_t bytes = bits.size() / 8;
    // The latch tells whether the bytes divide evenly by six. Eight bytes take the plain latch,
    // five codewords for the first six and one for each of the last two.
    out.push_back(bytes % 6 == 0 ? pdf::kLatchByteSix : pdf::kLatchByte);
    size_t i = 0;
    for (; i + 6 <= bytes; i += 6) {
        uint64_t v = 0;
        // Six bytes are 48 bits, and 2^48 is below 900^5, so five base-900 digits suffice; they
        // are filled from the last.
        for (size_t b = 0; b < 6; ++b) v = (v << 8) | bits.value((i + b) * 8, 8);
        int group[5];
        for (int k = 4; k >= 0; --k) {
            group[k] = static_cast<int>(v % 900);
            v /= 900;
        }
        out.insert(out.end(), group, group + 5);
    }
    for (; i < bytes; ++i) out.push_back(static_cast<int>(bits.value(i * 8, 8)));
    return out;
}

std::vector<int> base928Compaction(const BitString& bits) {
    std::vector<int> out;
    for (size_t pos = 0; pos < bits.size(); pos += 69) {
        const int n = static_cast<int>(std::min<size_t>(69, bits.size() - pos));
        // A full group of 69 bits does not fit in a 64-bit integer.
        unsigned __int128 v = 0;
        for (int i = 0; i < n; ++i) v = (v << 1) | (bits.at(pos + i) ? 1 : 0);
        // Finds the fewest codewords that hold n bits: for 29 it steps down from 7 to 3, since
        // three hold 29 and two only 19.
        int k = 7;
        while (k > 1 && kBitsInCodewords[k - 1] >= n) --k;
        std::vector<int> group(k);
        for (int j = k - 1; j >= 0; --j) {
            group[j] = static_cast<int>(v % 928);
            v /= 928;
        }
        out.insert(out.end(), group.begin(), group.end());
    }
    return out;
}

void appendChecks(std::vector<int>& codewords, int checkCount) {
    // Computed over everything already in the vector, so descriptors, data and padding must be
    // complete before this call.
    const std::vector<int> checks = pdf::CheckCodewords(codewords, checkCount);
    codewords.insert(codewords.end(), checks.begin(), checks.end());
}

}  // namespace

// CC-A sizes come before CC-B ones, so a search from the front prefers CC-A. Columns other than 2,
// 3 and 4 give an empty list.
std::vector<CompositeSize> composite_sizes(int columns) {
    std::vector<CompositeSize> sizes;
    for (const CcALayout& a : kCcA)
        if (a.columns == columns)
            sizes.push_back({CompositeKind::A, a.rows, a.checkCount, ccaCapacity(a.columns * a.rows - a.checkCount)});
    for (const CcBRows& b : kCcB) {
        if (b.columns != columns) continue;
        for (int rows : b.rows) {
            const pdf::MicroSize* m = microSizeOf(columns, rows);
            if (!m) continue;
            const int dataCodewords = columns * rows - m->errorCorrectionCodewords - 2;  // 920 and the latch
            sizes.push_back({CompositeKind::B, rows, m->errorCorrectionCodewords, 8 * byteCapacity(dataCodewords)});
        }
    }
    return sizes;
}

namespace {

// CC-A or CC-B in `columns` columns: the smallest size that holds the data.
CompositeStatus encodeCcAb(std::string_view text, int columns, CompositeComponent& out) {
    out = CompositeComponent();
    if (!validText(text)) return CompositeStatus::InvalidCharacter;
    const std::vector<CompositeSize> sizes = composite_sizes(columns);
    if (sizes.empty()) return CompositeStatus::TooLong;
    auto capacityFor = [&sizes](int bits) {
        for (const CompositeSize& s : sizes)
            if (s.capacityBits >= bits) return s.capacityBits;
        return -1;
    };
    BitString bits;
    Gs1Field last = Gs1Field::Numeric;
    bool alphaOpen = false;
    if (!encodeBits(text, bits, last, out.method, alphaOpen, capacityFor)) return CompositeStatus::InvalidCharacter;
    if (bits.size() > kMaxAbBits) return CompositeStatus::TooLong;
    const CompositeSize* size = nullptr;
    for (const CompositeSize& s : sizes)
        if (s.capacityBits >= static_cast<int>(bits.size())) {
            size = &s;
            break;
        }
    if (!size) return CompositeStatus::TooLong;
    // Filling the whole capacity makes the compaction yield exactly the size's data codewords: 167
    // bits give 7 + 7 + 3 = 17 in CC-A.
    padBits(bits, last, alphaOpen, static_cast<size_t>(size->capacityBits));

    out.kind = size->kind;
    out.columns = columns;
    out.rows = size->rows;
    out.checkCount = size->checkCount;
    out.bits = bits.text();
    if (size->kind == CompositeKind::A) {
        out.codewords = base928Compaction(bits);
        const CcALayout* layout = nullptr;
        for (const CcALayout& a : kCcA)
            if (a.columns == columns && a.rows == size->rows) layout = &a;
        appendChecks(out.codewords, size->checkCount);
        // The table's cluster 0, 3 or 6 becomes the index 0, 1 or 2.
        const pdf::MicroSize micro{columns, layout->rows, layout->checkCount, layout->left,
                                   layout->centre, layout->right, layout->cluster / 3};
        out.rowModules = toModules(pdf::BuildAddressedRows(out.codewords, micro));
    } else {
        // Codeword 920 leads and the byte latch follows; composite_sizes set two codewords aside
        // for them.
        out.codewords = {kCompositeCodeword};
        const std::vector<int> bytes = byteCompaction(bits);
        out.codewords.insert(out.codewords.end(), bytes.begin(), bytes.end());
        appendChecks(out.codewords, size->checkCount);
        out.rowModules = toModules(pdf::BuildAddressedRows(out.codewords, *microSizeOf(columns, size->rows)));
    }
    return CompositeStatus::Ok;
}

}  // namespace

CompositeStatus encode_cc_2col(std::string_view text, CompositeComponent& out) { return encodeCcAb(text, 2, out); }
CompositeStatus encode_cc_3col(std::string_view text, CompositeComponent& out) { return encodeCcAb(text, 3, out); }
CompositeStatus encode_cc_4col(std::string_view text, CompositeComponent& out) { return encodeCcAb(text, 4, out); }

CompositeStatus encode_cc_c(std::string_view text, int columns, CompositeComponent& out) {
    out = CompositeComponent();
    if (!validText(text)) return CompositeStatus::InvalidCharacter;
    BitString bits;
    Gs1Field last = Gs1Field::Numeric;
    // A lone final digit stays in its long form unless the byte boundary
    // leaves room for the short one.
    auto capacityFor = [](int n) { return (n + 7) / 8 * 8; };
    bool alphaOpen = false;
    if (!encodeBits(text, bits, last, out.method, alphaOpen, capacityFor)) return CompositeStatus::InvalidCharacter;
    if (bits.size() > kMaxCBits) return CompositeStatus::TooLong;

    const int byteCount = static_cast<int>((bits.size() + 7) / 8);
    // Six bytes pack into five codewords and the rest take one each: 20 bytes give 20 - 3 = 17.
    const int dataEstimate = byteCount - byteCount / 6;
    int checkCount = 0;
    // Takes the first check count whose total stays within its limit: 40 data codewords plus 8
    // make 48 and keep 8 checks; 41 move on to 16.
    for (auto [d, limit] : {std::pair{8, 48}, {16, 176}, {32, 352}, {64, 927}})
        if (dataEstimate + d <= limit) {
            checkCount = d;
            break;
        }
    if (checkCount == 0) return CompositeStatus::TooLong;

    // Wider than 30 columns cannot be read as PDF417 rows.
    int cols = std::clamp(columns, 1, 30);
    const int needed = dataEstimate + checkCount + 3;  // length descriptor, 920 and the latch
    auto rowsFor = [needed](int c) { return std::max(3, (needed + c - 1) / c); };
    // Columns are given up until 4 * rows reaches cols + 4. With 45 codewords and 30 columns this
    // ends at 12 columns and 4 rows, as 13 columns still give 16 < 17.
    int rows = rowsFor(cols);
    while (4 * rows < cols + 4) rows = rowsFor(--cols);
    // At the minimum of three rows, spare columns are cut: 15 codewords in 8 columns become 5
    // columns, with four as the least.
    if (rows == 3) cols = std::max(4, (needed + 2) / 3);
    if (rows > 90 || cols > 30) return CompositeStatus::TooLong;

    // Counts all codewords but the checks, the length descriptor included; it is also the
    // descriptor's value.
    const int dataRegion = rows * cols - checkCount;
    const int capacityBytes = byteCapacity(dataRegion - 3);
    padBits(bits, last, alphaOpen, static_cast<size_t>(capacityBytes) * 8);

    out.kind = CompositeKind::C;
    out.columns = cols;
    out.rows = rows;
    out.checkCount = checkCount;
    out.rowHeight = 3;
    out.bits = bits.text();
    out.codewords = {dataRegion, kCompositeCodeword};
    const std::vector<int> bytes = byteCompaction(bits);
    out.codewords.insert(out.codewords.end(), bytes.begin(), bytes.end());
    while (static_cast<int>(out.codewords.size()) < dataRegion) out.codewords.push_back(kPad);
    appendChecks(out.codewords, checkCount);
    // checkCount is 2 to the power level + 1: 8 gives level 2 and 64 gives level 5.
    int level = 0;
    while ((2 << level) < checkCount) ++level;
    out.rowModules = toModules(pdf::BuildPdf417Rows(out.codewords, cols, level, false));
    return CompositeStatus::Ok;
}

}  // namespace barcodes::gs1
