/*
 * Watches a directory from a worker thread that waits on a stop event, a restart event and, while
 * a path is armed, a change notification. SetPath only stores the path and signals the restart;
 * the worker opens the notification itself and answers with kRearmed. Changes go to the base
 * class's OnChange, on the worker.
 */
#include "framework/change_notify_watcher.h"

#include <chrono>
#include <thread>
#include <vector>

#include "framework/file_utils.h"
#include "platform/change_notification.h"
#include "platform/wait.h"

std::uint32_t ChangeNotifyWatcher::NotificationFilter(std::uint32_t flags) {
    // The top bit is set whatever the flags are; Rearm masks it off before opening the
    // notification.
    std::uint32_t filter = 0x80000000;
    if (flags & (kReportFolders | kNotifyFolderNames)) filter |= platform::ChangeNotification::kFolderNames;
    if (flags & (kReportFiles | kNotifyFileNames)) filter |= platform::ChangeNotification::kFileNames;
    if (flags & kNotifyCreation) filter |= platform::ChangeNotification::kCreation;
    return filter;
}

ChangeNotifyWatcher::ChangeNotifyWatcher(const std::shared_ptr<ThreadFactory>& factory, std::uint32_t flags)
    : DirectoryWatcher(factory, flags),
      stop_(std::make_unique<platform::WaitableEvent>()),
      restart_(std::make_unique<platform::WaitableEvent>()),
      filter_(NotificationFilter(flags)),
      event_(MakeAnyEvent(true)) {
    // Started last, since the worker uses the events and the filter at once.
    StartWorker();
}

ChangeNotifyWatcher::~ChangeNotifyWatcher() {
    stop_->Set();
    // The worker must have left Run before the members it uses are destroyed, which happens before
    // the base destructor runs.
    event_->Wait(kWorkerEnded);
}

// Must not be called from a change callback: that runs on the worker, which would then wait for
// its own answer.
bool ChangeNotifyWatcher::SetPath(const std::wstring& path) {
    // One caller at a time, so that the kRearmed waited for answers this caller's path.
    std::lock_guard<std::mutex> serial(setPathLock_);
    {
        std::lock_guard<std::mutex> hold(watchPathLock_);
        watchPath_ = path;
    }
    restart_->Set();
    event_->Wait(kRearmed);
    // An empty path disarms the watcher and counts as success. If arming fails, the base class
    // keeps its earlier path and listing.
    if (!path.empty() && !armed_) return false;
    return DirectoryWatcher::SetPath(path);
}

void ChangeNotifyWatcher::Rearm() {
    notification_.reset();
    std::wstring path;
    {
        std::lock_guard<std::mutex> hold(watchPathLock_);
        path = watchPath_;
    }
    armed_ = false;
    if (path.empty()) return;
    std::string host;
    if (!HostPathOf(path, host)) return;
    notification_ = platform::ChangeNotification::Open(host, (Flags() & kWatchSubtree) != 0, filter_ & 0x7FFFFFFF);
    armed_ = notification_ != nullptr;
}

void ChangeNotifyWatcher::Run() {
    while (running_) {
        // The order here gives the case numbers below. The list is built anew each turn because
        // Rearm may have replaced or dropped the notification.
        std::vector<int> handles{stop_->Handle(), restart_->Handle()};
        if (notification_) handles.push_back(notification_->Handle());
        switch (platform::WaitForAny(handles)) {
        case 0:
            stop_->Consume();
            running_ = false;
            notification_.reset();
            break;
        case 1:
            restart_->Consume();
            Rearm();
            event_->Set(kRearmed);
            break;
        case 2:
            if (notification_->TakeChanges()) OnChange();
            break;
        default:
            // The wait itself failed: try again shortly.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            break;
        }
    }
    event_->Set(kWorkerEnded);
}
