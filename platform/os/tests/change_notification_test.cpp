/*
 * Checks folder change notifications against a real temporary folder: which folders can be
 * watched, what each filter lets through, and how far a watch on the subtree reaches. The tests
 * open a notification, change files or folders, and ask Changed whether it was reported. Changed
 * also takes what is pending, so each expectation needs a new change of its own.
 */
#include "platform/change_notification.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/wait.h"
#include "testsupport/temp_folder.h"

namespace fs = std::filesystem;
using platform::ChangeNotification;

namespace {

// Each test gets a fresh folder with two parts: watched, which the notifications look at, and
// elsewhere, where things are prepared unseen and then moved in.
class ChangeNotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "watched");
        fs::create_directories(dir_ / "elsewhere");
    }

    // Waits (generously) for the notification to become readable and takes
    // what is there; false when nothing relevant came.
    static bool Changed(ChangeNotification& n, int timeoutMs = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            const int handle[] = {n.Handle()};
            // Waits in slices of 50 ms, because a readable handle may hold only events the filter
            // drops; the loop then goes on until the deadline.
            if (platform::WaitForAny(handle, 50) == 0 && n.TakeChanges()) return true;
        }
        return false;
    }
    // The temporary stream closes at the end of the statement, so the file is there and complete
    // when the call returns.
    void Touch(const fs::path& relative) { std::ofstream(dir_ / relative) << "x"; }
    testsupport::TempFolder folder_{"cn"};
    // Has to be declared after folder_, from which it is initialised.
    const fs::path dir_ = folder_.path();
};

TEST_F(ChangeNotificationTest, MissingFolderCannotBeWatched) {
    EXPECT_FALSE(ChangeNotification::Open(dir_ / "missing", false, ChangeNotification::kFileNames));
    // A path that exists but is a plain file must be refused as well.
    Touch("plain");
    EXPECT_FALSE(ChangeNotification::Open(dir_ / "plain", false, ChangeNotification::kFileNames));
}

TEST_F(ChangeNotificationTest, FiltersSeparateFileAndFolderNames) {
    struct Case {
        std::uint32_t filter;
        bool fileSeen, folderSeen;
    };
    const Case cases[] = {
        {ChangeNotification::kFileNames, true, false},
        {ChangeNotification::kFolderNames, false, true},
        {ChangeNotification::kCreation, true, true},
    };
    // Gives each round names of its own, since a name left from the round before would not be
    // created anew.
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        auto n = ChangeNotification::Open(dir_ / "watched", false, c.filter);
        ASSERT_TRUE(n);
        Touch("watched/file" + std::to_string(round));
        // An expected change may take up to 20 s on a slow machine but returns as soon as it is
        // seen. An expected silence has to be sat out in full, hence only 200 ms.
        EXPECT_EQ(Changed(*n, c.fileSeen ? 20000 : 200), c.fileSeen);
        fs::create_directories(dir_ / "watched" / ("dir" + std::to_string(round)));
        EXPECT_EQ(Changed(*n, c.folderSeen ? 20000 : 200), c.folderSeen);
        ++round;
    }
}

TEST_F(ChangeNotificationTest, RenamesInAndOutAndDeletionsCount) {
    Touch("elsewhere/page.tmp");
    Touch("watched/old");
    // Opened after the files were prepared, so that their creation is not among the changes
    // reported.
    auto n = ChangeNotification::Open(dir_ / "watched", false, ChangeNotification::kFileNames);
    ASSERT_TRUE(n);
    // A move across the border of the watched folder shows only one of its two names there, and
    // must count as a change in either direction.
    fs::rename(dir_ / "elsewhere/page.tmp", dir_ / "watched/0");
    EXPECT_TRUE(Changed(*n));
    fs::rename(dir_ / "watched/0", dir_ / "elsewhere/0");
    EXPECT_TRUE(Changed(*n));
    fs::remove(dir_ / "watched/old");
    EXPECT_TRUE(Changed(*n));
    // Writing into an existing file changes no name.
    { std::ofstream(dir_ / "elsewhere/0") << "more"; }
    EXPECT_FALSE(Changed(*n, 200));
}

TEST_F(ChangeNotificationTest, SubtreeWatchesNewFoldersAndWhatWasMadeInThem) {
    fs::create_directories(dir_ / "watched/existing");
    auto n = ChangeNotification::Open(dir_ / "watched", true, ChangeNotification::kFileNames);
    ASSERT_TRUE(n);
    // The folder existed before the watch was opened, so this covers the folders found at the
    // start rather than those that arrive later.
    Touch("watched/existing/a");
    EXPECT_TRUE(Changed(*n));
    // A folder made together with its contents: its arrival alone is a
    // change, even with a filter for file names only.
    fs::create_directories(dir_ / "elsewhere/job/pages");
    Touch("elsewhere/job/pages/0");
    // One rename brings in two levels at once, so the watch has to find the pages folder inside by
    // itself.
    fs::rename(dir_ / "elsewhere/job", dir_ / "watched/job");
    EXPECT_TRUE(Changed(*n));
    // From now on the moved-in folders are watched too.
    Touch("watched/job/pages/1");
    EXPECT_TRUE(Changed(*n));

    // The same folder watched without its subtree: a file two levels down must go unreported.
    auto flat = ChangeNotification::Open(dir_ / "watched", false, ChangeNotification::kFileNames);
    Touch("watched/job/pages/2");
    EXPECT_FALSE(Changed(*flat, 200));
}

}  // namespace
