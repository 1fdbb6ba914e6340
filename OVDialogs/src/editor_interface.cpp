/*
 * Finds the label model through the program's main window and its view; null when either is
 * missing.
 */
#include "app/cwin_app.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/rb_control.h"
#include "ovdialogs/ov_dialogs_module.h"

VInterface* GetEditorVInterface() {
    auto* main = dynamic_cast<OVMainWnd*>(AfxGetMainWnd());
    if (!main) return nullptr;
    RBControl* view = main->Renderbase();
    return view ? view->GetVInterface() : nullptr;
}
