// Interleaved 2 of 5 and ITF-14, with optional bearer bars.
#include <string>

#include "barcodes/linear_work_area.h"
#include "barcodes/upc_ean_layout.h"
#include "linear_encoders.h"

namespace barcodes::linear {
namespace {

// Five elements per digit; set = wide.
const unsigned char kPatterns[10] = {0x06, 0x11, 0x09, 0x18, 0x05, 0x14, 0x0C, 0x03, 0x12, 0x0A};

// A run of plain modules; the two-width work area counts a module as a
// narrow element.
void PutRun(bool bar, int modules) {
    const int bits = modules * WorkArea().narrow;
    for (int i = 0; i < bits; ++i) put_modules(bar ? 1 : 0, 1);
}

}  // namespace

int encode_itf(BCString& data, int check, int bearerMode, int bearerWidth, int bearerQuiet) {
    std::u16string digits(data.view());
    for (char16_t c : digits)
        if (c < u'0' || c > u'9') return 1;
    if (check) {
        const char16_t c = UpcCheckDigit(digits.c_str(), int(digits.size()));
        digits.push_back(c);
        data.append(c);
        WorkArea().checkSlot = c;
    }
    if (digits.size() % 2) digits.insert(digits.begin(), u'0');

    if (bearerMode & 2) PutRun(true, bearerWidth);
    if (bearerMode) PutRun(false, bearerQuiet);
    put_elements(0b0000, 4);  // start: narrow bar, space, bar, space
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const unsigned a = kPatterns[digits[i] - u'0'];
        const unsigned b = kPatterns[digits[i + 1] - u'0'];
        unsigned bits = 0;
        for (int k = 4; k >= 0; --k) bits = (bits << 2) | (((a >> k) & 1) << 1) | ((b >> k) & 1);
        put_elements(bits, 10);
    }
    put_elements(0b100, 3);  // stop: wide bar, narrow space, narrow bar
    if (bearerMode) PutRun(false, bearerQuiet);
    if (bearerMode & 2) PutRun(true, bearerWidth);
    return 0;
}

int EncodeItfIds(BCPattern& bcp, int) {
    const BarcodeRecord& r = bcp.rec;
    if (bcp.type == 62) {
        bcp.data.fit(13, 0);
        const int result = encode_itf(bcp.data, 1, r.bearerMode, r.bearerWidth, r.bearerQuiet);
        if (result == 0 && bcp.text.length() == 13) bcp.text.append(char16_t(WorkArea().checkSlot));
        return result;
    }
    if (bcp.data.empty()) return 0;  // refused as empty data
    const int result = encode_itf(bcp.data, r.checkOption, r.bearerMode, r.bearerWidth, r.bearerQuiet);
    // The pairs take an even count: the "0" the bars gain in front is shown
    // too, so that the text reads what a scanner reads.
    if (result == 0 && !bcp.customText && bcp.data.length() % 2 == 1) bcp.text = BCString(u"0") + bcp.text;
    return result;
}

}  // namespace barcodes::linear
