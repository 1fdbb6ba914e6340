/*
 * Reaches the label model through main window, label view and interface; a missing link, or a main
 * window of another class, ends in null.
 */
#include "label_model.h"

#include "app/cwin_app.h"
#include "ovcontrols/ov_main_wnd.h"
#include "ovcontrols/rb_control.h"
#include "renderbase/vinterface.h"

namespace ovcontrols {

VInterface* LabelModel() {
    auto* main = dynamic_cast<OVMainWnd*>(AfxGetMainWnd());
    RBControl* view = main ? main->Renderbase() : nullptr;
    return view ? view->GetVInterface() : nullptr;
}

CString LabelModelLanguage() {
    VInterface* model = LabelModel();
    return model ? model->GetLanguage() : CString();
}

}  // namespace ovcontrols
