/*
 * Builds the bar sequences of three postal symbols as lists of bar heights or states, leaving
 * sizes and drawing to the caller. For POSTNET and PLANET the input first goes through its prepare
 * function, which fixes the length, and then through the encoder, which adds check digit and frame
 * bars. RM4SCC input goes straight to its encoder. The encoders check the whole input before they
 * write, so a refused input leaves the output arguments as they were.
 */
#include "postal_encoders.h"

namespace barcodes::postal {
namespace {

// Full (1) and half (0) bars of each digit.
constexpr const char* kPostnetDigits[10] = {"11000", "00011", "00101", "00110", "01001",
                                            "01010", "01100", "10001", "10010", "10100"};

// Yields 5n + 7 bars: a frame bar, five per digit, five for the check digit and a closing frame
// bar. PLANET inverts the digit bars but not the two frame bars.
bool encodeHeightModulated(std::u16string_view digits, bool planet, std::string& bars,
                           char16_t& check) {
    int sum = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return false;
        sum += c - u'0';
    }
    // The outer modulo turns 10 into 0: a digit sum of 27 gives 3, a sum of 30 gives 0.
    int checkDigit = (10 - sum % 10) % 10;
    auto put = [&](int digit) {
        for (const char* p = kPostnetDigits[digit]; *p; ++p)
            bars.push_back(planet ? (*p == '1' ? '0' : '1') : *p);
    };
    bars.reserve(5 * digits.size() + 7);
    bars = "1";
    for (char16_t c : digits) put(c - u'0');
    put(checkDigit);
    bars.push_back('1');
    check = static_cast<char16_t>(u'0' + checkDigit);
    return true;
}

// Cuts longer data to n characters and fills shorter data with zeros on the right.
std::u16string padTo(std::u16string_view data, size_t n) {
    std::u16string s(data.substr(0, n));
    s.resize(n, u'0');
    return s;
}

// Position (0..35) of an RM4SCC character in its 6 x 6 table, or -1.
int rm4sccIndex(char16_t c) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
    return -1;
}

// Row (upper half) and column (lower half) patterns: which of the four bars
// of a character carry an ascender, respectively a descender.
constexpr uint8_t kHalfPatterns[6] = {0b0011, 0b0101, 0b0110, 0b1001, 0b1010, 0b1100};

}  // namespace

std::u16string postnet_prepare(std::u16string_view data) {
    // Lengths 0 to 5 become 5, 6 to 9 become 9, and longer ones 11, so six digits gain three zeros
    // and twelve lose one.
    size_t n = data.size() < 6 ? 5 : data.size() < 10 ? 9 : 11;
    return padTo(data, n);
}

std::u16string planet_prepare(std::u16string_view data) { return padTo(data, 11); }

bool encode_postnet(std::u16string_view digits, std::string& bars, char16_t& check) {
    return encodeHeightModulated(digits, false, bars, check);
}

bool encode_planet(std::u16string_view digits, std::string& bars, char16_t& check) {
    return encodeHeightModulated(digits, true, bars, check);
}

bool encode_rm4scc(std::u16string_view data, std::vector<uint8_t>& bars, char16_t& check) {
    // Start bar, 4n data bars, four check bars and stop bar make 4n + 6, so 398 characters are the
    // most that fit.
    if (data.size() * 4 + 6 > kRm4sccMaxBars) return false;
    int rowSum = 0, colSum = 0;
    for (char16_t c : data) {
        int index = rm4sccIndex(c);
        if (index < 0) return false;
        // Rows and columns count from 1 in the check's arithmetic.
        rowSum += index / 6 + 1;
        colSum += index % 6 + 1;
    }
    // For "A" (index 10) the sums are row 2 and column 5, which lead back to index 10, so the
    // check character is "A" as well.
    bars.clear();
    auto put = [&](int index) {
        uint8_t up = kHalfPatterns[index / 6], down = kHalfPatterns[index % 6];
        for (int bar = 3; bar >= 0; --bar)
            bars.push_back(static_cast<uint8_t>(((up >> bar) & 1 ? kAscender : 0) |
                                                ((down >> bar) & 1 ? kDescender : 0)));
    };
    bars.push_back(kAscender);
    for (char16_t c : data) put(rm4sccIndex(c));
    // A sum of 0 modulo 6 stands for row (column) 6.
    int checkIndex = ((rowSum + 5) % 6) * 6 + (colSum + 5) % 6;
    put(checkIndex);
    bars.push_back(kFull);
    check = static_cast<char16_t>(checkIndex < 10 ? u'0' + checkIndex : u'A' + checkIndex - 10);
    return true;
}

}  // namespace barcodes::postal
