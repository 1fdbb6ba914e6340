#pragma once
// The library's start: its entry (run by the framework before the
// application's InitInstance) initialises it as an extension module, loads
// its language library for the language of the settings and puts it into
// the resource search. A language change loads the language library again
// (OVAppResLoadLanguageDLL), so the choosers speak the new language at once.
#include "app/cstring.h"
#include "app/win_types.h"

namespace ovappres {

// The module's resources lie under resources/OVAppRes.
inline constexpr const char* kModuleName = "OVAppRes";

// The language library loaded now, or null.
HINSTANCE LanguageLibrary();

}  // namespace ovappres

// Loads "<prefix>OVAppRes.dll", the library's texts in that language, in
// place of the one loaded before. A missing one leaves the English texts.
void OVAppResLoadLanguageDLL(const CString& prefix);
