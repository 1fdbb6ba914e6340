/*
 * Keeps one text per input context in a map under one lock: setting a composition string stores
 * it, and asking for the result string copies it back. Reading does not clear the text, so it
 * stays until the next set replaces it.
 */
#include "app/input_context.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// The result strings by window; a window's context is its handle.
std::mutex g_lock;
std::map<HIMC, std::u16string>& Results() {
    static std::map<HIMC, std::u16string> results;
    return results;
}

}  // namespace

HIMC ImmGetContext(HWND hwnd) { return reinterpret_cast<HIMC>(hwnd); }

BOOL ImmReleaseContext(HWND hwnd, HIMC context) { return hwnd && context ? TRUE : FALSE; }

// Returns the full length in bytes even when the copy is cut or buffer is null, so a caller can
// ask for the size first. No terminator is written.
LONG ImmGetCompositionString(HIMC context, DWORD index, void* buffer, DWORD bufferBytes) {
    if (!context || index != GCS_RESULTSTR) return -1;
    std::lock_guard lock(g_lock);
    const auto it = Results().find(context);
    if (it == Results().end()) return 0;
    const DWORD bytes = DWORD(it->second.size() * sizeof(char16_t));
    if (buffer && bufferBytes) std::memcpy(buffer, it->second.data(), std::min(bytes, bufferBytes));
    return LONG(bytes);
}

BOOL ImmSetCompositionString(HIMC context, DWORD index, const void* composition, DWORD bytes, const void*, DWORD) {
    if (!context || index != SCS_SETSTR) return FALSE;
    // An odd last byte is dropped: 5 bytes make 2 characters.
    std::u16string text(bytes / sizeof(char16_t), u'\0');
    if (composition && !text.empty()) std::memcpy(text.data(), composition, text.size() * sizeof(char16_t));
    std::lock_guard lock(g_lock);
    Results()[context] = std::move(text);
    return TRUE;
}
