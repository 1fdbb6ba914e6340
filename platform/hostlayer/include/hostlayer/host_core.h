#pragma once
// System services of the user interface: system paths on the device, the
// program folder, language libraries through the framework's module chain,
// registry reads with defaults, the sleep time-out, and the facts of the
// system read from "\Store\Hostlayer.ini" (section [HostCore]: "IMESupported",
// "FontsAreThick", "USBPortName").
#include "app/cstring.h"
#include "app/registry.h"
#include "app/win_types.h"

class HostCore {
public:
    // The device path of a system path ("\store\x" -> "\Store\x"): either
    // separator, the spelling of what exists; a path that would leave the
    // device is given back empty.
    static CString SystemPathName(const CString& path);
    // The program folder, ending in "\".
    static CString GetProgramDir();
    static BOOL FileExists(const CString& path);
    static BOOL DirExists(const CString& path);
    static CString StripTrailingDirSep(const CString& path);

    // Frees the library the handle holds, then loads "<prefix><moduleFile>"
    // into it; its texts come first in the resource search. A prefix that
    // holds a separator or ".." loads nothing. FALSE (and a null handle)
    // when nothing was loaded.
    static BOOL LoadLanguageDll(const CString& prefix, const CString& moduleFile, HINSTANCE& handle);

    // The registry value, or the default; `found` says which.
    static CString GetRegistryStringOrDefault(HKEY root, const CString& key, const CString& name,
                                              const CString& defaultValue, bool* found = nullptr);
    static int GetRegistryIntOrDefault(HKEY root, const CString& key, const CString& name, int defaultValue,
                                       bool* found = nullptr);

    // Seconds of idleness before the printer sleeps; -1: never.
    static BOOL SetSleepTimeout(int seconds);
    static int GetSleepTimeout();

    static BOOL FontsAreThick();
    static BOOL IMEIsSupported();
    // Sets Caps Lock on or off as a key press would; the state before.
    static bool SetCapsLock(bool on);
    // The device name of the USB printer port.
    static CString USBPortName();
};
