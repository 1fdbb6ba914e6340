#pragma once
// The library's start: its entry (run by the framework before the
// application's InitInstance) initialises it as an extension module, loads
// its language library for the language of the settings and puts it into
// the resource search. The language library is loaded only then; a later
// change of language does not reload it.
#include "app/win_types.h"

namespace ovappres {

// The module's resources lie under resources/OVAppRes.
inline constexpr const char* kModuleName = "OVAppRes";

// The language library loaded at start, or null.
HINSTANCE LanguageLibrary();

}  // namespace ovappres
