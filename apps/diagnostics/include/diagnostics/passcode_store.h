#pragma once
// The technician passcode. No code is kept anywhere in the clear: the file
// "\boot\Selftest.ini" holds a salted password hash, and a typed code is
// only ever checked by the hash library's verify call. A missing or
// unreadable file accepts no code.
//
//   if (diagnostics::PasscodeMatches(typed)) Unlock();
//   diagnostics::WritePasscode(u"123456");   // a fresh salt and hash
#include <string_view>

#include "app/cstring.h"

namespace diagnostics {

// The settings file of the passcode, as a system path.
inline constexpr const char16_t* kPasscodeFile = u"\\boot\\Selftest.ini";
// The code a printer has until a technician sets another.
inline constexpr const char16_t* kDefaultPasscode = u"408153";
inline constexpr int kPasscodeLength = 6;

// Six decimal digits, nothing else.
bool IsPasscodeForm(std::u16string_view code);
// Whether the code is the configured one; false when no hash can be read.
bool PasscodeMatches(const CString& code);
// Writes a fresh salt and hash of the code (which must have the passcode's
// form); false when the code is refused or the file cannot be written.
bool WritePasscode(const CString& code);
// Writes the default code's hash when the file is missing; true when the
// file is there afterwards.
bool InstallDefaultPasscode();

}  // namespace diagnostics
