#pragma once
// One job folder under the jobs root, watched for new files until its
// "MetaData" file has appeared, and the folder watchers the spooler makes.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "framework/change_notify_watcher.h"
#include "framework/thread_factory.h"
#include "spooler/release_queue.h"

namespace spooler {

// Watch kinds: what a watcher reports.
inline constexpr std::uint8_t kWatchNewFolders = 1;  // new folders in the watched folder
inline constexpr std::uint8_t kWatchNewFiles = 2;    // new files in the watched folder

// A watcher of the kind with its worker running; it watches nothing until
// its SetPath.
std::unique_ptr<ChangeNotifyWatcher> MakeChangeNotifyWatcher(const std::shared_ptr<ThreadFactory>& factory,
                                                             std::uint8_t watchKind);

class JobFolder {
public:
    using Callback = std::function<void(const std::shared_ptr<JobFolder>&)>;

    // Use MakeJobFolder.
    JobFolder(const std::shared_ptr<ThreadFactory>& factory, std::string path,
              const std::shared_ptr<ReleaseQueue>& releases);
    JobFolder(const JobFolder&) = delete;
    JobFolder& operator=(const JobFolder&) = delete;
    // The callback goes first, then the watcher (waiting for its worker).
    ~JobFolder();

    const std::string& Path() const { return path_; }
    // True once a file whose name begins with "MetaData" was seen.
    bool IsReady() const { return ready_.load(); }
    // True when the folder's watcher could be armed.
    bool IsWatching() const { return watching_; }

    void SetCallback(Callback callback);

    // The watcher reported a new file: a name beginning with "MetaData"
    // makes the folder ready; every name calls the callback.
    void OnChange(const std::wstring& name);

    // A "MetaData" file that was there before the watcher was armed is never
    // reported, and one reported before the callback was set was heard by
    // nobody: when the folder is ready or holds such a file, this calls the
    // callback as if the file had just been created. Returns IsReady().
    bool TakeExistingMetaData();

private:
    friend std::shared_ptr<JobFolder> MakeJobFolder(const std::shared_ptr<ThreadFactory>&, const std::string&,
                                                    const std::shared_ptr<ReleaseQueue>&);
    void Notify();

    std::weak_ptr<JobFolder> self_;
    std::atomic<bool> ready_{false};
    const std::string path_;
    std::weak_ptr<ReleaseQueue> releases_;
    std::unique_ptr<ChangeNotifyWatcher> watcher_;
    bool watching_ = false;
    std::mutex callbackLock_;
    Callback callback_;
};

// Makes the job folder, owned through a shared pointer, and arms its watcher
// on the folder (the path as the job table builds it: jobs root, "/", name,
// "/"). Returns once the watcher is armed. The last reference to the folder
// that the watcher thread holds is handed to `releases`.
std::shared_ptr<JobFolder> MakeJobFolder(const std::shared_ptr<ThreadFactory>& factory, const std::string& path,
                                         const std::shared_ptr<ReleaseQueue>& releases);

}  // namespace spooler
