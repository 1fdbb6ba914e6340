// Fitting the selected object: brought onto the printable part of the
// label where it lies off it, zoomed to when it lies out of view, a cut
// shape kept as large as the cutter can cut, and the frame of a label of
// free length following the objects.
#include "layoutdesk/fitting.h"

#include <vector>

#include "fitting/label_fitting.h"
#include "hostlayer/ce_printer.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/object_placement.h"
#include "ovdialogs/panel_text.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/rb_support.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"

namespace layoutdesk::fitting {

bool Outside(const CRect& object, const CRect& area) {
    return object.right - 1 > area.right || object.left + 1 < area.left || object.bottom - 1 > area.bottom ||
           object.top + 1 < area.top;
}

}  // namespace layoutdesk::fitting

namespace {

constexpr double kZoomFill = 0.75;

VInterface* Model() { return GetEditorVInterface(); }

// The selected object brought onto `area` as the fitting answers: shrunk
// only as far as the free room about it needs, and onto no other object
// (none counted where it is `alone`, its room being clear of them). A text
// shrinks back only where the settings say texts do, or on the home page.
// Part of the change that took it off the area: no step of its own.
void FitSelectedOnto(VInterface& model, const CRect& area, bool onHomePage, bool alone = false) {
    VDrawObj* selected = model.GetSelectionCount() == 1 ? model.GetSelectedObjects() : nullptr;
    if (!selected) return;
    const ::fitting::Object object = ::fitting::LabelObject(model, *selected);
    if (::fitting::LiesIn(object, area)) return;
    if (object.kind == ::fitting::Kind::kText && !onHomePage && !OrviaSettings()->TextShrink) return;
    // A barcode whose symbol cannot lie on the label at all at its density,
    // the person's choice, stays as it is, and Print refuses it.
    if (object.kind == ::fitting::Kind::kBarcode) {
        const CSize least = object.sizes.look(object.sizes.current).least;
        if (least.cx > area.Width() || least.cy > area.Height()) return;
    }
    std::vector<::fitting::Object> objects;
    if (!alone) objects = ::fitting::LabelObjects(model, selected);
    objects.push_back(object);
    ::fitting::Placement p = ::fitting::FitOnto(objects, objects.size() - 1, area);
    if (object.kind == ::fitting::Kind::kText && (p.size < object.sizes.current || p.wrap > 0)) {
        // A text that has to shrink keeps a twentieth of the width clear at
        // its end: its letters' ink reaches past their measure.
        CRect narrower = area;
        narrower.right -= area.Width() / 20;
        p = ::fitting::FitOnto(objects, objects.size() - 1, narrower);
    }
    if (p.box != object.box || p.size != object.sizes.current || p.wrap > 0) ::fitting::Apply(model, {p}, false);
}

bool SelectedObjectOutsideView(const VInterface& model) {
    VDrawObj* object = RBSupport::GetSelectedObject();
    return object &&
           layoutdesk::fitting::Outside(RBSupport::GetObjectBoundingRectWithPen(object), model.GetViewableRect());
}

// A cut shape smaller than the cutter cuts in both directions grows to the
// smallest it cuts.
void EnforceMinimumCutShapeSize(VInterface& model) {
    ShapeAttributes shape;
    if (!model.GetShapeAttributes(shape)) return;
    float minimum = float(CEPrinter::GetMinCutShapeSize()) / 1000.0f;
    if (model.IsMetricScale()) minimum *= 25.4f;
    if (shape.width >= minimum || shape.height >= minimum) return;
    shape.width = minimum;
    shape.height = minimum;
    model.SetShapeAttributes(shape);
    model.RefreshView(0, 2);
}

}  // namespace

void CLayoutdeskDlg::FitSelectedObject() {
    VInterface* model = Model();
    if (fitting_ || !model) return;
    fitting_ = true;
    // An object the fitting has just placed or sized lies where it put it,
    // clear of the others: on a label of automatic length that may be past
    // its length, the label growing with it. Any other (a dragged one) is
    // brought onto the label as it is.
    VDrawObj* selected = model->GetSelectionCount() == 1 ? model->GetSelectedObjects() : nullptr;
    if (!(selected && ovdialogs::LiesWhereItWasPlaced(*selected)))
        FitSelectedOnto(*model, RBSupport::GetPrintableLabelArea(false), OnHomePage());
    if (SelectedObjectOutsideView(*model)) ZoomToSelectedObjectIfHidden();
    if (model->IsSelectedCutObject() && RBSupport::ObjectIsHotShape()) EnforceMinimumCutShapeSize(*model);
    if (LabelArea()) LabelArea()->UpdateMoveSizeHandles();
    if (!RBSupport::SupplyIsDieCut()) FollowObjectsWithLabelFrame();
    fitting_ = false;
}

void CLayoutdeskDlg::FitTypedText() {
    VInterface* model = Model();
    const CRect room = PanelText::TypingRoom();
    if (fitting_ || !model || room.IsRectEmpty()) return;
    fitting_ = true;
    FitSelectedOnto(*model, room, OnHomePage(), true);
    fitting_ = false;
}

void CLayoutdeskDlg::ZoomToSelectedObjectIfHidden() {
    VInterface* model = Model();
    VDrawObj* object = RBSupport::GetSelectedObject();
    if (!model || !object || !SelectedObjectOutsideView(*model)) return;
    if (ZoomScrollButtonIsCurrentlyPressed()) {
        // The user scrolled it away: let it go rather than jump back. The
        // panels follow as after a tap on bare label, so no panel stays up
        // for an object no longer selected, its controls greyed.
        ZoomScrollButtonIsCurrentlyPressed(false);
        model->DeselectAll();
        UpdateOnObjectSelected(-1);
        return;
    }
    model->ZoomLabelToFitRect(RBSupport::GetObjectBoundingRectWithPen(object), kZoomFill, 0, 0, 0);
}

void CLayoutdeskDlg::FollowObjectsWithLabelFrame() {
    VInterface* model = Model();
    if (!model || model->IsLabelPageSizeLimited(0, nullptr)) return;
    const LabelBorder border = model->GetLabelBorderData();
    if (border.style == kLabelBorderNone) return;
    const CRect bounds = RBSupport::GetAllObjectBounds();
    if (bounds == lastObjectBounds_) return;
    // Writing the frame back lays it out again around the objects.
    model->SetLabelBorderData(border);
    model->RefreshView(0, 0);
    lastObjectBounds_ = bounds;
}
