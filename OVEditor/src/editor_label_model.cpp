/*
 * Looks the model up afresh on each call, from main window to label view to model, caching
 * nothing.
 */
#include "editor_label_model.h"

#include "app/cwin_app.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/rb_control.h"

namespace oveditor {

VInterface* EditorLabelModel() {
    auto* main = dynamic_cast<OVMainWnd*>(AfxGetMainWnd());
    RBControl* view = main ? main->Renderbase() : nullptr;
    return view ? view->GetVInterface() : nullptr;
}

}  // namespace oveditor
