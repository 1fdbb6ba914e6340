/*
 * Runs the panel from which text, barcodes, graphics and shapes are added, and keeps a placeholder
 * object on the label to mark where the next one goes. Activation starts a timer; once the main
 * window's placeholder flag is set, the next tick creates the placeholder, and the text, barcode
 * and graphic buttons pass its rectangle to the code that makes the object. The flag lives in the
 * main window, while the timer id and the last touch live in the panel. Static functions work out
 * sizes or find the active panel, so other code needs no panel pointer to ask about the
 * placeholder.
 */
#include "ovdialogs/panel_object.h"

#include <algorithm>
#include <cmath>

#include "app/cdata_exchange.h"
#include "button_faces.h"
#include "label_support.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/ov_container_controls.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/rb_support.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/object_placement.h"
#include "ovdialogs/panel_graphic.h"
#include "ovdialogs/panel_hotshape.h"
#include "ovdialogs/panel_text.h"
#include "ovdialogs/popup_barcode_data.h"
#include "ovdialogs/popup_more_objects.h"
#include "renderbase/draw_shape.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(PanelObject, OVNavPanel)

BEGIN_MESSAGE_MAP(PanelObject, OVNavPanel)
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr int kHelpHeader = 9222;  // "Adding Objects", the editor library's
constexpr int kHelpBody = 9223;
constexpr int kCaptionOffset = 67;

using ovdialogs::Images;
using ovdialogs::PanelSwitchingOff;
using ovdialogs::SetImages;

// A shape picked by its picture takes the picture's proportions, as large as
// the place for the next object holds: a rectangle or an ellipse is wide, as
// its picture is, not squared.
CRect ShapePlace(int shape, const CRect& place) {
    const double aspect = renderbase::draw::ShapeAspect(shape);
    if (place.IsRectEmpty()) return PanelObject::NewObjectRect(aspect, 1.0);
    // The shape is fitted inside the place from its top left corner. With an aspect of 1.5, a
    // place of 3000 by 1000 gives 1500 by 1000, limited by the height, and a place of 1000 by 1000
    // gives 1000 by 667, limited by the width.
    const long width = std::min<long>(place.Width(), std::lround(place.Height() * aspect));
    return CRect(place.TopLeft(), CSize(width, std::lround(width / aspect)));
}

}  // namespace

PanelObject::PanelObject(UINT dialogId, CEDialog* parent, int placeholderId) : OVNavPanel(dialogId, parent, placeholderId) {}

PanelObject::~PanelObject() {
    if (timerId_ != 0 && m_hWnd) KillTimer(timerId_);
}

void PanelObject::DoDataExchange(CDataExchange* dx) {
    OVNavPanel::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, kTextId, text_);
    DDX_Control(dx, kBarcodeId, barcode_);
    DDX_Control(dx, kGraphicId, graphic_);
    DDX_Control(dx, kSerialDateTimeId, serialDateTime_);
    DDX_Control(dx, kSizeLabelId, sizeLabel_);
    DDX_Control(dx, kEnlargeId, enlarge_);
    DDX_Control(dx, kReduceId, reduce_);
}

BOOL PanelObject::OnInitDialog() {
    OVNavPanel::OnInitDialog();
    NavButtonVisibility(false, false, false);
    HelpHeader(kHelpHeader);
    HelpBody(kHelpBody);
    UpdateHelpPanel();
    title_.SetFont(&OrviaSettings()->HeaderFont);
    const struct {
        OVThreeStateButton& button;
        Images images;
    } adders[] = {{text_, {3030, 3031, 3032}},
                  {barcode_, {3301, 3302, 3303}},
                  {graphic_, {3027, 3028, 3029}},
                  {serialDateTime_, {3234, 3233, 3232}}};
    for (const auto& a : adders) {
        SetImages(a.button, a.images);
        a.button.TextAlignment(ALIGN_BOTTOM, kCaptionOffset);
        a.button.ButtonDownHandler(&BtnHandler, this);
    }
    SetImages(enlarge_, {5201, 5202, 5203});
    SetImages(reduce_, {5204, 5205, 5206});
    for (OVThreeStateButton* size : {&enlarge_, &reduce_}) {
        size->AutoRepeat(true);
        size->ButtonDownHandler(&BtnHandler, this);
    }
    return TRUE;
}

// --- layout rules ---

CRect PanelObject::NewObjectRect(double aspect, double fraction) {
    VInterface* model = GetEditorVInterface();
    if (!model) return CRect();
    return ovdialogs::NewObjectPlace(*model, NewObjectSize(aspect, fraction), std::nullopt);
}

CSize PanelObject::NewObjectSize(double aspect, double fraction) {
    // The fraction is of the area's smaller side, whichever way the label
    // lies: a new text on a wide label is as tall as on the same label
    // standing, not as tall as the label.
    const CRect printable = RBSupport::GetPrintableLabelArea(false);
    long height = std::lround(std::min(printable.Width(), printable.Height()) * fraction);
    long width = std::lround(height * aspect);
    // A box too wide for the label is sized from the width instead, keeping the aspect. At aspect
    // 1.618 and fraction 1, a printable area of 4000 by 2000 gives 3236 by 2000. An area of 2000
    // by 4000 also starts at a width of 3236, which is too wide, and so ends as 2000 by 1236.
    if (width > printable.Width()) {
        width = std::lround(printable.Width() * fraction);
        height = std::lround(width / aspect);
    }
    return CSize(width, height);
}

PanelObject* PanelObject::Active() {
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    CEPanel* active = main && main->Controls() ? main->Controls()->GetActivePanel() : nullptr;
    // Null unless the panel now showing is a PanelObject. The cast also gives null for a null
    // pointer, so callers need only one test.
    return dynamic_cast<PanelObject*>(active);
}

CRect PanelObject::GetNextObjectRectStatic() {
    PanelObject* panel = Active();
    return panel ? panel->GetNextObjectRect() : CRect();
}

// True while a placeholder has been asked for and a tick is still to come. The flag alone is not
// enough, since without a running timer nothing would act on it.
bool PanelObject::PlaceholderDue() {
    PanelObject* panel = Active();
    return panel && panel->timerId_ != 0 && panel->PutPlaceholderOnObjectScreen();
}

bool PanelObject::EmptyTextObjectExists(bool select) {
    VInterface* model = GetEditorVInterface();
    VDrawObj* text = model ? model->GetNextUndefinedTextObject() : nullptr;
    if (text && select) model->SetSelectByObject(text, 0);
    return text != nullptr;
}

// The two factors are reciprocals, so a step up and a step down cancel out, apart from rounding
// and limits. A setting of 0.8 gives 1.25 for enlarging and 0.8 for reducing.
float PanelObject::SizeStepFactor(bool enlarge) {
    const double factor = OrviaSettings()->GraphicResizeFactor;
    return float(enlarge ? 1.0 / factor : factor);
}

CRect PanelObject::CalcNextObjectRectBasedOnLastButtonDown() {
    VInterface* model = GetEditorVInterface();
    if (!model) return CRect();
    // lastTouch_ keeps the point of the last toggle, so a placeholder made later without a new
    // touch is still placed from that point.
    return ovdialogs::NewObjectPlace(*model, NewObjectSize(ovdialogs::kGoldenRatio, 1.0), lastTouch_);
}

// --- the placeholder ---

bool PanelObject::PutPlaceholderOnObjectScreen() const {
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    return main && main->PutPlaceholderOnObjectScreen();
}

void PanelObject::StartTimer() {
    if (timerId_ != 0) KillTimer(timerId_);
    timerId_ = SetTimer(kPlaceholderTimer, kPlaceholderTickMs);
}

void PanelObject::TogglePlaceholderOnObjectScreen(const CPoint& point) {
    if (GetCurrentPlaceHolder(false)) {
        DeleteCurrentPlaceholder(false);
        return;
    }
    // This only makes a request; OnTimer creates the placeholder. Restarting the timer makes the
    // full delay run from this touch, and lastTouch_ is stored before a tick can use it.
    if (OVEditorMainWnd* main = ovdialogs::EditorMainWnd()) main->PutPlaceholderOnObjectScreen(true);
    lastTouch_ = point;
    StartTimer();
}

void PanelObject::CreatePlaceholderIfNeeded() { StartTimer(); }

void PanelObject::KillDelayTimer() {
    if (timerId_ != 0) KillTimer(timerId_);
    // Zero stands for no running timer, which StartTimer, PlaceholderDue and OnTimer rely on.
    timerId_ = 0;
}

VDrawObj* PanelObject::GetCurrentPlaceHolder(bool select) {
    VInterface* model = GetEditorVInterface();
    if (!model) return nullptr;
    // A placeholder that is the sole selected object is returned without walking the list.
    // Otherwise the first one from the head is taken, and only on that path does the select
    // argument matter.
    if (model->GetSelectedObjectType() == kPlaceholderType && model->GetSelectionCount() == 1)
        return model->GetSelectedObjects();
    for (VDrawObj* object = model->GetHeadObject(); object; object = model->GetNextObject(object, 0)) {
        if (model->GetObjectType(object) != kPlaceholderType) continue;
        if (select) model->Select(object, 0, 1, 0);
        return object;
    }
    return nullptr;
}

VDrawObj* PanelObject::CreateNewPlaceHolder(bool select) {
    VInterface* model = GetEditorVInterface();
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    if (!model) return nullptr;
    const double zoom = model->GetViewZoomFactor();
    // The rectangle is worked out and the object made at a zoom of 1, and the earlier zoom is put
    // back at the end. The return for a missing model comes before this line, so no path leaves
    // the zoom changed.
    model->SetViewZoomFactor(1.0, 0);
    const CRect rect = CalcNextObjectRectBasedOnLastButtonDown();
    VDrawObj* object = nullptr;
    {
        PanelSwitchingOff off(main);
        object = model->CreateNewObject(kPlaceholderType, rect, model->GetNextFreeObjectId(), 0);
        if (object) model->GetVInterfaceObjectProperties()->SetObjectPrintable(0, object, 0);
        if (object && select) {
            model->SetSelectByObject(object, 0);
        } else {
            model->CloseSelected(0);
            model->DeselectAll();
        }
    }
    RBSupport::ZoomAll();
    // The request is spent even if no object could be made; otherwise the next timer to start
    // would try again.
    if (main) main->PutPlaceholderOnObjectScreen(false);
    model->SetViewZoomFactor(zoom, 0);
    return object;
}

void PanelObject::DeleteCurrentPlaceholder(bool stopTimer) {
    if (stopTimer) KillDelayTimer();
    VDrawObj* placeholder = GetCurrentPlaceHolder(false);
    VInterface* model = GetEditorVInterface();
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    if (!placeholder || !model) return;
    {
        PanelSwitchingOff off(main);
        model->Deselect(placeholder, 0, 0);
        model->DeleteObject(0, placeholder, 0);
        if (main) main->MoveSizeVisible(false);
    }
    model->RefreshView(0, 0);
    if (main) {
        main->UpdateControls(true);
        // This also withdraws a pending request, so a timer left running because stopTimer was
        // false does not bring the placeholder straight back.
        main->PutPlaceholderOnObjectScreen(false);
    }
}

void PanelObject::DeleteSelectedObjects() {
    VInterface* model = GetEditorVInterface();
    if (!model) return;
    VDrawObj* placeholder = GetCurrentPlaceHolder(false);
    if (placeholder && model->GetSelectedObjects() == placeholder) {
        DeleteCurrentPlaceholder(false);
        return;
    }
    // A template's objects are emptied rather than deleted.
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    RBSupport::DeleteSelectedObjects(!(main && main->CurLabelIsFromTemplate()));
}

CRect PanelObject::GetNextObjectRect() {
    VDrawObj* placeholder = GetCurrentPlaceHolder(false);
    VInterface* model = GetEditorVInterface();
    return placeholder && model ? model->GetObjectBoundingRectWithPen(placeholder, 1) : CRect();
}

void PanelObject::OnTimer(UINT_PTR id) {
    if (id == timerId_ && timerId_ != 0 && PutPlaceholderOnObjectScreen()) {
        // Stopping the timer first makes a request act once. A WM_TIMER message already queued
        // when the timer is killed finds timerId_ at zero and is passed over. On a template's
        // label the timer still stops, but no placeholder is made.
        KillDelayTimer();
        OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
        if (!GetCurrentPlaceHolder(false) && main && !main->CurLabelIsFromTemplate()) {
            CreateNewPlaceHolder(true);
            main->UpdateControls(false);
        }
    }
    OVNavPanel::OnTimer(id);
}

// --- activation and refresh ---

void PanelObject::OnSetActive() {
    OVNavPanel::OnSetActive();
    StartTimer();
}

void PanelObject::OnKillActive() {
    // The timer goes first so that no later tick can create a new placeholder while the panel is
    // being left.
    KillDelayTimer();
    OVNavPanel::OnKillActive();
    DeleteCurrentPlaceholder(false);
}

void PanelObject::UpdateControls(bool) {
    OVNavPanel::UpdateControls(false);
    VInterface* model = GetEditorVInterface();
    barcode_.Enabled(true);
    graphic_.Enabled(true);
    // The empty text object is filled in first.
    text_.Enabled(!(model && model->GetNextUndefinedTextObject()));
    serialDateTime_.Visible(true);
    const bool selection = model && model->GetSelectionCount() != 0;
    sizeLabel_.Visible(selection);
    enlarge_.Visible(selection);
    reduce_.Visible(selection);
    // The place for the next object grows no further than the free room
    // around it, and shrinks no smaller than the least size.
    if (selection) {
        enlarge_.Enabled(ovdialogs::SizeStepChanges(*model, SizeStepFactor(true)));
        reduce_.Enabled(ovdialogs::SizeStepChanges(*model, SizeStepFactor(false)));
    }
}

// --- clicks ---

void PanelObject::AddGraphic() {
    OVSettings* settings = OrviaSettings();
    // The last folder is kept only if it is still one of the two folders in the settings; an empty
    // or outdated one falls back to the ordinary graphics folder.
    if (settings->LastGraphicsFolder.IsEmpty() ||
        (settings->LastGraphicsFolder != settings->GraphicsFolder &&
         settings->LastGraphicsFolder != settings->IsoGraphicsFolder))
        settings->LastGraphicsFolder = settings->GraphicsFolder;
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    PopupGraphicsAndHotShapeSelector selector(main, &settings->LastGraphicsCategory);
    // Cancelling returns before CloseObject, so an object open for editing stays open.
    if (selector.DoModal() != IDOK) return;
    RBSupport::CloseObject(true, true);
    const CString file = selector.GraphicsFilename();
    const bool shape = selector.IsHotShapeSelected();
    if (shape) {
        const int type = int(RBSupport::GetHotShapeSelected(file));
        // The placeholder's rectangle has to be read before SwitchToPanel, because leaving this
        // panel runs OnKillActive, which deletes the placeholder. With no placeholder the
        // rectangle is empty and ShapePlace chooses a size itself.
        PanelHotshape::CreateNewHotShapeObject(type, ShapePlace(type, GetNextObjectRect()), 0, false);
    } else {
        PanelGraphic::CreateNewGraphicObject(file, GetNextObjectRect(), 0);
    }
    VInterface* model = GetEditorVInterface();
    if (model && main && model->IsPrinterSpotColor(nullptr)) model->SetCurrentDrawingColor(main->CurrentObjectColor(), 0, 0);
    if (main) main->SwitchToPanel(shape ? PanelHotshape::kTemplateId : PanelGraphic::kTemplateId);
}

void PanelObject::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<PanelObject*>(user);
    if (!panel) return;
    VInterface* model = GetEditorVInterface();
    OVEditorMainWnd* main = ovdialogs::EditorMainWnd();
    if (button == &panel->enlarge_ || button == &panel->reduce_) {
        if (model) ovdialogs::StepSelectedSize(*model, SizeStepFactor(button == &panel->enlarge_));
    } else if (button == &panel->text_) {
        RBSupport::CloseObject(true, true);
        // An empty text in the placeholder's place; the text panel takes it.
        if (PanelText::CreateNewTextObject(CString(), panel->GetNextObjectRect(), true)) {
            // Reached only when a text was made. CreateNewTextObject can return null for lack of
            // room, and then this panel stays up. The new text is left selected, so on a spot
            // colour printer it takes the current object colour before the text panel opens.
            if (model && main && model->IsPrinterSpotColor(nullptr)) model->SetCurrentDrawingColor(main->CurrentObjectColor(), 0, 0);
            if (main) main->SwitchToPanel(PanelText::kTemplateId);
        }
    } else if (button == &panel->graphic_) {
        panel->AddGraphic();
    } else if (button == &panel->serialDateTime_) {
        PopupMoreObjects(main).DoModal();
    } else if (button == &panel->barcode_) {
        RBSupport::CloseObject(true, true);
        PopupBarcodeData popup(main);
        if (popup.DoModal() == IDOK) popup.CreateNewBarcode(panel->GetNextObjectRect());
    }
    if (main) main->UpdateControls(false);
}
