#include "label_support.h"

#include <algorithm>
#include <optional>
#include <vector>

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
#include "renderbase/property_interfaces.h"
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

// The label's objects as the fitting sees them, the one selected object
// last (the place for the next object too, which a layout does not count);
// none without a single selection.
std::vector<fitting::Object> SelectedLast(VInterface& model, fitting::TextSizing sizing) {
    VDrawObj* selected = model.GetSelectionCount() == 1 ? model.GetSelectedObjects() : nullptr;
    if (!selected) return {};
    std::vector<fitting::Object> objects = fitting::LabelObjects(model, selected);
    objects.push_back(fitting::LabelObject(model, *selected, sizing));
    return objects;
}

// The object the fitting last placed or sized and the box it put it in.
struct Placed {
    int id = 0;
    CRect box;
};
Placed lastPlaced;

void RememberPlaced(VInterface& model, int id) {
    if (const VDrawObj* object = model.GetObjectFromId(id)) lastPlaced = Placed{id, object->GetBoundingRectWithPen()};
}

bool Changes(const fitting::Object& object, const fitting::Placement& p) {
    return p.size != object.sizes.current || p.box != object.box;
}

// A Size arrow of an object other than a text sizes it as the label model
// resizes it (a barcode's bars, a matrix symbol's modules, anything else as
// a whole): its sizes run in parts of the way to the arrow's factor, so a
// press goes as far towards it as the free room holds.
constexpr int kSizeStepParts = 100;

double PartOfFactor(double factor, int n) {
    const double low = std::min(1.0, factor), high = std::max(1.0, factor);
    return low + (high - low) * n / kSizeStepParts;
}

std::optional<fitting::Placement> PlanSizeStep(VInterface& model, double factor) {
    std::vector<fitting::Object> objects = SelectedLast(model, fitting::TextSizing::kAsHeld);
    if (objects.empty() || factor == 1.0) return std::nullopt;
    fitting::Object& selected = objects.back();
    const bool enlarge = factor > 1.0;
    selected.sizes.count = kSizeStepParts + 1;
    selected.sizes.current = enlarge ? 0 : kSizeStepParts;
    selected.sizes.look = [&model, factor](int n) {
        const CSize box = model.SelectedObjectRectResizedBy(PartOfFactor(factor, n)).Size();
        return fitting::Look{box, CRect(CPoint(0, 0), box), box};
    };
    const fitting::Placement p =
        fitting::StepSize(objects, objects.size() - 1, enlarge ? kSizeStepParts : 0, RBSupport::GetSizingArea());
    // A press that leaves the object as large as it was is none; but a whole
    // step up counts even where it grows it by less than a dot (a barcode's
    // short bars): the next one shows.
    const bool wholeUp = enlarge && p.size == kSizeStepParts;
    if (p.size == selected.sizes.current || (!wholeUp && selected.sizes.look(p.size).box == selected.box.Size()))
        return std::nullopt;
    return p;
}

std::optional<fitting::Placement> PlanTextStep(VInterface& model, int points) {
    std::vector<fitting::Object> objects = SelectedLast(model, fitting::TextSizing::kByPointsInItsBox);
    if (objects.empty() || objects.back().kind != fitting::Kind::kText) return std::nullopt;
    const int shown = model.GetVInterfaceTextProperties()->GetTextFontSize(kSelectObject, model.GetSelectedObjects());
    if (points == shown) return std::nullopt;
    // A text made smaller than the least size counts as below it, so that
    // a step up takes it to the least at once.
    if (shown < fitting::kLeastTextPoints) objects.back().sizes.current = shown - fitting::kLeastTextPoints;
    const fitting::Placement p = fitting::StepSize(objects, objects.size() - 1, points - fitting::kLeastTextPoints,
                                                   RBSupport::GetSizingArea());
    if (!Changes(objects.back(), p)) return std::nullopt;
    return p;
}

// A text's size taken by its whole points, as `sizing` counted them: one
// step of the label's.
void ApplyByPoints(VInterface& model, const fitting::Placement& p, fitting::TextSizing sizing) {
    model.Changing(true);
    if (VDrawObj* object = model.GetObjectFromId(p.id)) fitting::LetGoOfBox(model, *object);
    fitting::Apply(model, {p}, false, sizing);
    RememberPlaced(model, p.id);
}

}  // namespace

bool SizeStepChanges(VInterface& model, float factor) { return PlanSizeStep(model, factor).has_value(); }

bool SizeArrowOffered(bool limit, float factor) {
    VInterface* model = GetEditorVInterface();
    return limit && model && SizeStepChanges(*model, factor);
}

void StepSelectedSize(VInterface& model, float factor) {
    const std::optional<fitting::Placement> p = PlanSizeStep(model, factor);
    if (!p) return;
    model.RefreshView(0, 2);
    model.ResizeSelectedObject(PartOfFactor(factor, p->size));
    CRect after = model.GetObjectBoundingRectWithPen(model.GetSelectedObjects(), 1);
    after.NormalizeRect();
    model.MoveSelectedObject(p->box.TopLeft() - after.TopLeft(), 0);
    model.RefreshView(0, 2);
    RememberPlaced(model, p->id);
}

bool TextSizeStepChanges(VInterface& model, int points) { return PlanTextStep(model, points).has_value(); }

void StepSelectedText(VInterface& model, int points) {
    if (const std::optional<fitting::Placement> p = PlanTextStep(model, points))
        ApplyByPoints(model, *p, fitting::TextSizing::kByPointsInItsBox);
}

bool SetSelectedBarcodeDensity(CWnd* parent, VInterface& model, CBarcodeData& record, int mils) {
    const std::vector<fitting::Object> objects = SelectedLast(model, fitting::TextSizing::kAsHeld);
    auto* barcode = objects.empty() ? nullptr : dynamic_cast<VDrawBarCode*>(model.GetSelectedObjects());
    if (mils == record.XDimension() || !barcode) return true;
    // Taken only as chosen: where the free room holds no more than a
    // narrower one, the choice is refused, not bent.
    const int size = fitting::DensitySize(*barcode, mils);
    const fitting::Placement p = fitting::StepSize(objects, objects.size() - 1, size, RBSupport::GetSizingArea());
    if (size < 0 || p.size != size) {
        OVErrorMsgDlg(parent, kInvalidDataTitle, kBarcodeTooLargeText, OVErrorMsgDlg::kOK, OVErrorMsgDlg::eIconWarning)
            .DoModal();
        return false;
    }
    fitting::Apply(model, {p});
    RememberPlaced(model, p.id);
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
    RememberPlaced(model, object.id);
    return true;
}

bool ResizeSelectedByHandle(VInterface& model, const CRect& wanted, CPoint anchor) {
    const std::vector<fitting::Object> objects = SelectedLast(model, fitting::TextSizing::kByPoints);
    if (objects.empty()) return false;
    // The fitting sees boxes with their pen: the wanted rectangle, grown as
    // much, from the corner of the box the handle's drag leaves where it is.
    const CRect rect = model.GetSelectedObjects()->GetRect(), box = objects.back().box;
    const bool fromLeft = anchor.x == wanted.left, fromTop = anchor.y == wanted.top;
    const CPoint corner(fromLeft ? box.left : box.right, fromTop ? box.top : box.bottom);
    const CSize size(wanted.Width() + box.Width() - rect.Width(), wanted.Height() + box.Height() - rect.Height());
    const CRect asked(CPoint(fromLeft ? corner.x : corner.x - size.cx, fromTop ? corner.y : corner.y - size.cy), size);
    const fitting::Placement p =
        fitting::ResizeTo(objects, objects.size() - 1, asked, corner, RBSupport::GetSizingArea());
    if (!Changes(objects.back(), p)) return false;
    ApplyByPoints(model, p, fitting::TextSizing::kByPoints);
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

namespace {

// An object's box and letters' sizes put back as they were before a change
// of the label that scaled them with it (the supply's step shrinks the
// content in proportion): the fitting lays the objects out from where they
// lay, so that what lay apart stays apart, each shrunk only as far as the
// new label needs. A barcode does not shrink in proportion, and scaled with
// the others it would come to lie on its neighbour.
void TakeBackScale(VDrawObj& object, const VDrawObj& was) {
    object.SetRect(was.GetRect());
    auto* text = dynamic_cast<VDrawRichText*>(&object);
    auto* wasText = dynamic_cast<const VDrawRichText*>(&was);
    if (!text || !wasText || text->Text().runs.size() != wasText->Text().runs.size()) return;
    for (std::size_t i = 0; i < text->Text().runs.size(); ++i)
        text->Text().runs[i].pointSize = wasText->Text().runs[i].pointSize;
}

}  // namespace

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
        if (fit) {
            for (const auto& was : before.Objects())
                if (VDrawObj* object = model.GetObjectFromId(was->GetId())) TakeBackScale(*object, *was);
            fitted = FitObjectsOntoLabel(parent, changeTitle);
        }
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

