// The settings values the controls read, from the settings singleton, and
// the main window's help area.
#include "ov_look.h"

#include "app/cwin_app.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/ov_settings.h"

namespace ovcontrols::look {
namespace {

OVMainWnd* MainWindow() { return dynamic_cast<OVMainWnd*>(AfxGetMainWnd()); }

}  // namespace

const ThemeParams& Theme() { return OrviaSettings()->Theme; }

CFont* ButtonFont() { return &OrviaSettings()->ButtonFont; }
CFont* HeaderFont() { return &OrviaSettings()->HeaderFont; }
CFont* TitleFont() { return &OrviaSettings()->TitleFont; }
CFont* EditFont() { return &OrviaSettings()->EditFont; }
CFont* InputMethodFont() { return &OrviaSettings()->IMEFont; }
CFont* PromptFont() { return &OrviaSettings()->PromptFont; }

CSize NavigationButtonSize() { return OrviaSettings()->NavigationButtonSize; }
CSize SmallArrowButtonSize() { return OrviaSettings()->ArrowButtonSize; }
int ListItemHeight() { return OrviaSettings()->ListItemHeight; }
int ListItemAlignment() { return OrviaSettings()->ListTextAlignment; }
int GroupBoxRadius() { return OrviaSettings()->GroupBoxCornerRadius; }
int GroupBoxLineThickness() { return OrviaSettings()->GroupBoxLineThickness; }
unsigned InterIconSpacing() { return unsigned(OrviaSettings()->GraphicsThumbnailSpacing); }
int ThumbnailSize() { return OrviaSettings()->GraphicsThumbnailSize; }

bool DisablePopupBackground() { return OrviaSettings()->DisablePopupBackground; }
int ListBoxStyle() { return OrviaSettings()->ListBoxStyle; }
void SetScrollUp(bool up) { OrviaSettings()->ScrolledUp = up; }

HelpIds MainWindowHelp() {
    OVMainWnd* main = MainWindow();
    return main ? HelpIds{main->HelpHeader(), main->HelpBody()} : HelpIds{};
}

void SetMainWindowHelp(HelpIds help) {
    if (OVMainWnd* main = MainWindow()) {
        main->HelpHeader(help.header);
        main->HelpBody(help.body);
    }
}

void ShowHelpFor(OVDialog* dialog) {
    if (OVMainWnd* main = MainWindow()) main->DoHelp(dialog);
}

// The label view control that leads to the label model is not there yet:
// these ask nothing until it is.
void SelectToolOnLabelModel() {}
CString TextUnitOfMeasure() { return CString(); }
CString LinearUnitOfMeasure() { return CString(); }

// Until the document-type file exists the names are shown as they are.
void DocTypeTexts::LoadFolder(const CString&) {}
CString DocTypeTexts::Translated(const CString& key) const { return key; }

CString LanguagePrefix() { return OrviaSettings()->LanguagePrefix(); }

}  // namespace ovcontrols::look
