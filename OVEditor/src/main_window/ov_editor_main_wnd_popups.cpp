// The popups the main window opens for the menu bar, help and information.
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_main_menu.h"
#include "oveditor/popup_help_info.h"

void OVEditorMainWnd::DoMenuButton() { OVMainMenu(this).DoModal(); }

void OVEditorMainWnd::DoHelp(OVDialog* dialog) {
    PopupHelp help(dialog ? static_cast<CWnd*>(dialog) : this);
    help.DoModal();
}

void OVEditorMainWnd::DoSystemInfo(OVDialog* parent) {
    PopupInfo info(parent ? static_cast<CWnd*>(parent) : this);
    info.DoModal();
}
