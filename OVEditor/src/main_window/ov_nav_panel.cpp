/*
 * Gives the control panels their shared background and, in OVNavPanel, a box of buttons that leads
 * from one panel to another. The owner says through NavButtonVisibility and SetNavButtonSelections
 * which ways on there are; a press then goes through one static handler to DoDefaultNavBtnHandler,
 * which picks a target panel or lets the container step. The object button has two roles, adding
 * an object or going to the next unfinished one of a template, and UpdateControls switches its
 * face and target between them. OVPanelControls draws the same background without the buttons.
 */
#include "oveditor/ov_nav_panel.h"

#include "app/cdata_exchange.h"
#include "app/cdc.h"
#include "app/cgdi_object.h"
#include "hostlayer/ce_resizer.h"
#include "ovcontrols/ov_settings.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/rb_support.h"
#include "button_faces.h"
#include "print_support.h"
#include "renderbase/vinterface.h"

IMPLEMENT_DYNAMIC(OVNavPanel, OVPanel)
IMPLEMENT_DYNAMIC(OVPanelControls, OVPanel)

int OVNavPanel::m_IDAddObject = -1;
// Both ids are static, so one call of SetObjectButtonPanelIDs sets them for all navigation panels.
// Until then they are -1, which the press handler takes as no target.
int OVNavPanel::m_IDNextObject = -1;

namespace {

using oveditor::print::LabelModel;
using oveditor::print::MainWindow;

// Pictures of a button's three looks and its text (0: none).
struct ButtonFace {
    oveditor::ButtonFaces pictures;
    UINT text;
};

constexpr ButtonFace kAddObjectFace{{5117, 5118, 5116}, 9168};
constexpr ButtonFace kNextObjectFace{{5152, 5151, 5153}, 9178};
constexpr ButtonFace kMoreOptionsFace{{5119, 5120, 5121}, 9167};
constexpr ButtonFace kPrevArrowFace{{5089, 5090, 5091}, 0};
constexpr ButtonFace kNextArrowFace{{5092, 5093, 5094}, 0};
constexpr UINT kCaptionText = 9169;

// A text of 0 leaves the button's text alone; the two arrows use this.
void ApplyFace(CEThreeStateButton& button, const ButtonFace& face) {
    oveditor::SetFaces(button, face.pictures);
    if (face.text) button.Text(face.text);
}

// The control-panel body and the navigation box (design rectangles).
const CRect kPanelBody{0, 0, 597, 138};
// The strips reach to 603 and 141 while the body ends at 597 and 138. As the body is drawn over
// them, a margin of 6 units at the right and 3 at the bottom keeps the window's back colour.
const CRect kRightStrip{594, 0, 603, 141};
const CRect kBottomStrip{0, 130, 594, 141};
const CRect kNavigationBox{468, 0, 597, 138};

// A design rectangle on the screen, shifted by (dx, dy).
CRect OnScreen(CRect rect, int dx, int dy) {
    // `rect` is a copy, so scaling it in place leaves the design constants as they are. The shift
    // comes after the scaling because dx and dy are already in real pixels.
    CEResizer::ToActual(rect);
    rect.OffsetRect(dx, dy);
    return rect;
}

// A rectangle in the panels' border and body colours.
void DrawPanelBox(CDC* dc, const CRect& design, int dx, int dy) {
    const ThemeParams& theme = OrviaSettings()->Theme;
    CPen pen(PS_SOLID, 1, theme.PanelBorderColor);
    CBrush brush(theme.PanelBackColor);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    // Outlines with the pen and fills with the brush in one call. Both old objects are selected
    // back before `pen` and `brush` are destroyed at the end of the function.
    dc->Rectangle(OnScreen(design, dx, dy));
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

}  // namespace

OVNavPanel::OVNavPanel(UINT dialogId, CEDialog* parent, int placeholderId) : OVPanel(dialogId, parent, placeholderId) {
    SetSelectorOnActivate(true);
}

OVNavPanel::~OVNavPanel() = default;

// The controls are created here from the rectangles in the settings instead of being tied to ones
// in the dialog template, so they exist by the time OnInitDialog dresses them.
void OVNavPanel::DoDataExchange(CDataExchange* dx) {
    OVPanel::DoDataExchange(dx);
    OVSettings* settings = OrviaSettings();
    m_ObjectButton.CreateResizable(settings->ObjectButtonRect, this, kObjectButtonId, true);
    m_MoreOptionsButton.CreateResizable(settings->MoreOptionsButtonRect, this, kMoreOptionsButtonId, true);
    m_PrevButton.CreateResizable(settings->PreviousArrowRect, this, kPrevButtonId, true);
    m_NextButton.CreateResizable(settings->NextArrowRect, this, kNextButtonId, true);
    m_Caption.CreateResizable(WS_CHILD | WS_VISIBLE | SS_CENTER, settings->NavigationCaptionRect, this, kCaptionId,
                              true);
}

BOOL OVNavPanel::OnInitDialog() {
    OVPanel::OnInitDialog();
    OVSettings* settings = OrviaSettings();
    Bounds(settings->ControlPanelRect, false);
    DrawOutline(false);
    // The box is drawn until NavButtonVisibility says otherwise.
    m_nLayoutMode = kLayoutNavigationBox;

    ApplyFace(m_MoreOptionsButton, kMoreOptionsFace);
    m_MoreOptionsButton.TextAlignment(ALIGN_LEFT, 60);
    m_MoreOptionsButton.ImageAlignment(ALIGN_LEFT, 0);
    // No face is applied to this button here, since its picture and text depend on the label;
    // UpdateControls chooses them when the panel becomes active.
    m_ObjectButton.TextAlignment(ALIGN_LEFT, 54);
    m_ObjectButton.ImageAlignment(ALIGN_LEFT, 0);
    ApplyFace(m_PrevButton, kPrevArrowFace);
    ApplyFace(m_NextButton, kNextArrowFace);
    m_Caption.Text(kCaptionText);
    m_Caption.Font(&settings->ButtonFont);

    for (OVThreeStateButton* button : {&m_ObjectButton, &m_MoreOptionsButton, &m_PrevButton, &m_NextButton})
        button->ButtonDownHandler(&OVNavPanel::DefaultNavBtnHandler, this);
    return TRUE;
}

// Starts with the arrows and caption hidden and then picks a layout. A next panel alone shows More
// Options; a previous one alone shows the back arrow; both together show the two arrows with the
// caption between the choices, and More Options gives way to them.
void OVNavPanel::NavButtonVisibility(bool showObject, bool hasNext, bool hasPrevious) {
    m_ObjectButton.Visible(showObject);
    m_MoreOptionsButton.Visible(hasNext);
    m_PrevButton.Visible(false);
    m_NextButton.Visible(false);
    m_Caption.Visible(false);
    if (!hasNext && !hasPrevious) {
        // The object button takes the lower place, where More Options stands.
        m_ObjectButton.Bounds(m_MoreOptionsButton.Bounds(), true);
    } else if (hasPrevious) {
        m_PrevButton.Visible(true);
        if (hasNext) {
            m_NextButton.Visible(true);
            m_Caption.Visible(true);
            m_MoreOptionsButton.Visible(false);
        }
    }
    // DrawBackgroundArea reads this to decide whether to draw the box behind the buttons.
    m_nLayoutMode = showObject || hasNext ? kLayoutNavigationBox : kLayoutNoNavigation;
}

// These ids count only while the main window's UseSwitchToPanelForNextAndPrev is true; otherwise
// the container steps to its own neighbour panel.
void OVNavPanel::SetNavButtonSelections(int previousId, int nextId) {
    m_nPrevID = previousId;
    m_nNextID = nextId;
}

void OVNavPanel::SetObjectButtonPanelIDs(int addObjectPanelId, int nextObjectPanelId) {
    m_IDAddObject = addObjectPanelId;
    m_IDNextObject = nextObjectPanelId;
}

// True while the label comes from a template that is not done and still has undefined objects. A
// true result also means that there was a label model, which is why UpdateControls uses the model
// without testing it.
bool OVNavPanel::NextObjectMode() {
    OVEditorMainWnd* main = MainWindow();
    VInterface* model = LabelModel();
    return main && model && !main->TemplateIsDone() && main->CurLabelIsFromTemplate() &&
           model->LabelHasUndefinedObjects();
}

void OVNavPanel::UpdateControls(bool) {
    if (NextObjectMode()) {
        ApplyFace(m_ObjectButton, kNextObjectFace);
        m_nObjectTarget = m_IDNextObject;
        VInterface* model = LabelModel();
        // With a single object selected, the way to the next one opens only once that object is no
        // longer undefined.
        if (model->GetSelectionCount() == 1) {
            if (VDrawObj* selected = model->GetSelectedObjects())
                m_ObjectButton.Enabled(!model->ObjIsUndefined(selected));
        }
    } else {
        ApplyFace(m_ObjectButton, kAddObjectFace);
        m_nObjectTarget = m_IDAddObject;
        m_ObjectButton.Enabled(true);
    }
}

void OVNavPanel::OnSetActive() {
    // Lowered before the base call, so that anything the base sets off already finds the guard
    // down; OnKillActive raises it again.
    m_bUpdateGuard = false;
    OVPanel::OnSetActive();
    UpdateControls(false);
}

void OVNavPanel::OnKillActive() {
    m_bUpdateGuard = true;
    CEPanel::OnKillActive();
}

// Static for the button's function pointer; `panel` is the `this` passed along in OnInitDialog.
void OVNavPanel::DefaultNavBtnHandler(CEThreeStateButton* button, void* panel) {
    if (button && panel) static_cast<OVNavPanel*>(panel)->DoDefaultNavBtnHandler(button);
}

bool OVNavPanel::IsNavButton(CEThreeStateButton* button) const {
    return button == &m_ObjectButton || button == &m_MoreOptionsButton || button == &m_PrevButton;
}

// Returns true when the press led home or to a panel by its id. It returns false when nothing
// happened, and also when the container stepped or DoNextObject took the press.
bool OVNavPanel::DoDefaultNavBtnHandler(CEThreeStateButton* button) {
    OVEditorMainWnd* main = MainWindow();
    auto* container = dynamic_cast<CEPanelContainer*>(GetParent());
    if (!main) return false;
    int target = -1;
    if (button == &m_PrevButton) {
        if (!main->UseSwitchToPanelForNextAndPrev()) {
            if (container) container->GoToPrevPanel();
            return false;
        }
        target = m_nPrevID;
    } else if (button == &m_MoreOptionsButton || button == &m_NextButton) {
        if (!main->UseSwitchToPanelForNextAndPrev()) {
            if (container) container->GoToNextPanel();
            return false;
        }
        target = m_nNextID;
    } else if (button == &m_ObjectButton) {
        // Asked again at the press, as the label may have changed since UpdateControls last chose
        // the face.
        if (NextObjectMode()) {
            main->DoNextObject();
            return false;
        }
        // Leaves the object behind before a new one is added: the selection goes first, then empty
        // text objects are removed from the label. The panel itself changes further down, through
        // `target`.
        RBSupport::DeselectAllNoPanelSwitch();
        if (VInterface* model = LabelModel()) model->DeleteEmptyTextObjects(1);
        target = m_nObjectTarget;
    } else {
        return false;
    }

    if (target == -1) return false;
    // Home is a special target and not a panel id, so it is handled before the container is looked
    // at and works without one.
    if (target == kHomeTarget) {
        main->DoHomeButton(0, 0);
        return true;
    }
    // A press that leads to the panel already showing does nothing.
    if (!container || target == container->GetActivePanelID()) return false;
    main->SwitchToPanel(target);
    return true;
}

// Needs no object of this class, which lets OVPanelControls call it too. The strips are filled
// before the body, which covers their inner edges.
BOOL OVNavPanel::DrawControlPanelBackground(CDC* dc, int dx, int dy) {
    const COLORREF back = OrviaSettings()->Theme.MainWndBackColor;
    dc->FillSolidRect(OnScreen(kRightStrip, dx, dy), back);
    dc->FillSolidRect(OnScreen(kBottomStrip, dx, dy), back);
    DrawPanelBox(dc, kPanelBody, dx, dy);
    return TRUE;
}

void OVNavPanel::DrawBackgroundArea(CDC* dc, CRect& area) {
    if (!dc) return;
    // The device context starts at the area's top left corner, so the drawing moves back by that
    // much: with an area starting at x = 100, something at 468 on the panel is drawn at 368.
    DrawControlPanelBackground(dc, -area.left, -area.top);
    if (m_nLayoutMode == kLayoutNavigationBox) DrawPanelBox(dc, kNavigationBox, -area.left, -area.top);
}

// --- panels without navigation ---

OVPanelControls::OVPanelControls(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVPanel(dialogId, parent, placeholderId) {}

OVPanelControls::~OVPanelControls() = default;

void OVPanelControls::DoDataExchange(CDataExchange* dx) { OVPanel::DoDataExchange(dx); }

BOOL OVPanelControls::OnInitDialog() {
    OVPanel::OnInitDialog();
    Bounds(OrviaSettings()->ControlPanelRect, false);
    DrawOutline(false);
    return TRUE;
}

void OVPanelControls::DrawBackgroundArea(CDC* dc, CRect& area) {
    if (dc) OVNavPanel::DrawControlPanelBackground(dc, -area.left, -area.top);
}
