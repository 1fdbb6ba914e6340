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
#include "ovdialogs/object_placement.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/text_size_steps.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/rb_support.h"
#include "renderbase/draw_objects.h"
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

bool TooLarge(const CRect& object, const CRect& area) {
    return object.Height() > area.Height() || object.Width() > area.Width();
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

// The selected barcode's density, in mils.
int SelectedDensity(VInterface& model) {
    auto* barcode = dynamic_cast<VDrawBarCode*>(model.GetSelectedObjects());
    return barcode ? barcode->Barcode().xDimension : 0;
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

// A text shrinks with its box no smaller than Size down goes: below that
// its letters print as specks no one reads. What is still too large is
// left to wrap, or to be named as not fitting.
void ResizeIntoPrintableArea(VInterface& model, const CRect& area) {
    double ratio = fitting::ResizeRatio(SelectedRect(model), area);
    if (RBSupport::TextIsSelected()) {
        const int size = model.GetVInterfaceTextProperties()->GetTextFontSize(kSelection, nullptr, 1);
        if (size > 0) ratio = std::max(ratio, std::min(1.0, double(ovdialogs::kLeastTextSize) / size));
    }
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

// The selected object fitted into the area: a text shrunk by its letters, a
// barcode by its bars and density, anything else as a whole.
void FitInto(VInterface& model, const CRect& area, bool onHomePage) {
    const CRect object = SelectedRect(model);
    const bool tooLarge = fitting::TooLarge(object, area);
    if (RBSupport::TextIsSelected() && !TextFitsItsBox()) {
        if (!onHomePage && !OrviaSettings()->TextShrink) return;
        if (tooLarge) ShrinkTextInto(model, object, area);
        MoveIntoPrintableArea(model, area);
    } else if (tooLarge && model.GetSelectedObjectType() == kBarcodeType) {
        // Shorter bars keep a barcode readable, its text line keeping its
        // size; its density stays the person's choice. One whose symbol
        // cannot lie in the area at all stays as it is: moved, it would only
        // stick out past the other edge, and Print refuses it either way.
        if (model.CheckBarcodeDensity(SelectedDensity(model), area.Size()) != 0) return;
        model.FitSelectedBarcodeInto(area.Size(), false);
        MoveIntoPrintableArea(model, area);
    } else if (tooLarge) {
        ResizeIntoPrintableArea(model, area);
    } else {
        MoveIntoPrintableArea(model, area);
    }
}

void FitIntoPrintableArea(VInterface& model, bool onHomePage) {
    FitInto(model, RBSupport::GetPrintableLabelArea(false), onHomePage);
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
    // A new object lies where the fitting put it, clear of the others: on a
    // label of automatic length that may be past its set length, after the
    // last object, which the printable area would pull it back over.
    VDrawObj* selected = model->GetSelectionCount() == 1 ? model->GetSelectedObjects() : nullptr;
    if (SelectedObjectOutsidePrintableArea(*model) && !(selected && ovdialogs::LiesWhereItWasPlaced(*selected)))
        FitIntoPrintableArea(*model, OnHomePage());
    if (SelectedObjectOutsideView(*model)) ZoomToSelectedObjectIfHidden();
    if (model->IsSelectedCutObject() && RBSupport::ObjectIsHotShape()) EnforceMinimumCutShapeSize(*model);
    if (LabelArea()) LabelArea()->UpdateMoveSizeHandles();
    if (!RBSupport::SupplyIsDieCut()) FollowObjectsWithLabelFrame();
    fitting_ = false;
}

void CLayoutdeskDlg::FitTypedText() {
    VInterface* model = Model();
    const CRect room = PanelText::TypingRoom();
    if (fitting_ || !model || room.IsRectEmpty() || !fitting::Outside(SelectedRect(*model), room)) return;
    fitting_ = true;
    FitInto(*model, room, OnHomePage());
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
