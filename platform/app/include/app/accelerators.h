#pragma once
// Accelerator tables: key combinations that become commands. A loop that
// has a table offers each key press to TranslateAccelerator first; a match
// sends WM_COMMAND with the table's command id to the window.
#include "app/messages.h"

struct HACCEL__;
using HACCEL = HACCEL__*;

// A resource id carried where a resource name may stand.
inline LPCTSTR MAKEINTRESOURCE(UINT id) { return reinterpret_cast<LPCTSTR>(std::uintptr_t(WORD(id))); }

// The table of that id through the module chain (the module handle is not
// needed to find it); null when there is none.
HACCEL LoadAccelerators(HINSTANCE module, LPCTSTR tableName);
// TRUE when the message was a key press of the table: WM_COMMAND (high word
// 1) has then been sent to `hwnd`.
int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg);
BOOL DestroyAcceleratorTable(HACCEL table);
