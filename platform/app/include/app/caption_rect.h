#pragma once
// Where a window writes its caption: a message of this platform's own, for
// checks of the screen (a caption cut by its control, one over another
// control). A window that writes a caption fills the RECT at lParam with
// where it writes it, in client coordinates, and returns TRUE; other
// windows return FALSE. The built-in statics and buttons answer it, and
// controls that draw their own caption answer it as they lay it out.
//
//   RECT box{};
//   if (SendMessage(hwnd, WM_GETCAPTIONRECT, 0, reinterpret_cast<LPARAM>(&box))) ...
#include "app/messages.h"

// (0x03F0 is the window layer's own message that runs a function on a
// window's thread.)
constexpr UINT WM_GETCAPTIONRECT = 0x03F1;

// The size of the type a window writes its caption in: the font's em in
// pixels, which is less than the window's own font's where the caption was
// made smaller to fit; with wParam TRUE the size of the window's own font
// instead. 0 from windows that write no caption. The same windows answer it
// as WM_GETCAPTIONRECT.
//
//   const int written = int(SendMessage(hwnd, WM_GETCAPTIONFONT, FALSE, 0));
//   const int own = int(SendMessage(hwnd, WM_GETCAPTIONFONT, TRUE, 0));
constexpr UINT WM_GETCAPTIONFONT = 0x03F2;
