#pragma once
// Where the quick labels of a quick-label application lie and how a typed
// label id names its file.
//
// The application's "doctype.ini" may name a language folder ("LanguageDir"
// of section "general") holding one folder per language, each with its
// "templates"; English may come as two sets, "english" (UK) and
// "usenglish" (US), between which the user chooses.
#include <optional>

#include "app/cstring.h"

namespace quicklabel {

// The file of a typed label id: its number with at least three digits and
// the template extension ("7" and "0007" give "007.tpl", "1234" gives
// "1234.tpl", "" and "000" give "000.tpl"). None for an id with any
// character other than a decimal digit, or with more than nine digits after
// its leading zeros, which no label has and which must not wrap round to
// another label's number.
std::optional<CString> FileNameForId(const CString& id, const CString& extension);

// The folders of an application, from its folder and its "doctype.ini".
struct Folders {
    // The application's language folder names a language folder.
    bool hasLanguageFolder = false;
    // It holds both English sets.
    bool bothEnglishSets = false;
    // The US/UK choice is offered: both sets and the prefix exactly "EN_".
    bool showLabelSet = false;
    // The templates folder to search.
    CString templates;
};

// `language` is the untranslated name of the user-interface language
// ("English"), `prefix` its resource prefix ("EN_"); `useUSEnglish` the
// user's choice, used only when it is offered. A language without a folder
// of its own falls back to "english".
Folders FindFolders(const CString& appDir, const CString& docTypePath, const CString& language,
                    const CString& prefix, bool useUSEnglish);

}  // namespace quicklabel
