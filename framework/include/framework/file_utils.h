#pragma once
// File and folder functions on the device's paths ("\Store\Jobs\x" or
// "/Store/Jobs/x", case-insensitive for what exists), all under the device
// root. A path that would leave the root is refused like a missing one.
// Failures report false (or an empty list) and nothing else.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Copies a file; an existing destination is replaced only with overwrite.
bool FileCopy(const std::wstring& source, const std::wstring& destination, bool overwrite);
// Renames a file or folder; fails when the new path exists already.
bool FileRename(const std::wstring& oldPath, const std::wstring& newPath);
// Deletes a file (not a folder).
bool FileDelete(const std::wstring& path);
// True when a file or folder exists at the path.
bool FileExists(const std::wstring& path);
// Creates one folder (not its parents): true when it was made or a folder
// of that name exists already.
bool MakeDirectory(const std::wstring& path);
// Bytes free to the caller and total bytes of the volume holding the path;
// the path's bytes are taken as characters one by one.
bool DiskSpace(const std::string& path, std::uint64_t& freeToCaller, std::uint64_t& totalBytes);
// The path with "\" appended unless it ends with one ("\" for an empty path).
std::wstring EnsureTrailingBackslash(const std::wstring& path);
// True when the path names a folder.
bool DirectoryExists(const std::wstring& path);
// The names directly in the folder, without "." and "..", in the order the
// file system gives them; empty for a missing folder.
std::vector<std::wstring> ListDirectory(const std::wstring& path);
// Deletes the folder's files (calling onFileDeleted after each, when set),
// with recursive also its sub-folders (without the callable), then the
// folder itself. Names that begin with "." are left alone. False when a
// file could not go or the folder could not be removed (for instance
// because a sub-folder was left).
bool DeleteDirectoryTree(const std::wstring& path, bool recursive, const std::function<void()>& onFileDeleted);

// The host path of a device path; false when it would leave the root.
bool HostPathOf(const std::wstring& path, std::string& hostPath);
