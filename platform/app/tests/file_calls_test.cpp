// The file and folder calls on device paths: results and the last-error
// codes the callers test, as tables; folder listings with wildcards.
#include "app/file_calls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "app/cstring.h"
#include "platform/device_clock.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a fresh device root with a small tree under /Store. The upper-case extension of
// b.TXT and the write-protected locked.txt are there for the tests of letter case and of the
// read-only attribute.
class FileCalls : public ::testing::Test {
protected:
    FileCalls() {
        fs::create_directories(root_.Host("/Store/Labels"));
        fs::create_directories(root_.Host("/Store/Empty"));
        Write("/Store/a.txt", "alpha");
        Write("/Store/b.TXT", "beta");
        Write("/Store/Labels/one.lbl", "1");
        Write("/Store/locked.txt", "locked");
        // The permission goes last, because the file must still be writable while its text is put
        // in. The missing owner write bit is what the calls report as FILE_ATTRIBUTE_READONLY.
        fs::permissions(root_.Host("/Store/locked.txt"), fs::perms::owner_write, fs::perm_options::remove);
    }
    // Replaces whatever the file held. The stream is a temporary, so the file is flushed and
    // closed when the statement ends and can be examined at once. The parent folder must exist, as
    // opening a stream creates none.
    void Write(const std::string& devicePath, const std::string& text) { std::ofstream(root_.Host(devicePath)) << text; }
    // A file that cannot be opened reads as an empty string, so compare with text that is not
    // empty.
    std::string Read(const std::string& devicePath) {
        std::ifstream in(root_.Host(devicePath));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    testsupport::DeviceRootFolder root_;
};

TEST_F(FileCalls, ResultsAndLastErrors) {
    struct Case {
        const char* name;
        std::function<BOOL()> call;
        bool succeeds;
        // Not looked at for the cases that succeed; their 0 merely fills the column.
        DWORD lastError;  // when it fails
    };
    // The calls are stored and run later, one by one. For example, "copy" makes c.txt, "move"
    // takes it to Labels, and "move a missing file" then relies on its being gone. Inserting or
    // reordering a case can change the outcome of those after it.
    const Case cases[] = {
        {"copy", [] { return CopyFile(u"\\Store\\a.txt", u"\\Store\\c.txt", TRUE); }, true, 0},
        {"copy onto a file it may not replace", [] { return CopyFile(u"\\Store\\a.txt", u"\\Store\\b.txt", TRUE); }, false, ERROR_FILE_EXISTS},
        {"copy replacing", [] { return CopyFile(u"\\Store\\a.txt", u"\\Store\\b.txt", FALSE); }, true, 0},
        {"copy onto a read-only file", [] { return CopyFile(u"\\Store\\a.txt", u"\\Store\\locked.txt", FALSE); }, false, ERROR_ACCESS_DENIED},
        {"copy a missing file", [] { return CopyFile(u"\\Store\\none.txt", u"\\Store\\d.txt", FALSE); }, false, ERROR_FILE_NOT_FOUND},
        {"copy into a missing folder", [] { return CopyFile(u"\\Store\\a.txt", u"\\Nowhere\\d.txt", FALSE); }, false, ERROR_PATH_NOT_FOUND},
        {"move onto an existing file", [] { return MoveFile(u"\\Store\\c.txt", u"\\Store\\a.txt"); }, false, ERROR_ALREADY_EXISTS},
        {"move", [] { return MoveFile(u"\\Store\\c.txt", u"\\Store\\Labels\\c.txt"); }, true, 0},
        {"move a missing file", [] { return MoveFile(u"\\Store\\c.txt", u"\\Store\\e.txt"); }, false, ERROR_FILE_NOT_FOUND},
        {"create a folder", [] { return CreateDirectory(u"\\Store\\New", nullptr); }, true, 0},
        {"create an existing folder", [] { return CreateDirectory(u"\\Store\\new", nullptr); }, false, ERROR_ALREADY_EXISTS},
        {"create a folder over a file", [] { return CreateDirectory(u"\\Store\\a.txt", nullptr); }, false, ERROR_ALREADY_EXISTS},
        {"create in a missing folder", [] { return CreateDirectory(u"\\Nowhere\\New", nullptr); }, false, ERROR_PATH_NOT_FOUND},
        {"remove a folder with entries", [] { return RemoveDirectory(u"\\Store\\Labels"); }, false, ERROR_DIR_NOT_EMPTY},
        {"remove an empty folder", [] { return RemoveDirectory(u"\\Store\\Empty"); }, true, 0},
        {"delete a read-only file", [] { return DeleteFile(u"\\Store\\locked.txt"); }, false, ERROR_ACCESS_DENIED},
        {"delete a folder", [] { return DeleteFile(u"\\Store\\Labels"); }, false, ERROR_ACCESS_DENIED},
        {"delete", [] { return DeleteFile(u"\\store\\A.TXT"); }, true, 0},
        {"delete again", [] { return DeleteFile(u"\\Store\\a.txt"); }, false, ERROR_FILE_NOT_FOUND},
        {"a path leaving the root", [] { return DeleteFile(u"\\..\\x"); }, false, ERROR_PATH_NOT_FOUND},
        {"read-only off, then delete", [] { return SetFileAttributes(u"\\Store\\locked.txt", FILE_ATTRIBUTE_NORMAL) &&
                                                  DeleteFile(u"\\Store\\locked.txt"); }, true, 0},
    };
    // In order: each case works on what the ones before it left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that a code left by the case before cannot pass for this one's.
        SetLastError(0);
        // A BOOL may be any nonzero value for success, so it is reduced to true or false before
        // comparing.
        EXPECT_EQ(bool(c.call()), c.succeeds);
        if (!c.succeeds) {
            EXPECT_EQ(GetLastError(), c.lastError);
        }
    }
    // The copy named b.txt, yet the text turns up under the host name b.TXT: the existing file was
    // found regardless of case and kept its spelling.
    EXPECT_EQ(Read("/Store/b.TXT"), "alpha");
    // The text went from a.txt to c.txt and on to Labels, and it outlives the later deletion of
    // a.txt.
    EXPECT_EQ(Read("/Store/Labels/c.txt"), "alpha");
    EXPECT_FALSE(fs::exists(root_.Host("/Store/Empty")));
}

TEST_F(FileCalls, Attributes) {
    // A plain file reports FILE_ATTRIBUTE_NORMAL rather than 0, and the folder reports its
    // directory bit alone.
    EXPECT_EQ(GetFileAttributes(u"\\Store\\Labels"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributes(u"\\Store\\a.txt"), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributes(u"\\Store\\locked.txt"), FILE_ATTRIBUTE_READONLY);
    SetLastError(0);
    EXPECT_EQ(GetFileAttributes(u"\\Store\\none"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // When the folder itself is missing the code is "path not found"; the check above, with an
    // existing folder, gives "file not found".
    EXPECT_EQ(GetFileAttributes(u"\\None\\none"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(SetFileAttributes(u"\\Store\\a.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(u"\\Store\\a.txt"), FILE_ATTRIBUTE_READONLY);
    SetFileAttributes(u"\\Store\\locked.txt", FILE_ATTRIBUTE_NORMAL);  // so the folder can be removed
    SetFileAttributes(u"\\Store\\a.txt", FILE_ATTRIBUTE_NORMAL);
}

std::vector<std::string> List(const char16_t* pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(pattern, &data);
    if (find == INVALID_HANDLE_VALUE) return {"<none: " + std::to_string(GetLastError()) + ">"};
    // FindFirstFile has already filled in the first match, so the body runs before FindNextFile is
    // asked for another.
    do {
        names.push_back(app::ToUtf8(data.cFileName) + (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? "/" : ""));
    } while (FindNextFile(find, &data));
    // Read straight after the loop, before FindClose has a chance to change the last error. It
    // tells a finished listing from one that broke off.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(find));
    EXPECT_FALSE(FindClose(find));
    return names;
}

TEST_F(FileCalls, FindFirstAndNext) {
    struct Case {
        const char16_t* pattern;
        std::vector<std::string> names;
    };
    // The order of the names is part of what is expected. "*.*" also matches names without a dot,
    // such as Empty, while "?" stands for one character and so leaves out locked.txt. The numbers
    // 2 and 3 are ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND.
    const Case cases[] = {
        {u"\\Store\\*.txt", {"a.txt", "b.TXT", "locked.txt"}},
        {u"\\Store\\*", {"Empty/", "Labels/", "a.txt", "b.TXT", "locked.txt"}},
        {u"\\Store\\*.*", {"Empty/", "Labels/", "a.txt", "b.TXT", "locked.txt"}},
        {u"\\Store\\Label*.*", {"Labels/"}},
        {u"\\Store\\?.txt", {"a.txt", "b.TXT"}},
        {u"\\store\\labels\\*.LBL", {"one.lbl"}},
        {u"\\Store\\*.png", {"<none: 2>"}},
        {u"\\Nowhere\\*", {"<none: 3>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.pattern));
        EXPECT_EQ(List(c.pattern), c.names);
    }
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(u"\\Store\\a.txt", &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    // The five letters of "alpha".
    EXPECT_EQ(data.nFileSizeLow, 5u);
    // The time comes as two 32-bit halves counting steps of 100 nanoseconds since 1601. The high
    // half is widened before the shift, which would otherwise lose it.
    std::uint64_t ticks = (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    EXPECT_GT(ticks, 11644473600ULL * 10000000ULL);  // after 1970
    FindClose(find);
    SetFileAttributes(u"\\Store\\locked.txt", FILE_ATTRIBUTE_NORMAL);
}

// A file's time is read on the printer's clock: a file written now is
// listed at the time the printer's clock shows, whichever way it was set.
TEST_F(FileCalls, FileTimesAreOnThePrintersClock) {
    using namespace std::chrono;
    const auto writeTime = [](const char16_t* path) {
        WIN32_FIND_DATA data;
        HANDLE find = FindFirstFile(path, &data);
        // An ASSERT cannot be used here, as it returns without a value and this lambda must return
        // a time.
        EXPECT_NE(find, INVALID_HANDLE_VALUE);
        FindClose(find);
        const std::uint64_t ticks =
            (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
        // Ten ticks make a microsecond, and 11644473600 seconds lie between 1601 and 1970. So
        // 116444736000000000 ticks become 11644473600000000 microseconds, less the same number: 0,
        // the start of 1970. The signed cast lets earlier times come out negative.
        return system_clock::time_point(duration_cast<system_clock::duration>(
            microseconds(std::int64_t(ticks / 10) - 11644473600LL * 1000000)));
    };
    // 400 days back, then 1000 days and 3 hours ahead. Both are taken from the host's present
    // time, so the second pass does not build on the first.
    for (const auto ahead : {hours(-24 * 400), hours(24 * 1000 + 3)}) {
        SCOPED_TRACE(ahead.count());
        ASSERT_TRUE(platform::SetDeviceClock(system_clock::now() + ahead));
        Write("/Store/new.txt", "now");
        const auto listed = writeTime(u"\\Store\\new.txt");
        // A few seconds are allowed, because the printer's clock keeps running between the write
        // and the comparison.
        EXPECT_LT(std::abs(duration_cast<seconds>(listed - platform::DeviceClockNow()).count()), 5);
    }
}

// A host file no device path can name (bytes that are not UTF-8, a "\\"
// or ":" in its name) is not listed, so every name listed opens.
TEST_F(FileCalls, OnlyNamesThatOpenAreListed) {
    // The byte ff never occurs in UTF-8, and c3 must be followed by a continuation byte, which "."
    // is not. The other two names contain characters that a device path uses as separators.
    const std::string odd[] = {"bad\xff.lbl", "half\xc3.lbl", "back\\slash.lbl", "co:lon.lbl"};
    // The name is joined on the host side, since no device path could carry it.
    for (const std::string& name : odd) std::ofstream(root_.Host("/Store/Labels") / name) << "odd";
    Write("/Store/Labels/\xc3\xa9t\xc3\xa9.lbl", "2");  // UTF-8 that is valid
    EXPECT_EQ(List(u"\\Store\\Labels\\*.lbl"), (std::vector<std::string>{"one.lbl", "\xc3\xa9t\xc3\xa9.lbl"}));
    for (const std::string& name : List(u"\\Store\\Labels\\*.lbl")) {
        SCOPED_TRACE(name);
        EXPECT_NE(GetFileAttributes(app::Utf8ToUtf16("\\Store\\Labels\\" + name).c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

}  // namespace
