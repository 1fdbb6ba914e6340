/*
 * Tests when StorageMonitor turns the storage warning on and off, with the free space simulated.
 * The warning comes on at or below one threshold and goes off only above a higher recovery
 * threshold, so values in between keep the current state. Most tests start a monitor with a
 * hand-driven watcher, change the simulated space and report a change themselves. The last test
 * uses a real folder watcher and waits for its result.
 */
#include "jobhandler/storage_monitor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "framework/change_notify_watcher.h"
#include "framework/directory_watcher.h"
#include "framework/property.h"
#include "framework/thread_factory.h"
#include "platform/device_root.h"
#include "platform/free_space.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace fs = std::filesystem;
namespace names = vocabulary::properties;

namespace {

// 64 bits wide, so that products such as 5 GiB below do not overflow.
constexpr std::uint64_t MiB = 1024 * 1024;

// A watcher without a worker: the test reports changes itself.
class ManualWatcher : public DirectoryWatcher {
public:
    explicit ManualWatcher(const std::shared_ptr<ThreadFactory>& factory) : DirectoryWatcher(factory, 255) {}
    void Run() override {}
    // Runs the handler on the test's own thread, so the warning can be checked straight after the
    // call.
    void Change() { OnChange(); }
};

class StorageMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        fs::create_directories(root_ / "JobStore");
        factory_ = std::make_shared<ThreadFactory>(253);
        warning_ = MakeBoolProperty(names::StorageLimitedWarning, false);
        threshold_ = MakeUIntProperty(names::StorageWarningThreshold, 10485760);
        recovery_ = MakeUIntProperty(names::StorageWarningRecoveryThreshold, 12582912);
        path_ = MakeStringProperty(names::PathToJobs, "/JobStore");
    }
    void TearDown() override {
        // The monitor owns the watcher, which was built with the factory, so it goes first. The
        // simulated space is not part of the fixture and would otherwise carry over into later
        // tests.
        monitor_.reset();
        factory_.reset();
        platform::SetSimulatedFreeSpace(std::nullopt);
    }
    ManualWatcher* StartManual(std::uint64_t freeBytes) {
        // Set before Start, which already makes the first check. The pointer returned is good only
        // while monitor_ holds this monitor, since the monitor owns the watcher.
        platform::SetSimulatedFreeSpace(freeBytes);
        auto watcher = std::make_unique<ManualWatcher>(factory_);
        ManualWatcher* raw = watcher.get();
        monitor_ = std::make_unique<StorageMonitor>(warning_, threshold_, recovery_, path_, std::move(watcher));
        monitor_->Start();
        return raw;
    }

    testsupport::DeviceRootFolder device_{"storage"};
    const fs::path root_ = device_.path();
    std::shared_ptr<ThreadFactory> factory_;
    std::shared_ptr<BoolProperty> warning_;
    std::shared_ptr<UIntProperty> threshold_;
    std::shared_ptr<UIntProperty> recovery_;
    std::shared_ptr<StringProperty> path_;
    std::unique_ptr<StorageMonitor> monitor_;
};

TEST_F(StorageMonitorTest, StartSetsTheWarningAtOrBelowTheThreshold) {
    // The first two cases sit on either side of the limit: equal warns, one byte more does not. In
    // the 5 GiB case, a free size cut to 32 bits would read as 1 GiB and wrongly fall below the
    // threshold.
    struct Case {
        std::uint64_t free;
        std::uint32_t threshold;
        bool warning;
    } cases[] = {
        {10485760, 10485760, true},
        {10485761, 10485760, false},
        {0, 10485760, true},
        {5ull * 1024 * MiB, 0xFFFFFFFFu, false},  // more than 4 GiB free never warns
        {1, 0, false},
        {0, 0, true},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, so that a warning seen below comes from this case's
        // Start.
        warning_->SetValue(false);
        threshold_->SetValue(c.threshold);
        StartManual(c.free);
        EXPECT_EQ(warning_->GetValue(), c.warning) << c.free << " free, threshold " << c.threshold;
        monitor_.reset();
    }
}

TEST_F(StorageMonitorTest, ChangesRunOnlyTheCheckThatCanChangeTheState) {
    ManualWatcher* watcher = StartManual(10 * MiB);
    ASSERT_TRUE(warning_->GetValue());
    struct Step {
        std::uint64_t free;
        bool warning;
    } steps[] = {
        {11 * MiB, true},       // between the thresholds: nothing changes
        {12582912, true},       // at the recovery threshold: still set
        {12582913, false},      // above it: cleared
        {11 * MiB, false},      // between the thresholds again: stays clear
        {10485761, false},
        {10485760, true},
    };
    // The steps depend on their order, as each starts from the state the one before left: 11 MiB
    // keeps the warning set the first time and clear the second.
    for (const Step& step : steps) {
        platform::SetSimulatedFreeSpace(step.free);
        watcher->Change();
        EXPECT_EQ(warning_->GetValue(), step.warning) << step.free << " free";
    }
}

TEST_F(StorageMonitorTest, ThresholdsAreReadAtEachCheck) {
    ManualWatcher* watcher = StartManual(20 * MiB);
    ASSERT_FALSE(warning_->GetValue());
    // 20 MiB free was above the old threshold of 10 MiB and is below the new 25 MiB, so the next
    // change must warn without a restart. The recovery value moves too, to stay above the
    // threshold.
    threshold_->SetValue(25 * MiB);
    recovery_->SetValue(30 * MiB);
    watcher->Change();
    EXPECT_TRUE(warning_->GetValue());
}

TEST_F(StorageMonitorTest, ChangePathChecksOnlyAFolderThatExists) {
    StartManual(100 * MiB);
    // No change is reported after this drop, so only ChangePath itself can trigger a check. For
    // the missing folder it makes none, and the warning stays off despite the low space.
    platform::SetSimulatedFreeSpace(MiB);
    monitor_->ChangePath("/Missing");
    EXPECT_FALSE(warning_->GetValue());
    fs::create_directories(root_ / "Other");
    monitor_->ChangePath("/Other");
    EXPECT_TRUE(warning_->GetValue());
}

TEST_F(StorageMonitorTest, StoppedMonitorFollowsNoChange) {
    ManualWatcher* watcher = StartManual(100 * MiB);
    monitor_->Stop();
    platform::SetSimulatedFreeSpace(MiB);
    // The watcher is still alive here because Stop does not destroy the monitor that owns it.
    watcher->Change();
    EXPECT_FALSE(warning_->GetValue());
}

TEST_F(StorageMonitorTest, FolderChangesDriveTheWarningThroughTheWatcher) {
    platform::SetSimulatedFreeSpace(100 * MiB);
    monitor_ = std::make_unique<StorageMonitor>(warning_, threshold_, recovery_, path_,
                                                std::make_unique<ChangeNotifyWatcher>(factory_, 255));
    monitor_->Start();
    ASSERT_FALSE(warning_->GetValue());

    auto waitFor = [&](bool expected, const char* file) {
        // Creating the file is what triggers the check, so the simulated space is set before each
        // call. The page's own size has no effect on it.
        std::ofstream(root_ / "JobStore" / file) << "page";
        return testsupport::WaitUntil([&] { return warning_->GetValue() == expected; });
    };
    platform::SetSimulatedFreeSpace(MiB);
    EXPECT_TRUE(waitFor(true, "0"));
    platform::SetSimulatedFreeSpace(100 * MiB);
    EXPECT_TRUE(waitFor(false, "1"));
}

}  // namespace
