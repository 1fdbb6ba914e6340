#pragma once
// The input context of a window: what an input method has composed for it.
// An input method (or a test standing in for one) sets the result string
// and sends the window WM_IME_COMPOSITION with GCS_RESULTSTR in lParam; the
// window reads the string from its context.
//
//   HIMC context = ImmGetContext(hwnd);
//   const LONG bytes = ImmGetCompositionString(context, GCS_RESULTSTR, nullptr, 0);
//   std::u16string text(bytes / sizeof(char16_t), u'\0');
//   ImmGetCompositionString(context, GCS_RESULTSTR, text.data(), bytes);
//   ImmReleaseContext(hwnd, context);
#include "app/win_types.h"

struct HIMC__;
using HIMC = HIMC__*;

constexpr DWORD GCS_RESULTSTR = 0x0800;
constexpr DWORD SCS_SETSTR = 0x0009;

// The window's context; null for no window.
HIMC ImmGetContext(HWND hwnd);
BOOL ImmReleaseContext(HWND hwnd, HIMC context);
// With GCS_RESULTSTR: the result string's size in bytes, copied into
// `buffer` when it holds that many (a smaller buffer gets what fits);
// a negative value for any other index or no context.
LONG ImmGetCompositionString(HIMC context, DWORD index, void* buffer, DWORD bufferBytes);
// With SCS_SETSTR: `composition` (UTF-16, `bytes` long) becomes the
// context's result string.
BOOL ImmSetCompositionString(HIMC context, DWORD index, const void* composition, DWORD bytes, const void* reading,
                             DWORD readingBytes);
