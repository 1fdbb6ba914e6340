#include <gtest/gtest.h>

#include <set>
#include <string>

#include "postal_encoders.h"

namespace barcodes::postal {
namespace {

std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

TEST(PostalPreparation, PaddingTable) {
    struct Case {
        const char* in;
        const char* postnet;
        const char* planet;
    } cases[] = {
        {"1234", "12340", "12340000000"},
        {"12345", "12345", "12345000000"},
        {"123456", "123456000", "12345600000"},
        {"123456789", "123456789", "12345678900"},
        {"1234567890", "12345678900", "12345678900"},
        {"1234567890123", "12345678901", "12345678901"},
        {"", "00000", "00000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(postnet_prepare(u16(c.in)), u16(c.postnet)) << c.in;
        EXPECT_EQ(planet_prepare(u16(c.in)), u16(c.planet)) << c.in;
    }
}

// Bar sequences worked out by hand from the symbology's table:
// 0 11000, 1 00011, 2 00101, 3 00110, 4 01001, 5 01010, 6 01100,
// 7 10001, 8 10010, 9 10100; frame bar, digits, check digit, frame bar.
TEST(Postnet, BarsAndCheckDigit) {
    struct Case {
        const char* digits;
        char check;
        const char* bars;
    } cases[] = {
        // 1+2+3+4+0 = 10 -> check 0
        {"12340", '0', "1" "00011" "00101" "00110" "01001" "11000" "11000" "1"},
        // 5+5+5+5+5 = 25 -> check 5
        {"55555", '5', "1" "01010" "01010" "01010" "01010" "01010" "01010" "1"},
        // 9+8+7+6+5+4+3+2+1 = 45 -> check 5
        {"987654321", '5',
         "1" "10100" "10010" "10001" "01100" "01010" "01001" "00110" "00101" "00011" "01010" "1"},
        {"00000", '0', "1" "11000" "11000" "11000" "11000" "11000" "11000" "1"},
        // 1 -> check 9
        {"10000", '9', "1" "00011" "11000" "11000" "11000" "11000" "10100" "1"},
    };
    for (const Case& c : cases) {
        std::string bars;
        char16_t check = 0;
        ASSERT_TRUE(encode_postnet(u16(c.digits), bars, check)) << c.digits;
        EXPECT_EQ(bars, c.bars) << c.digits;
        EXPECT_EQ(check, char16_t(c.check)) << c.digits;
        EXPECT_EQ(bars.size(), 5 * std::string(c.digits).size() + 5 + 2);
    }
}

TEST(Postnet, ElevenDigitsHave62BarsAndRefusesNonDigits) {
    std::string bars;
    char16_t check;
    ASSERT_TRUE(encode_postnet(u"12345678901", bars, check));
    EXPECT_EQ(bars.size(), 62u);
    for (const char16_t* bad : {u"1234A", u"12-45", u" 1234"})
        EXPECT_FALSE(encode_postnet(bad, bars, check));
}

TEST(Planet, InverseTableAndCheckDigit) {
    std::string bars;
    char16_t check = 0;
    // PLANET 12300000000: 1 11100, 2 11010, 3 11001, 0 00111; 1+2+3 = 6 -> 4 10110
    ASSERT_TRUE(encode_planet(planet_prepare(u"123"), bars, check));
    EXPECT_EQ(check, u'4');
    EXPECT_EQ(bars, std::string("1") + "11100" "11010" "11001" + "00111" "00111" "00111" "00111"
                        "00111" "00111" "00111" "00111" + "10110" + "1");
    EXPECT_EQ(bars.size(), 62u);
    EXPECT_FALSE(encode_planet(u"1234567890X", bars, check));
}

std::string states(const std::vector<uint8_t>& bars) {
    std::string s;
    for (uint8_t b : bars) s.push_back("TADF"[b]);
    return s;
}

// RM4SCC: the character's row in the 6 x 6 table picks the ascenders
// (0011 0101 0110 1001 1010 1100 over its four bars), its column the
// descenders; start is an ascender, stop a full bar.
TEST(Rm4scc, BarsAndCheckCharacter) {
    struct Case {
        const char* data;
        char check;
        const char* states;
    } cases[] = {
        // 0: row 1, column 1 -> TTFF; check of "0": rows 1, cols 1 -> "0".
        {"0", '0', "A" "TTFF" "TTFF" "F"},
        // Z: row 6, column 6 -> FFTT; 1: row 1, column 2 -> TDAF.
        // rows 6+1 = 7 -> 1, cols 6+2 = 8 -> 2: check "1".
        {"Z1", '1', "A" "FFTT" "TDAF" "TDAF" "F"},
        // The Royal Mail example: SN34RD1A has the check character K.
        {"SN34RD1A", 'K', nullptr},
        // Lower case is taken as upper case.
        {"sn34rd1a", 'K', nullptr},
        // A: row 2 (0101), column 5 (1010) -> T A D ... : bars: up 0101, down 1010
        // -> bar1 D, bar2 A, bar3 D, bar4 A.  rows 2 -> 2, cols 5 -> 5: A again.
        {"A", 'A', "A" "DADA" "DADA" "F"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bars;
        char16_t check = 0;
        ASSERT_TRUE(encode_rm4scc(u16(c.data), bars, check)) << c.data;
        EXPECT_EQ(check, char16_t(c.check)) << c.data;
        EXPECT_EQ(bars.size(), 4 * std::string(c.data).size() + 6) << c.data;
        if (c.states) {
            EXPECT_EQ(states(bars), c.states) << c.data;
        }
    }
}

TEST(Rm4scc, EveryCharacterHasTwoAscendersAndTwoDescenders) {
    std::u16string all;
    for (char16_t c = u'0'; c <= u'9'; ++c) all += c;
    for (char16_t c = u'A'; c <= u'Z'; ++c) all += c;
    std::vector<uint8_t> bars;
    char16_t check;
    ASSERT_TRUE(encode_rm4scc(all, bars, check));
    std::set<std::string> seen;
    for (size_t i = 0; i < all.size(); ++i) {
        int asc = 0, desc = 0;
        std::string s;
        for (int b = 0; b < 4; ++b) {
            uint8_t v = bars[1 + 4 * i + b];
            asc += (v & kAscender) != 0;
            desc += (v & kDescender) != 0;
            s.push_back("TADF"[v]);
        }
        EXPECT_EQ(asc, 2);
        EXPECT_EQ(desc, 2);
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 36u);  // all characters distinct
}

TEST(Rm4scc, RefusesForeignCharactersAndOverlongData) {
    std::vector<uint8_t> bars;
    char16_t check;
    for (const char16_t* bad : {u"AB-1", u"A B", u"\u00c4", u"12.3"})
        EXPECT_FALSE(encode_rm4scc(bad, bars, check));
    EXPECT_TRUE(encode_rm4scc(std::u16string(398, u'A'), bars, check));
    EXPECT_EQ(bars.size(), 1598u);
    EXPECT_FALSE(encode_rm4scc(std::u16string(399, u'A'), bars, check));
}

}  // namespace
}  // namespace barcodes::postal
