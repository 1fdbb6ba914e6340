/*
 * Watches one job folder and reports when its metadata file is there. Names from the watcher reach
 * OnChange, which marks the folder ready on a fitting name and calls the callback through Notify;
 * TakeExistingMetaData does the same for a file that was there before. References used on the way
 * go to the release queue, since the last one must not be dropped on the watcher's own thread.
 */
#include "spooler/job_folder.h"

#include <string_view>

#include "framework/file_utils.h"
#include "platform/text.h"

namespace spooler {
namespace {

constexpr std::wstring_view kMetaDataPrefix = L"MetaData";

// A longer name with this prefix counts too, such as "MetaData2"; "metadata" does not.
bool BeginsWithMetaData(const std::wstring& name) { return name.compare(0, kMetaDataPrefix.size(), kMetaDataPrefix) == 0; }

}  // namespace

std::unique_ptr<ChangeNotifyWatcher> MakeChangeNotifyWatcher(const std::shared_ptr<ThreadFactory>& factory,
                                                             std::uint8_t watchKind) {
    return std::make_unique<ChangeNotifyWatcher>(factory, watchKind);
}

JobFolder::JobFolder(const std::shared_ptr<ThreadFactory>& factory, std::string path,
                     const std::shared_ptr<ReleaseQueue>& releases)
    : path_(std::move(path)), releases_(releases) {
    // Paired with Leave, which the destructor calls after the watcher is gone, so the queue's Stop
    // waits for the watcher too.
    if (releases) releases->Enter();
    watcher_ = MakeChangeNotifyWatcher(factory, kWatchNewFiles);
}

JobFolder::~JobFolder() {
    {
        std::lock_guard hold(callbackLock_);
        callback_ = nullptr;
    }
    watcher_.reset();
    if (auto releases = releases_.lock()) releases->Leave();
}

void JobFolder::SetCallback(Callback callback) {
    std::lock_guard hold(callbackLock_);
    callback_ = std::move(callback);
}

// Notifies on other names as well, so a callback has to check IsReady, as
// JobTable::OnMetaDataReady does.
void JobFolder::OnChange(const std::wstring& name) {
    if (BeginsWithMetaData(name)) ready_.store(true);
    Notify();
}

bool JobFolder::TakeExistingMetaData() {
    // Ready already: the file was reported before the callback was set, so
    // nobody has heard of it yet.
    bool found = ready_.load();
    if (!found) {
        const std::wstring folder = platform::Utf8ToWide(path_);
        for (const std::wstring& name : ListDirectory(folder))
            found = found || (BeginsWithMetaData(name) && !DirectoryExists(folder + name));
    }
    if (!found) return false;
    ready_.store(true);
    Notify();
    return true;
}

void JobFolder::Notify() {
    auto self = self_.lock();
    if (!self) return;
    Callback callback;
    {
        // Copied here and called outside the lock, because the callback may call SetCallback on
        // this folder, which takes the same lock.
        std::lock_guard hold(callbackLock_);
        callback = callback_;
    }
    if (callback) callback(self);
    callback = nullptr;
    // This reference may be the last one, and this may be the folder's own
    // watcher thread: let the release queue drop it.
    if (auto releases = releases_.lock())
        releases->Release(std::move(self));
}

std::shared_ptr<JobFolder> MakeJobFolder(const std::shared_ptr<ThreadFactory>& factory, const std::string& path,
                                         const std::shared_ptr<ReleaseQueue>& releases) {
    auto folder = std::make_shared<JobFolder>(factory, path, releases);
    // self_ and the callback are in place before SetPath starts the reports. The callback holds
    // the folder weakly, as the folder owns the watcher that keeps the callback.
    folder->self_ = folder;
    std::weak_ptr<JobFolder> weak = folder;
    folder->watcher_->SetNewNameCallback([weak](const std::wstring& name) {
        if (auto held = weak.lock()) {
            // Notify takes its own reference; this one must not be the last either.
            auto releases = held->releases_.lock();
            held->OnChange(name);
            if (releases) releases->Release(std::move(held));
        }
    });
    folder->watching_ = folder->watcher_->SetPath(platform::Utf8ToWide(path));
    return folder;
}

}  // namespace spooler
