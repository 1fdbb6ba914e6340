/*
 * Tests how job folders are removed on request: a text property names a folder, the monitor
 * deletes it or watches it until its transfer is done, and a callback asks for the text to be
 * emptied. The fixture builds the monitor on a temporary device root, and its callback empties the
 * text at once, in the engine's place. Reset has to name a jobs root before folders under it are
 * accepted. Deletion is waited for on disk, whereas clears and refusals are checked directly,
 * because they are settled within SetValue.
 */
#include "jobhandler/job_transfer_monitor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "framework/change_notify_watcher.h"
#include "framework/logger.h"
#include "framework/property.h"
#include "framework/subscription_registry.h"
#include "framework/thread_factory.h"
#include "jobhandler/job_folder.h"
#include "platform/device_root.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace {

namespace fs = std::filesystem;
namespace ep = vocabulary::engine_properties;

using testsupport::WaitUntil;

class JobTransferMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        fs::create_directories(root_ / "Store");
        fs::create_directories(jobs_ = root_ / "JobStore");
        threads_ = std::make_shared<ThreadFactory>(253);
        registry_ = std::make_shared<SubscriptionRegistry>();
        log_ = std::make_shared<Logger>(registry_, threads_, 253, L"/Store/log.txt");
        removal_ = MakeStringProperty(ep::JobFolderToRemove, "");
        monitor_ = std::make_shared<JobTransferMonitor>(threads_, std::make_unique<ChangeNotifyWatcher>(threads_, 255), log_);
        // The callback changes the property from within the property's own change notice, so the
        // monitor is called again with an empty text. It has to ignore that text, or the two would
        // call each other without end.
        monitor_->FollowRemovalText(removal_, [this] {
            ++clears_;
            removal_->SetValue("");  // what the engine does with the set request
        });
    }
    void TearDown() override {
        // The monitor goes first, as it works with the logger and the thread factory.
        monitor_.reset();
        log_.reset();
        threads_.reset();
    }

    // A job folder with the given files.
    fs::path Job(std::initializer_list<const char*> files, const fs::path& under = {}) {
        // A generated GUID makes the folder count as a job folder; any other name would be
        // refused.
        const fs::path folder = (under.empty() ? jobs_ : under) / MakeGuidString();
        fs::create_directories(folder);
        for (const char* f : files) std::ofstream(folder / f) << "x";
        return folder;
    }
    // Turns a path on disk into the device's form, such as "/JobStore/{...}", without a trailing
    // separator.
    static std::string Device(const fs::path& folder, const fs::path& root) {
        return "/" + fs::relative(folder, root).string();
    }
    std::string LogText() {
        std::ifstream in(root_ / "Store" / "log.txt");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    testsupport::DeviceRootFolder device_{"transfer-monitor"};
    const fs::path root_ = device_.path();
    fs::path jobs_;
    std::shared_ptr<ThreadFactory> threads_;
    std::shared_ptr<SubscriptionRegistry> registry_;
    std::shared_ptr<Logger> log_;
    std::shared_ptr<StringProperty> removal_;
    std::shared_ptr<JobTransferMonitor> monitor_;
    std::atomic<int> clears_{0};
};

TEST_F(JobTransferMonitorTest, AFinishedFolderGoesAtOnceAndTheTextIsEmptied) {
    // Reset itself removes the job folders it finds under the root. The folders are therefore made
    // after it, or their disappearance would prove nothing about the request.
    monitor_->Reset("/JobStore");
    const fs::path job = Job({"MetaData", "0", "1", "TransferDone"});
    const fs::path other = Job({"MetaData", "TransferDone"});
    removal_->SetValue(Device(job, root_) + "/");
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(job); }));
    EXPECT_EQ(removal_->GetValue(), "");
    // One clear for one request: the change to the empty text is not counted as another.
    EXPECT_EQ(clears_.load(), 1);
    // A folder whose transfer is done stays until it is named.
    EXPECT_TRUE(fs::exists(other / "MetaData"));
}

TEST_F(JobTransferMonitorTest, AFolderStillBeingWrittenLosesItsFilesUntilItsTransferIsDone) {
    monitor_->Reset("/JobStore");
    const fs::path job = Job({"MetaData", "0"});
    monitor_->RemoveFolder(Device(job, root_));
    monitor_->RemoveFolder(Device(job, root_) + "/");  // named twice: watched once
    // Both spellings, with and without the trailing separator, have to lead to the same entry.
    EXPECT_EQ(monitor_->WatchedFolders(), 1u);
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(job / "MetaData") && !fs::exists(job / "0"); }));
    // The folder itself has to stay while the sender may still write into it, so files that arrive
    // later are removed one by one.
    std::ofstream(job / "1") << "page";
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(job / "1"); }));
    EXPECT_TRUE(fs::is_directory(job));
    std::ofstream(job / "TransferDone");
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(job); }));
    // Read without waiting, right after the folder has vanished: the watch has to be given up by
    // then.
    EXPECT_EQ(monitor_->WatchedFolders(), 0u);
}

TEST_F(JobTransferMonitorTest, ResetRemovesOnlyJobFolders) {
    const fs::path first = Job({"MetaData", "TransferDone"});
    // Without TransferDone this is an unfinished transfer, and a reset removes it all the same.
    const fs::path second = Job({"MetaData"});
    std::ofstream(jobs_ / "stray.txt") << "x";
    fs::create_directories(jobs_ / "Keep");
    monitor_->Reset("/JobStore");
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(first) && !fs::exists(second); }));
    EXPECT_TRUE(fs::exists(jobs_ / "stray.txt"));
    EXPECT_TRUE(fs::exists(jobs_ / "Keep"));
    EXPECT_TRUE(WaitUntil([&] { return LogText().find("JobStore/stray.txt in place") != std::string::npos; }));
}

TEST_F(JobTransferMonitorTest, AtStartOnlyFoldersFromBeforeTheIntakeOpenedGo) {
    const fs::path old = Job({"MetaData", "TransferDone"});
    const std::set<std::string> before = ListJobFolders("/JobStore");
    const fs::path fresh = Job({"MetaData", "0"});  // a job sent while the driver starts
    // With a set given, only the folders listed in it go; the fresh one was made after the list
    // was taken.
    monitor_->Reset("/JobStore", &before);
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(old); }));
    EXPECT_TRUE(fs::exists(fresh / "0"));
    // With nothing left in the queue, the fresh folder has been spared and is not merely waiting
    // its turn.
    EXPECT_EQ(monitor_->QueuedFolders(), 0u);
}

TEST_F(JobTransferMonitorTest, OnlyJobFoldersUnderAJobsFolderAreRemoved) {
    fs::create_directories(root_ / "Other");
    monitor_->Reset("/JobStore");
    const fs::path job = Job({"MetaData", "TransferDone"});
    const fs::path elsewhere = Job({"MetaData", "TransferDone"}, root_ / "Other");
    const std::string guid = job.filename().string();
    // The rows cover a folder outside the jobs root, the root itself, a name that is no GUID, a
    // way out through "..", a path that goes too deep, relative paths and a drive letter. Both job
    // folders exist and are finished, so only the check of the path can save them.
    const std::string refused[] = {
        "/Store",
        "/JobStore",
        "/JobStore/",
        "/JobStore/Keep",
        "/Other/" + elsewhere.filename().string(),  // a folder under a root never given
        "/JobStore/../Other/" + elsewhere.filename().string(),
        "/JobStore/" + guid + "/MetaData",
        "../../JobStore/" + guid,
        "JobStore",
        "C:/JobStore/" + guid,
    };
    for (const std::string& text : refused) {
        removal_->SetValue(text);
        // A refused text is emptied as well, and before SetValue returns.
        EXPECT_EQ(removal_->GetValue(), "") << text;
    }
    EXPECT_TRUE(WaitUntil([&] {
        return LogText().find("refused to remove \"C:/JobStore/" + guid + "\"") != std::string::npos;
    }));
    EXPECT_TRUE(fs::exists(job / "MetaData"));
    EXPECT_TRUE(fs::exists(elsewhere / "MetaData"));
    EXPECT_TRUE(fs::exists(root_ / "Store"));
    EXPECT_EQ(monitor_->QueuedFolders(), 0u);
    EXPECT_EQ(monitor_->WatchedFolders(), 0u);
}

TEST_F(JobTransferMonitorTest, EitherSeparatorAndAnEarlierRootAreAccepted) {
    monitor_->Reset("/JobStore");
    const fs::path first = Job({"MetaData", "TransferDone"});
    const fs::path second = Job({"MetaData", "TransferDone"});
    fs::create_directories(root_ / "NewJobs");
    // The earlier root stays accepted after this call. The third folder is made afterwards, as
    // this Reset would otherwise remove it by itself.
    monitor_->Reset("/NewJobs");
    const fs::path third = Job({"MetaData", "TransferDone"}, root_ / "NewJobs");
    removal_->SetValue("\\JobStore\\" + first.filename().string() + "\\");
    // On disk the folder is spelled "JobStore", so on a case-sensitive file system the monitor
    // cannot use the text as it stands to find it.
    removal_->SetValue("/jobstore/" + second.filename().string());  // the device ignores case
    removal_->SetValue("/NewJobs/" + third.filename().string() + "/");
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(first) && !fs::exists(second) && !fs::exists(third); }));
}

TEST_F(JobTransferMonitorTest, AFolderNamedBeforeTheMonitorFollowedIsRemovedToo) {
    monitor_->Reset("/JobStore");
    const fs::path job = Job({"MetaData", "TransferDone"});
    auto named = MakeStringProperty(ep::JobFolderToRemove, Device(job, root_));
    int cleared = 0;
    monitor_->FollowRemovalText(named, [&] {
        ++cleared;
        named->SetValue("");
    });
    // Following a text reacts to later changes only; a value that is already there is read by
    // TakeCurrentRemovalText.
    EXPECT_EQ(cleared, 0);
    monitor_->TakeCurrentRemovalText();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(named->GetValue(), "");
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(job); }));
}

TEST_F(JobTransferMonitorTest, AFolderNamedOnceIsRemovedAndClearedOnceHoweverOftenItsTextIsRead) {
    monitor_->Reset("/JobStore");
    const fs::path job = Job({"MetaData", "TransferDone"});
    auto named = MakeStringProperty(ep::JobFolderToRemove, "");
    int cleared = 0;  // the request to empty the text is still on its way to the engine
    // This callback only counts and leaves the text in place, unlike the fixture's.
    monitor_->FollowRemovalText(named, [&] { ++cleared; });
    named->SetValue(Device(job, root_));
    EXPECT_EQ(cleared, 1);
    // The current value read again (as on a new link or once the jobs root
    // is known) while it still names the folder: no second request, which
    // would empty the text after the engine named its next folder.
    monitor_->TakeCurrentRemovalText();
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(job); }));
    // Once emptied, the same folder named again is a request of its own.
    named->SetValue("");
    named->SetValue(Device(job, root_));
    // The folder no longer exists, yet the request counts: the emptied text made the monitor
    // forget the name, and the engine still needs its text cleared.
    EXPECT_EQ(cleared, 2);
}

TEST_F(JobTransferMonitorTest, AnEmptyTextDoesNothing) {
    monitor_->Reset("/JobStore");
    const fs::path job = Job({"MetaData", "TransferDone"});
    removal_->SetValue("x");
    removal_->SetValue("");
    // The one clear belongs to "x", which is refused; setting the empty text again adds none.
    EXPECT_EQ(clears_.load(), 1);
    EXPECT_TRUE(fs::exists(job / "MetaData"));
}

TEST_F(JobTransferMonitorTest, ARemovalTextThatWentIsLookedForAgainAndFollowed) {
    monitor_->Reset("/JobStore");
    removal_.reset();  // no engine yet
    std::mutex lock;
    std::shared_ptr<StringProperty> engineText;  // the text of the engine that is there now
    // The text is copied under the lock because the monitor may ask for it from another thread
    // while the test replaces it.
    auto current = [&] {
        std::lock_guard<std::mutex> hold(lock);
        return engineText;
    };
    monitor_->FollowRemovalText(std::weak_ptr<StringProperty>(), [&] {
        if (auto text = current()) text->SetValue("");  // what the engine does with the set request
    });
    // The monitor receives a way to look the text up, not the text itself. It holds only a weak
    // pointer, so the property can vanish with its engine and a new one can be found later.
    monitor_->KeepRemovalTextLinked([&] { return std::weak_ptr<StringProperty>(current()); });
    for (const char* engine : {"an engine that starts late", "the same engine started again"}) {
        SCOPED_TRACE(engine);
        // It comes naming a folder it finished while nobody followed it.
        const fs::path finished = Job({"MetaData", "TransferDone"});
        {
            // The lock is held for this block alone. The lookup takes the same mutex, so waiting
            // below with the lock held would block the very step that is waited for.
            std::lock_guard<std::mutex> hold(lock);
            // The text names the folder from its creation, so no change notice will come; the
            // monitor has to read the current value when it links.
            engineText = MakeStringProperty(ep::JobFolderToRemove, Device(finished, root_));
        }
        EXPECT_TRUE(WaitUntil([&] { return !fs::exists(finished); }));
        EXPECT_TRUE(WaitUntil([&] { return current()->GetValue().empty(); }));
        // Folders it names later go too.
        const fs::path later = Job({"MetaData", "0", "TransferDone"});
        current()->SetValue(Device(later, root_));
        EXPECT_TRUE(WaitUntil([&] { return !fs::exists(later); }));
        // The engine goes; its text with it.
        std::lock_guard<std::mutex> hold(lock);
        // Drops the test's reference, which makes the monitor's weak pointer expire; the second
        // round then checks that it links again.
        engineText.reset();
    }
    // The callbacks refer to local variables of this test, so the monitor has to end before they
    // do; TearDown would be too late.
    monitor_.reset();
}

}  // namespace
