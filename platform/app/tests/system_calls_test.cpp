// Text conversion as tables against known UTF-8 bytes, buffer rules, free
// space from the platform's simulated volume, and recorded beeps.
#include "app/system_calls.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/free_space.h"
#include "testsupport/temp_folder.h"

namespace {

// Each row is converted in both directions, so one table pins both functions. The lengths count
// code units, not characters: the emoji row is four bytes but two UTF-16 units, a surrogate pair.
TEST(TextConversion, CodePageZeroIsUtf8BothWays) {
    struct Case {
        const char* name;
        UINT codePage;
        std::string narrow;
        std::u16string wide;
    };
    const Case cases[] = {
        {"ASCII", CP_ACP, "WEP key 1", u"WEP key 1"},
        {"Latin", CP_ACP, "caf\xC3\xA9", u"caf\u00e9"},
        {"Chinese", CP_UTF8, "\xE7\xBD\x91\xE7\xBB\x9C", u"\u7f51\u7edc"},
        {"outside the BMP", CP_ACP, "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"empty", CP_ACP, "", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the terminator (-1) and by length.
        char16_t wide[32];
        // With -1 the count includes the terminator, so "WEP key 1" gives 10. The assertion stops
        // the test on a wrong count, because n - 1 is used as a length next and would wrap around
        // if n were 0.
        int n = MultiByteToWideChar(c.codePage, 0, c.narrow.c_str(), -1, wide, 32);
        ASSERT_EQ(n, int(c.wide.size()) + 1);
        EXPECT_EQ(std::u16string(wide, n - 1), c.wide);
        // A null buffer of size 0 asks for the needed length. The explicit input length leaves the
        // terminator out, so nothing is added here and the empty row expects 0.
        EXPECT_EQ(MultiByteToWideChar(c.codePage, 0, c.narrow.data(), int(c.narrow.size()), nullptr, 0), int(c.wide.size()));

        char narrow[32];
        // Starts as TRUE so that the FALSE checked below must have been written by the call.
        BOOL usedDefault = TRUE;
        n = WideCharToMultiByte(c.codePage, 0, c.wide.c_str(), -1, narrow, 32, nullptr, &usedDefault);
        ASSERT_EQ(n, int(c.narrow.size()) + 1);
        EXPECT_EQ(std::string(narrow, n - 1), c.narrow);
        EXPECT_FALSE(usedDefault);
    }
}

TEST(TextConversion, BuffersAndRefusals) {
    char16_t small[3];
    // Cleared first, so the error read afterwards comes from the next call.
    SetLastError(0);
    // "four" needs five units with its terminator and the buffer holds three.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "four", -1, small, 3), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "four", -1, nullptr, 0), 5);
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "x", -1, small, 3), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    char out[8];
    BOOL usedDefault = FALSE;
    // 0xD800 is half of a surrogate pair with no partner. It becomes U+FFFD, three bytes in UTF-8,
    // so the count is 1 + 3 + 1 = 5 and the default-used flag is set.
    const char16_t lone[] = {u'a', 0xD800, 0};
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, lone, -1, out, 8, nullptr, &usedDefault), 5);
    EXPECT_EQ(std::string(out), "a\xEF\xBF\xBD");
    EXPECT_TRUE(usedDefault);
}

TEST(FreeSpace, ComesFromThePlatformsQuery) {
    testsupport::DeviceRootFolder root;
    std::filesystem::create_directories(root.Host("/Store"));
    // The odd 512 bytes show that the figure comes back in bytes, unrounded. Dividing by 1024
    // later drops them: 5243392 / 1024 is 5120.
    platform::SetSimulatedFreeSpace(std::uint64_t(5) * 1024 * 1024 + 512);
    ULARGE_INTEGER available{};
    ULARGE_INTEGER total{};
    ASSERT_TRUE(GetDiskFreeSpaceEx(u"\\Store", &available, &total, nullptr));
    EXPECT_EQ(available.QuadPart, std::uint64_t(5) * 1024 * 1024 + 512);
    EXPECT_EQ(available.QuadPart / 1024, 5120u);  // as the callers show it, in KB
    EXPECT_GT(total.QuadPart, 0u);
    // Removes the simulated figure, which would otherwise stay in force for later tests.
    platform::SetSimulatedFreeSpace(std::nullopt);
    EXPECT_FALSE(GetDiskFreeSpaceEx(u"\\..\\..", &available, nullptr, nullptr));
}

TEST(Beep, IsRecordedInOrder) {
    // Taking the beeps also empties the record, so this drops whatever earlier tests left.
    app::TakeBeeps();
    EXPECT_TRUE(MessageBeep(0x30));
    EXPECT_TRUE(MessageBeep(0));
    EXPECT_EQ(app::TakeBeeps(), (std::vector<UINT>{0x30, 0}));
    EXPECT_EQ(app::TakeBeeps(), std::vector<UINT>{});
}

TEST(Pointer, TheQuerySucceedsAndShowingIsRecordedWithTheDisplayCount) {
    CURSORINFO info;
    // Set to showing beforehand, so the zero below proves the call filled the field in.
    info.flags = CURSOR_SHOWING;
    EXPECT_TRUE(GetCursorInfo(&info));
    EXPECT_EQ(info.flags, 0u);  // the touch screen shows no pointer
    EXPECT_FALSE(GetCursorInfo(nullptr));

    app::TakeCursorShows();
    // ShowCursor returns the count after the change, so taking one off gives the count before it.
    // The checks are relative to that and hold whatever the count was.
    const int start = ShowCursor(TRUE) - 1;
    EXPECT_EQ(ShowCursor(FALSE), start);
    EXPECT_EQ(ShowCursor(FALSE), start - 1);
    EXPECT_EQ(app::TakeCursorShows(), (std::vector<BOOL>{TRUE, FALSE, FALSE}));
    EXPECT_EQ(app::TakeCursorShows(), std::vector<BOOL>{});
}

}  // namespace
