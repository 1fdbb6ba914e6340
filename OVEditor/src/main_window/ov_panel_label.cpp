/*
 * Shows the label being edited, or its print preview in the same place, and looks after the tool
 * windows that float over it: the handles round the selection and the zoom and scroll arrows.
 * OVPanelLabel creates and owns these, sizes the view and the preview together, and shows one of
 * the two at a time through SetPreview. A tap on the preview is turned into screen coordinates and
 * passed to the panel's PreLButtonDown, which offers it to the floating windows lying there.
 */
#include "oveditor/ov_panel_label.h"

#include "app/cdata_exchange.h"
#include "app/cpaint_dc.h"
#include "hostlayer/ce_resizer.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_container_label.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/tool_windows.h"
#include "print_support.h"
#include "renderbase/vinterface.h"

using oveditor::print::LabelModel;
using oveditor::print::MainWindow;

namespace {

// WS_VISIBLE is left out, so the preview starts hidden and appears with SetPreview(true).
constexpr DWORD kPreviewStyle = WS_CHILD | 0x0B;
constexpr COLORREF kLabelViewOutline = RGB(255, 0, 0);
constexpr COLORREF kLabelViewBack = RGB(255, 255, 255);

// Null when the main window, its label area or the panel in it does not exist, so callers must
// test the result.
OVPanelLabel* MainLabelPanel() {
    OVEditorMainWnd* main = MainWindow();
    OVContainerLabel* area = main ? main->LabelArea() : nullptr;
    return area ? area->LabelPanel() : nullptr;
}

}  // namespace

// --- the preview control ---

BEGIN_MESSAGE_MAP(OVPreview, OVStatic)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(OVPreview, OVStatic)

OVPreview::OVPreview() = default;

void OVPreview::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, OrviaSettings()->Theme.MainWndBackColor);
    OVEditorMainWnd* main = MainWindow();
    // Drawing the page may touch the selection, which must not switch the control panel in the
    // middle of a paint. The call hands back the former setting, which is put back after the
    // drawing.
    const bool switching = main ? main->EnableControlPanelSwitchingOnSelection(false) : true;
    if (VInterface* model = LabelModel()) model->DrawPrintPreviewPage(&dc, m_nPage);
    if (main) main->EnableControlPanelSwitchingOnSelection(switching);
}

void OVPreview::OnLButtonDown(UINT, CPoint point) {
    ClientToScreen(&point);
    if (OVPanelLabel* panel = MainLabelPanel()) panel->PreLButtonDown(&point);
}

// --- the label panel ---

BEGIN_MESSAGE_MAP(OVPanelLabel, OVPanel)
    ON_WM_SIZE()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(OVPanelLabel, OVPanel)

OVPanelLabel::OVPanelLabel(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVPanel(dialogId, parent, placeholderId) {}

// The panel owns both sets of tool windows. They are made in OnInitDialog, so the methods that use
// them test for null first.
OVPanelLabel::~OVPanelLabel() {
    delete m_pZoomScroll;
    delete m_pMoveSize;
}

void OVPanelLabel::DoDataExchange(CDataExchange* dx) {
    OVPanel::DoDataExchange(dx);
    DDX_Control(dx, kLabelViewId, m_LabelView);
}

BOOL OVPanelLabel::OnInitDialog() {
    OVPanel::OnInitDialog();
    const CRect area = OrviaSettings()->LabelAreaRect;
    // Takes just the size of the area, as the view sits at the panel's own corner: an area from
    // (10, 20) to (110, 220) gives (0, 0) to (100, 200).
    const CRect bounds(0, 0, area.Width(), area.Height());
    Bounds(bounds, false);
    m_LabelView.Initialize();
    m_LabelView.Bounds(bounds, false);
    m_LabelView.OutlineColor(kLabelViewOutline);
    m_LabelView.DrawOutline(true);

    CRect screen = bounds;
    // Create wants real pixels, while Bounds takes the unscaled units. The scaling changes
    // `screen` in place, so SetPreviewControlSize below gets a fresh copy of `bounds`.
    CEResizer::ToActual(screen);
    m_Preview.Create(u"", kPreviewStyle, screen, this, kPreviewId);
    CRect preview = bounds;
    SetPreviewControlSize(preview);
    m_Preview.ResizeForResolutionChange(false);
    m_Preview.BackColor(OrviaSettings()->Theme.MainWndBackColor);

    m_pMoveSize = new CModelessIndividualMoveSize;
    m_LabelView.BackColor(kLabelViewBack);
    ResizeWithParent(true);
    if (VInterface* model = m_LabelView.GetVInterface()) {
        model->CreateRulers(0, 0, 0);
        model->ShowRulers(OrviaSettings()->ShowRulers ? 1 : 0);
    }
    m_pZoomScroll = new CModelessIndividualZoomScroll;
    return TRUE;
}

void OVPanelLabel::OnSize(UINT, int cx, int cy) {
    // A size message can come while the window is being created, before the view is tied to its
    // control.
    if (!m_LabelView.GetSafeHwnd()) return;
    Default();
    // cx and cy are real pixels and are converted back to the units that Bounds expects.
    CRect rect(0, 0, CEResizer::XToApp(cx), CEResizer::YToApp(cy));
    m_LabelView.Bounds(rect, false);
    m_LabelView.Invalidate(FALSE);
    m_LabelView.UpdateWindow();
    SetPreviewControlSize(rect);
}

void OVPanelLabel::SetPreviewControlSize(CRect& rect) {
    // The preview takes the label view's whole place: the label model draws
    // the page where, and as large as, the view shows the label (the view
    // draws no rulers beside it), so the view's zoom and scroll arrows hold
    // for the preview too.
    if (m_Preview.GetSafeHwnd()) m_Preview.Bounds(rect, false);
}

// Gives the keyboard back to the window the label model draws in. Returns true even when there is
// no such window.
bool OVPanelLabel::ResetFocus() {
    VInterface* model = m_LabelView.GetVInterface();
    if (CWnd* view = model ? model->GetParentWnd() : nullptr) view->SetFocus();
    return true;
}

void OVPanelLabel::Visible(bool show) {
    // The arrows are windows of their own, so they are shown and hidden along with the panel, and
    // then only if the setting wants them. ZoomScrollVisible(bool) applies the same two conditions
    // from the other side.
    if (m_pZoomScroll) m_pZoomScroll->Show(show && ZoomScrollVisible());
    CEControl::Visible(show);
}

void OVPanelLabel::UpdateControls(bool) {
    if (m_pZoomScroll) m_pZoomScroll->UpdateControls(false);
    // The scroll arrows rise to the top as they refresh; where one meets a
    // handle round the selection the handle stays above it, as it takes a
    // tap first (PreLButtonDown) and cannot be reached otherwise. A template
    // object's prompt shows without the handles too, and goes with the
    // selection however that went (a print or a save deselects).
    if (m_pMoveSize) m_pMoveSize->UpdateControls(false);
}

bool OVPanelLabel::ZoomScrollVisible() const { return OrviaSettings()->ZoomScrollToolsVisible; }

void OVPanelLabel::ZoomScrollVisible(bool show) {
    OrviaSettings()->ZoomScrollToolsVisible = show;
    if (m_pZoomScroll) m_pZoomScroll->Show(show && Visible());
}

void OVPanelLabel::ResetZoomScrollPositions() {
    if (m_pZoomScroll) m_pZoomScroll->ResetPositions();
}

void OVPanelLabel::ShowMoveSize(bool show) {
    if (!m_pMoveSize) return;
    // Set before the windows are placed, since UpdateMoveSizeHandles, UpdateControls and
    // PreLButtonDown go by this flag afterwards. The model's handleWindowFlag is its opposite: 0
    // while the handles show, 1 while they are hidden.
    m_pMoveSize->m_bVisible = show;
    m_pMoveSize->PositionWindows(show);
    VInterface* model = m_LabelView.GetVInterface();
    if (PreferenceOrvia* preferences = model ? model->GetPreferencesOrvia() : nullptr)
        preferences->handleWindowFlag = show ? 0 : 1;
    m_pMoveSize->UpdateControls(false);
}

// Remembers the choice in m_bMoveSizeOn, which MoveSizeVisible(bool) leaves alone. Handles that
// are on can thus be hidden for a while and brought back, whereas after MoveSizeOn(false) a call
// of MoveSizeVisible(true) keeps them hidden.
void OVPanelLabel::MoveSizeOn(bool on) {
    m_bMoveSizeOn = on;
    ShowMoveSize(on);
}

void OVPanelLabel::MoveSizeVisible(bool visible) { ShowMoveSize(visible && m_bMoveSizeOn); }

bool OVPanelLabel::MoveSizeVisible() const { return m_pMoveSize && m_pMoveSize->m_bVisible; }

void OVPanelLabel::UpdateMoveSizeHandles() {
    if (m_pMoveSize) m_pMoveSize->PositionWindows(m_pMoveSize->m_bVisible);
}

// Offers a tap, in screen coordinates, to the visible tool windows and stops at the first that
// takes it. The handles are asked before the arrows, so a handle wins where the two overlap. False
// means that no tool window wanted the tap.
bool OVPanelLabel::PreLButtonDown(CPoint* point) {
    if (m_pMoveSize && m_pMoveSize->m_bVisible) {
        CModelessIndividuaMoveSizeDialog* handles[] = {m_pMoveSize->m_pRotate, m_pMoveSize->m_pResize,
                                                       m_pMoveSize->m_pStretchRight, m_pMoveSize->m_pStretchDown};
        for (CModelessIndividuaMoveSizeDialog* window : handles)
            if (window->RedirectTap(point)) return true;
    }
    if (m_pZoomScroll && ZoomScrollVisible() && m_pZoomScroll->m_bVisible) {
        CModelessIndividuaZoomScrollDialog* scrolls[] = {m_pZoomScroll->m_pScrollRight, m_pZoomScroll->m_pScrollLeft,
                                                         m_pZoomScroll->m_pScrollUp, m_pZoomScroll->m_pScrollDown};
        for (CModelessIndividuaZoomScrollDialog* window : scrolls)
            if (window->RedirectTap(point)) return true;
    }
    return false;
}

void OVPanelLabel::SetPreview(bool on) {
    m_LabelView.Visible(!on);
    m_Preview.Visible(on);
}

void OVPanelLabel::UpdatePreview() {
    if (m_Preview.Visible()) m_Preview.Invalidate(TRUE);
}

// The page is stored even before the preview has a window; a later paint then draws it.
void OVPanelLabel::SetPreviewPage(int page) {
    m_Preview.Page(page);
    if (m_Preview.GetSafeHwnd()) m_Preview.Invalidate(TRUE);
}
