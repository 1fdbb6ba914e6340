// Text conversion, free space and the recorded beep.
#include "app/system_calls.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>

#include "app/cstring.h"
#include "device_paths.h"
#include "platform/free_space.h"

namespace {

// Stands in for a few Win32 calls. The two text conversions treat the accepted code pages alike as
// UTF-8 and hand their result to CopyOut, which applies the size rules; the free space query maps
// the folder to a host path first. Beeps and cursor changes are only recorded, under a mutex of
// their own, until TakeBeeps or TakeCursorShows fetches and empties the list.
bool IsUtf8CodePage(UINT codePage) { return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_UTF8; }

// Copies the converted text out under the size rules of the header.
template <typename Char>
int CopyOut(std::basic_string_view<Char> text, Char* out, int outSize) {
    // A size of 0 asks for the length needed, and nothing is written. With any other size the text
    // is copied whole or the call fails, so a short buffer gets no partial text.
    if (outSize == 0) return int(text.size());
    if (!out || outSize < 0 || std::size_t(outSize) < text.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(text.begin(), text.end(), out);
    return int(text.size());
}

bool HasUnpairedSurrogate(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        // A high unit followed by a low one is a valid pair, and the extra step skips its second
        // half. D83D DE00 passes; either unit alone is reported.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

struct Beeps {
    std::mutex mutex;
    std::vector<UINT> types;
};
Beeps& RecordedBeeps() {
    // Never deleted, so a beep during process shutdown still finds the list and its mutex.
    static Beeps* beeps = new Beeps;
    return *beeps;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR out, int outSize) {
    if (!IsUtf8CodePage(codePage) || !text || length < -1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With -1 the terminator is converted and counted too: "abc" gives 4 units. With an explicit
    // length the output gets no terminator of its own.
    std::string_view input = length == -1 ? std::string_view(text, std::strlen(text) + 1) : std::string_view(text, length);
    std::u16string wide = app::Utf8ToUtf16(input);
    return CopyOut(std::u16string_view(wide), out, outSize);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int length, LPSTR out, int outSize, LPCSTR, BOOL* usedDefault) {
    if (!IsUtf8CodePage(codePage) || !text || length < -1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string_view input = length == -1 ? std::u16string_view(text, std::u16string_view(text).size() + 1)
                                             : std::u16string_view(text, length);
    // Set before the copy, so a call that merely asks for the length reports it as well.
    if (usedDefault) *usedDefault = HasUnpairedSurrogate(input);
    std::string narrow = app::ToUtf8(input);
    return CopyOut(std::string_view(narrow), out, outSize);
}

BOOL GetDiskFreeSpaceEx(LPCTSTR folder, PULARGE_INTEGER freeToCaller, PULARGE_INTEGER totalBytes,
                        PULARGE_INTEGER totalFreeBytes) {
    std::optional<std::filesystem::path> host = app::detail::HostPathOf(folder ? folder : u"\\");
    if (!host) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    std::uint64_t available = 0;
    std::uint64_t total = 0;
    if (!platform::QueryFreeSpace(*host, available, total)) return FALSE;
    if (freeToCaller) freeToCaller->QuadPart = available;
    if (totalBytes) totalBytes->QuadPart = total;
    if (totalFreeBytes) totalFreeBytes->QuadPart = available;
    return TRUE;
}

BOOL MessageBeep(UINT type) {
    Beeps& beeps = RecordedBeeps();
    std::lock_guard lock(beeps.mutex);
    beeps.types.push_back(type);
    return TRUE;
}

namespace {

struct CursorShows {
    std::mutex mutex;
    std::vector<BOOL> shows;
    int count = 0;
};

CursorShows& RecordedCursorShows() {
    static CursorShows shows;
    return shows;
}

}  // namespace

BOOL GetCursorInfo(CURSORINFO* info) {
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The pointer is reported as hidden at 0,0, whatever ShowCursor has counted.
    info->flags = 0;
    info->ptScreenPos = POINT{};
    return TRUE;
}

int ShowCursor(BOOL show) {
    CursorShows& shows = RecordedCursorShows();
    std::lock_guard lock(shows.mutex);
    shows.shows.push_back(show);
    shows.count += show ? 1 : -1;
    return shows.count;
}

namespace app {

std::vector<BOOL> TakeCursorShows() {
    CursorShows& shows = RecordedCursorShows();
    std::lock_guard lock(shows.mutex);
    // Empties the list but leaves `count` alone, so the next ShowCursor goes on from the same
    // display count.
    return std::exchange(shows.shows, {});
}

std::vector<UINT> TakeBeeps() {
    Beeps& beeps = RecordedBeeps();
    std::lock_guard lock(beeps.mutex);
    return std::exchange(beeps.types, {});
}

}  // namespace app
