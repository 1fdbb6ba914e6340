/*
 * Finds the prefix that selects the language: the settings file comes first, then the registry,
 * then "EN_". An empty value counts as missing in both places, so the caller gets a non-empty
 * prefix in every case.
 */
#include "diagnostics/language_prefix.h"

#include "app/registry.h"
#include "hostlayer/cini_file.h"
#include "hostlayer/host_core.h"

namespace diagnostics {

namespace {

const CString& DefaultPrefix() {
    static const CString prefix(u"EN_");
    return prefix;
}

}  // namespace

CString ReadLanguagePrefix() {
    CIniFile settings;
    settings.LoadIniFile(HostCore::SystemPathName(CString(u"\\store\\systemsettings.ini")));
    CString prefix = settings.GetStringValue(CString(u"languageprefix"));
    if (!prefix.IsEmpty()) return prefix;

    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\QNT\\SysSetup\\LocalSetup", 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return DefaultPrefix();
    }
    // Zeroed and aligned for TCHAR because it is read below as a terminated string. A value over
    // 510 bytes makes the query fail, which gives the default.
    alignas(TCHAR) BYTE buffer[512] = {};
    DWORD size = sizeof(buffer) - sizeof(TCHAR);  // room for the terminator of a value without one
    DWORD type = 0;
    const LONG read = RegQueryValueEx(key, u"LanguagePrefix", nullptr, &type, buffer, &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ) return DefaultPrefix();
    prefix = CString(reinterpret_cast<LPCTSTR>(buffer));
    return prefix.IsEmpty() ? DefaultPrefix() : prefix;
}

}  // namespace diagnostics
