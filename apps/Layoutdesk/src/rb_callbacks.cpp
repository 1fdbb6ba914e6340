/*
 * Routes the label view's events to the main window. SetupCallbacks puts plain static functions
 * into the view's callback slots; as these have no object of their own, the handlers that need the
 * main window look it up through Main() when the event comes, and still return 1 if there is none.
 * Touch start and touch end work as a pair that holds refreshes back in between.
 */
#include "layoutdesk/rb_callbacks.h"

#include "app/cwin_app.h"
#include "layoutdesk/layoutdesk_dlg.h"
#include "ovdialogs/panel_object.h"
#include "ovdialogs/resize_by_handle.h"
#include "oveditor/get_editor_vinterface.h"
#include "oveditor/rb_support.h"
#include "renderbase/vinterface.h"

namespace {

// Null when there is no main window or it is not a CLayoutdeskDlg, so callers test it before use.
CLayoutdeskDlg* Main() { return dynamic_cast<CLayoutdeskDlg*>(AfxGetMainWnd()); }

constexpr int kPlaceholderType = PanelObject::kPlaceholderType;

int ResizeSelected(const CRect& wanted, CPoint anchor) {
    VInterface* model = GetEditorVInterface();
    return model && ovdialogs::ResizeSelectedByHandle(*model, wanted, anchor) ? 1 : 0;
}

}  // namespace

void RBCallbacks::SetupCallbacks(VInterface* vi) {
    // The base class runs first, so whatever it puts into a slot named below is replaced.
    OVCallbacks::SetupCallbacks(vi);
    if (!vi) return;
    renderbase::ViewCallbacks& slots = vi->Callbacks();
    slots.onObjectSelected = &OnObjectSelected;
    slots.onLabelChanged = &OnLabelChanged;
    slots.onTextObjectUpdate = &OnTextObjectUpdate;
    slots.onTextString = &OnTextString;
    slots.onTouchStart = &OnTouchStart;
    slots.onTouchEnd = &OnTouchEnd;
    slots.onDefaultScreen = &OnDefaultScreen;
    slots.onLabelLoadedForPrinting = &OnLabelLoadedForPrinting;
    slots.resizeSelected = &ResizeSelected;
    EnableLButtonPreProcessing(vi, true);
}

void RBCallbacks::EnableLButtonPreProcessing(VInterface* vi, bool on) {
    if (vi) vi->Callbacks().preLButtonDown = on ? &PreLButtonDown : nullptr;
}

int RBCallbacks::OnObjectSelected(int type) {
    if (CLayoutdeskDlg* main = Main()) main->UpdateOnObjectSelected(type);
    return 1;
}

int RBCallbacks::OnLabelChanged() {
    if (CLayoutdeskDlg* main = Main()) main->UpdateControls(false);
    return 1;
}

int RBCallbacks::OnTextObjectUpdate(int keepSize) {
    if (keepSize == 0) RBSupport::MaximizeSelectedTextIfNeeded(true);
    CLayoutdeskDlg* main = Main();
    if (main) main->FitTypedText();
    // The rest applies only while the object panel is active. The object is fitted while still
    // selected and then deselected, unless the model reports the placeholder type.
    if (!main || !main->ObjectPanelIsActive()) return 1;
    main->FitSelectedObject();
    VInterface* model = GetEditorVInterface();
    if (!model || model->GetSelectedObjectType() != kPlaceholderType) RBSupport::DeselectAllNoPanelSwitch();
    return 1;
}

int RBCallbacks::OnTextString(const CString& text) {
    // The LPARAM points into the caller's string, so it is valid only while that string lives and
    // a receiver must not keep it.
    if (CLayoutdeskDlg* main = Main())
        main->SendCommandMessage(CLayoutdeskDlg::START_NEW_TEXTSTRING_OBJECT, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
    return 1;
}

int RBCallbacks::PreLButtonDown(CPoint* point, void* user) {
    // The label panel's tool windows take the presses near them; without a
    // label panel the model handles none.
    return OVCallbacks::PreLButtonDown(point, user);
}

int RBCallbacks::OnTouchStart(int x, int y) {
    CLayoutdeskDlg* main = Main();
    if (!main) return 1;
    // A static callback has no this, so the touch point is stored through the main window's own
    // callbacks object.
    if (auto* callbacks = dynamic_cast<RBCallbacks*>(main->Callbacks())) callbacks->lastTouch_ = CPoint(x, y);
    main->DelayUpdates(true);
    return 1;
}

int RBCallbacks::OnTouchEnd() {
    if (CLayoutdeskDlg* main = Main()) main->DelayUpdates(false);
    return 1;
}

int RBCallbacks::OnDefaultScreen() {
    if (CLayoutdeskDlg* main = Main()) main->SetToDefaultScreen();
    return 1;
}

int RBCallbacks::OnLabelLoadedForPrinting() {
    if (CLayoutdeskDlg* main = Main()) main->LabelHasBeenLoadedForPrinting();
    return 1;
}
