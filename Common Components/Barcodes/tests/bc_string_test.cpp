// The barcode string: padding, cutting, number normalisation and growth.
#include <gtest/gtest.h>

#include "barcodes/bc_string.h"

namespace barcodes {
namespace {

std::u16string S(const BCString& s) { return std::u16string(s.view()); }

struct FitCase {
    const char16_t* in;
    std::size_t n, k;
    const char16_t* out;
};

TEST(BarcodeString, FitNormalisesNumbersWithAddOns) {
    const FitCase cases[] = {
        {u"12345678901212345", 12, 5, u"12345678901212345"},   // exactly n + k: unchanged
        {u"123456789012712345", 12, 5, u"12345678901212345"},  // a check digit after the n digits is skipped
        {u"123", 11, 0, u"12300000000"},                       // short: zeros on the right
        {u"1234567890123", 11, 0, u"34567890123"},             // 13 digits: positions 2..12
        {u"12345678901234", 11, 0, u"34567890123"},            // 14 digits: positions 2..12 again
        {u"1234567890123", 12, 0, u"123456789012"},            // 13 = n + 1: the check digit goes
        {u"012345678901299", 12, 2, u"01234567890199"},        // n + k + 1 wins over 13 + k
        {u"000001234567899", 7, 2, u"234567899"},              // 13 + k: n digits ending at 13, add-on after
        {u"0000001234567899", 7, 2, u"123456799"},             // 14 + k: add-on from position 14
        {u"1234567890", 7, 0, u"4567890"},                     // any other length: the last n + k
        {u"", 7, 2, u"000000000"},
    };
    for (const FitCase& c : cases) {
        BCString s(c.in);
        s.fit(c.n, c.k);
        EXPECT_EQ(S(s), c.out) << "fit(" << c.n << ", " << c.k << ") of " << std::string(c.in, c.in + std::char_traits<char16_t>::length(c.in));
    }
}

TEST(BarcodeString, PadAndPadLeftCutOrFill) {
    BCString a(u"1234567");
    EXPECT_EQ(S(a.padLeft(8)), u"01234567");
    BCString b(u"1234567");
    EXPECT_EQ(S(b.pad(5, u'0')), u"12345");
    BCString c(u"12");
    EXPECT_EQ(S(c.pad(5, u'>')), u"12>>>");
    BCString d(u"123456789");
    EXPECT_EQ(S(d.padLeft(4)), u"1234");
    BCString e;
    EXPECT_EQ(S(e.padLeft(3)), u"000");
}

TEST(BarcodeString, MidClampsStartAndCount) {
    const BCString s(u"ABCDE");
    EXPECT_EQ(S(s.mid(10, 3)), u"");
    EXPECT_EQ(S(s.mid(1, 3)), u"BCD");
    EXPECT_EQ(S(s.mid(3, 100)), u"DE");
    BCString out(u"old content that is long");
    s.mid(0, 2, out);
    EXPECT_EQ(S(out), u"AB");
}

TEST(BarcodeString, RightDigitsZeroFillsAndStopsAtN) {
    char16_t out[16];
    std::fill(std::begin(out), std::end(out), u'#');
    rightDigits(out, u"12345", 11);
    EXPECT_EQ(std::u16string(out, 12), u"00000012345#");  // no terminator written
    std::fill(std::begin(out), std::end(out), u'#');
    rightDigits(out, u"123456789012", 11);
    EXPECT_EQ(std::u16string(out, 12), u"12345678901#");
}

TEST(BarcodeString, GrowsCopiesAndAssignsSafely) {
    BCString s;
    EXPECT_EQ(s.capacity(), 1u);
    EXPECT_EQ(s.length(), 0u);
    *s.at(9) = u'X';  // grows to 10 characters, zero-filled
    EXPECT_GE(s.capacity(), 10u);
    EXPECT_EQ(s.length(), 0u);
    *s.at(0) = u'A';
    EXPECT_EQ(s.length(), 1u);

    BCString t(u"hello");
    const BCString copy(t);
    EXPECT_EQ(copy.capacity(), t.capacity());
    t.assign(t);  // to itself: nothing happens
    EXPECT_EQ(S(t), u"hello");
    t.assign(t.c_str() + 2);  // from inside its own buffer
    EXPECT_EQ(S(t), u"llo");
    t.append(t.c_str());
    EXPECT_EQ(S(t), u"llollo");
    EXPECT_EQ(S(BCString(u"ab") + BCString(u"cd")), u"abcd");
    BCString big;
    for (int i = 0; i < 1000; ++i) big.append(u'7');
    EXPECT_EQ(big.length(), 1000u);
}

}  // namespace
}  // namespace barcodes
