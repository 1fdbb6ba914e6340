// The bytes of settings files: the CRC-16 trailer, reading lines, replacing
// a line, and the all-or-nothing replacement of the file.
#include "framework/settings_file.h"

#include <gtest/gtest.h>

#include <boost/crc.hpp>
#include <cstdlib>
#include <fstream>
#include <random>

#include "framework/crc16.h"
#include "platform/device_root.h"
#include "platform/whole_file.h"
#include "testsupport/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// An independent reference: boost's generic CRC with the same parameters.
std::uint16_t ReferenceCrc(std::string_view bytes) {
    // The arguments are the polynomial, the start value, the final XOR, and reflection of input
    // and output. With no bytes the start value 0x0000 goes straight through the final XOR, which
    // gives the 0xFFFF that the check for empty input expects.
    boost::crc_optimal<16, 0x8005, 0x0000, 0xFFFF, true, true> crc;
    crc.process_bytes(bytes.data(), bytes.size());
    return crc.checksum();
}

// The checksum follows the text with its low byte first. The CRC of "123456789" is 0x44C2, so its
// trailer is C2 and then 44, and an empty text gets FF FF.
std::string WithTrailer(const std::string& text) {
    std::uint16_t crc = ReferenceCrc(text);
    return text + static_cast<char>(crc & 0xff) + static_cast<char>(crc >> 8);
}

TEST(SettingsCrc16, GivesThePublishedCheckValues) {
    EXPECT_EQ(Crc16("", 0), 0xFFFF);
    EXPECT_EQ(Crc16("123456789", 9), 0x44C2);
    EXPECT_EQ(Crc16("abc", 3), 0x68C7);
}

// The fixed seed makes the bytes the same on each run, so a failing length can be reproduced. The
// lengths include the smallest inputs and both sides of 16, 256 and 4096.
TEST(SettingsCrc16, AgreesWithAReferenceImplementationOnRandomBytes) {
    std::mt19937 random(7);
    for (int length : {1, 2, 3, 15, 16, 255, 256, 4097}) {
        std::string bytes(static_cast<std::size_t>(length), '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xff);
        EXPECT_EQ(Crc16(bytes.data(), bytes.size()), ReferenceCrc(bytes)) << length;
    }
}

// The result is 1 only when the trailer matches, at least one line was read and no line was
// malformed. A malformed line turns the result to 0, but the well-formed lines around it are still
// delivered.
TEST(SettingsFileParse, ReadsLinesAndReportsWhatItCouldNotRead) {
    struct Case {
        const char* name;
        std::string bytes;
        int result;
        SettingsLines lines;
    };
    // The map key is the text before the bar, and the line is cut at the first '=' after it. So
    // "G:P|General:N=a=b|c" gives the key "G:P", the description "G:P|General:N" and the value
    // "a=b|c". An unterminated last line is dropped without lowering the result.
    const std::vector<Case> cases = {
        {"empty file", "", 0, {}},
        {"two bytes", "ab", 0, {}},
        {"only a trailer", WithTrailer(""), 0, {}},
        {"one line", WithTrailer("G:P|General:Name=value\n"), 1, {{"G:P", {"G:P|General:Name", "value"}}}},
        {"value holds = and |", WithTrailer("G:P|General:N=a=b|c\n"), 1, {{"G:P", {"G:P|General:N", "a=b|c"}}}},
        {"carriage return stays in the value", WithTrailer("G:P|D=v\r\n"), 1, {{"G:P", {"G:P|D", "v\r"}}}},
        {"last line without line feed is not read", WithTrailer("A:1|D=x\nA:2|D=y"), 1, {{"A:1", {"A:1|D", "x"}}}},
        {"later line wins", WithTrailer("A:1|D=x\nA:1|E=y\n"), 1, {{"A:1", {"A:1|E", "y"}}}},
        {"no = after the bar: whole line twice", WithTrailer("A:1|D\n"), 1, {{"A:1", {"A:1|D", "A:1|D"}}}},
        {"blank line is malformed", WithTrailer("A:1|D=x\n\nA:2|D=y\n"), 0,
         {{"A:1", {"A:1|D", "x"}}, {"A:2", {"A:2|D", "y"}}}},
        {"bar first is malformed", WithTrailer("|D=x\nA:2|D=y\n"), 0, {{"A:2", {"A:2|D", "y"}}}},
        {"no bar is malformed", WithTrailer("A:1=x\n"), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsLines lines;
        EXPECT_EQ(ParseSettingsBytes(c.bytes, lines), c.result);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (const auto& [key, line] : c.lines) {
            // This must stop the test before the lookups below, because operator[] would insert an
            // empty entry for a missing key.
            ASSERT_TRUE(lines.count(key)) << key;
            EXPECT_EQ(lines[key].keyWithDescription, line.keyWithDescription);
            EXPECT_EQ(lines[key].value, line.value);
        }
    }
}

// The file is 8 bytes of text and 2 of trailer, so 80 variants are tried, each with one bit
// flipped. A CRC-16 detects every single-bit error, so none can match by chance. Unlike a
// malformed line, a wrong checksum must deliver no lines at all.
TEST(SettingsFileParse, AnyDamagedTrailerRefusesTheWholeFile) {
    const std::string good = WithTrailer("A:1|D=x\n");
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ (1 << bit));
            SettingsLines lines;
            EXPECT_EQ(ParseSettingsBytes(bad, lines), 0) << i << "/" << bit;
            EXPECT_TRUE(lines.empty());
        }
    }
}

// A line matches by key and description together. "K|Old=1" shares the key K but not the
// description, so it stays and the new line is appended. An unterminated last line first gets its
// line feed, or the two would run together.
TEST(SettingsFileText, ReplacesTheFirstMatchingLineOrAppends) {
    struct Case {
        const char* name;
        std::string old;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"empty file", "", "K|D=new\n"},
        {"replace", "A|x=1\nK|D=old\nB|y=2\n", "A|x=1\nK|D=new\nB|y=2\n"},
        {"only the first", "K|D=1\nK|D=2\n", "K|D=new\nK|D=2\n"},
        {"renamed property gets a second line", "K|Old=1\n", "K|Old=1\nK|D=new\n"},
        {"last line gains its line feed", "A|x=1", "A|x=1\nK|D=new\n"},
        {"blank lines stay", "A|x=1\n\n", "A|x=1\n\nK|D=new\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplaceSettingsLine(c.old, "K|D", "K|D=new"), c.expected);
    }
}

class SettingsFileOnDisk : public ::testing::Test {
protected:
    // The hook is not part of the fixture and would stay set for later tests. It may also refer to
    // locals of the test that set it, so it is cleared here even when an assertion ends that test
    // early.
    void TearDown() override { SetSettingsReplaceHookForTesting(nullptr); }
    static std::string Bytes(const fs::path& path) {
        std::string bytes;
        EXPECT_TRUE(platform::ReadWholeFile(path, bytes));
        return bytes;
    }
    // Members are initialized in the order of declaration, so the folder has to stand before the
    // path taken from it.
    testsupport::DeviceRootFolder device{"settings"};
    const fs::path root = device.path();
};

TEST_F(SettingsFileOnDisk, WritesTextAndTrailerUnderTheDeviceRoot) {
    const fs::path path = SettingsHostPath(L"/Store/Test.ini");
    EXPECT_EQ(path, root / "Store" / "Test.ini");
    ASSERT_TRUE(WriteSettingsFile(path, "A:1|G:N=v\n"));
    EXPECT_EQ(Bytes(path), WithTrailer("A:1|G:N=v\n"));
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    SettingsLines lines;
    // The file was written as /Store/Test.ini. Reading it with backslashes and in lower case must
    // still find it.
    EXPECT_EQ(ReadPropertyFile(L"\\store\\test.ini", lines), 1);
    EXPECT_EQ(lines["A:1"].value, "v");
}

TEST_F(SettingsFileOnDisk, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    const fs::path path = SettingsHostPath(L"/Store/Test.ini");
    ASSERT_TRUE(WriteSettingsFile(path, "A:1|G:N=old\n"));
    const std::string before = Bytes(path);
    fs::path seen;
    // The hook receives the path of the finished temporary file just before it would replace the
    // real one. Returning false ends the write there, so the temporary file stays on disk and can
    // be examined.
    SetSettingsReplaceHookForTesting([&](const fs::path& temporary) {
        seen = temporary;
        return false;  // the process dies here
    });
    EXPECT_FALSE(WriteSettingsFile(path, "A:1|G:N=new\nB:2|G:M=more\n"));
    EXPECT_EQ(Bytes(path), before);
    // The new text was complete on disk beside it, never half-written over it.
    EXPECT_EQ(Bytes(seen), WithTrailer("A:1|G:N=new\nB:2|G:M=more\n"));
    SettingsLines lines;
    EXPECT_EQ(ReadPropertyFile(L"/Store/Test.ini", lines), 1);
    EXPECT_EQ(lines["A:1"].value, "old");
    // The next write goes through and takes the leftover's place.
    SetSettingsReplaceHookForTesting(nullptr);
    EXPECT_TRUE(WriteSettingsFile(path, "A:1|G:N=next\n"));
    EXPECT_EQ(Bytes(path), WithTrailer("A:1|G:N=next\n"));
}

TEST_F(SettingsFileOnDisk, ReadingTheTextIgnoresTheTrailer) {
    const fs::path path = root / "x.ini";
    std::string text;
    // The file does not exist yet. That counts as success with an empty text, so a first write can
    // start from nothing.
    EXPECT_TRUE(ReadSettingsText(path, text));
    EXPECT_EQ(text, "");
    { std::ofstream(path, std::ios::binary) << "A|b=c\nZZ"; }
    // The last two bytes are cut off as the trailer, and only the text before them is returned.
    EXPECT_TRUE(ReadSettingsText(path, text));
    EXPECT_EQ(text, "A|b=c\n");
    { std::ofstream(path, std::ios::binary) << "ZZ"; }
    // An empty text would need the trailer FF FF, so accepting "ZZ" shows that the checksum is not
    // compared here. The text from the previous read must also be replaced, not kept.
    EXPECT_TRUE(ReadSettingsText(path, text));
    EXPECT_EQ(text, "");
}

// One ".." cancels "Store" and the second climbs above the root. The refusal is an empty path,
// which the write must in turn reject with false, while the read reports 0.
TEST_F(SettingsFileOnDisk, PathsThatLeaveTheDeviceRootAreRefused) {
    EXPECT_TRUE(SettingsHostPath(L"/Store/../../etc/passwd").empty());
    SettingsLines lines;
    EXPECT_EQ(ReadPropertyFile(L"/../x.ini", lines), 0);
    EXPECT_FALSE(WriteSettingsFile(SettingsHostPath(L"/../x.ini"), "x"));
}

}  // namespace
