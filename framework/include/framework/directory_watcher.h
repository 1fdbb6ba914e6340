#pragma once
// Folder watchers: they keep a sorted listing of a folder and, on every
// change notification, report the names that are new since the last
// listing (never names that went), from a worker thread of priority 240.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/korvel_mutex.h"
#include "framework/thread.h"

class ThreadFactory;

class DirectoryWatcher {
public:
    using ChangeCallback = std::function<void()>;
    using NewNameCallback = std::function<void(const std::wstring& name)>;

    // Flag bits.
    static constexpr std::uint32_t kReportFolders = 0x1;
    static constexpr std::uint32_t kReportFiles = 0x2;
    static constexpr std::uint32_t kNotifyFolderNames = 0x4;
    static constexpr std::uint32_t kNotifyFileNames = 0x8;
    static constexpr std::uint32_t kNotifyCreation = 0x10;
    static constexpr std::uint32_t kWatchSubtree = 0x20;
    static constexpr std::uint32_t kWorkerPriority = 240;

    DirectoryWatcher(const std::shared_ptr<ThreadFactory>& factory, std::uint32_t flags);
    DirectoryWatcher(const DirectoryWatcher&) = delete;
    DirectoryWatcher& operator=(const DirectoryWatcher&) = delete;
    // Implementations make the worker end before this runs.
    virtual ~DirectoryWatcher();

    // The worker loop.
    virtual void Run() = 0;
    // Watches the folder from now on (only names that appear after the call
    // are reported); an empty path stops watching.
    virtual bool SetPath(const std::wstring& path);

    // Both callbacks run on the worker with the watcher's lock held: they
    // must not call SetPath nor destroy the watcher.
    void SetChangeCallback(ChangeCallback callback);
    void SetNewNameCallback(NewNameCallback callback);

    std::uint32_t Flags() const { return flags_; }

protected:
    // For the worker: calls the change callback and reports the new names.
    void OnChange();
    // The implementation starts the worker at the end of its constructor.
    void StartWorker();

private:
    KorvelMutex lock_;
    ChangeCallback changeCallback_;
    NewNameCallback newNameCallback_;
    std::unique_ptr<Thread> worker_;
    const std::uint32_t flags_;
    std::wstring path_;
    std::vector<std::wstring> snapshot_;
};
