#include <gtest/gtest.h>

#include <string>

#include "int128.h"
#include "intelligent_mail_encoder.h"

namespace barcodes::postal {
namespace {

std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::string narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// The worked examples published with the Intelligent Mail standard.
struct ImbExample {
    const char* routing;
    const char* bars;
};
const ImbExample kExamples[] = {
    {"", "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
    {"01234", "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
    {"012345678", "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
    {"01234567891", "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
};

TEST(IntelligentMail, PublishedExamples) {
    for (const ImbExample& ex : kExamples) {
        std::u16string bars;
        std::string input = std::string("01234567094987654321") + ex.routing;
        ASSERT_EQ(encode_imb(u16(input), bars), 0) << input;
        EXPECT_EQ(narrow(bars), ex.bars) << "routing '" << ex.routing << "'";
        EXPECT_TRUE(imb_input_acceptable(u16(input)));
    }
}

TEST(IntelligentMail, NonDigitIsRefusedAndOutputUntouched) {
    for (const char* input : {"0123456709498765432X", "A1234567094987654321", "01234567094987654321-1234"}) {
        std::u16string bars = u"keep";
        EXPECT_EQ(encode_imb(u16(input), bars), 1) << input;
        EXPECT_EQ(bars, u"keep");
    }
}

TEST(IntelligentMail, AcceptableInputTable) {
    struct Case {
        const char* input;
        bool ok;
    } cases[] = {
        {"01234567094987654321", true},
        {"04234567094987654321", true},
        {"05234567094987654321", false},  // barcode identifier digit above 4
        {"0123456709498765432", false},   // 19 digits
        {"012345670949876543211", false},  // routing of 1 digit
        {"012345670949876543211234", false},
        {"0123456709498765432112345", true},
        {"01234567094987654321123456", false},
        {"01234567094987654321123456789", true},
        {"012345670949876543211234567890", false},
        {"0123456709498765432112345678901", true},
        {"01234567094987654321123456789012", false},
        {"0123456709498765432A", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(imb_input_acceptable(u16(c.input)), c.ok) << c.input;
}

// The binary value is routing value x 50 x 10^18 for an all-zero tracking
// code; the routing value is r + 1, r + 100001 or r + 1000100001 by length.
TEST(IntelligentMail, RoutingWeightsByLength) {
    const std::u16string zeros = u"00000000000000000000";
    const Int128 scale = Int128::parse(u"50000000000000000000");
    struct Case {
        const char16_t* routing;
        const char16_t* routingValue;
    } cases[] = {
        {u"", u"0"},
        {u"00000", u"1"},
        {u"12345", u"12346"},
        {u"000000000", u"100001"},
        {u"123456789", u"123556790"},
        {u"00000000000", u"1000100001"},
        {u"99999999999", u"101000100000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imb_binary_value(zeros + c.routing), Int128::parse(c.routingValue) * scale)
            << narrow(c.routing);
    // The largest input stays below 2^102, which the frame check covers.
    Int128 top = imb_binary_value(u"94999999999999999999" u"99999999999");
    EXPECT_LT(top, Int128(1) << 102);
    EXPECT_EQ(imb_binary_value(u"12345678901234567890"),
              (Int128(1) * Int128(5) + Int128(2)) * Int128::parse(u"1000000000000000000") +
                  Int128::parse(u"345678901234567890"));
}

TEST(Int128, ArithmeticOnEdgeValues) {
    const Int128 zero, one(1), minusOne(-1);
    EXPECT_TRUE(zero.isZero());
    EXPECT_EQ(zero.leadingZeros(), 128);
    EXPECT_EQ(one.leadingZeros(), 127);
    EXPECT_EQ(minusOne.leadingZeros(), 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(minusOne.word(i), 0xFFFF);
    EXPECT_EQ(-one, minusOne);
    EXPECT_EQ(minusOne + one, zero);

    // 2^127 - 1 is the largest value; one more wraps to the smallest.
    Int128 max = (one << 127) - one;
    Int128 min = one << 127;
    EXPECT_TRUE(min.isNegative());
    EXPECT_FALSE(max.isNegative());
    EXPECT_EQ(max + one, min);
    EXPECT_LT(min, max);
    EXPECT_LT(min, minusOne);
    EXPECT_LT(minusOne, zero);
    EXPECT_EQ(-min, min);  // wraps, as two's complement does
    EXPECT_EQ(max.leadingZeros(), 1);

    // Division truncates toward zero, the remainder takes the dividend's sign.
    struct DivCase {
        int a, b, q, r;
    } cases[] = {{-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {7, 2, 3, 1}, {0, 5, 0, 0}, {5, 7, 0, 5}};
    for (const DivCase& c : cases) {
        EXPECT_EQ(Int128(c.a) / Int128(c.b), Int128(c.q)) << c.a << "/" << c.b;
        EXPECT_EQ(Int128(c.a) % Int128(c.b), Int128(c.r)) << c.a << "%" << c.b;
    }
    EXPECT_EQ(max / max, one);
    EXPECT_EQ(max % Int128(10), Int128(7));  // 2^127 - 1 ends in ...727
    EXPECT_EQ(min / minusOne, min);          // overflow wraps
}

TEST(Int128, ParseShiftAndMultiplyAgainstKnownDecimal) {
    // 2^100 = 1267650600228229401496703205376
    Int128 p = Int128::parse(u"1267650600228229401496703205376");
    EXPECT_EQ(p, Int128(1) << 100);
    EXPECT_EQ(p >> 100, Int128(1));
    EXPECT_EQ(p >> -1, Int128(1) << 101);
    EXPECT_EQ(p << -100, Int128(1));
    EXPECT_EQ(p.leadingZeros(), 27);
    Int128 n = Int128::parse(u"-1267650600228229401496703205376");
    EXPECT_EQ(n, -p);
    EXPECT_TRUE(n.isNegative());
    // Logical right shift fills with zeros even for a negative value.
    EXPECT_EQ(Int128(-1) >> 120, Int128(255));
    // 10^30 by repeated multiplication against its decimal text, and back.
    Int128 ten(10), acc(1);
    for (int i = 0; i < 30; ++i) acc = acc * ten;
    EXPECT_EQ(acc, Int128::parse(u"1000000000000000000000000000000"));
    for (int i = 0; i < 30; ++i) acc = acc / ten;
    EXPECT_EQ(acc, Int128(1));
    // Products of negatives.
    EXPECT_EQ(Int128(-46341) * Int128(46341), -Int128::parse(u"2147488281"));
    EXPECT_EQ((Int128(1) << 64) * Int128(-3), -(Int128(3) << 64));
    // Low bytes for the frame check sequence.
    Int128 v = Int128::parse(u"4660");  // 0x1234
    EXPECT_EQ(v.lowByte(0), 0x34);
    EXPECT_EQ(v.lowByte(1), 0x12);
    EXPECT_EQ(v.lowByte(2), 0);
}

}  // namespace
}  // namespace barcodes::postal
