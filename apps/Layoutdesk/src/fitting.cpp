// Fitting the selected object: shrunk and moved back into the printable
// part of the label as the label lies on the view, zoomed to when it lies
// out of view, a cut shape kept as large as the cutter can cut, and the
// frame of a label of free length following the objects.
#include "layoutdesk/fitting.h"

#include <algorithm>
#include <cmath>

#include "hostlayer/ce_printer.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/text_size_steps.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/rb_support.h"
#include "renderbase/property_interfaces.h"
#include "renderbase/vinterface.h"

namespace layoutdesk::fitting {

bool Outside(const CRect& object, const CRect& area) {
    return object.right - 1 > area.right || object.left + 1 < area.left || object.bottom - 1 > area.bottom ||
           object.top + 1 < area.top;
}

CSize ShiftInto(const CRect& object, const CRect& area) {
    CSize shift(0, 0);
    if (object.left < area.left) shift.cx = area.left - object.left;
    if (object.right > area.right) shift.cx = area.right - object.right;
    if (object.top < area.top) shift.cy = area.top - object.top;
    if (object.bottom > area.bottom) shift.cy = area.bottom - object.bottom;
    return shift;
}

double TextScale(const CRect& object, const CRect& area) {
    double scale = 1.0;
    if (object.Height() > area.Height()) scale = double(area.Height()) / object.Height();
    if (object.Width() > area.Width()) scale = std::min(scale, area.Width() * 0.95 / object.Width());
    return scale;
}

double ResizeRatio(const CRect& object, const CRect& area) {
    if (object.Height() > area.Height()) return double(area.Height()) / object.Height();
    if (object.Width() > area.Width()) return double(area.Width()) / object.Width();
    return 1.0;
}

}  // namespace layoutdesk::fitting

using namespace layoutdesk;

namespace {

constexpr int kBarcodeType = 118;
constexpr int kSelection = 2;  // the text-property calls' selector of the selected text
constexpr double kZoomFill = 0.75;

VInterface* Model() { return GetEditorVInterface(); }

CRect SelectedRect(VInterface& model) {
    VDrawObj* object = model.GetSelectedObjects();
    return object ? RBSupport::GetObjectBoundingRectWithPen(object) : CRect();
}

// A text that sizes itself to its box is fitted by its box, as any other
// object is: its letters follow the box.
bool TextFitsItsBox() { return RBSupport::GetSelectedTextAutosizeAndFitToBox(); }

void MoveIntoPrintableArea(VInterface& model, const CRect& area) {
    const CSize shift = fitting::ShiftInto(SelectedRect(model), area);
    model.RefreshView(0, 2);
    model.MoveSelectedObject(shift, 0);
    model.RefreshView(0, 2);
}

void ResizeIntoPrintableArea(VInterface& model, const CRect& area) {
    const double ratio = fitting::ResizeRatio(SelectedRect(model), area);
    model.RefreshView(0, 2);
    if (std::abs(1.0 - ratio) > 0.0001) model.ResizeSelectedObject(ratio);
    MoveIntoPrintableArea(model, area);
}

// A text too large for the area shrinks, but no smaller than Size down
// goes: there its lines wrap across the area instead. Sizes are whole, so
// it shrinks to the largest size that fits: a scale that rounds back to its
// size would leave it too wide, and each refresh would fit it again, moving
// it to and fro past the label's edge and dropping its highlight.
void ShrinkTextInto(VInterface& model, const CRect& object, const CRect& area) {
    VInterfaceTextProperties* texts = model.GetVInterfaceTextProperties();
    const int size = texts->GetTextFontSize(kSelection, nullptr, 1);
    const double scale = fitting::TextScale(object, area);
    if (size <= 0) {
        RBSupport::ScaleSelectedText(float(scale), false);
        return;
    }
    const int scaled = std::min(int(std::lround(size * scale)), size - 1);
    const int fits = PanelText::LargestSizeThatFits(model, area, ovdialogs::kLeastTextSize - 1, scaled);
    if (fits >= ovdialogs::kLeastTextSize) {
        RBSupport::ScaleSelectedText(float(fits) / size, false);
        return;
    }
    if (size > ovdialogs::kLeastTextSize) RBSupport::ScaleSelectedText(float(ovdialogs::kLeastTextSize) / size, false);
    if (texts->SetTextWrap(kSelection, nullptr, area.Width())) model.RemoveLastUndo();
}

void FitIntoPrintableArea(VInterface& model, bool onHomePage) {
    const CRect area = RBSupport::GetPrintableLabelArea(false);
    const CRect object = SelectedRect(model);
    const bool tooLarge = object.Height() > area.Height() || object.Width() > area.Width();
    if (RBSupport::TextIsSelected() && !TextFitsItsBox()) {
        if (!onHomePage && !OrviaSettings()->TextShrink) return;
        if (tooLarge) ShrinkTextInto(model, object, area);
        MoveIntoPrintableArea(model, area);
    } else if (tooLarge) {
        ResizeIntoPrintableArea(model, area);
    } else {
        MoveIntoPrintableArea(model, area);
    }
}

bool SelectedObjectOutsidePrintableArea(const VInterface& model) {
    // A text fitted to its box counts too: its box can stick out of the
    // label or into the label's frame, and its letters with it.
    if (model.GetSelectionCount() != 1) return false;
    return fitting::Outside(RBSupport::GetObjectBoundingRectWithPen(model.GetSelectedObjects()),
                            RBSupport::GetPrintableLabelArea(false));
}

bool SelectedObjectOutsideView(const VInterface& model) {
    VDrawObj* object = RBSupport::GetSelectedObject();
    return object && fitting::Outside(RBSupport::GetObjectBoundingRectWithPen(object), model.GetViewableRect());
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
    if (SelectedObjectOutsidePrintableArea(*model)) FitIntoPrintableArea(*model, OnHomePage());
    if (SelectedObjectOutsideView(*model)) ZoomToSelectedObjectIfHidden();
    if (model->IsSelectedCutObject() && RBSupport::ObjectIsHotShape()) EnforceMinimumCutShapeSize(*model);
    if (LabelArea()) LabelArea()->UpdateMoveSizeHandles();
    if (!RBSupport::SupplyIsDieCut()) FollowObjectsWithLabelFrame();
    fitting_ = false;
}

std::vector<VDrawObj*> CLayoutdeskDlg::FitObjectsOntoLabel() {
    VInterface* model = Model();
    std::vector<VDrawObj*> off;
    if (fitting_ || !model) return off;
    fitting_ = true;
    const bool switching = EnableControlPanelSwitchingOnSelection(false);
    for (VDrawObj* object = model->GetHeadObject(); object; object = model->GetNextObject(object, 0)) {
        if (object->IsExcludedFromLayout()) continue;
        model->SetSelectByObject(object, 0);
        if (!SelectedObjectOutsidePrintableArea(*model)) continue;
        if (model->GetSelectedObjectType() == kBarcodeType) {
            // The label was made smaller than the barcode: its bars, not
            // only their height, become as narrow as the label needs.
            const CRect area = RBSupport::GetPrintableLabelArea(false);
            model->FitSelectedBarcodeInto(area.Size());
            MoveIntoPrintableArea(*model, area);
        } else {
            FitIntoPrintableArea(*model, false);
        }
        if (SelectedObjectOutsidePrintableArea(*model)) off.push_back(object);
    }
    model->DeselectAll();
    EnableControlPanelSwitchingOnSelection(switching);
    fitting_ = false;
    return off;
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
