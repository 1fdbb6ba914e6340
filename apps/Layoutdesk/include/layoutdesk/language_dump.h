#pragma once
// The language-string dump: for translators, the help texts of every
// installed language in one UTF-16 file on the memory card, one text a line
// (its line breaks written as the four characters "\r\n").
#include <functional>

#include "app/carray.h"
#include "app/cstring.h"

namespace layoutdesk {

// The dump's file.
inline constexpr const char16_t* kLanguageDumpFile = u"\\storage card\\langstrings.txt";

// Writes the dump to `path`: for each language (its English name and its
// prefix, in list order) `useLanguage` makes it the current one, then its
// texts are written as the resource search finds them. False, with nothing
// switched, when the file cannot be made (no memory card).
bool WriteLanguageDump(const CString& path, const CStringArray& names, const CStringArray& prefixes,
                       const std::function<void(const CString& prefix, const CString& name)>& useLanguage);

}  // namespace layoutdesk
