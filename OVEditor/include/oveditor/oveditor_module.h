#pragma once
// The editor library's start: its entry (run by the framework before the
// application's InitInstance) initialises it as an extension module, loads
// its language library for the language of the system settings, puts it
// into the resource search and registers the library's window messages. At
// the end it frees the language library and leaves the search.
#include "app/cstring.h"
#include "app/win_types.h"

namespace oveditor {

// The module's resources lie under resources/OVEditor.
inline constexpr const char* kModuleName = "OVEditor";

// The language library loaded now, or null.
HINSTANCE LanguageLibrary();

// The library's registered window messages, registered by name when the
// library is loaded (0 before).
// "OVEditorMainWndThreadMsg": the print server's host-job codes to the main window.
extern UINT g_uThreadMessage;
// "OrviaSendCharCommand": the pinyin popup commits a character (wParam).
extern UINT g_uSendCharMessage;
// "OrviaIMEVisibilityChange": the pinyin popup is shown (wParam 1) or hidden (0).
extern UINT g_uIMEVisibilityMessage;
// "OrviaUpdateFontProgressCommand": progress of the imported-font tables.
extern UINT g_uUpdateFontProgressMessage;

// Registers the four messages (again: the ids stay the same).
void RegisterMessages();

}  // namespace oveditor

// Loads "<prefix>OVEditor.dll", the library's texts in that language, in
// place of the one loaded before. FALSE when there is none.
BOOL OVEditorLoadLanguageDLL(const CString& prefix);
