#pragma once
// The theme of every screen: colours and a few line widths, built-in
// defaults overwritten key by key from "\Boot\Theme.ini", section "FlatUI".
// Each member has one key of the same name. A colour is written "R,G,B"
// (or one number 0x00BBGGRR), an integer in decimal, the point as "X,Y".
//
//   [FlatUI]
//   PanelBackColor=40,40,40
//   PicturePreviewWindowRoundRectanglePoint=16,16
#include "app/cpoint.h"
#include "app/cstring.h"
#include "app/win_types.h"
#include "hostlayer/cini_file.h"

struct ThemeParams {
    // Writes the defaults below into the record.
    void SetDefaults();
    bool operator==(const ThemeParams&) const = default;

    COLORREF MainWndBackColor = RGB(0, 0, 0);
    COLORREF HomePageBackColor = RGB(255, 255, 255);
    COLORREF HomePageTextColor = RGB(0, 0, 0);
    COLORREF HomePageBorderColor = RGB(170, 170, 170);
    int HomePageBorderThickness = 8;
    COLORREF PanelBackColor = RGB(51, 51, 51);
    COLORREF PanelBorderColor = RGB(102, 102, 102);
    COLORREF PopupBackColor = RGB(51, 51, 51);
    COLORREF PopupBorderColor = RGB(160, 160, 160);
    COLORREF TransparentColor = RGB(0, 255, 0);
    COLORREF MenuButtonTextColor = RGB(255, 255, 255);
    COLORREF MainMenuButtonTextColor = RGB(192, 192, 192);
    COLORREF MainMenuButtonDownTextColor = RGB(255, 255, 255);
    COLORREF MainMenuButtonDisabledTextColor = RGB(85, 85, 85);
    COLORREF StatusLabelCaptionTextColor = RGB(192, 192, 192);
    COLORREF ButtonTextColor = RGB(192, 192, 192);
    COLORREF ButtonDownTextColor = RGB(255, 255, 255);
    COLORREF ButtonDisabledTextColor = RGB(85, 85, 85);
    COLORREF AppButtonTextColor = RGB(255, 255, 255);
    COLORREF AppButtonDownTextColor = RGB(255, 255, 255);
    COLORREF HelpHeaderColor = RGB(255, 255, 255);
    COLORREF HelpBodyColor = RGB(192, 192, 192);
    COLORREF ScrollbarThumbAreaColor = RGB(177, 193, 203);
    COLORREF ListboxSelectedItemColor = RGB(33, 93, 132);
    COLORREF ListboxNonSelectedItemColor = RGB(255, 255, 255);
    COLORREF ListboxTextColor = RGB(0, 0, 0);
    COLORREF ListboxSelectedTextColor = RGB(255, 255, 255);
    COLORREF EditTextColor = RGB(0, 0, 0);
    COLORREF EditBackColor = RGB(255, 255, 255);
    COLORREF WindowMaskColor = RGB(0, 255, 0);
    COLORREF IMEEditForegroundColor = RGB(0, 0, 0);
    COLORREF IMEEditBackgroundColor = RGB(197, 195, 198);
    COLORREF IMEEditCursorColor = RGB(213, 211, 245);
    COLORREF IMEDlgForegroundColor = RGB(165, 162, 165);
    COLORREF IMEDlgBackgroundColor = RGB(197, 195, 198);
    COLORREF IMETextSelectedColor = RGB(42, 117, 156);
    COLORREF IMETextSelectedBackgroundColor = RGB(255, 255, 255);
    COLORREF IMETextNonSelectedColor = RGB(48, 48, 48);
    COLORREF IMEDividerColor = RGB(165, 162, 165);
    COLORREF IMEArrowBackgroundColor = RGB(165, 162, 165);
    COLORREF IMEArrowEnableColor = RGB(48, 48, 48);
    COLORREF IMEArrowDisableColor = RGB(197, 195, 198);
    int IMEEditCursorWidth = 2;
    int GasGaugeBorderWidth = 1;
    COLORREF GasGaugeWipeout = RGB(0, 0, 0);
    COLORREF GroupBoxColor = RGB(192, 192, 192);
    COLORREF PicturePreviewWindowUnpressed = RGB(156, 200, 220);
    COLORREF PicturePreviewWindowOutlineUnpressed = RGB(51, 51, 51);
    COLORREF PicturePreviewWindowPressed = RGB(156, 200, 220);
    COLORREF PicturePreviewWindowColor = RGB(51, 51, 51);
    COLORREF PicturePreviewWindowOutlinePressed = RGB(255, 255, 255);
    CPoint PicturePreviewWindowRoundRectanglePoint{20, 20};
    int PicturePreviewWindowBorderThickness = 5;
};

// Reads a theme file into a record.
class CThemeParamsIniFile : public CIniFile {
public:
    explicit CThemeParamsIniFile(const CString& path);
    ~CThemeParamsIniFile() override = default;

    // Loads the file and reads the section into the record; false (the
    // record untouched) when there is no file.
    bool LoadThemeParams(const CString& section, ThemeParams& params);
    // Reads every key of the section that is present into its member.
    void ReadThemeParams(const CString& section, ThemeParams& params);

private:
    CString path_;
};
