#include "label_support.h"

#include "app/cwin_app.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "renderbase/vinterface.h"

namespace ovdialogs {

OVEditorMainWnd* EditorMainWnd() {
    CWinThread* thread = AfxGetThread();
    return thread ? dynamic_cast<OVEditorMainWnd*>(thread->GetMainWnd()) : nullptr;
}

PanelSwitchingOff::PanelSwitchingOff(OVEditorMainWnd* main)
    : main_(main), previous_(main ? main->EnableControlPanelSwitchingOnSelection(false) : false) {}

PanelSwitchingOff::~PanelSwitchingOff() {
    if (main_) main_->EnableControlPanelSwitchingOnSelection(previous_);
}

float DisplayScale() {
    constexpr float kMillimetresPerInch = 25.4f;
    VInterface* model = GetEditorVInterface();
    return model && model->IsMetricScale() ? kMillimetresPerInch : 1.0f;
}

void TakeCurrentObjectColour(VInterface& model) {
    OVEditorMainWnd* main = EditorMainWnd();
    if (main && model.IsPrinterSpotColor(nullptr)) model.SetCurrentDrawingColor(main->CurrentObjectColor(), 0, 0);
}

std::vector<CRect> LayoutObjectBounds(const VInterface& model) {
    std::vector<CRect> bounds;
    for (VDrawObj* object = model.GetHeadObject(); object; object = model.GetNextObject(object, 0)) {
        if (object->IsExcludedFromLayout()) continue;
        CRect r = model.GetObjectBoundingRectWithPen(object, 1);
        r.NormalizeRect();
        bounds.push_back(r);
    }
    return bounds;
}

}  // namespace ovdialogs
