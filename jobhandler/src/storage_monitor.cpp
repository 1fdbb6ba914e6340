/*
 * Watches the free space where jobs are stored and drives a warning property with two thresholds,
 * so it does not flicker around one limit. Start and ChangePath run both checks; after that each
 * directory change runs only the one that warningSet_ calls for. The measured path is shared
 * between these calls under pathLock_.
 */
#include "jobhandler/storage_monitor.h"

#include "framework/directory_watcher.h"
#include "framework/file_utils.h"
#include "framework/property.h"
#include "platform/text.h"

StorageMonitor::StorageMonitor(std::shared_ptr<BoolProperty> warning, std::shared_ptr<UIntProperty> threshold,
                               std::shared_ptr<UIntProperty> recoveryThreshold,
                               std::shared_ptr<StringProperty> pathToJobs, std::unique_ptr<DirectoryWatcher> watcher)
    : warning_(std::move(warning)),
      threshold_(std::move(threshold)),
      recoveryThreshold_(std::move(recoveryThreshold)),
      pathToJobs_(std::move(pathToJobs)),
      watcher_(std::move(watcher)) {}

StorageMonitor::~StorageMonitor() { Stop(); }

void StorageMonitor::Start() {
    const std::string path = pathToJobs_->GetValue();
    {
        std::lock_guard<std::mutex> hold(pathLock_);
        measuredPath_ = path;
    }
    if (watcher_) {
        watcher_->SetPath(platform::Utf8ToWide(path));
        watcher_->SetChangeCallback([this] { OnChange(); });
    }
    // With a threshold of 100 and a recovery threshold of 200, 150 free bytes pass neither check
    // and the warning keeps its earlier value.
    SetCheck();
    ClearCheck();
}

void StorageMonitor::Stop() {
    if (!watcher_) return;
    watcher_->SetPath(L"");
    // The callback captures `this`, so it is dropped before the monitor goes away.
    watcher_->SetChangeCallback(nullptr);
}

void StorageMonitor::ChangePath(const std::string& path) {
    const std::wstring wide = platform::Utf8ToWide(path);
    // The measured path changes only after the watcher has accepted the new one; otherwise the old
    // directory stays in use.
    if (!DirectoryExists(wide) || !watcher_ || !watcher_->SetPath(wide)) return;
    {
        std::lock_guard<std::mutex> hold(pathLock_);
        measuredPath_ = path;
    }
    SetCheck();
    ClearCheck();
}

bool StorageMonitor::FreeSpace(std::uint64_t& bytes) {
    std::string path;
    {
        std::lock_guard<std::mutex> hold(pathLock_);
        // Copied so that the disk is queried without the lock.
        path = measuredPath_;
    }
    std::uint64_t total = 0;
    return DiskSpace(path, bytes, total);
}

void StorageMonitor::SetCheck() {
    std::uint64_t free = 0;
    // A failed query leaves the warning as it is.
    if (FreeSpace(free) && free <= threshold_->GetValue()) {
        warning_->SetValue(true);
        warningSet_ = true;
    }
}

void StorageMonitor::ClearCheck() {
    std::uint64_t free = 0;
    if (FreeSpace(free) && free > recoveryThreshold_->GetValue()) {
        warning_->SetValue(false);
        warningSet_ = false;
    }
}

void StorageMonitor::OnChange() {
    // Only the check that can change the state runs.
    if (warningSet_) {
        ClearCheck();
    } else {
        SetCheck();
    }
}
