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
