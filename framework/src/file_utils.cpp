/*
 * File and folder operations on the device's wide-character paths. Each one turns its path into a
 * host path through HostPathOf and then makes the system call on that. Results are plain values
 * such as true, false or an empty list; the reason for a failure, where one is stored, is in the
 * platform's last error.
 */
#include "framework/file_utils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/device_root.h"
#include "platform/free_space.h"
#include "platform/last_error.h"
#include "platform/text.h"

namespace fs = std::filesystem;

// Converts the path to UTF-8 and then to its host form. On failure hostPath keeps its old value
// and the last error says invalid parameter.
bool HostPathOf(const std::wstring& path, std::string& hostPath) {
    try {
        hostPath = platform::ToHostPath(platform::WideToUtf8(path)).string();
        return true;
    } catch (const platform::DevicePathError&) {
        platform::SetLastError(platform::kErrorInvalidParameter);
        return false;
    }
}

namespace {

// Lets the owner delete or change the entry, as a normal file attribute does.
void MakeNormal(const std::string& host) {
    struct stat info {};
    // Links are left out because chmod follows them and would change the target's mode.
    if (::lstat(host.c_str(), &info) == 0 && !S_ISLNK(info.st_mode) && !(info.st_mode & S_IWUSR))
        ::chmod(host.c_str(), info.st_mode | S_IWUSR);
}

// Lets a unique_ptr close the folder on every way out; it is not called for a null pointer, so a
// failed opendir needs no care.
struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool FileCopy(const std::wstring& source, const std::wstring& destination, bool overwrite) {
    std::string from, to;
    if (!HostPathOf(source, from) || !HostPathOf(destination, to)) return false;
    std::error_code ec;
    const bool copied = fs::copy_file(
        from, to, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, ec);
    if (ec) platform::SetLastError(platform::ErrorFromErrno(ec.value()));
    return copied && !ec;
}

// Tries the rename that refuses an existing target in one step, and falls back to a check and a
// plain rename where the system does not offer it.
bool FileRename(const std::wstring& oldPath, const std::wstring& newPath) {
    std::string from, to;
    if (!HostPathOf(oldPath, from) || !HostPathOf(newPath, to)) return false;
    // The device's rename never replaces what exists at the new path.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL comes from a file system without the flag, ENOSYS from a kernel without the call.
    // Other errors, such as an existing target, are final.
    if (errno == EINVAL || errno == ENOSYS) {
        struct stat info {};
        // lstat does not follow links, so a link whose target is gone still counts as existing.
        if (::lstat(to.c_str(), &info) == 0) {
            platform::SetLastError(platform::kErrorAlreadyExists);
            return false;
        }
        if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    }
    platform::SetLastErrorFromErrno();
    return false;
}

bool FileDelete(const std::wstring& path) {
    std::string host;
    if (!HostPathOf(path, host)) return false;
    // Removes a link itself, not its target; a folder is refused.
    if (::unlink(host.c_str()) == 0) return true;
    platform::SetLastErrorFromErrno();
    return false;
}

bool FileExists(const std::wstring& path) {
    std::string host;
    struct stat info {};
    // stat follows links: a folder counts as existing too, a link to nothing does not.
    return HostPathOf(path, host) && ::stat(host.c_str(), &info) == 0;
}

// Makes one level only; the parent must exist. A folder already there counts as success, though
// the last error is set then as well.
bool MakeDirectory(const std::wstring& path) {
    std::string host;
    if (!HostPathOf(path, host)) return false;
    if (::mkdir(host.c_str(), 0777) == 0) return true;
    platform::SetLastErrorFromErrno();
    // A file of that name is no folder: only an existing folder counts.
    struct stat info {};
    return errno == EEXIST && ::stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DiskSpace(const std::string& path, std::uint64_t& freeToCaller, std::uint64_t& totalBytes) {
    std::wstring wide;
    // Each byte becomes one character of the same value, so 0xE9 becomes U+00E9; the text is not
    // decoded as UTF-8. The unsigned type keeps bytes from 0x80 up from turning negative.
    for (unsigned char c : path) wide.push_back(static_cast<wchar_t>(c));
    std::string host;
    return HostPathOf(wide, host) && platform::QueryFreeSpace(host, freeToCaller, totalBytes);
}

// An empty path becomes a lone backslash; a path that ends in one is returned as it is.
std::wstring EnsureTrailingBackslash(const std::wstring& path) {
    if (!path.empty() && path.back() == L'\\') return path;
    return path + L'\\';
}

bool DirectoryExists(const std::wstring& path) {
    std::string host;
    struct stat info {};
    return HostPathOf(EnsureTrailingBackslash(path), host) && ::stat(host.c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

// A folder that cannot be opened gives an empty list, just like an empty folder. Names come in the
// order the system yields them, so callers that compare listings sort them first.
std::vector<std::wstring> ListDirectory(const std::wstring& path) {
    std::vector<std::wstring> names;
    std::string host;
    if (!HostPathOf(path, host)) return names;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(host.c_str()));
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.push_back(platform::Utf8ToWide(name));
    }
    return names;
}

namespace {

// Deletes the files of a folder, its subfolders if recursive, and then the folder itself. It stops
// at the first failure, and what was deleted by then stays deleted.
bool DeleteTree(const std::string& host, bool recursive, const std::function<void()>& onFileDeleted) {
    // A folder that cannot be opened goes straight to the rmdir below, which reports the error.
    // The open folder is closed before that rmdir, but each level of the recursion holds one open.
    if (std::unique_ptr<DIR, DirCloser> dir(::opendir(host.c_str())); dir) {
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string name = entry->d_name;
            // Skips every name with a leading dot, "." and ".." among them; a folder that still
            // holds another such name fails at the rmdir.
            if (name.empty() || name[0] == '.') continue;
            const std::string entryHost = host + "/" + name;
            struct stat info {};
            // lstat, so that a link to a folder is not taken for the folder and entered.
            if (::lstat(entryHost.c_str(), &info) != 0) return false;
            if (S_ISDIR(info.st_mode)) {
                // The callback is not passed down, so it counts only the files directly in the top
                // folder. Without recursion a subfolder stays, and the rmdir then fails because
                // the folder is not empty.
                if (recursive && !DeleteTree(entryHost, true, nullptr)) return false;
                continue;
            }
            // Files, and links of any kind, which go without being followed.
            MakeNormal(entryHost);
            if (::unlink(entryHost.c_str()) != 0) {
                platform::SetLastErrorFromErrno();
                return false;
            }
            if (onFileDeleted) onFileDeleted();
        }
    }
    MakeNormal(host);
    if (::rmdir(host.c_str()) == 0) return true;
    platform::SetLastErrorFromErrno();
    return false;
}

}  // namespace

bool DeleteDirectoryTree(const std::wstring& path, bool recursive, const std::function<void()>& onFileDeleted) {
    std::string host;
    return HostPathOf(path, host) && DeleteTree(host, recursive, onFileDeleted);
}
