#pragma once
// The library's start: its entry (run by the framework before the
// application's InitInstance) initialises it as an extension module, loads
// its language library for the language of the settings and puts it into
// the resource search; at the end it frees the language library once and
// leaves the search.
#include "app/cstring.h"
#include "app/win_types.h"

class VInterface;

namespace ovdialogs {

// The module's resources lie under resources/OVDialogs.
inline constexpr const char* kModuleName = "OVDialogs";

// The language library loaded now, or null.
HINSTANCE LanguageLibrary();

}  // namespace ovdialogs

// Loads "<prefix>OVDialogs.dll", the library's texts in that language, in
// place of the one loaded before. A missing one leaves the English texts.
void OVDialogsLoadLanguageDLL(const CString& prefix);

// The label model of the main window's label view, or null while the
// program has no main window or it has no label view. The editor library
// defines it for every library of the editor.
VInterface* GetEditorVInterface();
