#pragma once
// The file and folder calls of the user-interface code on device paths
// ("\Store\x", either separator, names matched ignoring case as the device
// does). Failures return FALSE (or INVALID_HANDLE_VALUE,
// INVALID_FILE_ATTRIBUTES) with the last error the callers test:
// ERROR_FILE_NOT_FOUND (2) for a missing file, ERROR_PATH_NOT_FOUND (3) for
// a missing folder, ERROR_FILE_EXISTS (80) when a copy may not replace a
// file, ERROR_ALREADY_EXISTS (183) when the folder or the target of a move
// exists, ERROR_ACCESS_DENIED (5) for a read-only file or a folder in the way.
#include "app/kernel_handles.h"
#include "app/last_error.h"
#include "app/win_types.h"

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_DIRECTORY_INVALID = 267;
constexpr int MAX_PATH = 260;

// 100-nanosecond intervals since 1601-01-01 (UTC).
struct FILETIME {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
};

struct WIN32_FIND_DATA {
    DWORD dwFileAttributes = 0;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    TCHAR cFileName[MAX_PATH] = {};
};
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;

BOOL CopyFile(LPCTSTR existing, LPCTSTR newFile, BOOL failIfExists);
BOOL MoveFile(LPCTSTR existing, LPCTSTR newName);
BOOL DeleteFile(LPCTSTR fileName);
BOOL CreateDirectory(LPCTSTR folder, void* security);
BOOL RemoveDirectory(LPCTSTR folder);  // only an empty folder
DWORD GetFileAttributes(LPCTSTR path);
// Only FILE_ATTRIBUTE_READONLY has an effect (the owner's write permission).
BOOL SetFileAttributes(LPCTSTR path, DWORD attributes);

// The entries of a folder whose names match the pattern's last part (* and
// ?, ignoring case), in name order. INVALID_HANDLE_VALUE when none matches.
// FindNextFile gives FALSE with ERROR_NO_MORE_FILES after the last.
HANDLE FindFirstFile(LPCTSTR pattern, LPWIN32_FIND_DATA data);
BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data);
BOOL FindClose(HANDLE find);
