/*
 * Turns inotify events for a folder, or a whole folder tree, into one yes or no: has something
 * changed that the filter lets through. Open creates the non-blocking descriptor and sets the
 * first watches; TakeChanges then drains what is queued and adds watches for folders that appear
 * later. watches_ links each watch number to its folder, since an event carries only that number
 * and a bare name.
 */
#include "platform/change_notification.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/last_error.h"

namespace platform {
namespace {

constexpr std::uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr std::uint32_t kArrivals = IN_CREATE | IN_MOVED_TO;

}  // namespace

std::unique_ptr<ChangeNotification> ChangeNotification::Open(const std::filesystem::path& folder,
                                                             bool watchSubtree, std::uint32_t filter) {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        SetLastErrorFromErrno();
        return nullptr;
    }
    std::unique_ptr<ChangeNotification> notification(new ChangeNotification(fd, watchSubtree, filter));
    if (!notification->AddWatch(folder, watchSubtree)) return nullptr;
    return notification;
}

ChangeNotification::ChangeNotification(int fd, bool subtree, std::uint32_t filter)
    : fd_(fd), subtree_(subtree), filter_(filter) {}

ChangeNotification::~ChangeNotification() { ::close(fd_); }

bool ChangeNotification::AddWatch(const std::filesystem::path& folder, bool recursive) {
    // Watched before it is listed, so a subfolder made meanwhile is found by the listing or
    // reported as an event. Meeting a folder twice is harmless: inotify gives the same number
    // again.
    const int wd = ::inotify_add_watch(fd_, folder.c_str(), kNameEvents | IN_ONLYDIR | IN_DONT_FOLLOW);
    if (wd < 0) {
        SetLastErrorFromErrno();
        return false;
    }
    watches_[wd] = folder;
    if (recursive) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            // A subfolder that cannot be watched is passed over; only the failure of the outermost
            // folder reaches the caller.
            std::error_code typeError;
            if (it->is_directory(typeError) && !it->is_symlink(typeError)) AddWatch(it->path(), true);
        }
    }
    return true;
}

bool ChangeNotification::TakeChanges() {
    bool changed = false;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // An empty queue ends the loop here with EAGAIN, as the descriptor never blocks.
        if (n <= 0) break;
        for (ssize_t offset = 0; offset < n;) {
            inotify_event event;
            std::memcpy(&event, buffer + offset, sizeof event);
            const char* name = buffer + offset + sizeof event;
            offset += static_cast<ssize_t>(sizeof event + event.len);

            if (event.mask & IN_Q_OVERFLOW) {
                changed = true;  // events were lost: let the caller look again
                continue;
            }
            if (event.mask & IN_IGNORED) {
                // The kernel has already dropped this watch, so its number must no longer lead to
                // a path.
                watches_.erase(event.wd);
                continue;
            }
            const bool folder = (event.mask & IN_ISDIR) != 0;
            if (folder && subtree_ && (event.mask & kArrivals) && event.len > 0) {
                auto it = watches_.find(event.wd);
                // Counts as a change whatever the filter says, because files may have landed in
                // the new folder before its watch existed.
                if (it != watches_.end() && AddWatch(it->second / name, true)) changed = true;
            }
            const bool passes = (folder ? (filter_ & kFolderNames) : (filter_ & kFileNames)) ||
                                ((filter_ & kCreation) && (event.mask & kArrivals));
            if (passes && (event.mask & kNameEvents)) changed = true;
        }
    }
    return changed;
}

}  // namespace platform
