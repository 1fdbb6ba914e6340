#include "label_support.h"

#include <algorithm>
#include <optional>

#include "app/cwin_app.h"
#include "ovcontrols/barcode_data.h"
#include "fitting/label_fitting.h"
#include "ovdialogs/object_placement.h"
#include "ovdialogs/resize_by_handle.h"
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
    const fitting::Object object = fitting::LabelObject(model, *selected);
    const std::optional<fitting::Placement> place = fitting::PlaceNew(
        object.sizes, object.box.CenterPoint(), RBSupport::GetSizingArea(), fitting::LabelObjects(model, selected));
    if (place) fitting::Apply(model, {fitting::Placement{object.id, place->box, place->size, place->wrap}});
}

bool ResizeSelectedByHandle(VInterface& model, const CRect& wanted, CPoint anchor) {
    VDrawObj* selected = model.GetSelectionCount() == 1 ? model.GetSelectedObjects() : nullptr;
    if (!selected) return false;
    // The fitting sees boxes with their pen.
    const CRect rect = selected->GetRect(), withPen = selected->GetBoundingRectWithPen();
    const CRect asked(wanted.left + withPen.left - rect.left, wanted.top + withPen.top - rect.top,
                      wanted.right + withPen.right - rect.right, wanted.bottom + withPen.bottom - rect.bottom);
    const CPoint corner(anchor.x == wanted.left ? asked.left : asked.right,
                        anchor.y == wanted.top ? asked.top : asked.bottom);
    const std::vector<fitting::Object> objects = fitting::LabelObjects(model);
    const auto it = std::find_if(objects.begin(), objects.end(),
                                 [&](const fitting::Object& o) { return o.id == selected->GetId(); });
    if (it == objects.end()) return false;
    const fitting::Placement p = fitting::ResizeTo(objects, std::size_t(it - objects.begin()), asked, corner,
                                                   RBSupport::GetSizingArea());
    if (p.box == it->box && p.size == it->sizes.current) return false;
    fitting::Apply(model, {p});
    return true;
}

bool FitObjectsOntoLabel(CWnd* parent, const CString& changeTitle) {
    VInterface* model = GetEditorVInterface();
    if (!model) return true;
    const fitting::Answer answer =
        fitting::Layout(fitting::LabelObjects(*model), RBSupport::GetPrintableLabelArea(false));
    if (!answer.Refused()) {
        fitting::Apply(*model, answer.placements);
        return true;
    }
    // A layout that leaves an object off the label or over another would
    // print so, and a barcode too wide even at its narrowest module would
    // only be refused at Print, on a label whose old layout Undo no longer
    // holds: the person hears of it now, by the objects' names, and the
    // change is taken back.
    CString barcodes, others;
    for (int id : answer.refused) {
        const VDrawObj* object = model->GetObjectFromId(id);
        if (!object) continue;
        (dynamic_cast<const VDrawBarCode*>(object) ? barcodes : others) += u"\r\n" + fitting::NameOf(*object);
    }
    SayDoesNotFit(parent, !barcodes.IsEmpty(), barcodes + others, changeTitle);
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
