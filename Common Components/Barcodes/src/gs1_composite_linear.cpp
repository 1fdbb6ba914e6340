#include "gs1_composite_linear.h"

#include <string>
#include <vector>

#include "barcodes/linear_work_area.h"
#include "linear_encoders.h"

namespace barcodes::gs1 {
namespace {

// Eleven modules per Code 128 symbol character, first module in the highest bit.
const unsigned short kCode128[106] = {
    0x6CC, 0x66C, 0x666, 0x498, 0x48C, 0x44C, 0x4C8, 0x4C4, 0x464, 0x648, 0x644, 0x624, 0x59C, 0x4DC, 0x4CE,
    0x5CC, 0x4EC, 0x4E6, 0x672, 0x65C, 0x64E, 0x6E4, 0x674, 0x76E, 0x74C, 0x72C, 0x726, 0x764, 0x734, 0x732,
    0x6D8, 0x6C6, 0x636, 0x518, 0x458, 0x446, 0x588, 0x468, 0x462, 0x688, 0x628, 0x622, 0x5B8, 0x58E, 0x46E,
    0x5D8, 0x5C6, 0x476, 0x776, 0x68E, 0x62E, 0x6E8, 0x6E2, 0x6EE, 0x758, 0x746, 0x716, 0x768, 0x762, 0x71A,
    0x77A, 0x642, 0x78A, 0x530, 0x50C, 0x4B0, 0x486, 0x42C, 0x426, 0x590, 0x584, 0x4D0, 0x4C2, 0x434, 0x432,
    0x612, 0x650, 0x7BA, 0x614, 0x47A, 0x53C, 0x4BC, 0x49E, 0x5E4, 0x4F4, 0x4F2, 0x7A4, 0x794, 0x792, 0x6DE,
    0x6F6, 0x7B6, 0x578, 0x51E, 0x45E, 0x5E8, 0x5E2, 0x7A8, 0x7A2, 0x5DE, 0x5EE, 0x75E, 0x7AE, 0x684, 0x690,
    0x69C,
};
constexpr unsigned kStop = 0x18EB;  // 13 modules: the stop and its termination bar
constexpr int kFnc1 = 102, kCodeC = 99, kCodeB = 100, kCodeA = 101, kStartB = 104, kStartC = 105;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t digitRun(std::string_view s, size_t pos) {
    size_t n = 0;
    while (pos + n < s.size() && isDigit(s[pos + n])) ++n;
    return n;
}

void appendBits(Modules& out, unsigned pattern, int count) {
    for (int i = count - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>((pattern >> i) & 1));
}

}  // namespace

int encode_gs1_128_component(std::string_view text, Gs1128Linkage linkage, Modules& out) {
    out.clear();
    for (char c : text)
        if (c < 32 || c > 126) return 0;
    size_t first = 0;
    while (first < text.size() && text[first] == '#') ++first;
    const size_t leading = digitRun(text, first);
    bool setC = leading >= 4 || (leading == 2 && first + 2 == text.size());
    std::vector<int> values = {setC ? kStartC : kStartB};
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '#') {
            values.push_back(kFnc1);
            ++i;
            continue;
        }
        if (setC) {
            if (i + 1 < text.size() && isDigit(c) && isDigit(text[i + 1])) {
                values.push_back((c - '0') * 10 + (text[i + 1] - '0'));
                i += 2;
                continue;
            }
            values.push_back(kCodeB);
            setC = false;
            continue;
        }
        const size_t run = digitRun(text, i);
        if (run >= 4 && run % 2 == 0) {
            values.push_back(kCodeC);
            setC = true;
            continue;
        }
        if (run >= 5) {  // an odd run: its first digit in code B, the rest in C
            values.push_back(c - 32);
            values.push_back(kCodeC);
            setC = true;
            ++i;
            continue;
        }
        values.push_back(c - 32);
        ++i;
    }
    // The linkage character is a code set character in the current code set.
    if (linkage == Gs1128Linkage::AB) values.push_back(setC ? kCodeA : kCodeC);
    if (linkage == Gs1128Linkage::C) values.push_back(setC ? kCodeB : kCodeA);
    int sum = values[0];
    for (size_t i = 1; i < values.size(); ++i) sum += values[i] * static_cast<int>(i);
    values.push_back(sum % 103);
    for (int v : values) appendBits(out, kCode128[v], 11);
    appendBits(out, kStop, 13);
    return static_cast<int>(values.size()) + 1;
}

bool encode_upc_ean_component(UpcEanComponent kind, std::string_view digits, int addOnDigits, Modules& out,
                              char& check) {
    out.clear();
    const size_t mainLength = kind == UpcEanComponent::Ean13 ? 12 : kind == UpcEanComponent::Ean8 ? 7 : 11;
    if (digits.size() != mainLength + static_cast<size_t>(addOnDigits)) return false;
    for (char c : digits)
        if (!isDigit(c)) return false;
    std::u16string d(digits.begin(), digits.end());
    const char16_t* p = d.c_str();
    LinearWorkArea& area = WorkArea();
    area.Reset();
    int failed = 0;
    switch (kind) {
    case UpcEanComponent::Ean13: failed = linear::encode_ean13(std::u16string(p, 2).c_str(), std::u16string(p + 2, 5).c_str(),
                                                               std::u16string(p + 7, 5).c_str()); break;
    case UpcEanComponent::UpcA: failed = linear::encode_ean13((u"0" + std::u16string(p, 1)).c_str(),
                                                              std::u16string(p + 1, 5).c_str(),
                                                              std::u16string(p + 6, 5).c_str()); break;
    case UpcEanComponent::Ean8: failed = linear::encode_ean8(std::u16string(p, 2).c_str(), std::u16string(p + 2, 5).c_str()); break;
    case UpcEanComponent::UpcE: {
        char16_t six[7] = {};
        failed = linear::encode_upce_from_upca(p[0], std::u16string(p + 1, 5).c_str(), std::u16string(p + 6, 5).c_str(), six);
        if (!failed) failed = linear::encode_upce(p[0], six);
        break;
    }
    }
    if (failed) return false;
    check = static_cast<char>(area.checkSlot);
    const std::u16string addOn(p + mainLength, addOnDigits);
    if (addOnDigits == 2) failed = linear::encode_addon2(addOn.c_str());
    if (addOnDigits == 5) failed = linear::encode_addon5(addOn.c_str());
    if (failed || area.overflow) return false;
    for (int i = 0; i < area.moduleCount; ++i) out.push_back(area.ModuleAt(i) ? 1 : 0);
    area.checkSlot = check;  // the add-on's own check is not the symbol's
    return true;
}

}  // namespace barcodes::gs1
