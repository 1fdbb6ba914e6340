#include "label_support.h"

#include <algorithm>
#include <optional>

#include "app/cwin_app.h"
#include "ovcontrols/barcode_data.h"
#include "ovdialogs/object_placement.h"
#include "oveditor/rb_support.h"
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

// The gap, in thousandths of an inch, kept between a new serial or date text
// and the other objects; and the fitting's steps down and where they stop.
constexpr long kObjectGap = 50;
constexpr double kShrinkStep = 0.95;
constexpr double kLeastFactor = 0.1;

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

std::vector<CRect> LayoutObjectBounds(const VInterface& model, const VDrawObj* except, Extent extent) {
    std::vector<CRect> bounds;
    for (VDrawObj* object = model.GetHeadObject(); object; object = model.GetNextObject(object, 0)) {
        if (object->IsExcludedFromLayout() || object == except) continue;
        CRect r = extent == Extent::kInk ? object->InkRect() : model.GetObjectBoundingRectWithPen(object, 1);
        r.NormalizeRect();
        bounds.push_back(r);
    }
    return bounds;
}

namespace {

// One press of a Size arrow on the selected object: the factor it is sized
// by (1 when the press would change nothing), where it stood and the room
// it stays in.
struct SizeStep {
    double factor = 1.0;
    CRect before;
    CRect room;
};

// Where the one selected object stands and the free room about it: the
// sizing area clear of the other objects (false: no single selection).
bool PlaceOfSelected(VInterface& model, CRect& before, CRect& room) {
    VDrawObj* selected = model.GetSelectionCount() == 1 ? model.GetSelectedObjects() : nullptr;
    if (!selected) return false;
    before = model.GetObjectBoundingRectWithPen(selected, 1);
    before.NormalizeRect();
    room = RoomAround(before, RBSupport::GetSizingArea(), LayoutObjectBounds(model, selected));
    return true;
}

// The selected object, resized, put back about where it stood in its room.
void PlaceSelectedAbout(VInterface& model, const CRect& before, const CRect& room) {
    CRect after = model.GetObjectBoundingRectWithPen(model.GetSelectedObjects(), 1);
    after.NormalizeRect();
    const CRect placed = PlacedAbout(before, after.Size(), room);
    model.MoveSelectedObject(placed.TopLeft() - after.TopLeft(), 0);
}

SizeStep PlanSizeStep(VInterface& model, double factor) {
    SizeStep step;
    if (!PlaceOfSelected(model, step.before, step.room)) return step;
    auto sizeAt = [&](double f) { return model.SelectedObjectRectResizedBy(f).Size(); };
    const double f = LargestStepWithin(factor, sizeAt, step.room.Size());
    // A whole step up that fits counts even where it grows the object by
    // less than a dot (a barcode's short bars): the next one shows.
    if ((f > 1.0 && f == factor) || sizeAt(f) != step.before.Size()) step.factor = f;
    return step;
}

}  // namespace

bool SizeStepChanges(VInterface& model, float factor) { return PlanSizeStep(model, factor).factor != 1.0; }

bool SizeArrowOffered(bool limit, float factor) {
    VInterface* model = GetEditorVInterface();
    return limit && model && SizeStepChanges(*model, factor);
}

void StepSelectedSize(VInterface& model, float factor) {
    const SizeStep step = PlanSizeStep(model, factor);
    if (step.factor == 1.0) return;
    model.RefreshView(0, 2);
    model.ResizeSelectedObject(step.factor);
    PlaceSelectedAbout(model, step.before, step.room);
    model.RefreshView(0, 2);
}

bool SetSelectedBarcodeDensity(CWnd* parent, VInterface& model, CBarcodeData& record, int mils) {
    CRect before, room;
    if (mils == record.XDimension() || !PlaceOfSelected(model, before, room)) return true;
    if (model.CheckBarcodeDensity(mils, room.Size()) != 0) {
        OVErrorMsgDlg(parent, kInvalidDataTitle, kBarcodeTooLargeText, OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconWarning)
            .DoModal();
        return false;
    }
    model.RefreshView(0, 2);
    record.XDimension(mils);
    record.UpdateSelectedObject(1);
    // Its bars shorten where the symbol would outgrow its room in height.
    model.FitSelectedBarcodeInto(room.Size(), false);
    PlaceSelectedAbout(model, before, room);
    model.RefreshView(0, 2);
    record.ReadSelectedObject();
    return true;
}

void FitSelectedIntoFreeRoom(VInterface& model) {
    VDrawObj* selected = model.GetSelectionCount() == 1 ? model.GetSelectedObjects() : nullptr;
    if (!selected) return;
    std::vector<CRect> others = LayoutObjectBounds(model, selected);
    for (CRect& r : others) r.InflateRect(kObjectGap, kObjectGap);
    const CRect room = RoomAround(CRect(selected->GetRect().CenterPoint(), CSize(1, 1)), RBSupport::GetSizingArea(), others);
    CRect before = model.GetObjectBoundingRectWithPen(selected, 1);
    before.NormalizeRect();
    if (room.IsRectEmpty() || before.IsRectEmpty()) return;
    // The sizes are whole points: a step a little smaller may be needed.
    auto fits = [&](double f) {
        const CSize size = model.SelectedObjectRectResizedBy(f).Size();
        return size.cx <= room.Width() && size.cy <= room.Height();
    };
    double factor = std::min({1.0, double(room.Width()) / before.Width(), double(room.Height()) / before.Height()});
    while (factor < 1.0 && factor > kLeastFactor && !fits(factor)) factor *= kShrinkStep;
    if (factor < 1.0) model.ResizeSelectedObject(std::max(factor, kLeastFactor));
    PlaceSelectedAbout(model, before, room);
}

bool FitObjectsOntoLabel(CWnd* parent, const CString& changeTitle) {
    OVEditorMainWnd* main = EditorMainWnd();
    if (!main) return true;
    // A barcode that even its narrowest module leaves too wide would only
    // be refused at Print, on a label whose old layout Undo no longer
    // holds: the person hears of it now, by its data, and the change is
    // taken back. So is a layout that leaves other objects off the label
    // or over each other: it would print so. Texts are named by their
    // words.
    const OVEditorMainWnd::UnfittedObjects unfitted = main->FitObjectsOntoLabel();
    if (unfitted.empty()) return true;
    CString barcodes, others;
    for (VDrawObj* object : unfitted) {
        if (auto* barcode = dynamic_cast<VDrawBarCode*>(object))
            barcodes += CString(u"\r\n") + CString(barcode->Barcode().data.c_str());
        else if (auto* text = dynamic_cast<VDrawRichText*>(object))
            others += CString(u"\r\n") + CString(text->PlainText().c_str());
    }
    SayDoesNotFit(parent, !barcodes.IsEmpty(), barcodes.IsEmpty() ? others : barcodes, changeTitle);
    return false;
}

void SayDoesNotFit(CWnd* parent, bool barcode, const CString& names, const CString& changeTitle) {
    CString title, text;
    title.LoadString(barcode ? kInvalidDataTitle : kLabelDataTitle);
    if (barcode) {
        text.LoadString(kBarcodeTooLargeText);
    } else if (changeTitle.IsEmpty()) {
        // The question's first words alone: its offer to adjust is what
        // could not be done.
        text.LoadString(kLabelDoesNotFitText);
        if (const int offer = text.Find(u"\r\n\r\n"); offer >= 0) text = text.Left(offer);
    }
    // Those words speak of a new size: a change under its own name is said
    // by that name, with the objects it leaves no room.
    if (!changeTitle.IsEmpty()) title = changeTitle;
    text += u"\r\n" + names;
    OVErrorMsgDlg(parent, title, text, OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconWarning).DoModal();
}

bool ChangeLabelAndFit(CWnd* parent, VInterface& model, bool fit, const std::function<void()>& change,
                       const CString& changeTitle) {
    // Taken back from a copy, not by Undo: inside a popup's action only the
    // first change records a step, so after a refused one Undo would take
    // back nothing, or an older step of the person's.
    renderbase::Label before(model.Doc().Current());
    bool fitted = true;
    {
        std::optional<OVEditorMainWnd::LabelAction> step;
        if (OVEditorMainWnd* main = EditorMainWnd()) step.emplace(*main, renderbase::Document::Action::kNew);
        change();
        fitted = !fit || FitObjectsOntoLabel(parent, changeTitle);
    }
    if (fitted) {
        model.UndoReset();
    } else {
        model.CloseSelected(0);
        model.Doc().PutBack(std::move(before));
        model.RefreshView(0, 0);
    }
    return fitted;
}

}  // namespace ovdialogs
