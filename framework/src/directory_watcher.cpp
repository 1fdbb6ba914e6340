/*
 * The part of directory watching that does not depend on how changes are noticed. It holds the
 * path, a sorted listing of it and the callbacks; a derived class supplies Run and calls OnChange,
 * which lists the folder again and reports the names that are new since the last listing. One lock
 * guards all of this, and is held while callbacks run.
 */
#include "framework/directory_watcher.h"

#include <algorithm>
#include <iterator>

#include "framework/file_utils.h"
#include "framework/thread_factory.h"

namespace {

std::vector<std::wstring> SortedListing(const std::wstring& path) {
    std::vector<std::wstring> names = ListDirectory(path);
    // set_difference in OnChange needs both listings in this order.
    std::sort(names.begin(), names.end());
    return names;
}

std::uint32_t WatcherProcedure(void* watcher) {
    static_cast<DirectoryWatcher*>(watcher)->Run();
    return 0;
}

}  // namespace

DirectoryWatcher::DirectoryWatcher(const std::shared_ptr<ThreadFactory>& factory, std::uint32_t flags)
    : worker_(factory->NewThread(WatcherProcedure, kWorkerPriority)), flags_(flags) {}

// Destroying the thread object waits for the thread, so it goes first, while the lock and
// callbacks still exist.
DirectoryWatcher::~DirectoryWatcher() { worker_.reset(); }

// Left to the derived constructor, because the worker calls the virtual Run right away.
void DirectoryWatcher::StartWorker() { worker_->StartThread(this); }

bool DirectoryWatcher::SetPath(const std::wstring& path) {
    KorvelLock hold(lock_);
    path_ = path;
    // What is already there becomes the baseline and is not reported as new.
    snapshot_ = path.empty() ? std::vector<std::wstring>{} : SortedListing(path);
    return true;
}

void DirectoryWatcher::SetChangeCallback(ChangeCallback callback) {
    KorvelLock hold(lock_);
    changeCallback_ = std::move(callback);
}

void DirectoryWatcher::SetNewNameCallback(NewNameCallback callback) {
    KorvelLock hold(lock_);
    newNameCallback_ = std::move(callback);
}

void DirectoryWatcher::OnChange() {
    KorvelLock hold(lock_);
    if (changeCallback_) changeCallback_();
    // Without a path there is nothing to list (a notification can come in
    // before SetPath has stored the path it armed).
    if (!newNameCallback_ || path_.empty()) return;
    std::vector<std::wstring> fresh = SortedListing(path_);
    std::vector<std::wstring> added;
    // With a, b before and a, c now, only c is reported; the loss of b passes without a name, and
    // a renamed entry counts as new.
    std::set_difference(fresh.begin(), fresh.end(), snapshot_.begin(), snapshot_.end(), std::back_inserter(added));
    for (const std::wstring& name : added) {
        const bool folder = DirectoryExists(path_ + L"\\" + name);
        if ((folder && (flags_ & kReportFolders)) || (!folder && (flags_ & kReportFiles))) newNameCallback_(name);
    }
    // Reached only with a name callback set, so names that arrive before one is set are reported
    // at the first change after it.
    snapshot_ = std::move(fresh);
}
