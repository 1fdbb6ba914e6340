/*
 * Turns the text or digits of a linear part into one row of modules, 1 for dark and 0 for light.
 * GS1-128 is worked out here: the text becomes a list of symbol values, the linkage and check
 * values follow, and the list is then drawn from the pattern table. The EAN/UPC functions share
 * one template that checks the digits, lets the linear encoders draw into the common work area and
 * copies the result out. That area is reset on each such call, so whatever another encoder left in
 * it is lost.
 */
#include "gs1_composite_linear.h"

#include <string>
#include <vector>

#include "barcodes/linear_work_area.h"
#include "code128_patterns.h"
#include "linear_encoders.h"

namespace barcodes::gs1 {
namespace {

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
    // FNC1 has the same value in code sets B and C, so the start character is chosen by the digits
    // after it.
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
            // A lone digit or a non-digit cannot be written in code C; the same character is then
            // taken again in code B.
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
    // The start value counts once and each later value by its position. "#1234" with AB linkage
    // gives 105, 102, 12, 34, 101, whose sum 737 leaves the check value 16.
    int sum = values[0];
    for (size_t i = 1; i < values.size(); ++i) sum += values[i] * static_cast<int>(i);
    values.push_back(sum % 103);
    for (int v : values) appendBits(out, code128::kPatterns[v], 11);
    appendBits(out, code128::kStopWithBar, 13);
    // The stop is not in the list, because its pattern has 13 modules instead of 11, so one is
    // added.
    return static_cast<int>(values.size()) + 1;
}

namespace {

// Checks the digits, encodes the main symbol by `encodeMain` (given the
// main digits) into a clean work area, then the add-on; the modules and the
// main symbol's check digit out.
template <class EncodeMain>
bool encodeComponent(std::string_view digits, size_t mainLength, int addOnDigits, Modules& out, char& check,
                     EncodeMain encodeMain) {
    out.clear();
    if (digits.size() != mainLength + static_cast<size_t>(addOnDigits)) return false;
    for (char c : digits)
        if (!isDigit(c)) return false;
    const std::u16string d(digits.begin(), digits.end());
    LinearWorkArea& area = WorkArea();
    area.Reset();
    if (encodeMain(d.c_str()) != 0) return false;
    // Taken before the add-on is drawn, since the add-on encoder writes the same slot.
    check = static_cast<char>(area.checkSlot);
    const std::u16string addOn = d.substr(mainLength);
    int failed = 0;
    if (addOnDigits == 2) failed = linear::encode_addon2(addOn.c_str());
    if (addOnDigits == 5) failed = linear::encode_addon5(addOn.c_str());
    if (failed || area.overflow) return false;
    for (int i = 0; i < area.moduleCount; ++i) out.push_back(area.ModuleAt(i) ? 1 : 0);
    area.checkSlot = check;  // the add-on's own check is not the symbol's
    return true;
}

}  // namespace

bool encode_ean13_component(std::string_view digits, int addOnDigits, Modules& out, char& check) {
    return encodeComponent(digits, 12, addOnDigits, out, check, [](const char16_t* p) {
        return linear::encode_ean13(std::u16string(p, 2).c_str(), std::u16string(p + 2, 5).c_str(),
                                    std::u16string(p + 7, 5).c_str());
    });
}

bool encode_ean8_component(std::string_view digits, int addOnDigits, Modules& out, char& check) {
    return encodeComponent(digits, 7, addOnDigits, out, check, [](const char16_t* p) {
        return linear::encode_ean8(std::u16string(p, 2).c_str(), std::u16string(p + 2, 5).c_str());
    });
}

bool encode_upce_component(std::string_view digits, int addOnDigits, Modules& out, char& check) {
    return encodeComponent(digits, 11, addOnDigits, out, check, [](const char16_t* p) {
        // Six digits and the terminating zero; p[0] is passed on separately. An 11-digit number
        // that cannot be shortened stops here with a nonzero result, which the template turns into
        // false.
        char16_t six[7] = {};
        const int failed = linear::encode_upce_from_upca(p[0], std::u16string(p + 1, 5).c_str(),
                                                         std::u16string(p + 6, 5).c_str(), six);
        return failed ? failed : linear::encode_upce(p[0], six);
    });
}

}  // namespace barcodes::gs1
