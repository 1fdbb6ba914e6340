// Code 39: plain, Full ASCII and with a leading "+".
#include "barcodes/linear_work_area.h"
#include "full_ascii_pairs.h"
#include "linear_encoders.h"

namespace barcodes::linear {
namespace {

const char16_t kCharacters[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Nine elements each, bar first; a set bit is a wide element.
const unsigned short kPatterns[43] = {
    0x034, 0x121, 0x061, 0x160, 0x031, 0x130, 0x070, 0x025, 0x124, 0x064,  // 0-9
    0x109, 0x049, 0x148, 0x019, 0x118, 0x058, 0x00D, 0x10C, 0x04C, 0x01C,  // A-J
    0x103, 0x043, 0x142, 0x013, 0x112, 0x052, 0x007, 0x106, 0x046, 0x016,  // K-T
    0x181, 0x0C1, 0x1C0, 0x091, 0x190, 0x0D0,                              // U-Z
    0x085, 0x184, 0x0C4, 0x0A8, 0x0A2, 0x08A, 0x02A,                       // - . space $ / + %
};
// "*" is missing from kCharacters, so data holding one is refused and this pattern can only frame
// the symbol.
const unsigned short kStartStop = 0x094;  // "*"

int ValueOf(char16_t c) {
    // Stopping at 43 leaves out the terminating zero of the string, so a zero character gives -1
    // and not an index past kPatterns.
    for (int i = 0; i < 43; ++i)
        if (kCharacters[i] == c) return i;
    return -1;
}

void PutCharacter(unsigned short pattern) {
    put_elements(pattern, 9);
    put_modules(0, WorkArea().narrow);  // the narrow gap after every character
}

}  // namespace

int encode_code39(BCString& data, int check) {
    const std::size_t n = data.length();
    // The whole text is checked before the first bar is written, so refused data leaves no half
    // symbol in the work area.
    for (std::size_t i = 0; i < n; ++i) {
        char16_t* c = data.at(i);
        if (*c >= u'a' && *c <= u'z') *c = char16_t(*c - u'a' + u'A');
        if (ValueOf(*c) < 0) return 1;
    }
    PutCharacter(kStartStop);
    int sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int value = ValueOf(data[i]);
        sum += value;
        PutCharacter(kPatterns[value]);
    }
    if (check) {
        // For "ZZ" the values are 35 + 35 = 70, and 70 % 43 = 27 gives the check character "R".
        const int checkValue = sum % 43;
        PutCharacter(kPatterns[checkValue]);
        WorkArea().checkSlot = kCharacters[checkValue];
    }
    PutCharacter(kStartStop);
    return 0;
}

int encode_code39_full(BCString& data, int check) {
    BCString mapped;
    const std::size_t n = data.length();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = data[i];
        // Characters outside ASCII have no Full ASCII form.
        if (c > 127) return 1;
        // These stand for themselves. "$", "/", "+" and "%" are left out although plain Code 39
        // has them, because here they act as shifts and must go through a pair.
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'-' || c == u'.' || c == u' ') {
            mapped.append(c);
        } else {
            const FullAsciiPair pair = FullAsciiPairOf(c);
            mapped.append(pair.shift);
            mapped.append(pair.character);
        }
    }
    return encode_code39(mapped, check);
}

int encode_code39_plus(BCString& data, int check) {
    BCString plus(u"+");
    plus.append(data.view());
    const int result = encode_code39(plus, check);
    // Takes the "+" off again, so the caller gets its own characters back, with the upper-casing
    // done by encode_code39.
    data = plus.mid(1, plus.length());
    return result;
}

int EncodeCode39Ids(BCPattern& bcp, int) {
    // The add-on count is ignored, and id 5 takes the default branch.
    switch (bcp.type) {
        case 6: return encode_code39_full(bcp.data, bcp.rec.checkOption);
        case 15: return encode_code39_plus(bcp.data, bcp.rec.checkOption);
        default: return encode_code39(bcp.data, bcp.rec.checkOption);
    }
}

}  // namespace barcodes::linear
