/*
 * Checks how a folder watcher turns file system notifications into two callbacks, one carrying the
 * name of a new entry and one saying that something changed. The callbacks run on a worker thread,
 * so the fixture records them under a mutex and the tests poll copies with WaitUntil. Since
 * reports arrive some time after the change, many tests end by creating a marker file and waiting
 * for its name. Whatever exists when SetPath is called is the baseline and does not count as new.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/change_notify_watcher.h"
#include "framework/event.h"
#include "framework/live_counts.h"
#include "framework/thread_factory.h"
#include "platform/device_root.h"
#include "testsupport/waiting.h"
#include "testsupport/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::wstring>;

using testsupport::WaitUntil;

// A watcher on a folder of a private device root, recording what it reports.
class WatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "Jobs");
        factory_ = std::make_shared<ThreadFactory>(253);
    }
    // The watcher must go here and not in the fixture's destructor: lock_, names_ and changes_ are
    // declared after it and would be destroyed first, while its callbacks could still use them.
    void TearDown() override {
        watcher_.reset();
        factory_.reset();
    }

    // Both callbacks are set before SetPath, so no early report is lost. A second call replaces
    // the watcher but keeps the names and the count recorded so far.
    void Watch(std::uint32_t flags, const std::wstring& path = L"\\Jobs") {
        watcher_ = std::make_unique<ChangeNotifyWatcher>(factory_, flags);
        watcher_->SetNewNameCallback([this](const std::wstring& name) {
            std::lock_guard<std::mutex> hold(lock_);
            names_.push_back(name);
        });
        watcher_->SetChangeCallback([this] {
            std::lock_guard<std::mutex> hold(lock_);
            ++changes_;
        });
        ASSERT_TRUE(watcher_->SetPath(path));
    }
    // Returns a copy made under the lock, so a test can examine it while the worker adds more
    // names.
    Names Reported() {
        std::lock_guard<std::mutex> hold(lock_);
        return names_;
    }
    int Changes() {
        std::lock_guard<std::mutex> hold(lock_);
        return changes_;
    }
    // Creates the file or rewrites an existing one; the temporary stream closes it before the call
    // returns.
    void Touch(const fs::path& relative) { std::ofstream(root_ / relative) << "x"; }
    // A marker that is reported once every earlier event has been handled.
    void SyncOn(const std::string& marker) {
        // The marker must be a name not yet in the folder, and the watcher must report files, or
        // the wait runs out. It is widened character by character, which suits plain ASCII names.
        Touch("Jobs/" + marker);
        ASSERT_TRUE(WaitUntil([&] {
            const Names names = Reported();
            return std::find(names.begin(), names.end(), std::wstring(marker.begin(), marker.end())) != names.end();
        }));
    }

    testsupport::DeviceRootFolder device_{"dw"};
    const fs::path root_ = device_.path();
    std::shared_ptr<ThreadFactory> factory_;
    std::unique_ptr<ChangeNotifyWatcher> watcher_;
    // Guards names_ and changes_, which the worker writes and the test thread reads.
    std::mutex lock_;
    Names names_;
    int changes_ = 0;
};

// Flags add their bits to 0x80000000 by OR: 1 adds 2 and 2 adds 1, so 3 gives 0x80000003. 32 adds
// nothing, and different flags may add the same bit, as 1 and 4 do.
TEST(ChangeNotifyWatcherFilterTest, FlagsMapToTheNotificationFilter) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {255, 0x80000043}, {1, 0x80000002}, {2, 0x80000001}, {4, 0x80000002},
        {8, 0x80000001},   {16, 0x80000040}, {32, 0x80000000}, {3, 0x80000003},
    };
    for (const auto& [flags, filter] : cases) EXPECT_EQ(ChangeNotifyWatcher::NotificationFilter(flags), filter) << flags;
}

TEST_F(WatcherTest, FoldersOnlyOrFilesOnlyAsTheFlagsSay) {
    struct Case {
        std::uint32_t flags;
        Names expected;
    };
    // The last name of each kind marks that everything before it was handled.
    const Case cases[] = {
        {DirectoryWatcher::kReportFolders, {L"A", L"zz-folder"}},
        {DirectoryWatcher::kReportFiles, {L"b.txt", L"zz-file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        fs::remove_all(root_ / "Jobs");
        fs::create_directories(root_ / "Jobs");
        {
            std::lock_guard<std::mutex> hold(lock_);
            names_.clear();
        }
        Watch(c.flags);
        // Folders and files are created in turn, so each run has entries of the unwanted kind both
        // before and between the wanted ones.
        fs::create_directories(root_ / "Jobs/A");
        Touch("Jobs/b.txt");
        fs::create_directories(root_ / "Jobs/zz-folder");
        Touch("Jobs/zz-file");
        ASSERT_TRUE(WaitUntil([&] { return Reported().size() >= 2; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // room for a wrong extra report
        EXPECT_EQ(Reported(), c.expected);
        // Stops the old watcher before the next round deletes the folder it is watching.
        watcher_.reset();
    }
}

TEST_F(WatcherTest, NamesNewBetweenTwoNotificationsComeOnceEachInSortedOrder) {
    // Hold the worker inside its first notification while more names arrive
    // and one goes, so that one listing sees them all.
    auto gate = MakeSharedSimpleEvent(false);
    auto entered = MakeSharedSimpleEvent(false);
    Touch("Jobs/x");
    Watch(DirectoryWatcher::kReportFolders | DirectoryWatcher::kReportFiles);
    bool first = true;
    // Replaces the fixture's counting callback. Only the first notification blocks; later ones
    // must return at once, or the marker would never be reported.
    watcher_->SetChangeCallback([&, gate, entered] {
        if (!first) return;
        first = false;
        entered->Signal();
        gate->WaitSignal();
    });
    Touch("Jobs/m");
    // Waits until the worker is held in the callback; the changes below then pile up behind it.
    ASSERT_TRUE(entered->WaitSignalFor(20000));
    Touch("Jobs/b.txt");
    Touch("Jobs/a");
    fs::create_directories(root_ / "Jobs/B");
    fs::remove(root_ / "Jobs/x");
    Touch("Jobs/x2");
    gate->Signal();
    SyncOn("zz");
    // Uppercase B sorts before the lowercase names, and m comes fourth although it was created
    // first, because the folder is listed only after the callback returns. x was in the baseline
    // and is gone, so it does not appear.
    EXPECT_EQ(Reported(), (Names{L"B", L"a", L"b.txt", L"m", L"x2", L"zz"}));
}

TEST_F(WatcherTest, EntriesPresentAtSetPathAreNeverReported) {
    Touch("Jobs/x");
    fs::create_directories(root_ / "Jobs/old");
    Watch(255);
    Touch("Jobs/x");  // rewritten, not new
    fs::remove(root_ / "Jobs/x");
    Touch("Jobs/x");  // gone and back before the listing or not: never new
    SyncOn("y");
    const Names got = Reported();
    EXPECT_EQ(std::count(got.begin(), got.end(), L"old"), 0);
    // y sorts after x, so it stays last even if both were to come from the same listing.
    EXPECT_EQ(got.back(), L"y");
}

// A rename moves a finished entry in without creating it there, so the watcher has to treat the
// move as an arrival. Waiting after each one makes the expected order the order of arrival.
TEST_F(WatcherTest, NamesArrivingByRenameCountAsNew) {
    fs::create_directories(root_ / "Staging/{JOB}");
    Touch("Staging/MetaData.tmp");
    Watch(255);
    fs::rename(root_ / "Staging/MetaData.tmp", root_ / "Jobs/MetaData");
    ASSERT_TRUE(WaitUntil([&] { return Reported().size() >= 1; }));
    fs::rename(root_ / "Staging/{JOB}", root_ / "Jobs/{JOB}");
    ASSERT_TRUE(WaitUntil([&] { return Reported().size() >= 2; }));
    EXPECT_EQ(Reported(), (Names{L"MetaData", L"{JOB}"}));
}

TEST_F(WatcherTest, WholeSubtreeCallsTheChangeCallbackWithoutNewNames) {
    Watch(255);
    fs::create_directories(root_ / "Jobs/Sub");
    ASSERT_TRUE(WaitUntil([&] { return Reported() == Names{L"Sub"}; }));
    // Taken after Sub has been reported, so that the next increase can be put down to the file
    // inside it.
    const int before = Changes();
    Touch("Jobs/Sub/0");
    ASSERT_TRUE(WaitUntil([&] { return Changes() > before; }));
    // Folders made below a new folder at once are watched too.
    fs::create_directories(root_ / "Jobs/Sub/Deep/Deeper");
    // Gives the watcher time to reach the new folders and lets the count settle; a late
    // notification about their creation could otherwise pass for the one about page.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const int beforeDeep = Changes();
    Touch("Jobs/Sub/Deep/Deeper/page");
    ASSERT_TRUE(WaitUntil([&] { return Changes() > beforeDeep; }));
    SyncOn("sync");
    EXPECT_EQ(Reported(), (Names{L"Sub", L"sync"}));
}

TEST_F(WatcherTest, FolderAloneIgnoresChangesBelowIt) {
    fs::create_directories(root_ / "Jobs/Sub");
    Watch(DirectoryWatcher::kReportFiles);
    // Made before the marker, so a notification for it would have been counted by the time the
    // marker is reported.
    Touch("Jobs/Sub/hidden");
    SyncOn("visible");
    EXPECT_EQ(Reported(), (Names{L"visible"}));
    // Only the marker's own notification came: the file below was not seen.
    EXPECT_EQ(Changes(), 1);
}

// One watcher is pointed at several folders in turn and keeps its callbacks. A refused path also
// ends the previous watch, and an empty path stops watching and counts as success.
TEST_F(WatcherTest, SetPathMovesStopsAndRefusesWhatCannotBeWatched) {
    fs::create_directories(root_ / "Other");
    Watch(DirectoryWatcher::kReportFiles);
    EXPECT_FALSE(watcher_->SetPath(L"\\Missing"));
    Touch("Jobs/still");  // after a refusal nothing is watched
    ASSERT_TRUE(watcher_->SetPath(L"\\Other"));
    Touch("Other/here");
    ASSERT_TRUE(WaitUntil([&] { return !Reported().empty(); }));
    EXPECT_EQ(Reported(), (Names{L"here"}));
    ASSERT_TRUE(watcher_->SetPath(L""));
    Touch("Other/ignored");
    ASSERT_TRUE(watcher_->SetPath(L"/Jobs"));
    SyncOn("back");
    // "still" was already in Jobs when the watch returned there, so it belongs to the new baseline
    // and only "back" is reported.
    EXPECT_EQ(Reported(), (Names{L"here", L"back"}));
}

TEST_F(WatcherTest, EverythingIsReleasedWhenTheWatcherAndFactoryGo) {
    // SetUp has already made the factory, so these counts include its thread and its two events.
    // That is why the final counts lie below them and not level with them.
    const std::uint32_t threads = LiveThreadCount(), events = LiveEventCount();
    Watch(255);
    SyncOn("a");
    EXPECT_GT(LiveThreadCount(), threads);
    watcher_.reset();
    factory_.reset();
    EXPECT_EQ(LiveThreadCount(), threads - 1);  // the fixture's factory went too
    EXPECT_EQ(LiveEventCount(), events - 2);
}

// Uses no fixture, so nothing is alive before the inner block and the counts can be compared with
// zero itself. This relies on earlier tests in the same process having released all they made.
TEST(WatcherLiveCountTest, AllCountsReturnToZero) {
    testsupport::DeviceRootFolder root("dwl");
    fs::create_directories(root / "Jobs");
    {
        auto factory = std::make_shared<ThreadFactory>(253);
        // Both watchers share one factory and one folder. They are declared after the factory, so
        // they are destroyed before this block gives up its own hold on it.
        ChangeNotifyWatcher a(factory, 255), b(factory, 1);
        EXPECT_TRUE(a.SetPath(L"\\Jobs"));
        EXPECT_TRUE(b.SetPath(L"\\Jobs"));
        auto worker = factory->NewThread([](void*) { return 0u; }, 252);
        worker->StartThread(nullptr);
        // The thread is handed back to the factory that made it, so it too must be gone from the
        // count once the block ends.
        factory->DisposeThread(std::move(worker));
    }
    EXPECT_EQ(LiveThreadCount(), 0u);
    EXPECT_EQ(LiveEventCount(), 0u);
    EXPECT_EQ(LivePropertyCount(), 0u);
}

}  // namespace
