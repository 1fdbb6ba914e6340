#include "label_support.h"

#include <optional>

#include "app/cwin_app.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"

namespace {

// What is said of a barcode too large for the label, and of other objects
// the label's new size leaves no room.
constexpr UINT kInvalidDataTitle = 9218;
constexpr UINT kBarcodeTooLargeText = 9374;
constexpr UINT kLabelDataTitle = 9315;
constexpr UINT kLabelDoesNotFitText = 9314;

}  // namespace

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

bool FitObjectsOntoLabel(CWnd* parent) {
    OVEditorMainWnd* main = EditorMainWnd();
    if (!main) return true;
    // A barcode that even its narrowest module leaves too wide would only
    // be refused at Print, on a label whose old layout Undo no longer
    // holds: the person hears of it now, by its data, and the change is
    // taken back. So is a layout that leaves other objects off the label
    // or over each other: it would print so.
    const OVEditorMainWnd::UnfittedObjects unfitted = main->FitObjectsOntoLabel();
    if (unfitted.off.empty() && !unfitted.overlapping) return true;
    CString names;
    for (VDrawObj* object : unfitted.off)
        if (auto* barcode = dynamic_cast<VDrawBarCode*>(object))
            names += CString(u"\r\n") + CString(barcode->Barcode().data.c_str());
    CString title, text;
    if (names.IsEmpty()) {
        title.LoadString(kLabelDataTitle);
        text.LoadString(kLabelDoesNotFitText);
    } else {
        title.LoadString(kInvalidDataTitle);
        text.LoadString(kBarcodeTooLargeText);
        text += u"\r\n" + names;
    }
    OVErrorMsgDlg(parent, title, text, OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconWarning).DoModal();
    return false;
}

bool ChangeLabelAndFit(CWnd* parent, VInterface& model, bool fit, const std::function<void()>& change) {
    bool fitted = true;
    {
        std::optional<OVEditorMainWnd::LabelAction> step;
        if (OVEditorMainWnd* main = EditorMainWnd()) step.emplace(*main, renderbase::Document::Action::kNew);
        change();
        fitted = !fit || FitObjectsOntoLabel(parent);
    }
    if (fitted)
        model.UndoReset();
    else
        model.EditUndo();
    return fitted;
}

}  // namespace ovdialogs
