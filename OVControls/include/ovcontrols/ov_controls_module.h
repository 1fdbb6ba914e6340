#pragma once
// The library's start: its entry (run by the framework before the
// application's InitInstance) initialises it as an extension module, loads
// its language library for the language of the system settings and puts it
// into the resource search; at the end it frees the language library and
// leaves the search.
#include "app/cstring.h"
#include "app/win_types.h"

namespace ovcontrols {

// The module's resources lie under resources/OVControls.
inline constexpr const char* kModuleName = "OVControls";

// The language library loaded now, or null.
HINSTANCE LanguageLibrary();

}  // namespace ovcontrols

// Loads "<prefix>OVControls.dll", the library's texts in that language, in
// place of the one loaded before. FALSE when there is none.
BOOL OVControlsLoadLanguageDLL(const CString& prefix);
