#pragma once
// Folder change notifications over inotify. A notification watches one
// folder, or the folder with every folder below it, for names that are
// created, deleted or moved in or out (files arrive by rename too). In a
// watched subtree a new subfolder gets a watch of its own at once, and its
// arrival always counts as a change, so entries made in it before that watch
// existed are still noticed by whoever lists it after the change.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

namespace platform {

class ChangeNotification {
public:
    // Filter bits, as the device's notification filter spells them.
    static constexpr std::uint32_t kFileNames = 0x1;
    static constexpr std::uint32_t kFolderNames = 0x2;
    static constexpr std::uint32_t kCreation = 0x40;

    // Null (last error set) when the folder cannot be watched.
    static std::unique_ptr<ChangeNotification> Open(const std::filesystem::path& folder, bool watchSubtree,
                                                    std::uint32_t filter);
    ChangeNotification(const ChangeNotification&) = delete;
    ChangeNotification& operator=(const ChangeNotification&) = delete;
    ~ChangeNotification();

    // Readable while changes wait to be taken (for WaitForAny).
    int Handle() const { return fd_; }

    // Takes every pending change without blocking, watching new subfolders
    // of a subtree; true when one of them passes the filter.
    bool TakeChanges();

private:
    ChangeNotification(int fd, bool subtree, std::uint32_t filter);
    // Watches the folder (and, for a subtree, every folder below it).
    bool AddWatch(const std::filesystem::path& folder, bool recursive);

    int fd_;
    const bool subtree_;
    const std::uint32_t filter_;
    std::unordered_map<int, std::filesystem::path> watches_;
};

}  // namespace platform
