// UPC-A, UPC-E, EAN-13, EAN-8, their add-ons, ISBN and the two-part symbols
// (UPC-A or EAN-13 followed by Code 128).
#include <algorithm>
#include <string>

#include "barcodes/linear_work_area.h"
#include "barcodes/upc_ean_layout.h"
#include "linear_encoders.h"

namespace barcodes::linear {
namespace {

// Seven modules per digit, first module in the highest bit.
const unsigned char kOddSet[10] = {0x0D, 0x19, 0x13, 0x3D, 0x23, 0x31, 0x2F, 0x3B, 0x37, 0x0B};
// Each even pattern is the right-hand pattern of the same digit read backwards, so the three sets
// must be changed together.
const unsigned char kEvenSet[10] = {0x27, 0x33, 0x1B, 0x21, 0x1D, 0x39, 0x05, 0x11, 0x09, 0x17};
// The right-hand set is the odd set with bars and spaces exchanged.
unsigned RightSet(int d) { return ~kOddSet[d] & 0x7F; }

// Parities of the six left digits of EAN-13 by the first digit (bit 5 =
// second digit of the number; a set bit is the even set).
const unsigned char kEan13Parity[10] = {0x00, 0x0B, 0x0D, 0x0E, 0x13, 0x19, 0x1C, 0x15, 0x16, 0x1A};
// Parities of the six UPC-E digits by the check digit, number system 0.
const unsigned char kUpcEParity[10] = {0x38, 0x34, 0x32, 0x31, 0x2C, 0x26, 0x23, 0x2A, 0x29, 0x25};
// Add-on parities: 2 digits by the value mod 4, 5 digits by the check value.
const unsigned char kAddOn2Parity[4] = {0x0, 0x1, 0x2, 0x3};
// Bit 4 belongs to the first add-on digit and bit 0 to the fifth; each entry puts exactly two
// digits in the even set.
const unsigned char kAddOn5Parity[10] = {0x18, 0x14, 0x12, 0x11, 0x0C, 0x06, 0x03, 0x0A, 0x09, 0x05};

// Digit i of a text, "0" once the text has ended; -1 for a non-digit.
int DigitAt(const char16_t* s, int i) {
    // Walks from the start instead of reading s[i] directly, so a short text is not read beyond
    // its terminator. A null pointer counts as an empty text.
    for (int k = 0; k <= i; ++k)
        if (!s || s[k] == 0) return 0;
    const char16_t c = s[i];
    return (c >= u'0' && c <= u'9') ? c - u'0' : -1;
}

// A short text is filled with zeros on the right: "12" with a count of 5 gives 1, 2, 0, 0, 0. On a
// non-digit the rest of `out` stays unset, so callers must give up on false.
bool ReadDigits(const char16_t* s, int count, int* out) {
    for (int i = 0; i < count; ++i) {
        out[i] = DigitAt(s, i);
        if (out[i] < 0) return false;
    }
    return true;
}

// Weights 3 and 1 alternate from the rightmost digit, which gets 3, so one routine serves 7, 11
// and 12 digits. For 03600029145 the sum is 3 * 14 + 16 = 58 and the check digit is 2. The outer %
// 10 turns a 10 into 0.
int CheckOf(const int* digits, int n) {
    int sum = 0;
    for (int i = 0; i < n; ++i) sum += digits[i] * (((n - 1 - i) % 2 == 0) ? 3 : 1);
    return (10 - sum % 10) % 10;
}

void PutDigit(int d, bool even) { put_modules(even ? kEvenSet[d] : kOddSet[d], 7); }

}  // namespace

// Reads and checks all digits before writing a module, so a refusal leaves the work area
// untouched. The number system comes as a single character, hence its own range test.
int encode_upca(char16_t numberSystem, const char16_t* five1, const char16_t* five2) {
    int d[12];
    if (numberSystem < u'0' || numberSystem > u'9') return 1;
    d[0] = numberSystem - u'0';
    if (!ReadDigits(five1, 5, d + 1) || !ReadDigits(five2, 5, d + 6)) return 1;
    d[11] = CheckOf(d, 11);
    WorkArea().checkSlot = u'0' + d[11];
    put_modules(0b101, 3);
    for (int i = 0; i < 6; ++i) PutDigit(d[i], false);
    put_modules(0b01010, 5);
    // The right half holds the last five digits and the check digit. Its exchanged bars and spaces
    // differ from the left half, which lets a scanner tell the reading direction.
    for (int i = 6; i < 12; ++i) put_modules(RightSet(d[i]), 7);
    put_modules(0b101, 3);
    return 0;
}

// Draws only the six given digits. The number system and the check digit have no bars of their own
// and show only in the choice of odd and even sets.
int encode_upce(char16_t numberSystem, const char16_t* six) {
    if (numberSystem != u'0' && numberSystem != u'1') return 1;
    int e[6];
    if (!ReadDigits(six, 6, e)) return 1;
    // The UPC-A number behind the six digits, for the check digit.
    int a[11] = {numberSystem - u'0'};
    const int last = e[5];
    int* m = a + 1;
    // The last digit tells where the dropped zeros go back in. With number system 0, 425261 ends
    // in 1 and becomes 0 42100 00526, whose check digit is 4.
    if (last <= 2) {
        const int v[10] = {e[0], e[1], e[5], 0, 0, 0, 0, e[2], e[3], e[4]};
        std::copy(v, v + 10, m);
    } else if (last == 3) {
        const int v[10] = {e[0], e[1], e[2], 0, 0, 0, 0, 0, e[3], e[4]};
        std::copy(v, v + 10, m);
    } else if (last == 4) {
        const int v[10] = {e[0], e[1], e[2], e[3], 0, 0, 0, 0, 0, e[4]};
        std::copy(v, v + 10, m);
    } else {
        const int v[10] = {e[0], e[1], e[2], e[3], e[4], 0, 0, 0, 0, e[5]};
        std::copy(v, v + 10, m);
    }
    const int check = CheckOf(a, 11);
    WorkArea().checkSlot = u'0' + check;
    // The highest of the six bits is for the first digit. Check digit 4 gives 0x2C, binary 101100,
    // so the first, third and fourth digits use the even set.
    unsigned parity = kUpcEParity[check];
    // Number system 1 swaps odd and even for all six digits; the mask drops the higher bits set by
    // the complement.
    if (numberSystem == u'1') parity = ~parity & 0x3F;
    put_modules(0b101, 3);
    for (int i = 0; i < 6; ++i) PutDigit(e[i], (parity >> (5 - i)) & 1);
    put_modules(0b010101, 6);
    return 0;
}

// The reverse of the expansion in encode_upce: it succeeds only if the number has zeros where that
// expansion puts them. `out6` needs room for six characters, gets no terminator and is untouched
// on refusal.
int encode_upce_from_upca(char16_t numberSystem, const char16_t* manufacturer5, const char16_t* product5,
                          char16_t* out6) {
    if (numberSystem != u'0' && numberSystem != u'1') return 1;
    int m[5], p[5];
    if (!ReadDigits(manufacturer5, 5, m) || !ReadDigits(product5, 5, p)) return 1;
    int e[6];
    // The cases look for the last non-zero manufacturer digit, from the right, so their order
    // matters. Here 12345 and 00006 give 123456; a product digit below 5 would be read back as
    // another case.
    if (m[4] != 0) {
        if (p[0] || p[1] || p[2] || p[3] || p[4] < 5) return 1;
        const int v[6] = {m[0], m[1], m[2], m[3], m[4], p[4]};
        std::copy(v, v + 6, e);
    } else if (m[3] != 0) {
        // 12340 and 00007 give 123474, the closing 4 marking this form.
        if (p[0] || p[1] || p[2] || p[3]) return 1;
        const int v[6] = {m[0], m[1], m[2], m[3], p[4], 4};
        std::copy(v, v + 6, e);
    } else if (m[2] > 2) {
        // A third digit of 3 to 9 leaves two product digits: 12400 and 00056 give 124563.
        if (p[0] || p[1] || p[2]) return 1;
        const int v[6] = {m[0], m[1], m[2], p[3], p[4], 3};
        std::copy(v, v + 6, e);
    } else {
        // A third digit of 0 to 2 moves to the end, leaving room for three product digits: 42100
        // and 00526 give 425261.
        if (p[0] || p[1]) return 1;
        const int v[6] = {m[0], m[1], p[2], p[3], p[4], m[2]};
        std::copy(v, v + 6, e);
    }
    for (int i = 0; i < 6; ++i) out6[i] = char16_t(u'0' + e[i]);
    return 0;
}

int encode_ean13(const char16_t* firstTwo, const char16_t* five1, const char16_t* five2) {
    int d[13];
    if (!ReadDigits(firstTwo, 2, d) || !ReadDigits(five1, 5, d + 2) || !ReadDigits(five2, 5, d + 7)) return 1;
    d[12] = CheckOf(d, 12);
    WorkArea().checkSlot = u'0' + d[12];
    // The first digit is not drawn; it only selects the sets of the next six. A 5 gives binary
    // 011001, so the third, fourth and seventh digits are even. A 0 makes all six odd, which gives
    // the same bars as UPC-A.
    const unsigned parity = kEan13Parity[d[0]];
    put_modules(0b101, 3);
    for (int i = 1; i < 7; ++i) PutDigit(d[i], (parity >> (6 - i)) & 1);
    put_modules(0b01010, 5);
    for (int i = 7; i < 13; ++i) put_modules(RightSet(d[i]), 7);
    put_modules(0b101, 3);
    return 0;
}

int encode_ean8(const char16_t* firstTwo, const char16_t* five) {
    int d[8];
    if (!ReadDigits(firstTwo, 2, d) || !ReadDigits(five, 5, d + 2)) return 1;
    d[7] = CheckOf(d, 7);
    WorkArea().checkSlot = u'0' + d[7];
    put_modules(0b101, 3);
    // Four digits stand on each side, the check digit being the last on the right. The left ones
    // are all odd, so there is no parity to look up.
    for (int i = 0; i < 4; ++i) PutDigit(d[i], false);
    put_modules(0b01010, 5);
    for (int i = 4; i < 8; ++i) put_modules(RightSet(d[i]), 7);
    put_modules(0b101, 3);
    return 0;
}

int encode_addon2(const char16_t* two) {
    int d[2];
    if (!ReadDigits(two, 2, d)) return 1;
    // The value mod 4 is the only check an add-on of two carries: 34 % 4 = 2, so the first digit
    // is even and the second odd.
    const unsigned parity = kAddOn2Parity[(d[0] * 10 + d[1]) % 4];
    put_modules(0, 9);  // the gap after the main symbol
    put_modules(0b1011, 4);
    PutDigit(d[0], (parity >> 1) & 1);
    put_modules(0b01, 2);
    PutDigit(d[1], parity & 1);
    return 0;
}

int encode_addon5(const char16_t* five) {
    int d[5];
    if (!ReadDigits(five, 5, d)) return 1;
    // This check value is neither drawn nor put in the check slot; it only picks the parities. For
    // 52495 it is (3 * 14 + 9 * 11) % 10 = 1, so the first and third digits are even.
    const int check = (3 * (d[0] + d[2] + d[4]) + 9 * (d[1] + d[3])) % 10;
    const unsigned parity = kAddOn5Parity[check];
    put_modules(0, 9);
    put_modules(0b1011, 4);
    for (int i = 0; i < 5; ++i) {
        if (i) put_modules(0b01, 2);
        PutDigit(d[i], (parity >> (4 - i)) & 1);
    }
    return 0;
}

namespace {

// Draws nothing and reports success for any count but 2 or 5. The start is clamped because substr
// throws when it lies beyond the end.
int EncodeAddOn(const BCString& data, std::size_t from, int addOnDigits) {
    const std::u16string part(data.view().substr(std::min(from, data.length())));
    if (addOnDigits == 2) return encode_addon2(part.c_str());
    if (addOnDigits == 5) return encode_addon5(part.c_str());
    return 0;
}

// The characters after the first `count` of the original data as Code 128.
int EncodeSecondPart(BCPattern& bcp, const std::u16string& original, std::size_t count) {
    // With nothing after the first symbol, that symbol stands alone and this counts as success.
    if (original.size() <= count) return 0;
    const BCString rest(std::u16string_view(original).substr(count));
    WorkArea().forcedCodeSet = 0;
    // encode_code128 uses the same check slot, so the first symbol's check digit is saved and put
    // back unless the check option is 2.
    const int keptCheck = WorkArea().checkSlot;
    const int result = encode_code128(rest, 3, bcp.rec.checkOption);
    if (bcp.rec.checkOption != 2) WorkArea().checkSlot = keptCheck;
    return result;
}

// Returns a string of its own, so the c_str() of a temporary stays valid until the encoder call it
// is passed to has finished.
std::u16string Chars(const BCString& s, std::size_t from, std::size_t count) {
    return std::u16string(s.view().substr(std::min(from, s.length()), count));
}

}  // namespace

// Each case brings data and text to the length its id needs, encodes the main symbol from fixed
// positions, then draws the add-on from the digits behind it. A failed step skips the later ones,
// and its code is returned.
int EncodeUpcEanIds(BCPattern& bcp, int a) {
    BCString& data = bcp.data;
    BCString& text = bcp.text;
    const std::size_t n = std::size_t(a);
    const int type = bcp.type;
    const bool left = bcp.leftQuietMark != 0;
    const bool right = bcp.rightQuietMark != 0;
    // Both flags are set before encoding, so they are in place even when the data is refused.
    bcp.leftChar = type == 1 || type == 2 || type == 3 || type == 17 || type == 18 || type == 55 || type == 58 ||
                   type == 59 || type == 63 || type == 64 || type == 81 || type == 82 || type == 85 ||
                   ((type == 4 || type == 57) && left);
    bcp.rightChar = type == 1 || type == 2 || type == 17 || type == 18 || type == 55 || type == 58 ||
                    ((type == 3 || type == 4 || type == 57 || type == 59 || type == 85) && right);
    int result = 0;
    switch (type) {
        case 1:
        case 58: {
            if (type == 1) {
                data.pad(11 + n, u'0');
                text.pad(11 + n, u'0');
            } else {
                data.fit(11, n);
                text.fit(11, n);
            }
            text.pad(12 + n, u'>');
            result = encode_upca(data[0], Chars(data, 1, 5).c_str(), Chars(data, 6, 5).c_str());
            if (result == 0) result = EncodeAddOn(data, 11, a);
            return result;
        }
        case 2: {
            data.pad(11 + n, u'0');
            // The seventh place stays zero and ends the text, which encode_upce_from_upca does not
            // do itself.
            char16_t six[7] = {};
            result = encode_upce_from_upca(data[0], Chars(data, 1, 5).c_str(), Chars(data, 6, 5).c_str(), six);
            if (result == 0) result = encode_upce(data[0], six);
            if (result == 0) result = EncodeAddOn(data, 11, a);
            // The text is replaced only after every step has succeeded.
            if (result != 0) return result;
            BCString shown;
            shown.append(data[0]);
            shown.append(six);
            if (a) {
                shown.append(Chars(data, 11, n));
                shown.append(u'>');
            }
            text = shown;
            return 0;
        }
        case 17:
        case 18:
            data.pad(6 + n, u'0');
            text.pad(6 + n, u'0');
            text.pad(7 + n, u'>');
            // The id fixes the number system, so the data holds just the six digits and the add-on
            // starts at 6.
            result = encode_upce(type == 17 ? u'0' : u'1', Chars(data, 0, 6).c_str());
            if (result == 0) result = EncodeAddOn(data, 6, a);
            return result;
        case 3:
        case 59:
        case 85: {
            std::size_t addOn = n;
            if (type == 85) {
                // An ISBN takes five add-on digits whatever count was passed in.
                addOn = 5;
                data.fit(12, 5);
                text.fit(12, 5);
                text.pad(18, u'>');
            } else {
                if (type == 3) {
                    data.pad(12 + n, u'0');
                    text.pad(12 + n, u'0');
                } else {
                    data.fit(12, n);
                    text.fit(12, n);
                }
                text.pad(13 + n, u'>');
            }
            result = encode_ean13(Chars(data, 0, 2).c_str(), Chars(data, 2, 5).c_str(), Chars(data, 7, 5).c_str());
            if (result == 0) result = EncodeAddOn(data, 12, int(addOn));
            return result;
        }
        case 4:
        case 57: {
            if (type == 4) {
                data.pad(7 + n, u'0');
                text.pad(9 + n, u'0');
            } else {
                // The text shows the digits the bars encode, like id 4 (a
                // zero put in front would shift every digit by one place).
                data.fit(7, n);
                text.fit(7, n);
                text.pad(9 + n, u'0');
            }
            BCString shown(u"<");
            // Only the first 7 + n characters go between the marks, so 1234567 without an add-on
            // is shown as <1234567>.
            shown.append(Chars(text, 0, 7 + n));
            shown.append(u'>');
            text = shown;
            result = encode_ean8(Chars(data, 0, 2).c_str(), Chars(data, 2, 5).c_str());
            if (result == 0) result = EncodeAddOn(data, 7, a);
            return result;
        }
        case 55:
            // The count is not used here: this id draws no add-on.
            data.pad(7, u'0');
            if (!bcp.customText) text.pad(9, u'0');
            *text.at(0) = u'M';
            *text.at(7) = u'S';
            return encode_ean8(Chars(data, 0, 2).c_str(), Chars(data, 2, 5).c_str());
        case 63:
        case 81:
        case 64:
        case 82: {
            const bool upc = type == 63 || type == 81;
            const std::size_t first = upc ? 11 : 12;
            // The copy must be made before `data` is cut to the first symbol, since the second
            // part is taken from it.
            const std::u16string original(data.view());
            data = data.mid(0, first);
            data.pad(first, u'0');
            result = upc ? encode_upca(data[0], Chars(data, 1, 5).c_str(), Chars(data, 6, 5).c_str())
                         : encode_ean13(Chars(data, 0, 2).c_str(), Chars(data, 2, 5).c_str(),
                                        Chars(data, 7, 5).c_str());
            if (result == 0) result = EncodeSecondPart(bcp, original, first);
            return result;
        }
        default:
            return 1;
    }
}

}  // namespace barcodes::linear
