/*
 * Packs text into the bit string of the GS1 general-purpose data field, switching between numeric,
 * alphanumeric and ISO/IEC 646 modes to save bits. Each pass of the loop either writes one or two
 * characters, or writes a mode switch and looks at the same character again in the new mode. The
 * final mode is handed back because gs1_pad needs it to fill the remaining capacity.
 */
#include "gs1_general_purpose.h"

#include <cstring>

namespace barcodes::gs1 {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNumeric(char c) { return isDigit(c) || c == '#'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
// strchr also matches the terminating zero, so a zero character has to be ruled out first.
bool isAlphaSign(char c) { return c && std::strchr("*,-./", c) != nullptr; }
// Characters the alphanumeric mode can encode (FNC1 included).
bool isAlphanumeric(char c) { return isNumeric(c) || isUpper(c) || isAlphaSign(c); }

constexpr const char kIsoSigns[] = "!\"%&'()*+,-./:;<=>?_ ";

// Length of the run of digits and FNC1s from `pos`.
size_t numericRun(std::string_view s, size_t pos) {
    size_t n = 0;
    while (pos + n < s.size() && isNumeric(s[pos + n])) ++n;
    return n;
}

// True when one of the next `n` characters needs the ISO/IEC 646 mode.
bool isoOnlyWithin(std::string_view s, size_t pos, size_t n) {
    for (size_t i = pos; i < s.size() && i < pos + n; ++i)
        if (!isAlphanumeric(s[i])) return true;
    return false;
}

// Alphanumeric-capable characters, FNC1 excluded, from `pos`.
size_t alphaRun(std::string_view s, size_t pos) {
    size_t n = 0;
    while (pos + n < s.size() && isAlphanumeric(s[pos + n]) && s[pos + n] != '#') ++n;
    return n;
}

int digitValue(char c) { return c == '#' ? 10 : c - '0'; }

}  // namespace

bool gs1_text_character(char c) {
    return isDigit(c) || isUpper(c) || isLower(c) || c == '#' || (c && std::strchr(kIsoSigns, c));
}

bool encode_gs1_data(std::string_view text, BitString& bits, Gs1Field& last,
                        const std::function<int(int)>& capacityFor, Gs1Field start) {
    // All characters are checked before the first bit is written, so a refusal leaves `bits` and
    // `last` as they were.
    for (char c : text)
        if (!gs1_text_character(c)) return false;

    Gs1Field mode = start;
    size_t pos = 0;
    while (pos < text.size()) {
        char c = text[pos];
        if (mode == Gs1Field::Numeric) {
            if (pos + 1 < text.size() && isNumeric(c) && isNumeric(text[pos + 1]) &&
                !(c == '#' && text[pos + 1] == '#')) {
                // "12" gives 11 + 2 + 8 = 21. The 8 keeps the top four bits from being all zero,
                // which is the signal to leave this mode; two FNC1s would give 128, too much for 7
                // bits.
                bits.append(11 * digitValue(c) + digitValue(text[pos + 1]) + 8, 7);
                pos += 2;
                continue;
            }
            if (pos + 1 == text.size() && isDigit(c)) {
                // With 50 bits written and a capacity of 55 the last digit takes the 4-bit form;
                // with a capacity of 60, or a negative one, it takes 7 bits.
                int capacity = capacityFor(static_cast<int>(bits.size()) + 4);
                int room = capacity - static_cast<int>(bits.size());
                if (capacity >= 0 && room >= 4 && room < 7)
                    bits.append(digitValue(c) + 1, 4);
                else
                    bits.append(11 * digitValue(c) + 10 + 8, 7);  // the digit and FNC1
                ++pos;
                continue;
            }
            bits.append(0, 4);  // leave numeric mode
            if (isoOnlyWithin(text, pos, 4)) {
                bits.append(0b00100, 5);
                mode = Gs1Field::Iso646;
            } else {
                mode = Gs1Field::Alphanumeric;
            }
            continue;
        }
        if (c == '#') {
            bits.append(0b01111, 5);
            mode = Gs1Field::Numeric;
            ++pos;
            continue;
        }
        size_t run = numericRun(text, pos);
        // A digit costs 5 bits here and a numeric pair 7. Six digits followed by text cost 30
        // bits, or 3 + 21 + 4 = 28 with a switch there and back; four digits gain only at the end
        // of the text, 17 against 20.
        bool numericAhead = mode == Gs1Field::Alphanumeric
                                ? run >= 6 || (run >= 4 && pos + run == text.size())
                                : run >= 4 || (run >= 2 && pos + run == text.size());
        if (numericAhead) {
            bits.append(0b000, 3);
            mode = Gs1Field::Numeric;
            continue;
        }
        if (mode == Gs1Field::Alphanumeric) {
            if (!isAlphanumeric(c)) {
                bits.append(0b00100, 5);
                mode = Gs1Field::Iso646;
                continue;
            }
            if (isDigit(c))
                bits.append(c - '0' + 5, 5);
            else if (isUpper(c))
                bits.append(32 + (c - 'A'), 6);
            else
                bits.append(58 + static_cast<uint32_t>(std::strchr("*,-./", c) - "*,-./"), 6);
            ++pos;
            continue;
        }
        // ISO/IEC 646 mode.
        if (alphaRun(text, pos) >= 5 && !isoOnlyWithin(text, pos, 10)) {
            // The look ten characters ahead avoids a switch that a nearby lowercase letter would
            // soon undo, as in "ABCDEa".
            bits.append(0b00100, 5);
            mode = Gs1Field::Alphanumeric;
            continue;
        }
        if (isDigit(c))
            bits.append(c - '0' + 5, 5);
        else if (isUpper(c))
            bits.append(64 + (c - 'A'), 7);
        else if (isLower(c))
            bits.append(90 + (c - 'a'), 7);
        else
            bits.append(232 + static_cast<uint32_t>(std::strchr(kIsoSigns, c) - kIsoSigns), 8);
        ++pos;
    }
    last = mode;
    return true;
}

void gs1_pad(BitString& bits, Gs1Field last, size_t capacity) {
    if (bits.size() >= capacity) return;
    // With 7 bits free after numeric mode the fill is 0000 and then 001, the start of 00100.
    if (last == Gs1Field::Numeric) bits.append(0, 4);
    while (bits.size() < capacity) bits.append(0b00100, 5);
    bits.truncate(capacity);
}

}  // namespace barcodes::gs1
