#pragma once
// The folder watcher driven by the operating system's change notifications.
#include <atomic>
#include <memory>
#include <mutex>

#include "framework/directory_watcher.h"
#include "framework/event.h"

namespace platform {
class ChangeNotification;
class WaitableEvent;
}  // namespace platform

class ChangeNotifyWatcher : public DirectoryWatcher {
public:
    // Bits of the watcher's event.
    static constexpr std::uint32_t kWorkerEnded = 1;
    static constexpr std::uint32_t kRearmed = 2;

    // The notification filter the flags ask for (the device's bits: folder
    // names 0x2, file names 0x1, creation 0x40, always 0x80000000).
    static std::uint32_t NotificationFilter(std::uint32_t flags);

    // Starts the worker; nothing is watched until SetPath.
    ChangeNotifyWatcher(const std::shared_ptr<ThreadFactory>& factory, std::uint32_t flags);
    ~ChangeNotifyWatcher() override;

    void Run() override;
    // Moves the watch to the folder and waits until the worker has armed it;
    // false (leaving the old listing) when the folder cannot be watched.
    bool SetPath(const std::wstring& path) override;

private:
    void Rearm();

    std::atomic<bool> running_{true};
    std::unique_ptr<platform::WaitableEvent> stop_;
    std::unique_ptr<platform::WaitableEvent> restart_;
    std::unique_ptr<platform::ChangeNotification> notification_;  // the worker's only
    std::mutex watchPathLock_;
    std::wstring watchPath_;
    std::atomic<bool> armed_{false};
    std::mutex setPathLock_;  // one SetPath at a time
    const std::uint32_t filter_;
    std::unique_ptr<Event> event_;
};
