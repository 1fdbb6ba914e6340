#pragma once
// The language prefix of the diagnostics program ("EN_", "FR_", ...): the
// key "languageprefix" of "\store\systemsettings.ini", else the registry
// value "LanguagePrefix" of HKLM "Software\QNT\SysSetup\LocalSetup", else
// "EN_".
#include "app/cstring.h"

namespace diagnostics {

CString ReadLanguagePrefix();

}  // namespace diagnostics
