// MSI: four bits per digit, with one or two check digits.
#include <string>

#include "barcodes/linear_work_area.h"
#include "linear_encoders.h"

namespace barcodes::linear {
namespace {

bool AllDigits(std::u16string_view s) {
    for (char16_t c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

// The digits in odd positions from the right form a number that is doubled;
// its digit sum plus the digits in even positions gives the sum.
int MsiMod10(std::u16string_view digits) {
    std::string odd;
    int sum = 0;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int fromRight = int(n - i);  // 1 for the rightmost
        if (fromRight % 2 == 1)
            odd.push_back(char('0' + (digits[i] - u'0')));
        else
            sum += digits[i] - u'0';
    }
    // Digit sum of the doubled number, from the right with carries.
    int carry = 0;
    for (std::size_t i = odd.size(); i-- > 0;) {
        const int d = (odd[i] - '0') * 2 + carry;
        sum += d % 10;
        carry = d / 10;
    }
    sum += carry;
    return (10 - sum % 10) % 10;
}

// Weights 2..7 repeating from the rightmost; 10 cannot be shown.
int MsiMod11(std::u16string_view digits) {
    int sum = 0;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) sum += (digits[i] - u'0') * (int((n - 1 - i) % 6) + 2);
    return (11 - sum % 11) % 11;
}

int encode_msi(const BCString& data, int check) {
    std::u16string digits(data.view());
    if (!AllDigits(digits)) return 1;
    int first;
    if (check == 2) {
        first = MsiMod11(digits);
        if (first == 10) return 1;
    } else {
        first = MsiMod10(digits);
    }
    digits.push_back(char16_t(u'0' + first));
    WorkArea().checkSlot = u'0' + first;
    if (check == 1 || check == 2) {
        const int second = MsiMod10(digits);
        digits.push_back(char16_t(u'0' + second));
        WorkArea().secondCheckSlot = u'0' + second;
    }
    put_elements(0b10, 2);  // start: wide bar, narrow space
    for (char16_t c : digits) {
        const int v = c - u'0';
        for (int bit = 3; bit >= 0; --bit) put_elements(((v >> bit) & 1) ? 0b10 : 0b01, 2);
    }
    put_elements(0b010, 3);  // stop: narrow bar, wide space, narrow bar
    return 0;
}

int EncodeMsiId(BCPattern& bcp, int) {
    if (bcp.data.empty()) return 0;  // refused as empty data
    return encode_msi(bcp.data, bcp.rec.checkOption);
}

}  // namespace barcodes::linear
