#include "platform/whole_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>

#include "../src/whole_file_seam.h"
#include "testsupport/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Only a regular file is read: whatever else stands in its place (a pipe
// nobody writes to would hold the read, /dev/zero would never end, a folder
// fails its first read) is refused at once and leaves the bytes as they were.
TEST(WholeFile, WhatIsNoRegularFileOrMissingReadsAsNothing) {
    testsupport::TempFolder root("wholefile");
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0600), 0);
    fs::create_directory(root / "folder");
    fs::create_symlink("/dev/zero", root / "zero");
    fs::create_symlink(root / "fifo", root / "to-fifo");
    for (const fs::path& path : {root.path(), root / "missing.ini", fs::path(), root / "fifo", root / "folder",
                                 root / "zero", root / "to-fifo"}) {
        SCOPED_TRACE(path);
        std::string bytes = "kept", why;
        EXPECT_FALSE(platform::ReadWholeFile(path, bytes, &why));
        EXPECT_EQ(why, "the file cannot be read");
        EXPECT_EQ(bytes, "kept");
    }
}

// What the read opens is what it judges: a regular file swapped at the last
// moment before the open for a pipe nobody writes to, a device or a folder
// is refused at once, never waited on in the open or read without end.
TEST(WholeFile, AFileSwappedJustBeforeTheOpenIsJudgedByWhatIsOpened) {
    testsupport::TempFolder root("wholefile");
    const fs::path path = root / "settings.ini";
    struct Swap {
        const char* name;
        std::function<void()> putInPlace;
    };
    const Swap swaps[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }},
        {"a folder", [&] { fs::create_directory(path); }},
    };
    for (const Swap& swap : swaps) {
        SCOPED_TRACE(swap.name);
        fs::remove_all(path);
        std::ofstream(path) << "[Printer]\n";
        std::string bytes = "kept", why;
        auto read = std::async(std::launch::async, [&] {
            return platform::ReadWholeFileOpenedAfter(
                [&] {
                    fs::remove(path);
                    swap.putInPlace();
                },
                path, bytes, &why, platform::kMostWholeFileBytes);
        });
        // Only a safeguard, so a read held in the open fails the test rather
        // than hanging it: a writer's open releases it.
        if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the read waited in the open";
            const int writer = ::open(path.c_str(), O_WRONLY);
            if (writer >= 0) ::close(writer);
        }
        EXPECT_FALSE(read.get());
        EXPECT_EQ(why, "the file cannot be read");
        EXPECT_EQ(bytes, "kept");
    }
}

// A file larger than a whole read may hold is refused by its size, before
// anything is read; one at the limit is read.
TEST(WholeFile, AFileOverTheLimitIsRefusedUnreadWithItsSize) {
    testsupport::TempFolder root("wholefile");
    const fs::path huge = root / "huge.ini";
    std::ofstream(huge) << "x";
    fs::resize_file(huge, platform::kMostWholeFileBytes + 1);  // sparse: no time or disk spent
    std::string bytes = "kept", why;
    EXPECT_FALSE(platform::ReadWholeFile(huge, bytes, &why));
    EXPECT_EQ(bytes, "kept");
    EXPECT_EQ(why, "the file is 16777217 bytes, more than the 16777216 a file read whole may hold");
    const fs::path small = root / "small.ini";
    std::ofstream(small) << "0123456789";
    EXPECT_FALSE(platform::ReadWholeFile(small, bytes, &why, 9));
    EXPECT_NE(why.find("10 bytes, more than the 9"), std::string::npos) << why;
    ASSERT_TRUE(platform::ReadWholeFile(small, bytes, &why, 10));
    EXPECT_EQ(bytes, "0123456789");
}

}  // namespace
