/*
 * Finds the doctype.ini that applies to a label or folder and looks up texts in it by language.
 * The search climbs from the given folder towards the root, and the path it ends on is loaded
 * through CIniFile. A lookup first makes the key the current section and then reads the entry
 * named after the language, so the order of these two steps matters.
 */
#include "ovcontrols/doc_type_file.h"

#include "app/cwin_app.h"
#include "hostlayer/clanguage_ini.h"
#include "label_model.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"

namespace {

const CString kDocTypeFileName(u"doctype.ini");
const CString kEnglish(u"English");

}  // namespace

CDocTypeFile::CDocTypeFile(const CString& path) : CIniFile(path, true) {}

void CDocTypeFile::LoadIniFileInDirectory(const CString& labelOrFolder) {
    const CString file = GetDocTypeFileFromLabelOrDir(labelOrFolder);
    if (!file.IsEmpty()) LoadIniFile(file);
}

CString CDocTypeFile::AddDoctypeIniToFileName(const CString& folder) {
    if (folder.Right(1) == CString(u"\\")) return folder + kDocTypeFileName;
    return folder + u"\\" + kDocTypeFileName;
}

CString CDocTypeFile::GetDocTypeFileFromLabelOrDir(const CString& labelOrFolder) {
    CString candidate;
    if (OVMainWnd::DirExists(labelOrFolder)) {
        candidate = AddDoctypeIniToFileName(labelOrFolder);
    } else {
        const int slash = labelOrFolder.ReverseFind(u'\\');
        // A name that is no folder and has no backslash gives no place to search, and the caller
        // then loads nothing.
        if (slash < 0) return CString();
        candidate = AddDoctypeIniToFileName(labelOrFolder.Left(slash));
    }
    // Up one folder at a time, the root's file last.
    while (!OVMainWnd::FileExists(candidate)) {
        // C:\a\b\doctype.ini is followed by C:\a\doctype.ini and C:\doctype.ini. That last path is
        // returned even if no such file exists.
        const CString folder = candidate.Left(candidate.ReverseFind(u'\\'));
        const int slash = folder.ReverseFind(u'\\');
        if (slash < 0) break;
        candidate = AddDoctypeIniToFileName(folder.Left(slash));
        if (slash == 0) break;
    }
    return candidate;
}

CString CDocTypeFile::LanguageName() const {
    if (!language_.IsEmpty()) return language_;
    return ovcontrols::LabelModelLanguage();
}

std::vector<CString> CDocTypeFile::LanguageKeys(const CString& language) {
    std::vector<CString> keys;
    CLanguageIni languages;
    languages.LoadIniFile(OrviaSettings()->LanguageListFile);
    // The translated name is tried before the given one, and is left out when both differ only in
    // case.
    const CString own = languages.TranslatedLanguage(language);
    if (!own.IsEmpty() && own.CompareNoCase(language) != 0) keys.push_back(own);
    keys.push_back(language);
    return keys;
}

CString CDocTypeFile::ValueInLanguage(const CString& language) const {
    for (const CString& key : LanguageKeys(language)) {
        const CString value = GetStringValue(key);
        if (!value.IsEmpty()) return value;
    }
    return CString();
}

bool CDocTypeFile::ListsLanguage(const CString& languages, const CString& language) {
    for (const CString& key : LanguageKeys(language))
        if (FindInValueNoCase(key, languages)) return true;
    return false;
}

CString CDocTypeFile::TranslatedStringOrEmpty(const CString& key) {
    CurrentSection(key);
    return ValueInLanguage(LanguageName());
}

CString CDocTypeFile::TranslatedString(const CString& key) {
    CString text = TranslatedStringOrEmpty(key);
    // This still reads the section chosen by TranslatedStringOrEmpty. After English come the main
    // window's translation and finally the key itself.
    if (text.IsEmpty()) text = GetStringValue(kEnglish);
    if (!text.IsEmpty()) return text;
    OVMainWnd* main = dynamic_cast<OVMainWnd*>(AfxGetMainWnd());
    return main ? main->TranslateStringNotInFile(key) : key;
}
