// Reed-Solomon check words: a published QR Code example, and for every
// field the rule that data and check words together vanish at each root of
// the generator, with check counts asked in turn so that a generator kept
// from the call before is never used for another count or first root.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "matrix_reed_solomon.h"

namespace barcodes {
namespace {

// The codeword polynomial (data then check words, highest power first) at
// alpha^power, by Horner's rule.
int ValueAt(const GaloisField& field, const std::vector<int>& data, const std::vector<int>& check, int power) {
    const int x = field.Exp(power);
    int value = 0;
    for (const std::vector<int>* words : {&data, &check})
        for (int w : *words) value = field.Multiply(value, x) ^ w;
    return value;
}

TEST(ReedSolomon, HelloWorldOfVersionOneMatchesThePublishedCheckWords) {
    const GaloisField field(8, 0x11d);
    const std::vector<int> data{32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17};
    const std::vector<int> expected{196, 35, 39, 119, 235, 215, 231, 226, 93, 23};
    EXPECT_EQ(ReedSolomonCheckWords(field, data, 10, 0), expected);
    ReedSolomonCheckWords(field, data, 7, 0);
    ReedSolomonCheckWords(field, data, 10, 1);
    EXPECT_EQ(ReedSolomonCheckWords(field, data, 10, 0), expected);
}

TEST(ReedSolomon, CodewordsVanishAtEveryRootWhateverCameBefore) {
    struct Case {
        int bits;
        int poly;
    };
    const Case fields[] = {{4, 0x13}, {6, 0x43}, {8, 0x11d}, {8, 0x12d}, {10, 0x409}, {12, 0x1069}};
    // Counts and first roots in an order that changes one or the other,
    // returns to earlier ones and repeats one.
    const std::pair<int, int> asks[] = {{5, 1}, {5, 1}, {12, 1}, {5, 0}, {3, 1}, {12, 1}, {1, 0}, {5, 1}, {5, 0}};
    std::mt19937 random(7);
    for (const Case& c : fields) {
        const GaloisField field(c.bits, c.poly);
        for (const auto& [count, firstRoot] : asks) {
            SCOPED_TRACE(::testing::Message() << "GF(2^" << c.bits << ") count " << count << " root " << firstRoot);
            std::vector<int> data(9);
            for (int& d : data) d = int(random() % unsigned(field.Size()));
            const std::vector<int> check = ReedSolomonCheckWords(field, data, count, firstRoot);
            ASSERT_EQ(int(check.size()), count);
            for (int i = 0; i < count; ++i) EXPECT_EQ(ValueAt(field, data, check, firstRoot + i), 0) << "root " << i;
        }
    }
}

}  // namespace
}  // namespace barcodes
