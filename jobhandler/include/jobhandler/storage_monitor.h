#pragma once
// Keeps "Storage Limited Warning" in step with the free space of the store
// that holds the jobs root: set at or below "Storage Warning Threshold In
// Bytes", cleared above "Storage Warning Recovery Threshold In Bytes",
// unchanged in between. Checked at start, on a change of the jobs root and
// on every change the folder watcher reports under it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class BoolProperty;
class DirectoryWatcher;
class StringProperty;
class UIntProperty;

class StorageMonitor {
public:
    StorageMonitor(std::shared_ptr<BoolProperty> warning, std::shared_ptr<UIntProperty> threshold,
                   std::shared_ptr<UIntProperty> recoveryThreshold, std::shared_ptr<StringProperty> pathToJobs,
                   std::unique_ptr<DirectoryWatcher> watcher);
    StorageMonitor(const StorageMonitor&) = delete;
    StorageMonitor& operator=(const StorageMonitor&) = delete;
    // Stops watching, then frees the watcher.
    virtual ~StorageMonitor();

    // Watches the folder that "Path to Jobs" names and checks the free space.
    void Start();
    // Watches no folder any more; later changes are not followed.
    virtual void Stop();
    // Moves the watch to a new jobs root and checks it; nothing when the
    // folder does not exist or cannot be watched.
    virtual void ChangePath(const std::string& path);

private:
    void SetCheck();
    void ClearCheck();
    void OnChange();
    bool FreeSpace(std::uint64_t& bytes);

    std::shared_ptr<BoolProperty> warning_;
    std::shared_ptr<UIntProperty> threshold_;
    std::shared_ptr<UIntProperty> recoveryThreshold_;
    std::shared_ptr<StringProperty> pathToJobs_;
    std::unique_ptr<DirectoryWatcher> watcher_;
    std::atomic<bool> warningSet_{false};  // what the monitor last set
    std::mutex pathLock_;
    std::string measuredPath_;
};
