// File and folder calls over std::filesystem on paths under the device root.
#include "app/file_calls.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/cstring.h"
#include "device_paths.h"
#include "platform/device_clock.h"

namespace {

namespace fs = std::filesystem;

using app::detail::HostPathOf;

// Carries out the system's file and folder calls on host files and reports failures as last-error
// codes. Each call that takes a path maps it with HostPathOf and answers ERROR_PATH_NOT_FOUND if
// that gives nothing. It then tests the conditions that have a code of their own, and the changing
// calls touch the disk only after that; errors left over from the host go through ErrorFromErrno.
// A listing is read whole by FindFirstFile into a FindObject behind a handle, so FindNextFile
// steps through a snapshot until FindClose.
BOOL Fail(DWORD code) {
    SetLastError(code);
    return FALSE;
}

// The code for a path that is not there: its folder missing, or only it.
DWORD Missing(const fs::path& path) {
    // For \A\b.txt the answer is ERROR_FILE_NOT_FOUND when \A is a folder, and
    // ERROR_PATH_NOT_FOUND when it is not.
    std::error_code ec;
    return fs::is_directory(path.parent_path(), ec) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// Looks at the owner's write bit alone, the same bit SetFileAttributes changes. A path that cannot
// be examined counts as writable, which leaves the error to the operation that follows.
bool IsReadOnly(const fs::path& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR);
}

DWORD AttributesOf(const fs::path& path, const struct stat& st) {
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    if (path.filename().string().starts_with('.')) attributes |= FILE_ATTRIBUTE_HIDDEN;
    // FILE_ATTRIBUTE_NORMAL is given only when no other attribute is set.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// A host file time on the printer's clock: the host stamps its files with
// its own time, which the printer's clock may run ahead of or behind.
FILETIME FileTimeOf(const timespec& t) {
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
    const std::int64_t shift = platform::DeviceClockOffset().count() * 10000;  // ms to 100 ns
    // Counts 100 ns ticks from 1601. With no clock offset, host time 0 gives 116444736000000000;
    // an offset of 1000 ms adds 10000000. The sum is signed until the end because the offset may
    // be negative.
    const std::uint64_t ticks = std::uint64_t((std::int64_t(t.tv_sec) + kSecondsFrom1601To1970) * 10000000LL +
                                              std::int64_t(t.tv_nsec) / 100 + shift);
    return FILETIME{DWORD(ticks & 0xFFFFFFFF), DWORD(ticks >> 32)};
}

char16_t Lower(char16_t c) { return app::ToLower(c); }

// Whether a device path can name a host file: its name read as UTF-8 gives
// its bytes back and holds no separator or device colon. A file listed
// under another name would not open by it.
bool Nameable(const std::string& hostName, const std::u16string& name) {
    return app::ToUtf8(name) == hostName && name.find_first_of(u"\\:") == std::u16string::npos;
}

// Wildcard match of a whole name: * any run, ? one character, case ignored.
bool Matches(std::u16string_view pattern, std::u16string_view name) {
    // star is the place of the last * seen and resume is where in the name its run ends. On a
    // mismatch the run grows by one character and matching restarts after the star. With "*ab" and
    // "aab", the star first takes nothing, 'b' fails against the second 'a', and the star then
    // takes one 'a', so "ab" fits.
    std::size_t p = 0, n = 0, star = std::u16string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    // The name is used up here, so the match holds only if nothing but stars was left in the
    // pattern.
    return p == pattern.size();
}

// As the system matches names: a pattern ending in ".*" also matches the
// names without any extension, so "*.*" lists every entry.
bool MatchesName(std::u16string_view pattern, std::u16string_view name) {
    if (Matches(pattern, name)) return true;
    // For "READ*.*" and the name "readme" the second try uses "READ*", which matches.
    return pattern.ends_with(u".*") && name.find(u'.') == std::u16string_view::npos &&
           Matches(pattern.substr(0, pattern.size() - 2), name);
}

// A folder listing in progress.
class FindObject : public app::KernelObject {
public:
    explicit FindObject(std::vector<WIN32_FIND_DATA> entries) : entries_(std::move(entries)) {}
    // A listing is complete from the start, so a wait on its handle has nothing to wait for.
    bool Wait(std::optional<std::uint32_t>) override { return true; }
    bool Next(WIN32_FIND_DATA& data) {
        // Threads sharing one handle each get a different entry, because reading and advancing
        // happen under one lock.
        std::lock_guard lock(mutex_);
        if (next_ >= entries_.size()) return false;
        data = entries_[next_++];
        return true;
    }

private:
    std::mutex mutex_;
    std::vector<WIN32_FIND_DATA> entries_;
    // Index of the entry to give next; once it reaches the end, every further Next fails and
    // leaves the caller's data alone.
    std::size_t next_ = 0;
};

}  // namespace

BOOL CopyFile(LPCTSTR existing, LPCTSTR newFile, BOOL failIfExists) {
    std::optional<fs::path> from = HostPathOf(existing);
    std::optional<fs::path> to = HostPathOf(newFile);
    if (!from || !to) return Fail(ERROR_PATH_NOT_FOUND);
    std::error_code ec;
    if (!fs::is_regular_file(*from, ec)) return Fail(fs::is_directory(*from, ec) ? ERROR_ACCESS_DENIED : Missing(*from));
    if (fs::exists(*to, ec)) {
        // Comes before the read-only test, so a caller who forbids replacing gets
        // ERROR_FILE_EXISTS even for a read-only target.
        if (failIfExists) return Fail(ERROR_FILE_EXISTS);
        if (fs::is_directory(*to, ec) || IsReadOnly(*to)) return Fail(ERROR_ACCESS_DENIED);
    } else if (!fs::is_directory(to->parent_path(), ec)) {
        return Fail(ERROR_PATH_NOT_FOUND);
    }
    if (!fs::copy_file(*from, *to, fs::copy_options::overwrite_existing, ec)) return Fail(platform::ErrorFromErrno(ec.value()));
    return TRUE;
}

BOOL MoveFile(LPCTSTR existing, LPCTSTR newName) {
    std::optional<fs::path> from = HostPathOf(existing);
    std::optional<fs::path> to = HostPathOf(newName);
    if (!from || !to) return Fail(ERROR_PATH_NOT_FOUND);
    std::error_code ec;
    if (!fs::exists(*from, ec)) return Fail(Missing(*from));
    // The host's rename would silently replace an existing file, so a taken name has to be refused
    // beforehand.
    if (fs::exists(*to, ec)) return Fail(ERROR_ALREADY_EXISTS);
    if (!fs::is_directory(to->parent_path(), ec)) return Fail(ERROR_PATH_NOT_FOUND);
    fs::rename(*from, *to, ec);
    if (ec == std::errc::cross_device_link) {
        // Another volume: copy, then remove the original.
        fs::copy(*from, *to, fs::copy_options::recursive, ec);
        // The original goes only after a copy without error; a failure to remove it is reported
        // through the same code.
        if (!ec) fs::remove_all(*from, ec);
    }
    return ec ? Fail(platform::ErrorFromErrno(ec.value())) : TRUE;
}

BOOL DeleteFile(LPCTSTR fileName) {
    std::optional<fs::path> path = HostPathOf(fileName);
    if (!path) return Fail(ERROR_PATH_NOT_FOUND);
    std::error_code ec;
    // Looks at the link itself, not at its target, so a link that points nowhere can still be
    // deleted.
    if (!fs::exists(fs::symlink_status(*path, ec))) return Fail(Missing(*path));
    if (fs::is_directory(*path, ec) || IsReadOnly(*path)) return Fail(ERROR_ACCESS_DENIED);
    return fs::remove(*path, ec) ? TRUE : Fail(platform::ErrorFromErrno(ec.value()));
}

BOOL CreateDirectory(LPCTSTR folder, void*) {
    std::optional<fs::path> path = HostPathOf(folder);
    if (!path) return Fail(ERROR_PATH_NOT_FOUND);
    std::error_code ec;
    if (fs::exists(*path, ec)) return Fail(ERROR_ALREADY_EXISTS);
    // Makes the last folder of the path only; the ones above must exist.
    if (!fs::is_directory(path->parent_path(), ec)) return Fail(ERROR_PATH_NOT_FOUND);
    return fs::create_directory(*path, ec) ? TRUE : Fail(platform::ErrorFromErrno(ec.value()));
}

BOOL RemoveDirectory(LPCTSTR folder) {
    std::optional<fs::path> path = HostPathOf(folder);
    if (!path) return Fail(ERROR_PATH_NOT_FOUND);
    std::error_code ec;
    // A file at this path gives ERROR_DIRECTORY_INVALID, while nothing there gives one of the
    // missing codes.
    if (!fs::is_directory(*path, ec)) return Fail(fs::exists(*path, ec) ? ERROR_DIRECTORY_INVALID : Missing(*path));
    if (!fs::is_empty(*path, ec)) return Fail(ERROR_DIR_NOT_EMPTY);
    return fs::remove(*path, ec) ? TRUE : Fail(platform::ErrorFromErrno(ec.value()));
}

DWORD GetFileAttributes(LPCTSTR path) {
    std::optional<fs::path> host = HostPathOf(path);
    struct stat st{};
    if (!host) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    // Follows links, so the attributes are those of the target, except for the hidden one, which
    // comes from the name in the path.
    if (::stat(host->c_str(), &st) != 0) {
        SetLastError(Missing(*host));
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(*host, st);
}

BOOL SetFileAttributes(LPCTSTR path, DWORD attributes) {
    std::optional<fs::path> host = HostPathOf(path);
    if (!host) return Fail(ERROR_PATH_NOT_FOUND);
    std::error_code ec;
    if (!fs::exists(*host, ec)) return Fail(Missing(*host));
    // Only the read-only attribute has an effect, and only on the owner's write bit: mode 0644
    // becomes 0444 with it and 0644 again without it.
    fs::permissions(*host, fs::perms::owner_write,
                    attributes & FILE_ATTRIBUTE_READONLY ? fs::perm_options::remove : fs::perm_options::add, ec);
    return ec ? Fail(platform::ErrorFromErrno(ec.value())) : TRUE;
}

HANDLE FindFirstFile(LPCTSTR pattern, LPWIN32_FIND_DATA data) {
    std::u16string_view text = pattern ? std::u16string_view(pattern) : std::u16string_view();
    std::size_t slash = text.find_last_of(u"\\/");
    // "\Docs\*.txt" splits into "\Docs\" and "*.txt". A pattern without a separator is looked for
    // in the root. A null pattern, or one ending in a separator, leaves an empty name that matches
    // no entry and ends in ERROR_FILE_NOT_FOUND.
    std::u16string folderPart(slash == std::u16string_view::npos ? u"\\" : text.substr(0, slash + 1));
    std::u16string_view namePattern = slash == std::u16string_view::npos ? text : text.substr(slash + 1);
    std::optional<fs::path> folder = HostPathOf(folderPart.c_str());
    std::error_code ec;
    if (!data || !folder || !fs::is_directory(*folder, ec)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<WIN32_FIND_DATA> entries;
    for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string hostName = it->path().filename().string();
        std::u16string name = app::Utf8ToUtf16(hostName);
        struct stat st{};
        // An entry deleted since the folder was read, or a link to nothing, fails the stat and is
        // left out without failing the listing.
        if (!Nameable(hostName, name) || !MatchesName(namePattern, name) || ::stat(it->path().c_str(), &st) != 0)
            continue;
        WIN32_FIND_DATA entry;
        entry.dwFileAttributes = AttributesOf(it->path(), st);
        entry.ftCreationTime = FileTimeOf(st.st_ctim);
        entry.ftLastAccessTime = FileTimeOf(st.st_atim);
        entry.ftLastWriteTime = FileTimeOf(st.st_mtim);
        std::uint64_t size = S_ISDIR(st.st_mode) ? 0 : std::uint64_t(st.st_size);
        // A file of 5368709120 bytes gives a high part of 1 and a low part of 1073741824.
        entry.nFileSizeHigh = DWORD(size >> 32);
        entry.nFileSizeLow = DWORD(size & 0xFFFFFFFF);
        std::size_t n = std::min<std::size_t>(name.size(), MAX_PATH - 1);
        std::copy_n(name.begin(), n, entry.cFileName);
        entries.push_back(entry);
    }
    // The host lists a folder in no set order. Sorting by UTF-16 code units makes the order
    // repeatable, with "B" before "a".
    std::sort(entries.begin(), entries.end(), [](const WIN32_FIND_DATA& a, const WIN32_FIND_DATA& b) {
        return std::u16string_view(a.cFileName) < std::u16string_view(b.cFileName);
    });
    if (entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto find = std::make_shared<FindObject>(std::move(entries));
    // Cannot fail, since an empty listing has returned already. It uses up the first entry, so
    // FindNextFile goes on with the second.
    find->Next(*data);
    return app::AddHandle(find);
}

BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data) {
    auto object = std::dynamic_pointer_cast<FindObject>(app::HandleObject(find));
    if (!object || !data) return Fail(ERROR_INVALID_HANDLE);
    return object->Next(*data) ? TRUE : Fail(ERROR_NO_MORE_FILES);
}

BOOL FindClose(HANDLE find) {
    // Keeps a handle of another kind from being closed through this call.
    if (!std::dynamic_pointer_cast<FindObject>(app::HandleObject(find))) return Fail(ERROR_INVALID_HANDLE);
    return CloseHandle(find);
}
