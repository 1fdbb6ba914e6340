/*
 * Turns a label id into a template file name and works out which template folder suits the
 * language. The two functions are independent of each other and keep no state; the folder choice
 * rests on the doctype file and on which directories exist.
 */
#include "ovdialogs/quick_label_files.h"

#include "hostlayer/host_core.h"
#include "ovcontrols/doc_type_file.h"

namespace quicklabel {

namespace {

constexpr int kMaxDigits = 9;  // fits an int

CString ValueIn(CDocTypeFile& file, const CString& section, const CString& key) {
    file.CurrentSection(section);
    return file.GetStringValue(key);
}

}  // namespace

// Leading zeros are dropped before the length check, then the number is padded to three digits:
// "0042" with "abc" gives "042.abc", and "1234" keeps its four. An empty id counts as 0; a
// non-digit or more than nine significant digits gives nullopt.
std::optional<CString> FileNameForId(const CString& id, const CString& extension) {
    const std::u16string& text = id.Str();
    for (char16_t c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    const size_t firstNonZero = text.find_first_not_of(u'0');
    const std::u16string digits = firstNonZero == std::u16string::npos ? u"" : text.substr(firstNonZero);
    if (digits.size() > kMaxDigits) return std::nullopt;
    int number = 0;
    for (char16_t c : digits) number = number * 10 + (c - u'0');
    CString name;
    name.Format(u"%03d.%s", number, static_cast<const char16_t*>(extension));
    return name;
}

Folders FindFolders(const CString& appDir, const CString& docTypePath, const CString& language,
                    const CString& prefix, bool useUSEnglish) {
    CDocTypeFile docType(docTypePath);
    const CString languageDir = ValueIn(docType, u"general", u"LanguageDir");
    Folders folders;
    if (languageDir.IsEmpty()) {
        folders.templates = appDir + u"\\templates";
        return folders;
    }
    const CString languages = appDir + u"\\" + languageDir + u"\\";
    folders.hasLanguageFolder = true;
    folders.bothEnglishSets = HostCore::DirExists(languages + u"english") && HostCore::DirExists(languages + u"usenglish");

    CString folderName = ValueIn(docType, u"LanguageDirsAliases", language);
    if (folderName.IsEmpty()) folderName = language;
    folders.templates = languages + folderName + u"\\templates";
    if (!HostCore::DirExists(folders.templates)) folders.templates = languages + u"english\\templates";

    // With prefix EN_ and both English sets present, useUSEnglish decides, replacing the folder
    // found through the alias or the fallback.
    folders.showLabelSet = prefix == CString(u"EN_") && folders.bothEnglishSets;
    if (folders.showLabelSet)
        folders.templates = languages + (useUSEnglish ? u"usenglish" : u"english") + u"\\templates";
    return folders;
}

}  // namespace quicklabel
