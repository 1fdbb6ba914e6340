// Codabar with its optional mod 16 or mod 10 check character.
#include <vector>

#include "barcodes/linear_work_area.h"
#include "linear_encoders.h"

namespace barcodes::linear {
namespace {

// The index here is both the row in kPatterns and the value used in the check sums, so the two
// tables must keep the same order.
const char16_t kCharacters[] = u"0123456789-$:/.+ABCD";
// Seven elements each (four bars, three spaces), bar first; set = wide.
const unsigned char kPatterns[20] = {
    0x03, 0x06, 0x09, 0x60, 0x12, 0x42, 0x21, 0x24, 0x30, 0x48,  // 0-9
    0x0C, 0x18, 0x45, 0x51, 0x54, 0x15,                          // - $ : / . +
    0x1A, 0x29, 0x0B, 0x0E,                                      // A-D
};

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c; }
bool IsStartStop(char16_t c) { return c >= u'A' && c <= u'D'; }

int ValueOf(char16_t c) {
    for (int i = 0; i < 20; ++i)
        if (kCharacters[i] == c) return i;
    return -1;
}

}  // namespace

int encode_codabar(const BCString& data, int check) {
    const std::size_t n = data.length();
    if (n < 2 || !IsStartStop(Upper(data[0])) || !IsStartStop(Upper(data[n - 1]))) return 1;
    // Values are gathered in full before anything is drawn, so refused data puts out no elements.
    std::vector<int> values;
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = Upper(data[i]);
        const int v = ValueOf(c);
        if (v < 0) return 1;
        if (i > 0 && i + 1 < n && (c >= u'A' && c <= u'Z')) return 1;  // a letter inside
        values.push_back(v);
    }
    if (check == 1) {
        int sum = 0;
        for (int v : values) sum += v;
        // Start and stop count in this sum. "A1B" gives 16 + 1 + 17 = 34, remainder 2, so the
        // check value is 14, the character '.'. The outer % 16 turns 16 into 0.
        const int c = (16 - sum % 16) % 16;
        // The check character goes just before the stop character.
        values.insert(values.end() - 1, c);
        WorkArea().checkSlot = kCharacters[c];
    } else if (check == 2) {
        int sum = 0, weight = 2;
        // Runs from the last data character back to index 1, leaving out start and stop, with
        // weight 2 first. For "A18B", 8 * 2 = 16 becomes 7, plus 1 * 1 makes 8, so the check digit
        // is 2.
        for (std::size_t i = n - 1; i-- > 1;) {
            int v = values[i] * weight;
            if (v > 9) v -= 9;
            sum += v;
            weight = weight == 2 ? 1 : 2;
        }
        const int c = (10 - sum % 10) % 10;
        values.insert(values.end() - 1, c);
        WorkArea().checkSlot = kCharacters[c];
    }
    for (int v : values) {
        put_elements(kPatterns[v], 7);
        put_modules(0, WorkArea().narrow);  // one-module space after every character
    }
    return 0;
}

int EncodeCodabarId(BCPattern& bcp, int) {
    // A reference, so the added letters stay in bcp.data: "123" becomes "A123A".
    BCString& d = bcp.data;
    if (!d.empty()) {
        if (!IsStartStop(d[0])) d = BCString(u"A") + d;
        if (!IsStartStop(d[d.length() - 1])) d.append(u'A');
    }
    if (d.empty()) return 0;  // nothing to encode: refused as empty data
    return encode_codabar(d, bcp.rec.checkOption);
}

}  // namespace barcodes::linear
