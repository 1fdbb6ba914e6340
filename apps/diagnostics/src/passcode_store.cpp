// The passcode file holds one value, the hash string of the hash library
// (it carries its own algorithm, limits and salt).
#include "diagnostics/passcode_store.h"

#include <sodium.h>

#include <algorithm>
#include <string>

#include "app/file_calls.h"
#include "hostlayer/cini_file.h"
#include "hostlayer/host_core.h"

namespace diagnostics {

namespace {

constexpr const char16_t* kSection = u"Passcode";
constexpr const char16_t* kHashKey = u"Hash";

// The static runs sodium_init once, on the first call, and its answer holds for the rest of the
// process. The library returns 1 when it was already initialised, so 0 and 1 both count as ready.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

CString PasscodePath() { return HostCore::SystemPathName(CString(kPasscodeFile)); }

}  // namespace

bool IsPasscodeForm(std::u16string_view code) {
    return code.size() == kPasscodeLength &&
           std::all_of(code.begin(), code.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// A missing file, an empty entry and a wrong code all give the same false, so the caller can't
// tell them apart.
bool PasscodeMatches(const CString& code) {
    if (!SodiumReady()) return false;
    const CString path = PasscodePath();
    if (path.IsEmpty()) return false;
    CIniFile ini;
    if (!ini.LoadIniFile(path)) return false;
    ini.CurrentSection(CString(kSection));
    const std::string hash = app::ToUtf8(ini.GetStringValue(CString(kHashKey)).View());
    // crypto_pwhash_STRBYTES counts the closing zero, so a valid hash string has at most
    // crypto_pwhash_STRBYTES - 1 characters.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    const std::string typed = app::ToUtf8(code.View());
    return crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
}

bool WritePasscode(const CString& code) {
    if (!IsPasscodeForm(code.View()) || !SodiumReady()) return false;
    const CString path = PasscodePath();
    if (path.IsEmpty()) return false;
    const std::string typed = app::ToUtf8(code.View());
    char hash[crypto_pwhash_STRBYTES];
    // The salt is random, so the same code gives a different string each time. Nonzero mostly
    // means the memory for hashing could not be had.
    if (crypto_pwhash_str(hash, typed.data(), typed.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return false;
    }
    CIniFile ini;
    ini.CurrentSection(CString(kSection));
    ini.SetStringValue(CString(kHashKey), CString(hash));
    return ini.SaveFile(path) != FALSE;
}

// An existing file counts as installed whatever it holds, so a changed passcode is not replaced by
// the default.
bool InstallDefaultPasscode() {
    const CString path = PasscodePath();
    if (path.IsEmpty()) return false;
    if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) return true;
    return WritePasscode(CString(kDefaultPasscode));
}

}  // namespace diagnostics
