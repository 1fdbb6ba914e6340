/*
 * Floating windows over the label view let the user rotate, resize, stretch and scroll by tapping,
 * and show the selected object's prompt. Each of the two holders creates its windows once as
 * hidden children of the main window, places them, and decides with the model's state which ones
 * show. A resize or stretch press becomes a simulated button press in the label view: the model
 * does the work, while callbacks hooked for the length of the drag move the handle window along
 * and restore the model's normal handles at the end. Taps near a window can be redirected to its
 * button.
 */
#include "oveditor/tool_windows.h"

#include <algorithm>

#include "app/cdata_exchange.h"
#include "app/cpaint_dc.h"
#include "hostlayer/ce_resizer.h"
#include "ovcontrols/barcode_data.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/ov_panel_label.h"
#include "oveditor/rb_support.h"
#include "popup_support.h"
#include "print_support.h"
#include "renderbase/draw_objects.h"
#include "renderbase/vinterface.h"

using oveditor::print::LabelModel;
using oveditor::print::MainWindow;

namespace {

// Selections of this type never get the resize or stretch-right window; the stretch-down window
// looks further, at the kind of symbology.
constexpr int kBarcodeType = ::kBarcodeObjectType;
// Objects of this type can be neither rotated nor stretched.
constexpr int kFixedObjectType = ::kExportedObjectType;
// The rotate window stands this far outside the object's top-left corner,
// the handle windows as far outside its other edges.
constexpr int kHandleOffset = 8;
// The resize window's grab point lies this far inside the object's corner,
// so that the model finds its corner handle there.
constexpr int kResizeGrabInset = 2;
// The prompt box stands above the object by this much; further up while
// the handle windows show, so that the rotate window stays free.
constexpr int kPromptGap = -12;
constexpr int kPromptGapWithHandles = -32;
// Added once to the measured text width, so it covers both sides together.
constexpr int kPromptSidePadding = 24;
constexpr COLORREF kPromptBack = RGB(255, 255, 128);
constexpr COLORREF kPromptOutline = RGB(32, 32, 32);

// Whether the main window takes input; a window without one takes none.
bool MainEnabled() {
    // A missing main window counts as disabled, so the tool windows that ask here stay hidden.
    OVEditorMainWnd* main = MainWindow();
    return main && main->Enabled();
}

int SelectedType() {
    // Returns -1 when there is no label model.
    VInterface* model = LabelModel();
    return model ? model->GetSelectedObjectType() : -1;
}

bool OneObjectSelected() {
    // Both the count and the object pointer are checked, because callers go on to use the object
    // itself and not just its number.
    VInterface* model = LabelModel();
    return model && model->GetSelectionCount() == 1 && model->GetSelectedObjects();
}

// The label view's window: the label model's view.
CWnd* LabelViewWindow() {
    VInterface* model = LabelModel();
    // A view object whose window does not exist yet, or no longer exists, is reported as null, so
    // callers can send messages to the result without a further check.
    CWnd* view = model ? model->GetParentWnd() : nullptr;
    return view && view->GetSafeHwnd() ? view : nullptr;
}

// `square` (relative to the centre, design coordinates) round `window`'s
// centre, on the screen.
CRect ScreenSquare(const CEControl& window, const CRect& square) {
    // The square is shifted while still in design coordinates and converted last, so that its size
    // scales along with its position.
    CRect r = square;
    r.OffsetRect(window.CenterPt());
    return CEResizer::ToActual(r);
}

// The window takes a tap in `square`: the press goes to its button's
// window at the window's centre.
bool Redirect(CEDialog& window, CEThreeStateButton* button, const CRect& square, CPoint* point) {
    // A hidden window takes no taps, although it keeps its last position and its square could
    // still contain the point.
    if (!point || !button || !window.GetSafeHwnd() || !window.Visible()) return false;
    if (!ScreenSquare(window, square).PtInRect(*point)) return false;
    // The caller's point is overwritten with the button's centre in screen pixels, so whatever
    // handles the tap next sees it there. The button gets the same spot in its own client
    // coordinates, since WM_LBUTTONDOWN carries those. The message is posted, so the button's
    // handler runs later and not inside this call.
    CPoint centre = window.CenterPt();
    CEResizer::ToActual(centre);
    *point = centre;
    CPoint client = centre;
    button->ScreenToClient(&client);
    button->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    return true;
}

// A drag is being started: the label view's own press must not come back
// to the tool windows.
bool g_startingDrag = false;

}  // namespace

// ===========================================================================
// The move/size windows
// ===========================================================================

IMPLEMENT_DYNAMIC(CModelessIndividuaMoveSizeDialog, CEDialog)

CModelessIndividuaMoveSizeDialog* CModelessIndividuaMoveSizeDialog::m_pActiveDialog = nullptr;

// Starts with a square centred on the window, the same one that SetHitSquare(0.5, 0.5) gives.
// Windows that call SetUpHandle replace it with their own.
CModelessIndividuaMoveSizeDialog::CModelessIndividuaMoveSizeDialog(UINT templateId,
                                                                   CModelessIndividualMoveSize* holder)
    : CEDialog(templateId, nullptr), m_pHolder(holder) {
    const CSize reach = OrviaSettings()->HandleReach;
    m_HitSquare = CRect(-reach.cx, -reach.cy, reach.cx, reach.cy);
}

// The drag callbacks find their window through this static pointer, so it must not outlive the
// window it names.
CModelessIndividuaMoveSizeDialog::~CModelessIndividuaMoveSizeDialog() {
    if (m_pActiveDialog == this) m_pActiveDialog = nullptr;
}

// Sets where the window's centre lies within the square, as fractions of its width and height.
// With a reach of 20 by 20 the square is 40 by 40; ax = 0.75 gives left = -30 and right = 10, so
// three quarters of it lie to the left of the centre. The right and bottom edges are derived from
// left and top, so rounding never changes the size.
void CModelessIndividuaMoveSizeDialog::SetHitSquare(double ax, double ay) {
    const CSize reach = OrviaSettings()->HandleReach;
    const int width = 2 * reach.cx, height = 2 * reach.cy;
    m_HitSquare.left = -static_cast<int>(width * ax);
    m_HitSquare.top = -static_cast<int>(height * ay);
    m_HitSquare.right = m_HitSquare.left + width;
    m_HitSquare.bottom = m_HitSquare.top + height;
}

// Common setup for the windows with a button. It has to follow CEDialog::OnInitDialog, which ties
// the button member to its control. Window and button get the same size, and m_pButton is recorded
// for the handlers and RedirectTap, which work through it.
void CModelessIndividuaMoveSizeDialog::SetUpHandle(OVThreeStateButton& button, const UINT (&images)[3], UINT mask,
                                                   CSize size, double ax, double ay, bool flushOnUp) {
    popups::SetFaces(button, images[0], images[1], images[2]);
    button.FlushMouseMessagesOnButtonUp(flushOnUp);
    Size(size.cx, size.cy);
    button.Bounds(CRect(0, 0, size.cx, size.cy), false);
    SetHitSquare(ax, ay);
    SetWindowShapeMask(mask, OrviaSettings()->Theme.WindowMaskColor);
    m_pButton = &button;
}

// The window is raised even when it is being hidden, so the order in which the windows are updated
// also sets their stacking.
void CModelessIndividuaMoveSizeDialog::ShowOnTop(bool show) {
    if (!GetSafeHwnd()) return;
    Visible(show);
    BringWindowToTop();
}

bool CModelessIndividuaMoveSizeDialog::HandleMayShow() const {
    return m_pHolder->m_bVisible && MainEnabled() && OneObjectSelected();
}

// StartDrag sends a press to the label view that may lie within this window's square. Redirecting
// it would press the button again instead of starting the drag.
bool CModelessIndividuaMoveSizeDialog::RedirectTap(CPoint* point) {
    if (g_startingDrag) return false;
    return Redirect(*this, m_pButton, m_HitSquare, point);
}

// Gets the editor ready before the model's handles change. An open text object is closed first,
// and m_bTextEdit remembers that the object was text so that OnDragEnd can put it back into edit
// mode. For other objects the flag is cleared, so an earlier drag has no effect on this one.
// Control updating stays off until OnDragEnd turns it on again.
void CModelessIndividuaMoveSizeDialog::PrepareDrag() {
    VInterface* model = LabelModel();
    VDrawObj* object = model ? model->GetSelectedObjects() : nullptr;
    m_pHolder->m_bTextEdit = object && object->IsTextObject();
    if (m_pHolder->m_bTextEdit) {
        if (model->IsSelectedOpen()) model->CloseSelected(0);
        if (PreferenceOrvia* preferences = RBSupport::GetPreferencesOrvia()) preferences->editFlag = 0;
    }
    if (OVEditorMainWnd* main = MainWindow()) main->DisbaleControlUpdating(true);
}

// Takes over the model's mouse callbacks and then presses the button in the label view at `grab`,
// given in the view's client coordinates. The old callbacks are saved first, because OnDragMove
// and OnDragEnd pass events on to them and OnDragEnd puts them back.
void CModelessIndividuaMoveSizeDialog::StartDrag(CPoint grab) {
    VInterface* model = LabelModel();
    CWnd* view = LabelViewWindow();
    if (!m_pButton || !model || !view) return;
    m_pActiveDialog = this;
    renderbase::ViewCallbacks& callbacks = model->Callbacks();
    m_pSavedMouseMove = callbacks.mouseMove;
    m_pSavedButtonUp = callbacks.lButtonUp;
    callbacks.mouseMove = &OnDragMove;
    callbacks.lButtonUp = &OnDragEnd;
    OVEditorMainWnd* main = MainWindow();
    // SendMessage returns only when the view has handled the press, so switching the main window's
    // preprocessing and g_startingDrag around the call covers exactly this one message.
    if (main) main->EnableLButtonPreProcessing(false);
    g_startingDrag = true;
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
    g_startingDrag = false;
    if (main) main->EnableLButtonPreProcessing(true);
}

// The callback's position is in the model's logical units. It goes through device and client
// coordinates to the screen and then to design coordinates, which is what CenterPt takes, so the
// window's centre stays on the pointer.
void CModelessIndividuaMoveSizeDialog::FollowDrag(int x, int y) {
    VInterface* model = LabelModel();
    CWnd* view = LabelViewWindow();
    if (!model || !view) return;
    model->RemoveArtifactsInView();
    POINT at{x, y};
    model->LogToDevice(&at, 1);
    CPoint point(at.x, at.y);
    view->ClientToScreen(&point);
    CenterPt(CEResizer::ToApp(point));
}

// A plain function, as the model's callback slot requires, so the window comes from
// m_pActiveDialog. The handler that was installed before the drag still gets each move, after the
// window has followed it.
int CModelessIndividuaMoveSizeDialog::OnDragMove(int x, int y, void* user) {
    CModelessIndividuaMoveSizeDialog* active = m_pActiveDialog;
    if (active && active->GetSafeHwnd() && active->Visible()) active->FollowDrag(x, y);
    if (active && active->m_pSavedMouseMove) active->m_pSavedMouseMove(x, y, user);
    return 1;
}

// Ends a drag by undoing what HandleDrag, PrepareDrag and StartDrag set up. The model's handles
// are restored even when no window is active.
int CModelessIndividuaMoveSizeDialog::OnDragEnd(int x, int y, void* user) {
    CModelessIndividuaMoveSizeDialog* active = m_pActiveDialog;
    OVEditorMainWnd* main = MainWindow();
    // Read before anything else and written back near the end, so the setting found on entry is
    // the one that remains after the model and the controls have been updated.
    const bool delayed = main && main->DelayUpdates();
    VInterface* model = LabelModel();
    if (model) {
        // The reverse of HandleDrag: the object can be moved again but not resized or stretched,
        // and it shows only its highlight border. The flags are set before the handles are
        // recreated, since the new handles are built from them.
        model->SetCanResizeSelectedObjects(0);
        model->SetCanStretchSelectedObjects(0);
        model->SetCanMoveSelectedObjects(1);
        model->SetCreateHiliteBorderHandle(1);
        model->SetCreateHiliteBorderHandleOnly(1);
        model->RecreateHandlesOfSelectedObjects();
        model->ApplyHandleChanges();
    }
    if (!active) return 1;
    if (model) {
        // The callbacks are put back before text editing resumes and before the saved handler
        // runs, so nothing from here on is routed through this drag.
        model->Callbacks().mouseMove = active->m_pSavedMouseMove;
        model->Callbacks().lButtonUp = active->m_pSavedButtonUp;
    }
    if (active->m_pHolder->m_bTextEdit) RBSupport::SetTextObjectToEditMode(true);
    if (main) {
        main->DisbaleControlUpdating(false);
        main->DelayUpdates(delayed);
    }
    // The saved handler runs last, when the editor is back in its normal state. The comparison
    // keeps this function from calling itself should it have been saved as its own predecessor.
    if (active->m_pSavedButtonUp && active->m_pSavedButtonUp != &OnDragEnd) active->m_pSavedButtonUp(x, y, user);
    active->m_pSavedButtonUp = nullptr;
    active->m_pSavedMouseMove = nullptr;
    return 1;
}

// Shared press handler for resize and stretch. `prepareModel` allows the one operation wanted, and
// `grab` picks the point of the object's rectangle at which the model has the matching handle.
// Moving is switched off meanwhile, so the press takes hold of that handle and not of the whole
// object.
void CModelessIndividuaMoveSizeDialog::HandleDrag(CEThreeStateButton* button, void* window,
                                                  void (*prepareModel)(), CPoint (*grab)(const CRect&)) {
    auto* self = static_cast<CModelessIndividuaMoveSizeDialog*>(window);
    if (!self || button != self->m_pButton) return;
    // The rectangle is fetched before anything is changed, so a failure here leaves the editor as
    // it was.
    CRect r;
    if (!RBSupport::GetSelectedObjectScreenRect(&r, false)) return;
    self->PrepareDrag();
    VInterface* model = LabelModel();
    CWnd* view = LabelViewWindow();
    if (!model || !view) return;
    // The operation has to be allowed before the handles are recreated; otherwise the model would
    // have no handle at the grab point when the press arrives.
    prepareModel();
    model->SetCanMoveSelectedObjects(0);
    model->SetCreateHiliteBorderHandle(0);
    model->SetCreateHiliteBorderHandleOnly(0);
    model->RecreateHandlesOfSelectedObjects();
    model->ApplyHandleChanges();
    CPoint g = grab(r);
    // Mouse messages carry client coordinates, while the rectangle is on the screen.
    view->ScreenToClient(&g);
    self->StartDrag(g);
}

// --- rotate ---

IMPLEMENT_DYNAMIC(CModelessRotate, CModelessIndividuaMoveSizeDialog)

CModelessRotate::CModelessRotate(CModelessIndividualMoveSize* holder)
    : CModelessIndividuaMoveSizeDialog(kTemplateId, holder) {}

void CModelessRotate::DoDataExchange(CDataExchange* dx) {
    CModelessIndividuaMoveSizeDialog::DoDataExchange(dx);
    DDX_Control(dx, kButtonId, m_Button);
}

BOOL CModelessRotate::OnInitDialog() {
    CEDialog::OnInitDialog();
    // The rotate window passes the fraction itself and the resize window 1 minus it, which mirrors
    // their squares. Were it 0.75, the rotate square would lie mostly up and left of its window's
    // centre, and the resize square, with 0.25, mostly down and right, each away from the object.
    const double a = OrviaSettings()->AnchorFraction;
    SetUpHandle(m_Button, {5124, 5129, 5128}, 5127, OrviaSettings()->RotateToolSize, a, a, true);
    m_Button.ButtonDownHandler(&BtnHandler, this);
    return TRUE;
}

void CModelessRotate::UpdateControls(bool) {
    ShowOnTop(HandleMayShow() && SelectedType() != kFixedObjectType);
}

// Turns the object by a quarter on each press, without a drag. The object is closed first, so that
// the rotation applies to the object and not to an open edit.
void CModelessRotate::BtnHandler(CEThreeStateButton* button, void* window) {
    auto* self = static_cast<CModelessRotate*>(window);
    VInterface* model = LabelModel();
    if (!self || button != self->m_pButton || !model) return;
    model->CloseSelected(0);
    int rotation = 0, other = 0;
    model->GetSelectedRotationData(rotation, other, 0);
    const int degrees = static_cast<int>(model->DocToUserRotation(rotation, 0));
    // The remainder wraps the angle round: 270 becomes 0, and 315 becomes 45. The main window is
    // told the new angle before the model turns the object.
    const int turned = (degrees + 90) % 360;
    OVEditorMainWnd* main = MainWindow();
    if (main) main->HandlePreRotatedObject(turned);
    model->RotateSelectedObject(turned);
    if (main) main->UpdateControls(true);
}

// --- resize and stretch ---

namespace {

void AllowResize() {
    if (VInterface* model = LabelModel()) model->SetCanResizeSelectedObjects(1);
}

void AllowStretch() {
    if (VInterface* model = LabelModel()) model->SetCanStretchSelectedObjects(1);
}

// For a rectangle whose right edge is 300 and bottom edge 200, the grab point is (298, 198).
CPoint ResizeGrab(const CRect& r) { return CPoint(r.right - kResizeGrabInset, r.bottom - kResizeGrabInset); }
// The middle of the right edge: with top 100 and bottom 200, y is 150. StretchDownGrab does the
// same for the bottom edge.
CPoint StretchRightGrab(const CRect& r) { return CPoint(r.right, r.top + (r.bottom - r.top) / 2); }
CPoint StretchDownGrab(const CRect& r) { return CPoint(r.left + (r.right - r.left) / 2, r.bottom); }

}  // namespace

IMPLEMENT_DYNAMIC(CModelessResize, CModelessIndividuaMoveSizeDialog)

CModelessResize::CModelessResize(CModelessIndividualMoveSize* holder)
    : CModelessIndividuaMoveSizeDialog(kTemplateId, holder) {}

void CModelessResize::DoDataExchange(CDataExchange* dx) {
    CModelessIndividuaMoveSizeDialog::DoDataExchange(dx);
    DDX_Control(dx, kButtonId, m_Button);
}

BOOL CModelessResize::OnInitDialog() {
    CEDialog::OnInitDialog();
    const double a = 1 - OrviaSettings()->AnchorFraction;
    SetUpHandle(m_Button, {5123, 5123, 5123}, 5190, OrviaSettings()->HandleToolSize, a, a, false);
    m_Button.ButtonDownHandler(&BtnHandler, this);
    return TRUE;
}

void CModelessResize::UpdateControls(bool) {
    ShowOnTop(HandleMayShow() && SelectedType() != kBarcodeType);
}

void CModelessResize::BtnHandler(CEThreeStateButton* button, void* window) {
    HandleDrag(button, window, &AllowResize, &ResizeGrab);
}

IMPLEMENT_DYNAMIC(CModelessStretchRight, CModelessIndividuaMoveSizeDialog)

CModelessStretchRight::CModelessStretchRight(CModelessIndividualMoveSize* holder)
    : CModelessIndividuaMoveSizeDialog(kTemplateId, holder) {}

void CModelessStretchRight::DoDataExchange(CDataExchange* dx) {
    CModelessIndividuaMoveSizeDialog::DoDataExchange(dx);
    DDX_Control(dx, kButtonId, m_Button);
}

BOOL CModelessStretchRight::OnInitDialog() {
    CEDialog::OnInitDialog();
    const double a = 1 - OrviaSettings()->AnchorFraction;
    // The 0.5 centres the square vertically; only its horizontal position is shifted. The
    // stretch-down window has the two the other way round.
    SetUpHandle(m_Button, {5126, 5126, 5126}, 5191, OrviaSettings()->HandleToolSize, a, 0.5, false);
    m_Button.ButtonDownHandler(&BtnHandler, this);
    return TRUE;
}

void CModelessStretchRight::UpdateControls(bool) {
    ShowOnTop(HandleMayShow() && RBSupport::CanStretchObject() && SelectedType() != kBarcodeType);
}

void CModelessStretchRight::BtnHandler(CEThreeStateButton* button, void* window) {
    HandleDrag(button, window, &AllowStretch, &StretchRightGrab);
}

IMPLEMENT_DYNAMIC(CModelessStretchDown, CModelessIndividuaMoveSizeDialog)

CModelessStretchDown::CModelessStretchDown(CModelessIndividualMoveSize* holder)
    : CModelessIndividuaMoveSizeDialog(kTemplateId, holder) {}

void CModelessStretchDown::DoDataExchange(CDataExchange* dx) {
    CModelessIndividuaMoveSizeDialog::DoDataExchange(dx);
    DDX_Control(dx, kButtonId, m_Button);
}

BOOL CModelessStretchDown::OnInitDialog() {
    CEDialog::OnInitDialog();
    const double a = 1 - OrviaSettings()->AnchorFraction;
    SetUpHandle(m_Button, {5125, 5125, 5125}, 5192, OrviaSettings()->HandleToolSize, 0.5, a, false);
    m_Button.ButtonDownHandler(&BtnHandler, this);
    return TRUE;
}

void CModelessStretchDown::UpdateControls(bool) {
    bool show = HandleMayShow() && RBSupport::CanStretchObject();
    if (show && SelectedType() == kBarcodeType) {
        // A linear barcode stretches downwards only; a two-dimensional one
        // keeps its shape.
        CBarcodeData barcode;
        // The symbology is read from the current selection on each update, since the same windows
        // serve one object after another.
        barcode.ReadSelectedObject();
        show = !barcode.Is2DSymbology();
    }
    ShowOnTop(show);
}

void CModelessStretchDown::BtnHandler(CEThreeStateButton* button, void* window) {
    HandleDrag(button, window, &AllowStretch, &StretchDownGrab);
}

// --- prompt ---

IMPLEMENT_DYNAMIC(CModelessPrompt, CModelessIndividuaMoveSizeDialog)

CModelessPrompt::CModelessPrompt(CModelessIndividualMoveSize* holder)
    : CModelessIndividuaMoveSizeDialog(kTemplateId, holder) {}

void CModelessPrompt::DoDataExchange(CDataExchange* dx) {
    CModelessIndividuaMoveSizeDialog::DoDataExchange(dx);
    DDX_Control(dx, kStaticId, m_Static);
}

BOOL CModelessPrompt::OnInitDialog() {
    CEDialog::OnInitDialog();
    m_Static.BackColor(kPromptBack);
    m_Static.OutlineColor(kPromptOutline);
    m_Static.DrawOutline(true);
    m_Static.Text(u"prompt");
    m_Static.Font(&OrviaSettings()->PromptFont);
    return TRUE;
}

// Losing the single selection drops the prompt for good: it comes back only when Place finds
// prompt text again.
void CModelessPrompt::UpdateControls(bool) {
    if (!OneObjectSelected()) m_bHasPrompt = false;
    ShowOnTop(m_bHasPrompt && MainEnabled());
}

// Fits the box to the object's prompt text and positions it, but does not show it; UpdateControls
// does that afterwards from m_bHasPrompt. The flag is cleared first, so each early return leaves
// the prompt hidden.
void CModelessPrompt::Place(CRect* objectRect) {
    m_bHasPrompt = false;
    CString prompt, second;
    if (!objectRect || !RBSupport::GetTemplateObjectPromptData(prompt, second) || prompt.IsEmpty()) return;
    m_bHasPrompt = true;
    const int gap = m_pHolder->m_bVisible ? kPromptGapWithHandles : kPromptGap;
    const int h = Height();
    int w = 0;
    if (CDC* dc = GetDC()) {
        CFont* old = dc->SelectObject(m_Static.Font());
        // The text is measured in the font it will be drawn in. The extent comes in device pixels
        // and is converted, because the layout below is in design units. The old font goes back
        // into the device context before it is released.
        w = CEResizer::XToApp(dc->GetTextExtent(prompt).cx);
        dc->SelectObject(old);
        ReleaseDC(dc);
    }
    const int left = (objectRect->left + objectRect->right) / 2 - w / 2;
    const int right = left + w + kPromptSidePadding;
    CRect text(0, 0, right - left, h);
    // Leaves one unit free on each side between the static and the window's edge.
    text.DeflateRect(1, 1);
    m_Static.Bounds(text, false);
    m_Static.Text(prompt);
    // Above the object, clear of its handles; below them where another
    // object stands above and the view has the room: the person reads the
    // label round the text being typed.
    CRect place(left, objectRect->top - h + gap, right, objectRect->top + gap);
    const std::vector<CRect> others = RBSupport::UnselectedObjectScreenRects(true);
    const auto coversAnother = [&](const CRect& where) {
        return std::any_of(others.begin(), others.end(), [&](const CRect& other) {
            CRect overlap;
            return overlap.IntersectRect(&where, &other) != FALSE;
        });
    };
    // The gap is negative, so subtracting it moves the box down. With an object from 200 to 300, a
    // box height of 20 and a gap of -32, the place above runs from 148 to 168 and this one from
    // 332 to 352.
    const CRect below(left, objectRect->bottom - gap, right, objectRect->bottom - gap + h);
    const CRect view = RBSupport::GetRenderbaseFrameRect();
    // All three conditions must hold; if the place below is also covered or leaves the view, the
    // box stays above the object.
    if (coversAnother(place) && !coversAnother(below) && below.bottom <= view.bottom) place = below;
    if (place != Bounds()) Bounds(place, Visible());
}

// --- the holder ---

namespace {

// Makes one tool window of a holder, hidden, a child of the main window.
template <typename Window, typename Holder>
Window* MakeWindow(Holder* holder) {
    // The window is created only after its constructor has finished, so the virtual DoDataExchange
    // and OnInitDialog of the derived class are the ones that run.
    auto* window = new Window(holder);
    window->Create(Window::kTemplateId, MainWindow());
    return window;
}

// Puts the window's centre at `centre`. A window that shows repaints what
// it uncovers: a move without painting would leave its picture behind on
// the label view, the menu bar or the panel it stood over.
void PlaceCentre(CEControl& window, CPoint centre) {
    // Shifting by the difference of the centres keeps the size. An unchanged rectangle is not set
    // again, which spares a repaint when the positions are refreshed without a move.
    CRect now = window.Bounds();
    now.OffsetRect(centre - now.CenterPoint());
    if (now != window.Bounds()) window.Bounds(now, window.Visible());
}

// Moves `window` away from `fixed` by the size of their overlap, in the
// directions `dx` and `dy` (-1, 0 or 1).
void StepAway(CEControl& window, const CEControl& fixed, int dx, int dy) {
    // With an overlap of 10 by 6, directions (1, 1) move the window 10 right and 6 down, and (0,
    // -1) moves it 6 up. Windows that do not overlap stay where they are.
    CRect overlap;
    const CRect a = window.Bounds(), b = fixed.Bounds();
    if (!overlap.IntersectRect(&a, &b)) return;
    CPoint centre = window.CenterPt();
    centre.Offset(dx * overlap.Width(), dy * overlap.Height());
    PlaceCentre(window, centre);
}

}  // namespace

CModelessIndividualMoveSize::CModelessIndividualMoveSize() {
    m_pRotate = MakeWindow<CModelessRotate>(this);
    m_pResize = MakeWindow<CModelessResize>(this);
    m_pStretchRight = MakeWindow<CModelessStretchRight>(this);
    m_pStretchDown = MakeWindow<CModelessStretchDown>(this);
    m_pPrompt = MakeWindow<CModelessPrompt>(this);
}

// The holder owns its windows. Each one is destroyed while its C++ object is still whole, and then
// deleted.
CModelessIndividualMoveSize::~CModelessIndividualMoveSize() {
    CModelessIndividuaMoveSizeDialog* windows[] = {m_pRotate, m_pResize, m_pStretchRight, m_pStretchDown,
                                                   m_pPrompt};
    for (CModelessIndividuaMoveSizeDialog* window : windows) {
        if (window->GetSafeHwnd()) window->DestroyWindow();
        delete window;
    }
}

// Every update raises its window, so the prompt, updated last, ends up above the handles.
void CModelessIndividualMoveSize::UpdateControls(bool) {
    m_pRotate->UpdateControls(false);
    m_pResize->UpdateControls(false);
    m_pStretchRight->UpdateControls(false);
    m_pStretchDown->UpdateControls(false);
    m_pPrompt->UpdateControls(false);
}

// Places the windows round the selected object and then updates their visibility. With `on` false
// the handle windows keep their positions and only the prompt is placed. Without a selected
// rectangle nothing is moved or updated.
void CModelessIndividualMoveSize::PositionWindows(bool on) {
    CRect r;
    if (RBSupport::GetSelectedObjectScreenRect(&r, true)) {
        if (on) {
            PlaceCentre(*m_pRotate, CPoint(r.left - kHandleOffset, r.top - kHandleOffset));
            PlaceCentre(*m_pResize, CPoint(r.right + kHandleOffset, r.bottom + kHandleOffset));
            // On a small object the handles would cover one another, so they are placed in
            // sequence. Resize gives way to rotate, then the stretch windows line up with the
            // position resize really got, and finally they step back from it along their own edge:
            // stretch-right upwards, stretch-down to the left. Changing the order would align them
            // with an outdated position.
            StepAway(*m_pResize, *m_pRotate, 1, 1);
            const CPoint p = m_pResize->CenterPt();
            PlaceCentre(*m_pStretchRight, CPoint(p.x, r.top + (r.bottom - r.top) / 2 + kHandleOffset));
            StepAway(*m_pStretchRight, *m_pResize, 0, -1);
            PlaceCentre(*m_pStretchDown, CPoint(r.left + (r.right - r.left) / 2 + kHandleOffset, p.y));
            StepAway(*m_pStretchDown, *m_pResize, -1, 0);
        }
        m_pPrompt->Place(&r);
        UpdateControls(false);
    }
    CEControl::PostResetFocusToTopmostDialog();
}

// ===========================================================================
// The zoom/scroll windows
// ===========================================================================

IMPLEMENT_DYNAMIC(CModelessIndividuaZoomScrollDialog, CEDialog)

CModelessIndividuaZoomScrollDialog::CModelessIndividuaZoomScrollDialog(UINT templateId,
                                                                       CModelessIndividualZoomScroll* holder,
                                                                       UINT buttonId, const UINT (&images)[3],
                                                                       UINT mask)
    : CEDialog(templateId, nullptr),
      m_pHolder(holder),
      m_nButtonId(buttonId),
      m_Images{images[0], images[1], images[2]},
      m_nMask(mask) {}

CModelessIndividuaZoomScrollDialog::~CModelessIndividuaZoomScrollDialog() = default;

// The button's id comes from the constructor, so this one exchange serves all four arrows.
void CModelessIndividuaZoomScrollDialog::DoDataExchange(CDataExchange* dx) {
    CEDialog::DoDataExchange(dx);
    DDX_Control(dx, m_nButtonId, m_Button);
}

BOOL CModelessIndividuaZoomScrollDialog::OnInitDialog() {
    CEDialog::OnInitDialog();
    popups::SetFaces(m_Button, m_Images[0], m_Images[1], m_Images[2]);
    m_Button.ButtonDownHandler(&BtnHandler, this);
    // Holding an arrow down keeps scrolling: the handler runs again for each repeat and reads the
    // current position afresh.
    m_Button.AutoRepeat(true);
    // The window is as large as its button: any more of it would show its
    // white ground as a strip beside the arrow.
    const CSize size = OrviaSettings()->ScrollToolSize;
    Size(size.cx, size.cy);
    m_Button.Size(size.cx, size.cy);
    SetWindowShapeMask(m_nMask, OrviaSettings()->Theme.WindowMaskColor);
    return TRUE;
}

bool CModelessIndividuaZoomScrollDialog::RedirectTap(CPoint* point) {
    const CSize half = OrviaSettings()->ScrollHitHalfSize;
    return Redirect(*this, &m_Button, CRect(-half.cx, -half.cy, half.cx, half.cy), point);
}

// An arrow shows only while the holder is switched on, there is something left to scroll to, and
// the main window takes input.
void CModelessIndividuaZoomScrollDialog::ShowIfScrollable(bool canScroll) {
    if (!GetSafeHwnd()) return;
    Visible(m_pHolder->m_bVisible && canScroll && MainEnabled());
    BringWindowToTop();
}

// Sets the view's position. The main window is told that a scroll button is pressed before the
// model moves, and its controls are updated afterwards, which lets the arrows reflect the new
// position.
void CModelessIndividuaZoomScrollDialog::ScrollTo(int x, int y) {
    OVEditorMainWnd* main = MainWindow();
    VInterface* model = LabelModel();
    if (!main || !model) return;
    main->ZoomScrollButtonIsCurrentlyPressed(true);
    model->SetScrollPosition(x, y, 1);
    if (main->DoingPrintPreview()) main->UpdatePreview();
    main->UpdateControls(false);
}

// Checks the press and passes the current position to the virtual Scroll, where each arrow works
// out its own target.
void CModelessIndividuaZoomScrollDialog::BtnHandler(CEThreeStateButton* button, void* window) {
    auto* self = static_cast<CModelessIndividuaZoomScrollDialog*>(window);
    VInterface* model = LabelModel();
    if (!self || button != &self->m_Button || !model) return;
    self->Scroll(model->GetScrollPosition());
}

namespace {

// A scroll moves by the set step, or by no more than the view shows clear
// of the arrows at either end, so that no part of the label is passed
// over unseen.
int Step(const CModelessIndividualZoomScroll& arrows, bool across) {
    const int step = OrviaSettings()->ScrollStep;
    VInterface* model = LabelModel();
    CWnd* view = model ? model->GetParentWnd() : nullptr;
    if (!view || !view->GetSafeHwnd()) return step;
    CRect client;
    view->GetClientRect(&client);
    const CRect& room = arrows.EdgeRoom();
    // With a client width of 200 and arrow room of 40 and 45, 115 pixels are clear: a set step of
    // 150 is cut to 115, while one of 50 stays 50. The lower bound of 1 keeps the arrows working
    // even when they fill the whole view; the clamp needs a set step of at least 1.
    const int clear = across ? client.Width() - room.left - room.right : client.Height() - room.top - room.bottom;
    return std::clamp(clear, 1, step);
}

CPoint ScrollPosition() {
    VInterface* model = LabelModel();
    return model ? model->GetScrollPosition() : CPoint(0, 0);
}

CSize ActualScroll(int dx, int dy) {
    VInterface* model = LabelModel();
    return model ? model->GetScrollActualAmounts(dx, dy) : CSize(0, 0);
}

}  // namespace

IMPLEMENT_DYNAMIC(CModelessScrollRight, CModelessIndividuaZoomScrollDialog)

CModelessScrollRight::CModelessScrollRight(CModelessIndividualZoomScroll* holder)
    : CModelessIndividuaZoomScrollDialog(kTemplateId, holder, 9103, {5110, 5111, 5112}, 5099) {}

// The model is asked how much of a step it would really carry out, and the arrow disappears when
// that is nothing. Left and up need no such question, because their end is position 0.
void CModelessScrollRight::UpdateControls(bool) { ShowIfScrollable(ActualScroll(Step(*m_pHolder, true), 0).cx != 0); }

void CModelessScrollRight::Scroll(CPoint p) { ScrollTo(p.x + Step(*m_pHolder, true), p.y); }

IMPLEMENT_DYNAMIC(CModelessScrollLeft, CModelessIndividuaZoomScrollDialog)

CModelessScrollLeft::CModelessScrollLeft(CModelessIndividualZoomScroll* holder)
    : CModelessIndividuaZoomScrollDialog(kTemplateId, holder, 9102, {5113, 5114, 5115}, 5102) {}

void CModelessScrollLeft::UpdateControls(bool) { ShowIfScrollable(ScrollPosition().x != 0); }

void CModelessScrollLeft::Scroll(CPoint p) {
    // The last step is shortened to stop at 0: from 30 with a step of 50 the target is 0, not -20.
    // At 0 the press does nothing.
    if (p.x > 0) ScrollTo(std::max<long>(p.x - Step(*m_pHolder, true), 0), p.y);
}

IMPLEMENT_DYNAMIC(CModelessScrollUp, CModelessIndividuaZoomScrollDialog)

CModelessScrollUp::CModelessScrollUp(CModelessIndividualZoomScroll* holder)
    : CModelessIndividuaZoomScrollDialog(kTemplateId, holder, 9101, {5104, 5105, 5106}, 5098) {}

void CModelessScrollUp::UpdateControls(bool) { ShowIfScrollable(ScrollPosition().y != 0); }

void CModelessScrollUp::Scroll(CPoint p) {
    if (p.y > 0) ScrollTo(p.x, std::max<long>(p.y - Step(*m_pHolder, false), 0));
}

IMPLEMENT_DYNAMIC(CModelessScrollDown, CModelessIndividuaZoomScrollDialog)

CModelessScrollDown::CModelessScrollDown(CModelessIndividualZoomScroll* holder)
    : CModelessIndividuaZoomScrollDialog(kTemplateId, holder, 9104, {5107, 5108, 5109}, 5101) {}

void CModelessScrollDown::UpdateControls(bool) { ShowIfScrollable(ActualScroll(0, Step(*m_pHolder, false)).cy != 0); }

void CModelessScrollDown::Scroll(CPoint p) { ScrollTo(p.x, p.y + Step(*m_pHolder, false)); }

CModelessIndividualZoomScroll::CModelessIndividualZoomScroll() {
    m_pScrollRight = MakeWindow<CModelessScrollRight>(this);
    m_pScrollLeft = MakeWindow<CModelessScrollLeft>(this);
    m_pScrollUp = MakeWindow<CModelessScrollUp>(this);
    m_pScrollDown = MakeWindow<CModelessScrollDown>(this);
}

CModelessIndividualZoomScroll::~CModelessIndividualZoomScroll() {
    CModelessIndividuaZoomScrollDialog* windows[] = {m_pScrollRight, m_pScrollLeft, m_pScrollUp, m_pScrollDown};
    for (CModelessIndividuaZoomScrollDialog* window : windows) {
        if (window->GetSafeHwnd()) window->DestroyWindow();
        delete window;
    }
}

void CModelessIndividualZoomScroll::UpdateControls(bool) {
    // While the holder is off the arrows are left alone; Show has already hidden them itself.
    if (!m_bVisible) return;
    m_pScrollRight->UpdateControls(false);
    m_pScrollLeft->UpdateControls(false);
    m_pScrollUp->UpdateControls(false);
    m_pScrollDown->UpdateControls(false);
}

// The flag is set first, because KeepLabelClear and UpdateControls both go by it. The arrows are
// hidden here directly, since UpdateControls returns early once the flag is off.
void CModelessIndividualZoomScroll::Show(bool show) {
    m_bVisible = show;
    if (!show) {
        CModelessIndividuaZoomScrollDialog* windows[] = {m_pScrollRight, m_pScrollLeft, m_pScrollUp,
                                                         m_pScrollDown};
        for (CModelessIndividuaZoomScrollDialog* window : windows) window->Visible(false);
    }
    KeepLabelClear();
    UpdateControls(false);
}

void CModelessIndividualZoomScroll::KeepLabelClear() {
    // Hidden arrows take no room, so the model gets zero margins then; m_EdgeRoom keeps its values
    // for the next time they show.
    if (VInterface* model = LabelModel()) model->SetViewEdgeRoom(m_bVisible ? m_EdgeRoom : CRect(0, 0, 0, 0));
}

// Puts each arrow at the middle of its edge of the view's frame and recomputes the room they take.
// Needed again whenever that frame changes, since both results are derived from it.
void CModelessIndividualZoomScroll::ResetPositions() {
    const CRect f = RBSupport::GetRenderbaseFrameRect();
    const int cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
    auto place = [](CEControl& window, auto topLeft) {
        const CRect b = window.Bounds();
        const CPoint at = topLeft(b.Width(), b.Height());
        // Moved without repainting; only the position changes, the size is kept.
        window.Bounds(CRect(at.x, at.y, at.x + b.Width(), at.y + b.Height()), false);
    };
    place(*m_pScrollRight, [&](int w, int h) { return CPoint(f.right - w - 3, cy - h / 2); });
    place(*m_pScrollLeft, [&](int, int h) { return CPoint(f.left, cy - h / 2); });
    place(*m_pScrollUp, [&](int w, int) { return CPoint(cx - w / 2, f.top); });
    place(*m_pScrollDown, [&](int w, int h) { return CPoint(cx - w / 2, f.bottom - h - 7); });
    // Each arrow's room reaches from its edge of the view to its inner side.
    m_EdgeRoom = CRect(CEResizer::XToActual(m_pScrollLeft->Bounds().right - f.left),
                       CEResizer::YToActual(m_pScrollUp->Bounds().bottom - f.top),
                       CEResizer::XToActual(f.right - m_pScrollRight->Bounds().left),
                       CEResizer::YToActual(f.bottom - m_pScrollDown->Bounds().top));
    KeepLabelClear();
}
