#pragma once
// The language list "languages.ini" of the program folder: one section per
// language, named by its English (untranslated) name, holding
//   Prefix=FR_            the language libraries' prefix
//   Locale=40c            the locale identifier in hexadecimal
//   Screenfont=Tahoma     the face of the screen's text
//   DefaultFont=Arial     the label model's default face (else the screen font)
//   Fonts=Arial,Tahoma    the faces offered for labels in this language
//   Reboot=1              a switch to or from this language needs a restart
//   <Language>=<name>     this language's name as <Language> writes it
// and a section [Hidden Fonts] with "Filter" (0/1) and "Faces" (a list)
// of fonts never offered.
#include "hostlayer/cini_file.h"

class CLanguageIni : public CIniFile {
public:
    CLanguageIni() = default;

    // The untranslated name of the language with that prefix; empty when none.
    CString UntranslatedLanguage(const CString& prefix) const;
    int GetUnTranslatedLanguages(CStringArray& names) const;
    int GetPrefixNames(CStringArray& prefixes) const;
    // Every language's name as `language` writes it (its own name where
    // the file gives none), in file order.
    int GetTranslatedLanguages(const CString& language, CStringArray& names) const;
    // The language's name in itself.
    CString TranslatedLanguage(const CString& language) const;
    // The untranslated name (or prefix) of the language that `currentLanguage`
    // calls `translatedName`; empty when none.
    CString UnTranslatedLanguage(const CString& currentLanguage, const CString& translatedName) const;
    CString GetLanguagePrefixFromTranslatedLanguage(const CString& currentLanguage, const CString& translatedName) const;
    // True when either language asks for a restart or their screen fonts differ.
    bool RebootOnLanguageSwitch(const CString& newLanguage, const CString& oldLanguage) const;
    CString GetDefaultFontForLanguage(const CString& language) const;
    bool GetFontsForLanguage(const CString& language, CStringArray& faces) const;
    // The fonts of the language whose locale is the user's locale.
    bool GetFontsForCurrentLocale(CStringArray& faces) const;
    bool HiddenFontFilter() const;
    bool IsHiddenFont(const CString& face) const;

private:
    std::vector<std::string> Languages() const;
    std::optional<std::string> Value(const std::string& language, const char* key) const;
    CString LanguageCalled(const CString& currentLanguage, const CString& translatedName) const;
};
