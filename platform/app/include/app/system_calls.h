#pragma once
// Small system calls of the user-interface code: text conversion between
// UTF-16 and 8-bit text, the free space of a volume, and the beep.
//
// Every 8-bit code page the callers name (0, the system's default, and
// UTF-8) is UTF-8 here, so no text is narrowed and every conversion is
// reversible.
#include <cstdint>
#include <vector>

#include "app/last_error.h"
#include "app/win_types.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_UTF8 = 65001;

// Length -1 converts up to and including the terminator. Returns the
// characters (bytes) written, or with an output size of 0 the count needed;
// 0 with ERROR_INSUFFICIENT_BUFFER when the output is too small and
// ERROR_INVALID_PARAMETER for another code page. `usedDefault` is FALSE
// unless an unpaired surrogate had to become U+FFFD.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out, int outSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR out, int outSize, LPCSTR defaultChar,
                        BOOL* usedDefault);

union ULARGE_INTEGER {
    struct {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    std::uint64_t QuadPart;
};
using PULARGE_INTEGER = ULARGE_INTEGER*;

// The free and total bytes of the volume holding a device folder (the
// platform's free-space query, which tests can simulate). FALSE with the
// last error set when the folder cannot be queried. Any output may be null.
BOOL GetDiskFreeSpaceEx(LPCTSTR folder, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER totalBytes,
                        PULARGE_INTEGER totalFreeBytes);

// The screen's pointer. The touch screen shows none, so the query fills the
// record (the pointer hidden) and succeeds, and ShowCursor is recorded and
// changes nothing; it answers the display count as the system would.
constexpr DWORD CURSOR_SHOWING = 0x1;
struct CURSORINFO {
    DWORD cbSize = sizeof(CURSORINFO);
    DWORD flags = 0;
    POINT ptScreenPos{};
};
BOOL GetCursorInfo(CURSORINFO* info);
int ShowCursor(BOOL show);

// Records the beep of the type given (0x30: exclamation); nothing sounds.
BOOL MessageBeep(UINT type);

namespace app {

// The beeps recorded since the process started or the last TakeBeeps, in order.
std::vector<UINT> TakeBeeps();
// The ShowCursor arguments recorded since the process started or the last
// TakeCursorShows, in order.
std::vector<BOOL> TakeCursorShows();

}  // namespace app
