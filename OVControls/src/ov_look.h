#pragma once
// What the dialogs and controls of this library read from the settings
// singleton and the main window: the theme, fonts, control sizes and the
// shared flags, each by its role, and the main window's help area.
#include <memory>

#include "app/csize.h"
#include "app/cstring.h"
#include "app/win_types.h"
#include "ovcontrols/theme.h"

class CDocTypeFile;
class CFont;
class OVDialog;

namespace ovcontrols::look {

// --- theme record ---
const ThemeParams& Theme();

// --- button faces ---
// The face colours of a button in its normal, down and disabled look: those
// of the bitmap library's button pictures, so a button without a picture,
// or larger than its picture, looks like the others. The theme's button
// text reads on the normal face at a contrast of 4.5:1 or more.
inline constexpr COLORREF kButtonFace = RGB(64, 64, 64);
inline constexpr COLORREF kButtonDownFace = RGB(33, 93, 132);
inline constexpr COLORREF kButtonDisabledFace = RGB(60, 60, 60);

// --- fonts ---
CFont* ButtonFont();
CFont* HeaderFont();
CFont* TitleFont();
CFont* EditFont();
CFont* InputMethodFont();
CFont* PromptFont();

// --- sizes and layout values ---
CSize NavigationButtonSize();  // 75 x 67
CSize SmallArrowButtonSize();  // 43 x 41
int ListItemHeight();          // 36
int ListItemAlignment();       // 0
int GroupBoxRadius();          // 16
int GroupBoxLineThickness();   // 1
unsigned InterIconSpacing();   // 4
int ThumbnailSize();           // 70

// --- shared state ---
bool DisablePopupBackground();
int ListBoxStyle();
void SetScrollUp(bool up);

// --- the main window (nothing without one) ---
struct HelpIds {
    int header = 0;
    int body = 0;
};
HelpIds MainWindowHelp();
void SetMainWindowHelp(HelpIds help);
void ShowHelpFor(OVDialog* dialog);

// --- the label model ---
void SelectToolOnLabelModel();
CString TextUnitOfMeasure();
CString LinearUnitOfMeasure();

// --- the document-type file of a picture folder: translated category
// names ---
class DocTypeTexts {
public:
    DocTypeTexts();
    ~DocTypeTexts();
    void LoadFolder(const CString& folder);
    CString Translated(const CString& key) const;

private:
    std::unique_ptr<CDocTypeFile> file_;
};

// --- the language ---
CString LanguagePrefix();

}  // namespace ovcontrols::look
