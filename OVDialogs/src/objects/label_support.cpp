#include "label_support.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/cwin_app.h"
#include "ovcontrols/barcode_data.h"
#include "fitting/label_fitting.h"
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
// sizing area clear of the other objects, as a new object keeps clear of
// them (false: no single selection).
bool PlaceOfSelected(VInterface& model, CRect& before, CRect& room) {
    VDrawObj* selected = model.GetSelectionCount() == 1 ? model.GetSelectedObjects() : nullptr;
    if (!selected) return false;
    before = model.GetObjectBoundingRectWithPen(selected, 1);
    before.NormalizeRect();
    room = fitting::FreeRoomAround(before, RBSupport::GetSizingArea(), fitting::LabelObjects(model, selected));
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
    // less than a dot (a barcode's short bars): the next one shows. A part
    // of a step counts where it sizes the object by a dot at least; less is
    // only the rounding of a box as large as its room one way.
    const CSize size = sizeAt(f);
    const double dot = double(renderbase::kUnitsPerInch) / std::max(1.0, double(model.GetPrinterDPI()));
    const bool byADot = std::abs(size.cx - step.before.Width()) >= dot || std::abs(size.cy - step.before.Height()) >= dot;
    if ((f > 1.0 && f == factor) || byADot) step.factor = f;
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

namespace {

// The place of a new object on the label as it is shown: about a touch,
// which names a place there, or else in the largest free room, at its
// wanted size where there is no touch. Where that label has no such room
// left, the largest free room of all the room objects may take: on a label
// of automatic length up to the longest label, after the last object, the
// label growing with it, rather than the new object shrunk into a gap.
std::optional<fitting::Placement> NewPlace(const fitting::Sizes& sizes, std::optional<CPoint> touch,
                                           const std::vector<fitting::Object>& others) {
    const CRect shown = RBSupport::GetPrintableLabelArea(false);
    std::optional<fitting::Placement> place = fitting::PlaceNew(sizes, touch, shown, others);
    if (place && !touch && place->size != sizes.current) place.reset();
    if (!place) place = fitting::PlaceNew(sizes, std::nullopt, RBSupport::GetSizingArea(), others);
    return place;
}

}  // namespace

CRect NewObjectPlace(VInterface& model, CSize wanted, std::optional<CPoint> touch) {
    if (wanted.cx <= 0 || wanted.cy <= 0) return CRect();
    // A box of its proportions, in thousandths of the wanted size.
    constexpr int kSteps = 1000;
    fitting::Sizes sizes;
    sizes.count = kSteps;
    sizes.current = kSteps - 1;
    sizes.look = [wanted](int n) {
        const CSize box(std::max<LONG>(1, wanted.cx * (n + 1) / kSteps), std::max<LONG>(1, wanted.cy * (n + 1) / kSteps));
        return fitting::Look{box, CRect(CPoint(0, 0), box), box};
    };
    const std::optional<fitting::Placement> place = NewPlace(sizes, touch, fitting::LabelObjects(model));
    return place ? place->box : CRect();
}

namespace {

// The last new object and the box it was put in.
struct Placed {
    int id = 0;
    CRect box;
};
Placed lastPlaced;

}  // namespace

bool LiesWhereItWasPlaced(const VDrawObj& object) {
    return object.GetId() == lastPlaced.id && object.GetBoundingRectWithPen() == lastPlaced.box;
}

bool PlaceNewObject(VInterface& model, VDrawObj& made, std::optional<CPoint> touch) {
    const fitting::Object object = fitting::LabelObject(model, made);
    const CRect area = RBSupport::GetSizingArea();
    const std::vector<fitting::Object> others = fitting::LabelObjects(model, &made);
    // Made in a place of its own (the placeholder's, a replaced object's)
    // that lies clear of every other, it stays there as it is.
    const CRect footprint = fitting::Footprint(object);
    CRect inside;
    const bool clearWhereMade =
        touch && inside.IntersectRect(object.box, area) && inside == object.box &&
        std::none_of(others.begin(), others.end(),
                     [&](const fitting::Object& o) { return fitting::LieOver(footprint, fitting::KeptClear(o)); });
    if (!clearWhereMade) {
        const std::optional<fitting::Placement> place = NewPlace(object.sizes, touch, others);
        if (!place) {
            const bool barcode = dynamic_cast<const VDrawBarCode*>(&made) != nullptr;
            const CString name = fitting::NameOf(made);
            model.Deselect(&made, 0, 0);
            model.DeleteObject(0, &made, 0);
            model.RefreshView(0, 0);
            SayDoesNotFit(EditorMainWnd(), barcode, name);
            return false;
        }
        // Part of making it: no step of its own to undo.
        fitting::Apply(model, {fitting::Placement{object.id, place->box, place->size, place->wrap}}, false);
    }
    lastPlaced = Placed{object.id, made.GetBoundingRectWithPen()};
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
