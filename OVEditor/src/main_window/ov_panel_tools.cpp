/*
 * Runs the tool panel beside the label: undo, delete, handles on or off, and zooming. BtnHandler
 * receives the presses and passes them to the main window, or to Zoom, which works out the part of
 * the label to show from what is in view and what is selected. UpdateControls shows the label
 * tools while a label is open and the home help otherwise, then enables each tool from the state
 * of the main window and the label model. UpdateUndo is kept apart so that it can run often at
 * little cost.
 */
#include "oveditor/ov_panel_tools.h"

#include <optional>

#include "app/cdata_exchange.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/rb_support.h"
#include "popup_support.h"
#include "print_support.h"
#include "renderbase/vinterface.h"

using oveditor::print::LabelModel;
using oveditor::print::MainWindow;

namespace {

// Centres `r` on the centre of `object`, integer halves.
void CentreOn(CRect& r, const CRect& object) {
    const CPoint have((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const CPoint want((object.left + object.right) / 2, (object.top + object.bottom) / 2);
    // Moves `r` without changing its size. With `r` from 0 to 100 and an object from 180 to 200,
    // the centres are 50 and 190, so `r` ends up from 140 to 240.
    r.OffsetRect(want.x - have.x, want.y - have.y);
}

// The selected object's bounds with pen, when one is selected.
std::optional<CRect> SelectedBounds(VInterface& model) {
    VDrawObj* object = RBSupport::GetSelectedObject();
    if (!object) return std::nullopt;
    return model.GetObjectBoundingRectWithPen(object, 1);
}

}  // namespace

IMPLEMENT_DYNAMIC(OVPanelTools, OVPanel)

OVPanelTools::OVPanelTools(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVPanel(dialogId, parent, placeholderId) {}

OVPanelTools::~OVPanelTools() = default;

void OVPanelTools::DoDataExchange(CDataExchange* dx) {
    OVPanel::DoDataExchange(dx);
    DDX_Control(dx, kUndoId, m_Undo);
    DDX_Control(dx, kSizeId, m_Size);
    DDX_Control(dx, kDeleteId, m_Delete);
    DDX_Control(dx, kLabelHelpId, m_LabelHelp);
    DDX_Control(dx, kHomeHelpId, m_HomeHelp);
    DDX_Control(dx, kZoomOutId, m_ZoomOut);
    DDX_Control(dx, kZoomInId, m_ZoomIn);
}

BOOL OVPanelTools::OnInitDialog() {
    OVPanel::OnInitDialog();
    Bounds(OrviaSettings()->ToolPanelRect, false);
    popups::SetFaces(m_Undo, 5066, 5067, 5068);
    popups::SetFaces(m_Size, 5181, 5180, 5179);
    popups::SetFaces(m_Delete, 5095, 5096, 5097);
    popups::SetFaces(m_ZoomOut, 5072, 5073, 5065);
    popups::SetFaces(m_ZoomIn, 5069, 5070, 5071);
    m_Undo.BottomJustified(true);
    m_Size.BottomJustified(true);
    m_Delete.BottomJustified(true);
    // The help face is taller than the button, its sign at its top: drawn
    // from the top, as the zoom faces' signs stand, so the sign shows whole.
    m_LabelHelp.ImageAlignment(CEControl::ALIGN_TOP, 0);
    // The two help buttons are not in this list, so their presses do not come to BtnHandler.
    CEThreeStateButton* handled[] = {&m_Undo, &m_ZoomIn, &m_ZoomOut, &m_Delete, &m_Size};
    for (CEThreeStateButton* button : handled) button->ButtonDownHandler(&BtnHandler, this);
    UpdateControls(false);
    return TRUE;
}

void OVPanelTools::OnSetActive() {
    OVPanel::OnSetActive();
    UpdateControls(false);
}

void OVPanelTools::UpdateControls(bool) {
    OVEditorMainWnd* main = MainWindow();
    if (!main) return;
    const bool open = main->LabelIsOpen();
    CEControl* labelTools[] = {&m_Undo, &m_ZoomIn, &m_ZoomOut, &m_Size, &m_Delete, &m_LabelHelp};
    for (CEControl* control : labelTools) control->Visible(open);
    m_HomeHelp.Visible(!open);
    VInterface* model = LabelModel();
    // With no label open the tools are hidden already, and without a model there is nothing to
    // ask, so the enabling below is skipped.
    if (!open || !model) return;

    UpdateUndo();
    const bool preview = main->DoingPrintPreview();
    const bool sizeAllowed = main->EnableMoveSizeButtonIfPossible();
    m_Size.Enabled(sizeAllowed);
    m_Size.Checked(sizeAllowed && main->MoveSizeVisible(), false);
    // Delete and the handle button work on exactly one selected object; none or several disable
    // both.
    const bool one = model->GetSelectionCount() == 1 && model->GetSelectedObjects();
    m_Delete.Enabled(main->EnableDeleteButtonIfPossible() && one && !preview);
    m_Size.Visible(true);
    m_Size.Enabled(sizeAllowed && one && !preview);

    const double fit = static_cast<float>(model->CalcLabelZoomFactorToFitWindow(0, 0, 0, 1));
    const double zoom = model->GetViewZoomFactor();
    const double limit = OrviaSettings()->ZoomLimitFactor;
    // The limits are relative to the zoom at which the whole label fits. With a fit of 0.5 and a
    // limit factor of 4, zooming in ends above 2.0 and zooming out below 0.125; exactly at a limit
    // the button still works, so the last step may go past it.
    m_ZoomIn.Enabled(!(zoom > limit * fit));
    m_ZoomOut.Enabled(!(zoom < fit / limit));
}

void OVPanelTools::UpdateUndo() {
    OVEditorMainWnd* main = MainWindow();
    VInterface* model = LabelModel();
    // Tested here as well as in UpdateControls, because this method is also meant to be called by
    // itself.
    if (!main || !model || !main->LabelIsOpen()) return;
    const bool offered =
        main->EnableUndoButtonIfPossible() && model->CanDoEditUndoOnSelected() && !main->DoingPrintPreview();
    // Asked at the end of every action, a pointer's move or a caret's blink
    // too: the button is drawn again only when it changes.
    if (offered != (m_Undo.IsWindowEnabled() != FALSE)) m_Undo.Enabled(offered);
}

// Returns a rectangle as large as the view, moved over the object if there is one. The zooming out
// itself comes from the factor below 1 that Zoom passes along with it.
CRect OVPanelTools::ZoomOutRect(const CRect& viewable, const CRect* object) {
    CRect r = viewable;
    if (object) CentreOn(r, *object);
    return r;
}

CRect OVPanelTools::ZoomInRect(const CRect& viewable, const CRect* object, const CRect& printable) {
    const double step = OrviaSettings()->ZoomStepFraction;
    const int smallest = OrviaSettings()->SmallestZoomRect;
    CRect r = viewable;
    // DeflateRect takes its amount off both sides, hence the half: a width of 1000 and a step of
    // 0.2 lose 100 on the left and 100 on the right, leaving 800.
    r.DeflateRect(static_cast<int>(r.Width() * step * 0.5), static_cast<int>(r.Height() * step * 0.5));
    if (object) CentreOn(r, *object);
    // Keeps repeated zooming from shrinking the rectangle towards nothing. The left and top edges
    // stay where they are and the other two move out.
    if (r.Width() < smallest) r.right = r.left + smallest;
    if (r.Height() < smallest) r.bottom = r.top + smallest;
    // Without an object the rectangle is pulled back from beyond the printable area: a right edge
    // at 1050 with the printable one at 1000 moves it 50 to the left. With an object, staying
    // centred on it matters more.
    if (!object) {
        if (r.right > printable.right) r.OffsetRect(printable.right - r.right, 0);
        if (r.bottom > printable.bottom) r.OffsetRect(0, printable.bottom - r.bottom);
    }
    return r;
}

void OVPanelTools::Zoom(bool in) {
    OVEditorMainWnd* main = MainWindow();
    VInterface* model = LabelModel();
    if (!main || !model) return;
    main->ZoomScrollButtonIsCurrentlyPressed(true);
    const std::optional<CRect> object = SelectedBounds(*model);
    // Points into `object`, which must therefore live until the zoom call is done; null stands for
    // no single object to centre on.
    const CRect* centre = object ? &*object : nullptr;
    const CRect viewable = model->GetViewableRect();
    if (in)
        model->ZoomLabelToFitRect(ZoomInRect(viewable, centre, RBSupport::GetPrintableLabelArea(false)), 1.0, 1, 0, 0);
    else
        model->ZoomLabelToFitRect(ZoomOutRect(viewable, centre), 1 - OrviaSettings()->ZoomStepFraction, 1, 0, 0);
    // Comes after the zoom because the two zoom buttons depend on the factor just reached.
    UpdateControls(false);
    main->UpdatePreview();
    main->UpdateControls(false);
}

void OVPanelTools::BtnHandler(CEThreeStateButton* button, void* user) {
    auto* panel = static_cast<OVPanelTools*>(user);
    OVEditorMainWnd* main = MainWindow();
    if (!panel || !main) return;
    if (button == &panel->m_Undo) {
        main->DoUndoAccel();
    } else if (button == &panel->m_Delete) {
        main->DeleteSelectedObjects();
    } else if (button == &panel->m_Size) {
        // The size button is a toggle: its own checked state is the wanted state for the handles.
        main->MoveSizeOn(panel->m_Size.Checked());
        main->UpdateControls(false);
    } else if (button == &panel->m_ZoomOut) {
        panel->Zoom(false);
    } else if (button == &panel->m_ZoomIn) {
        panel->Zoom(true);
    }
}
