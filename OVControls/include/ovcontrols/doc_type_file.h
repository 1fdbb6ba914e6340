#pragma once
// A document type's "doctype.ini": the nearest one walking up from a
// label's folder. Its translatable texts are sections named by the text's
// key, holding one value per language (the English language name):
//
//   [name]
//   English=Pipe Markers
//   Deutsch=Rohrmarkierer
//
// and plain sections read by the launcher and the template selector
// ("executable", "general", "FileExtension", a section per template folder).
// A language is named either by its own name ("Deutsch", as the shipped
// files write it and as "languages.ini" gives it) or by its English one.
#include <vector>

#include "hostlayer/cini_file.h"

class CDocTypeFile : public CIniFile {
public:
    CDocTypeFile() = default;
    explicit CDocTypeFile(const CString& path);
    ~CDocTypeFile() override = default;

    // Loads the file that belongs to a label file or folder, when there is one.
    virtual void LoadIniFileInDirectory(const CString& labelOrFolder);

    // The folder's (or the label's folder's) "doctype.ini", or that of the
    // nearest folder above it that has one; for a tree without any the
    // root's "\doctype.ini"; empty for a path without a "\" that is not a folder.
    static CString GetDocTypeFileFromLabelOrDir(const CString& labelOrFolder);
    static CString AddDoctypeIniToFileName(const CString& folder);

    // The language of the texts: the one set here, else the label model's.
    void LanguageName(const CString& language) { language_ = language; }
    CString LanguageName() const;

    // The text of the key in the language; empty when the file has none.
    CString TranslatedStringOrEmpty(const CString& key);
    // The same, else its English text, else the main window's translation
    // of the key.
    CString TranslatedString(const CString& key);

    // The current section's value for the language, under either of its names.
    CString ValueInLanguage(const CString& language) const;
    // Whether a list of languages (a "Language" value) names the language.
    static bool ListsLanguage(const CString& languages, const CString& language);

private:
    // The names a file may give the language under, its own name first.
    static std::vector<CString> LanguageKeys(const CString& language);

    CString language_;
};
