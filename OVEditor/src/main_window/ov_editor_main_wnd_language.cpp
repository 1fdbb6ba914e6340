// The main window's languages: loading the language libraries, switching
// the language at run time, the system locale, and the fixed category
// names that no file translates.
#include <optional>
#include <string>

#include "app/locale.h"
#include "hostlayer/ce_printer.h"
#include "hostlayer/clanguage_ini.h"
#include "ovcontrols/ov_controls_module.h"
#include "ovcontrols/ov_settings.h"
#include "ovcontrols/system_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/oveditor_module.h"
#include "renderbase/vinterface.h"

namespace {

// The locale of a language without a "Locale" of its own.
constexpr LCID kDefaultLocale = 0x409;

// The fixed category names and the strings that translate them.
struct CategoryName {
    CString OVSettings::*name;
    UINT stringId;
};
constexpr CategoryName kCategoryNames[] = {
    {&OVSettings::MyLabelsName, 9336},
    {&OVSettings::ImportedGraphicsName, 9337},
    {&OVSettings::DemoLabelsName, 9338},
};

// A whole hexadecimal number, or nothing.
std::optional<LCID> ParseHexLocale(const CString& text) {
    const std::string digits = app::ToUtf8(text.Str());
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    LCID value = 0;
    for (char c : digits) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + LCID(digit);
    }
    return value;
}

}  // namespace

void OVEditorMainWnd::LoadLanguageDlls(const CString& prefix) {
    OVEditorLoadLanguageDLL(prefix);
    OVControlsLoadLanguageDLL(prefix);
}

void OVEditorMainWnd::DoLanguageChange(const CString& language) {
    if (VInterface* model = GetEditorVInterface()) model->SetLanguage(language);
    OVSettings* settings = OrviaSettings();
    settings->GetSystemSettings()->SetSystemLanguage(language);
    settings->InitScreenFontName();
    SetSystemLocale();
    const CString prefix = settings->LanguagePrefix();
    OVControlsLoadLanguageDLL(prefix);
    OVEditorLoadLanguageDLL(prefix);
    CreateMenuBar();
    CreatePanelTools();
    CreateContainerControls();
    CreateUpdateProgramStringsFile();
    ReloadAccelerators();
}

void OVEditorMainWnd::SetSystemLocale() {
    OVSettings* settings = OrviaSettings();
    const CString language = settings->GetUntranslatedLanguage();
    CLanguageIni languages;
    languages.LoadIniFile(settings->LanguageListFile);
    languages.CurrentSection(language);
    // Without a section of its own the language has no "Locale".
    const CString value = language.IsEmpty() ? CString() : languages.GetStringValue(u"Locale");
    LCID locale = kDefaultLocale;
    if (!value.IsEmpty()) locale = ParseHexLocale(value).value_or(GetUserDefaultLCID());
    SetUserDefaultLCID(locale);
    if (CEPrinter* printer = GetCEPrinterObject()) printer->LanguageChanged(language);
}

CString OVEditorMainWnd::TranslateStringNotInFile(const CString& text) {
    for (const CategoryName& category : kCategoryNames) {
        if (text.CompareNoCase(OrviaSettings()->*category.name) != 0) continue;
        CString translated;
        translated.LoadString(category.stringId);
        return translated;
    }
    return text;
}
