/*
 * Answers questions about the languages described in an ini document: their prefixes, translated
 * names, fonts and locales. A section is a language when it has a Prefix key; Languages lists
 * these, and the searches by name, prefix or locale walk that list and take the first match. A
 * language's section also holds its own name in other languages, under keys named after them, and
 * the section name stands in where such a key is absent.
 */
#include "hostlayer/clanguage_ini.h"

#include <cstdlib>

#include "app/locale.h"

namespace {

constexpr char kHidden[] = "Hidden Fonts";

std::string Utf8(const CString& text) { return app::ToUtf8(text.Str()); }

// A comma-separated list, each item trimmed; empty items left out.
std::vector<std::string> Items(const std::string& list) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // An empty list passes once and adds nothing; " Arial , ,Tahoma" gives "Arial" and "Tahoma".
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string item = list.substr(start, end - start);
        // For an item of blanks alone the search gives npos, which erases it all; the next line
        // then computes npos + 1 = 0 and erases from the start of an empty string.
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty()) items.push_back(item);
        start = end + 1;
    }
    return items;
}

int Fill(CStringArray& out, const std::vector<std::string>& items) {
    // Whatever the caller's array held is replaced, not added to.
    out.RemoveAll();
    for (const auto& item : items) out.Add(app::FromUtf8(item));
    return static_cast<int>(out.GetSize());
}

}  // namespace

std::vector<std::string> CLanguageIni::Languages() const {
    std::vector<std::string> languages;
    auto& document = Document();
    for (const auto& section : document.SectionNames())
        if (document.Get(section, "Prefix")) languages.push_back(section);
    return languages;
}

std::optional<std::string> CLanguageIni::Value(const std::string& language, const char* key) const {
    return Document().Get(language, key);
}

CString CLanguageIni::UntranslatedLanguage(const CString& prefix) const {
    for (const auto& language : Languages())
        if (Value(language, "Prefix") == Utf8(prefix)) return app::FromUtf8(language);
    return CString();
}

int CLanguageIni::GetUnTranslatedLanguages(CStringArray& names) const { return Fill(names, Languages()); }

int CLanguageIni::GetPrefixNames(CStringArray& prefixes) const {
    std::vector<std::string> items;
    // Same order and length as GetUnTranslatedLanguages, so an index into one list fits the other.
    for (const auto& language : Languages()) items.push_back(Value(language, "Prefix").value_or(""));
    return Fill(prefixes, items);
}

int CLanguageIni::GetTranslatedLanguages(const CString& language, CStringArray& names) const {
    std::vector<std::string> items;
    // The section is the language being named and the key is the language to name it in: the key
    // "French" in the section "German" holds the French word for German.
    for (const auto& other : Languages()) items.push_back(Value(other, Utf8(language).c_str()).value_or(other));
    return Fill(names, items);
}

CString CLanguageIni::TranslatedLanguage(const CString& language) const {
    const std::string name = Utf8(language);
    return app::FromUtf8(Value(name, name.c_str()).value_or(name));
}

// Reverses GetTranslatedLanguages with the same fallback, so an untranslated name taken from that
// list is found again. The comparison is exact, case included.
CString CLanguageIni::LanguageCalled(const CString& currentLanguage, const CString& translatedName) const {
    for (const auto& language : Languages())
        if (Value(language, Utf8(currentLanguage).c_str()).value_or(language) == Utf8(translatedName))
            return app::FromUtf8(language);
    return CString();
}

CString CLanguageIni::UnTranslatedLanguage(const CString& currentLanguage, const CString& translatedName) const {
    return LanguageCalled(currentLanguage, translatedName);
}

CString CLanguageIni::GetLanguagePrefixFromTranslatedLanguage(const CString& currentLanguage,
                                                              const CString& translatedName) const {
    const CString language = LanguageCalled(currentLanguage, translatedName);
    return language.IsEmpty() ? CString() : app::FromUtf8(Value(Utf8(language), "Prefix").value_or(""));
}

bool CLanguageIni::RebootOnLanguageSwitch(const CString& newLanguage, const CString& oldLanguage) const {
    const std::string a = Utf8(newLanguage), b = Utf8(oldLanguage);
    // Either language can demand the reboot. Otherwise it depends on the screen fonts differing by
    // more than case, where two absent ones count as equal.
    if (Value(a, "Reboot") == "1" || Value(b, "Reboot") == "1") return true;
    return !hostlayer::EqualNoCase(Value(a, "Screenfont").value_or(""), Value(b, "Screenfont").value_or(""));
}

CString CLanguageIni::GetDefaultFontForLanguage(const CString& language) const {
    const std::string name = Utf8(language);
    // A DefaultFont key that is present but empty still wins over Screenfont.
    if (auto font = Value(name, "DefaultFont")) return app::FromUtf8(*font);
    return app::FromUtf8(Value(name, "Screenfont").value_or(""));
}

bool CLanguageIni::GetFontsForLanguage(const CString& language, CStringArray& faces) const {
    return Fill(faces, Items(Value(Utf8(language), "Fonts").value_or(""))) > 0;
}

bool CLanguageIni::GetFontsForCurrentLocale(CStringArray& faces) const {
    const unsigned long locale = GetUserDefaultLCID();
    for (const auto& language : Languages()) {
        const auto text = Value(language, "Locale");
        // The locale is written in hexadecimal: "0407" is 1031. The first language that matches
        // decides the result, even when its font list is empty and the answer is false.
        if (text && std::strtoul(text->c_str(), nullptr, 16) == locale)
            return GetFontsForLanguage(app::FromUtf8(language), faces);
    }
    faces.RemoveAll();
    return false;
}

bool CLanguageIni::HiddenFontFilter() const { return Value(kHidden, "Filter") == "1"; }

// Does not consult the Filter switch; a caller that honours it asks HiddenFontFilter as well.
bool CLanguageIni::IsHiddenFont(const CString& face) const {
    for (const auto& hidden : Items(Value(kHidden, "Faces").value_or("")))
        if (hostlayer::EqualNoCase(hidden, Utf8(face))) return true;
    return false;
}
