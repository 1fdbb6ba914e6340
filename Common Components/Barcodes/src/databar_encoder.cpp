/*
 * Turns GS1 DataBar data into lists of element widths, counted in modules: 42 for a DataBar-14
 * symbol, 46 for a Limited one and 21 for each pair of an Expanded one. In each form a number is
 * cut into character values, a group table splits a value into an odd and an even part, and
 * databar_widths turns each part into widths. The widths feed a checksum with powers of 3 as
 * weights, so finders, check pattern or check character can be chosen only afterwards. Expanded
 * first packs its text into bits, twelve to a character. Nothing is kept between calls.
 */
#include "databar_encoder.h"

#include <cstring>
#include <string>

#include "gs1_general_purpose.h"

namespace barcodes::gs1 {
namespace {

// The number of ways to choose r of n. Splitting n modules over k elements can be done in
// combinations(n - 1, k - 1) ways, which is what databar_widths builds on. Arguments out of range
// give 0: no such pattern.
int combinations(int n, int r) {
    if (r < 0 || n < r) return 0;
    long long result = 1;
    if (r > n - r) r = n - r;
    // Multiplying before dividing keeps each step exact, because every intermediate result is
    // itself a binomial coefficient: 6 over 2 goes 5, then 5 * 6 / 2 = 15.
    for (int i = 1; i <= r; ++i) result = result * (n - r + i) / i;
    return static_cast<int>(result);
}

// Weights of the checksums: successive powers of 3 modulo the checksum base.
int weight(int modulus, int index) {
    int w = 1;
    // Reducing at each step keeps w below the modulus, so a high index cannot overflow. With
    // modulus 79, index 4 gives 81 % 79 = 2.
    for (int i = 0; i < index; ++i) w = w * 3 % modulus;
    return w;
}

// The decimal reading of a text, stopping at its first non-digit.
long long decimalValue(std::string_view text) {
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

// One row of a character table. gsum is the first value of the group, which runs up to the next
// row's gsum; the modules are what the odd or even elements share, and the widest is the limit for
// one element. divisor is the number of values the remainder subset covers, so quotient and
// remainder together name one pair of patterns.
struct Group {
    int gsum, oddModules, evenModules, oddWidest, evenWidest, divisor;
};

// The 8 widths of a character (odd elements first of each pair), its value
// split into odd and even subsets by the group's divisor.
std::array<uint8_t, 8> characterWidths(int value, const Group* groups, int groupCount, bool outside) {
    // Finds the last group whose gsum is not above the value, so the tables must stay in rising
    // order. Outside value 1000 lands in the group at 961 with v = 39, which gives odd 39 / 34 = 1
    // and even 39 % 34 = 5.
    int g = 0;
    while (g + 1 < groupCount && value >= groups[g + 1].gsum) ++g;
    const Group& grp = groups[g];
    int v = value - grp.gsum, odd, even;
    if (outside) {
        odd = v / grp.divisor;
        even = v % grp.divisor;
    } else {
        even = v / grp.divisor;
        odd = v % grp.divisor;
    }
    // The flag is inverted between the two calls, so exactly one subset must contain a one-module
    // element: the even one outside, the odd one inside.
    auto o = databar_widths(odd, grp.oddModules, 4, grp.oddWidest, outside);
    auto e = databar_widths(even, grp.evenModules, 4, grp.evenWidest, !outside);
    std::array<uint8_t, 8> w{};
    for (int i = 0; i < 4; ++i) {
        w[2 * i] = o[i];
        w[2 * i + 1] = e[i];
    }
    return w;
}

// DataBar-14 character groups: outside characters (16 modules; the divisor
// splits by the even subset) and inside characters (15 modules).
constexpr Group kOutside[5] = {{0, 12, 4, 8, 1, 1},      {161, 10, 6, 6, 3, 10}, {961, 8, 8, 4, 5, 34},
                               {2015, 6, 10, 3, 6, 70}, {2715, 4, 12, 1, 8, 126}};
constexpr Group kInside[4] = {{0, 5, 10, 2, 7, 4}, {336, 7, 8, 4, 5, 20}, {1036, 9, 6, 6, 3, 48},
                              {1516, 11, 4, 8, 1, 81}};

// Every row adds up to 15 modules; the row index is one base 9 digit of the adjusted checksum.
constexpr uint8_t kFinders14[9][5] = {{3, 8, 2, 1, 1}, {3, 5, 5, 1, 1}, {3, 3, 7, 1, 1},
                                      {3, 1, 9, 1, 1}, {2, 7, 4, 1, 1}, {2, 5, 6, 1, 1},
                                      {2, 3, 8, 1, 1}, {1, 5, 7, 1, 1}, {1, 3, 9, 1, 1}};

// DataBar Limited: seven groups of 26-module characters.
constexpr Group kLimited[7] = {{0, 17, 9, 6, 3, 28},          {183064, 13, 13, 5, 4, 728},
                               {820064, 9, 17, 3, 6, 6454},    {1000776, 15, 11, 5, 4, 203},
                               {1491021, 11, 15, 4, 5, 2408},  {1979845, 19, 7, 8, 1, 1},
                               {1996939, 7, 19, 1, 8, 16632}};

// The 89 check characters of DataBar Limited, 14 widths each.
constexpr const char* kLimitedChecks[89] = {
    "11111111113311", "11111111123211", "11111111133111", "11111112113211", "11111112123111", "11111113113111",
    "11111211113211", "11111211123111", "11111212113111", "11111311113111", "11121111113211", "11121111123111",
    "11121112113111", "11121211113111", "11131111113111", "12111111113211", "12111111123111", "12111112113111",
    "12111211113111", "12121111113111", "13111111113111", "11111111212311", "11111111222211", "11111111232111",
    "11111112212211", "11111112222111", "11111113212111", "11111211212211", "11111211222111", "11111212212111",
    "11111311212111", "11121111212211", "11121111222111", "11121112212111", "11121211212111", "11131111212111",
    "12111111212211", "12111111222111", "12111112212111", "12111211212111", "12121111212111", "13111111212111",
    "11111111311311", "11111111321211", "11111112311211", "11121111311211", "12111111311211", "11111121112311",
    "11111121122211", "11111121132111", "11111122112211", "11121121112211", "11121121122111", "11121122112111",
    "11121221112111", "11131121112111", "12111121112211", "12111121122111", "12121121112111", "11112111112311",
    "11112111122211", "11112111132111", "11112112112211", "11112112122111", "11112211112211", "12112111112211",
    "12112111122111", "12112112112111", "12112211112111", "12122111112111", "13112111112111", "11211111112311",
    "11211111122211", "11211111132111", "11211112112211", "11211112122111", "11211113112111", "11211211112211",
    "11211211122111", "11221111112211", "21111111122211", "21111111132111", "21111112112211", "21111112122111",
    "21111113112111", "21111211122111", "21111212112111", "21121111122111", "21111111221211",
};

// DataBar Expanded: 17-module characters in five groups.
constexpr Group kExpanded[5] = {{0, 12, 5, 7, 2, 4},     {348, 10, 7, 5, 4, 20}, {1388, 8, 9, 4, 5, 52},
                                {2948, 6, 11, 3, 6, 104}, {3988, 4, 13, 1, 8, 204}};

// Expanded finders A to F, each read forward; the "2" finders are reversed.
constexpr uint8_t kFindersExpanded[6][5] = {{1, 8, 4, 1, 1}, {3, 6, 4, 1, 1}, {3, 4, 6, 1, 1},
                                            {3, 2, 8, 1, 1}, {2, 6, 5, 1, 1}, {2, 2, 9, 1, 1}};

// Finder sequences by number of pairs (2..11): 1 = A1, 2 = A2, 3 = B1, ...
constexpr uint8_t kFinderSequences[10][11] = {
    {1, 2},
    {1, 4, 3},
    {1, 6, 3, 8},
    {1, 10, 3, 8, 5},
    {1, 10, 3, 8, 7, 12},
    {1, 10, 3, 8, 9, 12, 11},
    {1, 2, 3, 4, 5, 6, 7, 8},
    {1, 2, 3, 4, 5, 6, 7, 10, 9},
    {1, 2, 3, 4, 5, 6, 7, 10, 11, 12},
    {1, 2, 3, 4, 5, 8, 7, 10, 9, 12, 11},
};

// Splits like an outside character, with the even part as the remainder, but the narrow rule is
// turned round: the odd widths must include a one-module element, the even ones need not. The
// value must stay below 3988 + 204 = 4192; 12-bit data does, and so does the largest check value,
// 211 * 18 + 210 = 4008.
std::array<uint8_t, 8> expandedCharacter(int value) {
    // Odd subset may have narrow elements, even subset needs one.
    int g = 0;
    while (g + 1 < 5 && value >= kExpanded[g + 1].gsum) ++g;
    const Group& grp = kExpanded[g];
    int v = value - grp.gsum;
    auto o = databar_widths(v / grp.divisor, grp.oddModules, 4, grp.oddWidest, false);
    auto e = databar_widths(v % grp.divisor, grp.evenModules, 4, grp.evenWidest, true);
    std::array<uint8_t, 8> w{};
    for (int i = 0; i < 4; ++i) {
        w[2 * i] = o[i];
        w[2 * i + 1] = e[i];
    }
    return w;
}

}  // namespace

// Finds pattern number val among the ways to split n modules over the elements with no width above
// maxWidth; with noNarrow false, patterns lacking a one-module element are not counted. Each
// element tries widths from 1 up, subtracting the number of patterns that begin so, until val
// falls inside one. For val 7, n 6, four elements, widest 3 and noNarrow false, six patterns start
// with 1, leaving 1, which lies within the three that start with 2; the result is 2, 1, 2, 1.
std::vector<uint8_t> databar_widths(int val, int n, int elements, int maxWidth, bool noNarrow) {
    std::vector<uint8_t> widths(elements);
    int narrowMask = 0;
    int bar = 0;
    for (; bar < elements - 1; ++bar) {
        int elmWidth = 1, subVal = 0;
        // The bit stays set while this element is one module wide and is cleared when the loop
        // moves on to width 2, so a zero mask means no element so far is narrow.
        narrowMask |= 1 << bar;
        for (;; ++elmWidth, narrowMask &= ~(1 << bar)) {
            subVal = combinations(n - elmWidth - 1, elements - bar - 2);
            if (!noNarrow && !narrowMask && n - elmWidth - (elements - bar - 1) >= elements - bar - 1)
                subVal -= combinations(n - elmWidth - (elements - bar), elements - bar - 2);
            if (elements - bar - 1 > 1) {
                // Takes off the patterns where a later element exceeds maxWidth: the loop counts
                // them for one such element, and the product lets it be any of the remaining ones.
                int lessVal = 0;
                for (int mxw = n - elmWidth - (elements - bar - 2); mxw > maxWidth; --mxw)
                    lessVal += combinations(n - elmWidth - mxw - 1, elements - bar - 3);
                subVal -= lessVal * (elements - 1 - bar);
            } else if (n - elmWidth > maxWidth) {
                // Only the last element follows and its width is fixed by what remains, so a too
                // wide one removes one pattern.
                --subVal;
            }
            val -= subVal;
            if (val < 0) break;
        }
        // The last subtraction overshot; undoing it leaves val as the number among the patterns
        // that share the widths chosen so far.
        val += subVal;
        n -= elmWidth;
        widths[bar] = static_cast<uint8_t>(elmWidth);
    }
    widths[bar] = static_cast<uint8_t>(n);
    return widths;
}

// Weights run 3, 1, 3 and so on from the left, so leading zeros must already be in place. The
// outer % 10 turns 10 into 0. For 0000000000001 the sum is 3 and the digit 7.
char gtin14_check_digit(std::string_view digits13) {
    int sum = 0;
    for (size_t i = 0; i < 13 && i < digits13.size(); ++i) sum += (digits13[i] - '0') * (i % 2 ? 1 : 3);
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

bool encode_databar14(std::string_view digits13, bool linkage, DataBar14Widths& out) {
    // The linkage flag adds 10^13, one above the largest 13-digit number, so flagged and plain
    // values never meet.
    long long value = decimalValue(digits13) + (linkage ? 10000000000000LL : 0);
    // 4537077 is 2841 * 1597, the number of outside values (2715 + 126) times that of inside
    // values (1516 + 81). Each half therefore splits into an outside quotient and an inside
    // remainder.
    long long left = value / 4537077, right = value % 4537077;
    int chars[4] = {int(left / 1597), int(left % 1597), int(right / 1597), int(right % 1597)};
    std::array<uint8_t, 8> w[4];
    for (int i = 0; i < 4; ++i)
        w[i] = i % 2 ? characterWidths(chars[i], kInside, 4, false) : characterWidths(chars[i], kOutside, 5, true);

    int checksum = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 8; ++j) checksum += weight(79, 8 * i + j) * w[i][j];
    checksum %= 79;
    // Spreads 0..78 over the 81 finder pairs, leaving out 8 and 72, the pairs (0, 8) and (8, 0).
    // The order matters, as the second test sees the first one's result: 71 becomes 72, then 73.
    if (checksum >= 8) ++checksum;
    if (checksum >= 72) ++checksum;
    int leftFinder = checksum / 9, rightFinder = checksum % 9;

    // The right half is laid out as the mirror image of the left: read from its far end it gives
    // outside character, finder, inside character, just as the left half does from the start.
    for (int i = 0; i < 8; ++i) {
        out[i] = w[0][i];
        out[13 + i] = w[1][7 - i];
        out[21 + i] = w[3][i];
        out[34 + i] = w[2][7 - i];
    }
    for (int i = 0; i < 5; ++i) {
        out[8 + i] = kFinders14[leftFinder][i];
        out[29 + i] = kFinders14[rightFinder][4 - i];
    }
    return true;
}

bool encode_databar_limited(std::string_view digits13, bool linkage, DataBarLimitedWidths& out) {
    long long value = decimalValue(digits13);
    // Larger numbers are refused before anything is written to out. The linkage offset lies above
    // this limit, so the two ranges cannot overlap.
    if (value > 1999999999999LL) return false;
    if (linkage) value += 2015133531096LL;
    // 2013571 is 1996939 + 16632, the number of values the group table covers, so both quotient
    // and remainder find a group.
    int halves[2] = {int(value / 2013571), int(value % 2013571)};
    std::array<uint8_t, 14> w[2];
    for (int h = 0; h < 2; ++h) {
        int g = 0;
        while (g + 1 < 7 && halves[h] >= kLimited[g + 1].gsum) ++g;
        const Group& grp = kLimited[g];
        int v = halves[h] - grp.gsum;
        auto o = databar_widths(v / grp.divisor, grp.oddModules, 7, grp.oddWidest, true);
        auto e = databar_widths(v % grp.divisor, grp.evenModules, 7, grp.evenWidest, false);
        for (int i = 0; i < 7; ++i) {
            w[h][2 * i] = o[i];
            w[h][2 * i + 1] = e[i];
        }
    }
    int checksum = 0;
    for (int h = 0; h < 2; ++h)
        for (int i = 0; i < 14; ++i) checksum += weight(89, 14 * h + i) * w[h][i];
    // The remainder 0..88 directly picks one of the 89 check patterns, which stands between the
    // two characters.
    checksum %= 89;

    out[0] = out[1] = out[44] = out[45] = 1;
    for (int i = 0; i < 14; ++i) {
        out[2 + i] = w[0][i];
        out[16 + i] = static_cast<uint8_t>(kLimitedChecks[checksum][i] - '0');
        out[30 + i] = w[1][i];
    }
    return true;
}

namespace {

bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // An empty text does not count as digits.
    return !s.empty();
}

// AI 01 with indicator digit 9 and a 14-digit GTIN at the start.
bool startsWithGtin9(std::string_view t) {
    return t.size() >= 16 && t.substr(0, 3) == "019" && allDigits(t.substr(0, 16));
}

// 12 GTIN digits (those after the indicator, without the check digit) in
// four 10-bit groups.
void appendGtin12(BitString& bits, std::string_view t) {
    // std::stoi throws on a non-digit, so callers first check that the leading 16 characters are
    // digits. Three digits reach 999 at most and fit 10 bits.
    for (int g = 0; g < 4; ++g) bits.append(std::stoi(std::string(t.substr(3 + 3 * g, 3))), 10);
}

// Never fewer than three characters, which keeps the symbol at four or more, as the check value
// and the finder table need. Above 36 bits it rounds up: 37 bits take 4.
int dataCharsFor(int bits) { return bits <= 36 ? 3 : (bits + 11) / 12; }

}  // namespace

// Returns the number of symbol characters including the check character, or 0 with error set and
// pairs empty. The branches run from the tightest packing to the most general, and the first match
// wins, so their order decides the encoding.
int encode_databar_expanded(std::string_view text, bool linkage, int segmentsPerRow,
                            std::vector<DataBarPair>& pairs, ExpandedError& error) {
    error = ExpandedError::None;
    pairs.clear();
    for (char c : text)
        if (!gs1_text_character(c)) {
            error = ExpandedError::InvalidCharacter;
            return 0;
        }

    BitString bits;
    bits.append(linkage, 1);
    int lengthField = -1;  // position of the 2-bit variable length field
    std::string_view rest;
    bool general = true;
    const size_t n = text.size();

    auto weightValue = [&](size_t pos) { return std::stoi(std::string(text.substr(pos, 6))); };
    bool gtin9 = startsWithGtin9(text);
    bool weightAi = gtin9 && n >= 26 && allDigits(text.substr(16, 10)) && text[16] == '3' &&
                    (text[17] == '1' || text[17] == '2') && text[18] == '0';
    if (gtin9 && n == 26 && text.substr(16, 4) == "3103" && allDigits(text.substr(20)) &&
        weightValue(20) <= 32767) {
        // A weight up to 32767 fits 15 bits, and 1 + 4 + 40 + 15 = 60 bits fill five characters
        // with no padding.
        bits.append(0b0100, 4);
        appendGtin12(bits, text);
        bits.append(weightValue(20), 15);
        general = false;
    } else if (gtin9 && n == 26 && (text.substr(16, 4) == "3202" || text.substr(16, 4) == "3203") &&
               allDigits(text.substr(20)) &&
               weightValue(20) <= (text[19] == '2' ? 9999 : 22767)) {
        bits.append(0b0101, 4);
        appendGtin12(bits, text);
        // The two AIs share one 15-bit field: 3202 uses 0..9999 and 3203 is moved up to
        // 10000..32767, hence the limit 22767 above.
        bits.append(weightValue(20) + (text[19] == '3' ? 10000 : 0), 15);
        general = false;
    } else if (weightAi && (n == 26 || (n == 34 && allDigits(text.substr(26)) &&
                                        std::strchr("1357", text[27]) && text[26] == '1')) &&
               weightValue(20) < 100000) {
        int dateIndex = n == 34 ? (text[27] - '1') / 2 : 0;  // 11, 13, 15, 17
        bits.append(0b0111, 4);
        bits.append(dateIndex, 2);
        bits.append(text[17] == '2', 1);
        appendGtin12(bits, text);
        // The AI's last digit takes the place of the weight's first digit, which the test above
        // forces to be 0. The largest result, 999999, fits 20 bits.
        bits.append((text[19] - '0') * 100000 + weightValue(20), 20);
        if (n == 34) {
            int yy = std::stoi(std::string(text.substr(28, 2)));
            int mm = std::stoi(std::string(text.substr(30, 2)));
            int dd = std::stoi(std::string(text.substr(32, 2)));
            // Packs the date with 384 = 12 * 32 steps per year: 251231 gives 25 * 384 + 11 * 32 +
            // 31 = 9983.
            bits.append(yy * 384 + (mm - 1) * 32 + dd, 16);
        } else {
            // Stands for no date; it is one above the value of 991231, which is 38399.
            bits.append(38400, 16);
        }
        general = false;
    } else if (gtin9 && n > 20 && text.substr(16, 3) == "392" && text[19] >= '0' && text[19] <= '3' &&
               n <= 35 && allDigits(text.substr(20))) {
        bits.append(0b01100, 5);
        // The field is only reserved here, since the symbol length is not known until the rest is
        // encoded.
        lengthField = static_cast<int>(bits.size());
        bits.append(0, 2);
        appendGtin12(bits, text);
        bits.append(text[19] - '0', 2);
        rest = text.substr(20);
    } else if (gtin9 && n > 23 && text.substr(16, 3) == "393" && text[19] >= '0' && text[19] <= '3' &&
               n <= 38 && allDigits(text.substr(20))) {
        bits.append(0b01101, 5);
        lengthField = static_cast<int>(bits.size());
        bits.append(0, 2);
        appendGtin12(bits, text);
        bits.append(text[19] - '0', 2);
        // The three digits after the AI go in as one 10-bit number, so only what follows them is
        // left for the general encoder.
        bits.append(std::stoi(std::string(text.substr(20, 3))), 10);
        rest = text.substr(23);
    } else if (n >= 16 && text.substr(0, 2) == "01" && allDigits(text.substr(0, 16))) {
        bits.append(1, 1);
        lengthField = static_cast<int>(bits.size());
        bits.append(0, 2);
        bits.append(text[2] - '0', 4);
        appendGtin12(bits, text);
        rest = text.substr(16);
        if (!rest.empty() && rest[0] == '#') rest.remove_prefix(1);  // AI 01 is fixed length
    } else {
        bits.append(0b00, 2);
        lengthField = static_cast<int>(bits.size());
        bits.append(0, 2);
        rest = text;
    }

    // A last row with a single segment is avoided by one more data character. With 4 per row, 4
    // data characters and the check character make 5, and 5 % 4 is 1, so 5 data characters are
    // used.
    auto adjustForRows = [&](int dataChars) {
        if (segmentsPerRow >= 2 && (dataChars + 1) % segmentsPerRow == 1) ++dataChars;
        return dataChars;
    };
    Gs1Field last = Gs1Field::Numeric;
    if (general) {
        // Tells the encoder how many bits the symbol would offer once b bits are used, row
        // adjustment included, or -1 beyond the 21 * 12 = 252 bits of the largest symbol.
        auto capacity = [&](int b) { return b > 252 ? -1 : 12 * adjustForRows(dataCharsFor(b)); };
        encode_gs1_data(rest, bits, last, capacity);
    }
    if (bits.size() > 252) {
        error = ExpandedError::TooLong;
        return 0;
    }
    int dataChars = adjustForRows(dataCharsFor(static_cast<int>(bits.size())));
    // The row adjustment can still go past the limit when segmentsPerRow is odd: with 3, 21 data
    // characters make 22 in all, 22 % 3 is 1, and a 22nd would be added.
    if (dataChars > 21) {
        error = ExpandedError::TooLong;
        return 0;
    }
    int symbolChars = dataChars + 1;
    if (lengthField >= 0) {
        // Filled in before the characters are cut from the bits, because the field is part of the
        // data the checksum covers.
        bits.set(lengthField, symbolChars % 2);
        bits.set(lengthField + 1, symbolChars > 14);
    }
    // The compressed methods fill their characters exactly.
    if (general) gs1_pad(bits, last, 12 * dataChars);

    // Characters, finders and the check character.
    int pairCount = (symbolChars + 1) / 2;
    // With 4 to 22 symbol characters there are 2 to 11 pairs, so the index stays within the ten
    // sequences.
    const uint8_t* sequence = kFinderSequences[pairCount - 2];
    std::vector<std::array<uint8_t, 8>> chars(symbolChars);
    int checksum = 0;
    for (int k = 0; k < dataChars; ++k) {
        chars[k + 1] = expandedCharacter(static_cast<int>(bits.value(12 * k, 12)));
        int position = k + 1;
        int finder = sequence[position / 2];
        // Weights depend on the finder beside the character and on its side, not on its place in
        // the symbol. Finder 1 stands first and its left neighbour is the check character, which
        // has no weights, so its right neighbour gets row 2 - 3 + 1 = 0.
        int row = 2 * finder - 3 + position % 2;
        for (int j = 0; j < 8; ++j) checksum += weight(211, 8 * row + j) * chars[k + 1][j];
    }
    checksum %= 211;
    // Carries both the symbol length and the checksum; as the checksum is below 211, the two can
    // be separated again.
    chars[0] = expandedCharacter(211 * (symbolChars - 4) + checksum);

    pairs.resize(pairCount);
    for (int p = 0; p < pairCount; ++p) {
        DataBarPair& pair = pairs[p];
        pair.fill(0);
        int finder = sequence[p];
        const uint8_t* f = kFindersExpanded[(finder - 1) / 2];
        for (int i = 0; i < 8; ++i) pair[i] = chars[2 * p][i];
        // Odd finder numbers are read forward and even ones backward: 4 takes row (4 - 1) / 2 = 1
        // reversed.
        for (int i = 0; i < 5; ++i) pair[8 + i] = finder % 2 ? f[i] : f[4 - i];
        // With an odd number of characters the last pair has no right one, and its last eight
        // widths stay 0 from the fill.
        if (2 * p + 1 < symbolChars)
            for (int i = 0; i < 8; ++i) pair[13 + i] = chars[2 * p + 1][7 - i];
    }
    return symbolChars;
}

}  // namespace barcodes::gs1
