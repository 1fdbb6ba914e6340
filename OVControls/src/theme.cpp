/*
 * Fills a ThemeParams from one section of an ini file, driven by tables rather than a separate
 * read per colour. Each table entry pairs a key string with a pointer to the member it fills, one
 * table for colours and one for integers; the single point value is read by name. LoadThemeParams
 * checks for the file, loads it and hands over to ReadThemeParams, which selects the section and
 * walks both tables. ReadThemeParams does no loading itself, so the ini file has to be loaded
 * before it runs.
 */
#include "ovcontrols/theme.h"

#include "hostlayer/host_core.h"

namespace {

// T is the type of the member, so an entry whose member has another type does not compile into the
// wrong table.
template <class T>
struct ThemeKey {
    const char* key;
    T ThemeParams::*member;
};

// The member's name is also its ini key: EditBackColor expands to {"EditBackColor",
// &ThemeParams::EditBackColor}. Renaming a member therefore changes the key read from theme files.
#define OV_THEME_KEY(name) {#name, &ThemeParams::name}

const ThemeKey<COLORREF> kColours[] = {
    OV_THEME_KEY(MainWndBackColor),
    OV_THEME_KEY(HomePageBackColor),
    OV_THEME_KEY(HomePageTextColor),
    OV_THEME_KEY(HomePageBorderColor),
    OV_THEME_KEY(PanelBackColor),
    OV_THEME_KEY(PanelBorderColor),
    OV_THEME_KEY(PopupBackColor),
    OV_THEME_KEY(PopupBorderColor),
    OV_THEME_KEY(TransparentColor),
    OV_THEME_KEY(MenuButtonTextColor),
    OV_THEME_KEY(MainMenuButtonTextColor),
    OV_THEME_KEY(MainMenuButtonDownTextColor),
    OV_THEME_KEY(MainMenuButtonDisabledTextColor),
    OV_THEME_KEY(StatusLabelCaptionTextColor),
    OV_THEME_KEY(ButtonTextColor),
    OV_THEME_KEY(ButtonDownTextColor),
    OV_THEME_KEY(ButtonDisabledTextColor),
    OV_THEME_KEY(AppButtonTextColor),
    OV_THEME_KEY(AppButtonDownTextColor),
    OV_THEME_KEY(HelpHeaderColor),
    OV_THEME_KEY(HelpBodyColor),
    OV_THEME_KEY(ScrollbarThumbAreaColor),
    OV_THEME_KEY(ListboxSelectedItemColor),
    OV_THEME_KEY(ListboxNonSelectedItemColor),
    OV_THEME_KEY(ListboxTextColor),
    OV_THEME_KEY(ListboxSelectedTextColor),
    OV_THEME_KEY(EditTextColor),
    OV_THEME_KEY(EditBackColor),
    OV_THEME_KEY(WindowMaskColor),
    OV_THEME_KEY(IMEEditForegroundColor),
    OV_THEME_KEY(IMEEditBackgroundColor),
    OV_THEME_KEY(IMEEditCursorColor),
    OV_THEME_KEY(IMEDlgForegroundColor),
    OV_THEME_KEY(IMEDlgBackgroundColor),
    OV_THEME_KEY(IMETextSelectedColor),
    OV_THEME_KEY(IMETextSelectedBackgroundColor),
    OV_THEME_KEY(IMETextNonSelectedColor),
    OV_THEME_KEY(IMEDividerColor),
    OV_THEME_KEY(IMEArrowBackgroundColor),
    OV_THEME_KEY(IMEArrowEnableColor),
    OV_THEME_KEY(IMEArrowDisableColor),
    OV_THEME_KEY(GasGaugeWipeout),
    OV_THEME_KEY(GroupBoxColor),
    OV_THEME_KEY(PicturePreviewWindowUnpressed),
    OV_THEME_KEY(PicturePreviewWindowOutlineUnpressed),
    OV_THEME_KEY(PicturePreviewWindowPressed),
    OV_THEME_KEY(PicturePreviewWindowColor),
    OV_THEME_KEY(PicturePreviewWindowOutlinePressed),
};

// A new int member is read from the file only once it is listed here.
const ThemeKey<int> kIntegers[] = {
    OV_THEME_KEY(HomePageBorderThickness),
    OV_THEME_KEY(IMEEditCursorWidth),
    OV_THEME_KEY(GasGaugeBorderWidth),
    OV_THEME_KEY(PicturePreviewWindowBorderThickness),
};

#undef OV_THEME_KEY

}  // namespace

// Replaces the whole object, so a value loaded earlier does not survive.
void ThemeParams::SetDefaults() { *this = ThemeParams(); }

CThemeParamsIniFile::CThemeParamsIniFile(const CString& path) : path_(path) {}

// Returns false with params untouched if the file does not exist. True means the file was there,
// not that the section or its keys were found.
bool CThemeParamsIniFile::LoadThemeParams(const CString& section, ThemeParams& params) {
    if (!HostCore::FileExists(path_)) return false;
    LoadIniFile(path_);
    ReadThemeParams(section, params);
    return true;
}

void CThemeParamsIniFile::ReadThemeParams(const CString& section, ThemeParams& params) {
    // Has to come before the reads, because the getters are given a key but no section.
    CurrentSection(section);
    // The dot binds tighter than .*, so this is params.*(colour.member): the getter is handed the
    // ThemeParams member itself.
    for (const auto& colour : kColours) GetColorValue(CString(colour.key), params.*colour.member);
    for (const auto& integer : kIntegers) GetIntValue(CString(integer.key), params.*integer.member);
    GetPointValue(CString("PicturePreviewWindowRoundRectanglePoint"), params.PicturePreviewWindowRoundRectanglePoint);
}
