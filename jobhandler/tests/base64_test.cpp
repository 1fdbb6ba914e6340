/*
 * Checks Base64Encode and Base64Decode against fixed text and against each other: known pairs run
 * both ways, pseudo-random data of 0 to 199 bytes makes the round trip, and malformed text must
 * give an empty optional.
 */
#include "jobhandler/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The test vectors of RFC 4648, section 10.
TEST(Base64, EncodesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},       {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(Bytes(plain)), encoded) << plain;
        const auto decoded = Base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(*decoded, Bytes(plain));
    }
}

TEST(Base64, UsesPlusAndSlashForTheLastTwoDigits) {
    // The bits regroup as 111110 111111 111110 111111, which are digits 62, 63, 62 and 63.
    EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0xFB, 0xFF, 0xBF}), "+/+/");
    EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0xFF}), "/w==");
}

TEST(Base64, EveryLengthAndByteSurvivesTheRoundTrip) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (std::size_t length = 0; length < 200; ++length) {
        std::vector<std::uint8_t> data(length);
        for (auto& b : data) b = static_cast<std::uint8_t>(random());
        const std::string text = Base64Encode(data);
        // Each started group of 3 bytes becomes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        const auto back = Base64Decode(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, data) << length;
    }
}

TEST(Base64, RefusesTextOutsideTheAlphabetOrGroups) {
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "Zm 9", "=AAA"}) {
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
    }
}

}  // namespace
