// Code 93 and Code 93 Full ASCII, always with the check characters C and K.
#include <vector>

#include "barcodes/linear_work_area.h"
#include "full_ascii_pairs.h"
#include "linear_encoders.h"

namespace barcodes::linear {
namespace {

constexpr char16_t kShiftDollar = 164;   // ($)
constexpr char16_t kShiftPercent = 165;  // (%)
constexpr char16_t kShiftSlash = 175;    // (/)
constexpr char16_t kShiftPlus = 171;     // (+)

const char16_t kCharacters[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%\u00a4\u00a5\u00af\u00ab";
// Nine modules each, first module first; a set bit is a bar module.
const unsigned short kPatterns[47] = {
    0x114, 0x148, 0x144, 0x142, 0x128, 0x124, 0x122, 0x150, 0x112, 0x10A,  // 0-9
    0x1A8, 0x1A4, 0x1A2, 0x194, 0x192, 0x18A, 0x168, 0x164, 0x162, 0x134,  // A-J
    0x11A, 0x158, 0x14C, 0x146, 0x12C, 0x116, 0x1B4, 0x1B2, 0x1AC, 0x1A6,  // K-T
    0x196, 0x19A, 0x16C, 0x166, 0x136, 0x13A,                              // U-Z
    0x12E, 0x1D4, 0x1D2, 0x1CA, 0x16E, 0x176, 0x1AE,                       // - . space $ / + %
    0x126, 0x1DA, 0x1D6, 0x132,                                            // ($) (%) (/) (+)
};
const unsigned short kStart = 0x15E;  // 101011110

int ValueOf(char16_t c) {
    for (int i = 0; i < 47; ++i)
        if (kCharacters[i] == c) return i;
    return -1;
}

// Weighted sum mod 47, weights 1..maxWeight repeating from the rightmost.
int CheckValue(const std::vector<int>& values, int maxWeight) {
    int sum = 0;
    const int n = int(values.size());
    for (int i = 0; i < n; ++i) sum += values[i] * ((n - 1 - i) % maxWeight + 1);
    return sum % 47;
}

// Code 93 writes the Full ASCII shifts as characters of their own.
char16_t ShiftCharacter(char16_t shift) {
    switch (shift) {
        case u'$': return kShiftDollar;
        case u'/': return kShiftSlash;
        case u'+': return kShiftPlus;
        default: return kShiftPercent;
    }
}

}  // namespace

int encode_code93(const BCString& data, int check) {
    std::vector<int> values;
    const std::size_t n = data.length();
    for (std::size_t i = 0; i < n; ++i) {
        const int v = ValueOf(data[i]);
        if (v < 0) return 1;
        values.push_back(v);
    }
    put_modules(kStart, 9);
    for (int v : values) put_modules(kPatterns[v], 9);
    if (check) {
        const int c = CheckValue(values, 20);
        values.push_back(c);
        const int k = CheckValue(values, 15);
        put_modules(kPatterns[c], 9);
        put_modules(kPatterns[k], 9);
        WorkArea().checkSlot = kCharacters[c];
        WorkArea().secondCheckSlot = kCharacters[k];
    }
    put_modules(kStart, 9);
    put_modules(1, 1);  // termination bar
    return 0;
}

int encode_code93_full(const BCString& data, int check) {
    BCString mapped;
    const std::size_t n = data.length();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = data[i];
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'-' || c == u'.' || c == u' ' ||
            c == u'$' || c == u'%' || c == u'+' || c == u'/' || c >= 128) {
            mapped.append(c);  // from 128 up passed on (and refused by the encoder unless a shift)
        } else {
            const FullAsciiPair pair = FullAsciiPairOf(c);
            mapped.append(ShiftCharacter(pair.shift));
            mapped.append(pair.character);
        }
    }
    return encode_code93(mapped, check);
}

int EncodeCode93Ids(BCPattern& bcp, int) {
    // Without C and K no reader reads the symbol: both ids always add them.
    if (bcp.type == 13) return encode_code93_full(bcp.data, 1);
    return encode_code93(bcp.data, 1);
}

}  // namespace barcodes::linear
