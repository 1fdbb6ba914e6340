// Job folders watched for their "MetaData" file on real folders, and the
// release queue that lets a job folder go off its own watcher thread.
#include "spooler/job_folder.h"

#include <gtest/gtest.h>

#include <atomic>

#include "printer_test_support/spooler_test_support.h"

namespace job_folder_test {

using namespace spooler_test;
using spooler::JobFolder;

class SpoolerJobFolderTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root_.Host(kPath)); }
    void TearDown() override { releases_->Stop(); }

    std::shared_ptr<JobFolder> Make(const std::string& path = kPath) {
        auto folder = spooler::MakeJobFolder(factory_, path, releases_);
        folder->SetCallback([this](const std::shared_ptr<JobFolder>& f) {
            std::lock_guard hold(lock_);
            readiness_.push_back(f->IsReady());
        });
        return folder;
    }
    void Touch(const std::string& name, const std::string& path = kPath) { WriteFile(root_.Host(path) / name, "x"); }
    std::vector<bool> Readiness() {
        std::lock_guard hold(lock_);
        return readiness_;
    }
    bool CallsReach(std::size_t count) { return WaitUntil([&] { return Readiness().size() >= count; }); }

    static constexpr char kPath[] = "/JobStore/{F1}/";
    DeviceRootFolder root_;
    std::shared_ptr<ThreadFactory> factory_ = std::make_shared<ThreadFactory>(253);
    std::shared_ptr<spooler::ReleaseQueue> releases_ = std::make_shared<spooler::ReleaseQueue>(factory_, 240);
    std::mutex lock_;
    std::vector<bool> readiness_;
};

TEST_F(SpoolerJobFolderTest, EveryNewFileCallsBackAndMetaDataMakesTheFolderReady) {
    auto folder = Make();
    ASSERT_TRUE(folder->IsWatching());
    EXPECT_FALSE(folder->IsReady());
    Touch("0");
    ASSERT_TRUE(CallsReach(1));
    Touch("MetaData");
    ASSERT_TRUE(CallsReach(2));
    Touch("1");
    ASSERT_TRUE(CallsReach(3));
    EXPECT_EQ(Readiness(), (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(folder->IsReady());
}

TEST_F(SpoolerJobFolderTest, OnlyNamesThatBeginWithMetaDataInThatCaseMakeItReady) {
    const std::pair<const char*, bool> cases[] = {
        {"MetaData", true}, {"MetaDataCopy", true}, {"metadata", false}, {"METADATA", false},
        {"MetaDat", false}, {"XMetaData", false},   {"TransferDone", false},
    };
    for (const auto& [name, ready] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(root_.Host(kPath));
        fs::create_directories(root_.Host(kPath));
        readiness_.clear();
        auto folder = Make();
        Touch(name);
        ASSERT_TRUE(CallsReach(1));
        EXPECT_EQ(folder->IsReady(), ready);
    }
}

TEST_F(SpoolerJobFolderTest, AMetaDataFileThatWasThereBeforeTheWatchCountsOnceLookedFor) {
    Touch("MetaData");
    Touch("0");
    auto folder = Make();
    // The watcher never reports what was there before it was armed.
    EXPECT_FALSE(folder->IsReady());
    EXPECT_TRUE(folder->TakeExistingMetaData());
    EXPECT_EQ(Readiness(), std::vector<bool>{true});

    const std::string otherPath = "/JobStore/{F2}/";
    Touch("0", otherPath);
    Touch("metadata", otherPath);
    auto other = Make(otherPath);
    EXPECT_FALSE(other->TakeExistingMetaData());
    EXPECT_EQ(Readiness(), std::vector<bool>{true});
}

TEST_F(SpoolerJobFolderTest, AFolderRemovedBeforeItsMetaDataNeverBecomesReady) {
    auto folder = Make();
    fs::remove_all(root_.Host(kPath));
    EXPECT_FALSE(folder->TakeExistingMetaData());
    EXPECT_FALSE(folder->IsReady());
    EXPECT_TRUE(Readiness().empty());
}

TEST_F(SpoolerJobFolderTest, AFolderThatCannotBeWatchedSaysSo) {
    auto folder = spooler::MakeJobFolder(factory_, "/JobStore/{never-made}/", releases_);
    EXPECT_FALSE(folder->IsWatching());
}

// The owner lets go of its only reference from inside the folder's own
// callback: the folder must then go on the release queue's thread, since its
// watcher cannot wait for the thread it runs on.
TEST_F(SpoolerJobFolderTest, TheLastReferenceDroppedInItsOwnCallbackGoesOnTheReleaseThread) {
    std::shared_ptr<JobFolder> owner = spooler::MakeJobFolder(factory_, kPath, releases_);
    std::atomic<bool> dropped{false};
    std::weak_ptr<JobFolder> watch = owner;
    auto* ownerSlot = &owner;
    owner->SetCallback([ownerSlot, &dropped](const std::shared_ptr<JobFolder>& f) {
        if (!f->IsReady() || dropped.exchange(true)) return;
        ownerSlot->reset();
    });
    EXPECT_EQ(releases_->Tracked(), 1u);
    Touch("MetaData");
    ASSERT_TRUE(WaitUntil([&] { return dropped.load(); }));
    // Tracked until its destruction has ended (the watcher waited for its thread).
    EXPECT_TRUE(WaitUntil([&] { return watch.expired() && releases_->Tracked() == 0; }));
}

TEST(SpoolerReleaseQueueTest, StopWaitsForEveryTrackedObjectThenReleasesOnTheCaller) {
    auto factory = std::make_shared<ThreadFactory>(253);
    spooler::ReleaseQueue queue(factory, 240);
    queue.Enter();
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        queue.Stop();
        stopped = true;
    });
    std::this_thread::sleep_for(50ms);  // no assertion on time: only gives Stop a chance to return early
    EXPECT_FALSE(stopped.load());
    auto object = std::make_shared<int>(7);
    std::weak_ptr<int> watch = object;
    queue.Release(std::move(object));
    queue.Leave();
    stopper.join();
    EXPECT_TRUE(stopped.load());
    EXPECT_TRUE(watch.expired());

    // After the stop a reference goes at once, on the caller's thread.
    auto late = std::make_shared<int>(8);
    std::weak_ptr<int> lateWatch = late;
    queue.Release(std::move(late));
    EXPECT_TRUE(lateWatch.expired());
}

}  // namespace job_folder_test
