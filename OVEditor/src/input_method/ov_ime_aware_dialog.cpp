/*
 * Lets a dialog with edit fields switch a pinyin popup on and off, by a button or by Ctrl with the
 * space bar, and delivers the popup's characters to the field in use. Focus notifications record
 * the current edit and decide whether it is eligible, which ToggleIME requires before it does
 * anything. ToggleIME creates the popup on first use and keeps button, popup and flag in step.
 * Messages go to the popup through InterceptIMEMessage while the input method is on; characters
 * come back as a registered message and are passed on as WM_CHAR.
 */
#include "oveditor/ov_ime_aware_dialog.h"

#include "app/cwin_app.h"
#include "app/messages.h"
#include "hostlayer/ce_resizer.h"
#include "hostlayer/host_core.h"
#include "ovcontrols/ov_button.h"
#include "oveditor/ov_editor_main_wnd.h"
#include "oveditor/oveditor_module.h"
#include "oveditor/popup_chinese_ime.h"
#include "widgetset/ce_edit.h"

namespace {

// The space bar with Ctrl alone switches the input method.
constexpr WPARAM kSpace = 0x20;

OVEditorMainWnd* EditorMainWindow() { return dynamic_cast<OVEditorMainWnd*>(AfxGetMainWnd()); }

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

IMPLEMENT_DYNAMIC(OVIMEAwareDialog, OVDialog)

BEGIN_MESSAGE_MAP(OVIMEAwareDialog, OVDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_CONTROL_RANGE(EN_SETFOCUS, 1, 32767, &OVIMEAwareDialog::OnEditCtlSetFocus)
ON_CONTROL_RANGE(EN_KILLFOCUS, 1, 32767, &OVIMEAwareDialog::OnEditCtlKillFocus)
ON_REGISTERED_MESSAGE(oveditor::g_uSendCharMessage, &OVIMEAwareDialog::OnSendCharMessage)
ON_REGISTERED_MESSAGE(oveditor::g_uIMEVisibilityMessage, &OVIMEAwareDialog::OnIMEVisiblityChange)
END_MESSAGE_MAP()

OVIMEAwareDialog::OVIMEAwareDialog(UINT dialogId, CWnd* parent) : OVDialog(dialogId, parent) {}

OVIMEAwareDialog::~OVIMEAwareDialog() {
    m_pIMEPopup.reset();
    m_pIMEButton.reset();
    OVEditorMainWnd* main = EditorMainWindow();
    // Carries the choice back to the main window: if the input method is off here but still active
    // there, it is switched off there too.
    if (m_bEligible && main && main->IMEActive() && !m_bIMEOn) main->ToggleIME();
}

void OVIMEAwareDialog::DoDataExchange(CDataExchange* dx) { OVDialog::DoDataExchange(dx); }

BOOL OVIMEAwareDialog::OnInitDialog() {
    OVDialog::OnInitDialog();
    if (!HostCore::IMEIsSupported()) return TRUE;
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
        // One edit is enough to warrant the button, so the loop stops at the first one.
        if (!child->IsKindOf(RUNTIME_CLASS(CEEdit))) continue;
        m_bHasEdit = true;
        const int width = Bounds().Width();
        // A square of 48 units in the top right corner, 2 units from both edges: in a dialog 400
        // wide it spans 350 to 398. It is laid out in application units and then converted.
        CRect rect(width - 50, 2, width - 2, 50);
        CEResizer::ToActual(rect);
        m_pIMEButton = std::make_unique<OVCheckBox>();
        m_pIMEButton->CreateResizable(rect, this, kIMEButtonId, false);
        m_pIMEButton->ImageNormal(5267);
        m_pIMEButton->ImageDown(5269);
        m_pIMEButton->ImageDisabled(5267);
        m_pIMEButton->ButtonDownHandler(&OVIMEAwareDialog::IMEBtnHandler, this);
        break;
    }
    return TRUE;
}

bool OVIMEAwareDialog::EditControlIsIMEEligible(CWnd* edit) { return edit != nullptr; }

void OVIMEAwareDialog::HideIMEButton() {
    if (m_pIMEButton) m_pIMEButton->Visible(false);
    // Without eligibility, ToggleIME and the keyboard shortcut do nothing until an edit next gains
    // the focus.
    m_bEligible = false;
}

void OVIMEAwareDialog::OnEditCtlSetFocus(UINT id) {
    CWnd* edit = GetDlgItem(int(id));
    if (m_bHasEdit) {
        m_bEligible = EditControlIsIMEEligible(edit);
        if (m_pIMEButton) m_pIMEButton->Visible(m_bEligible);
        m_bIMEOn = m_bEligible && m_pIMEButton && m_pIMEButton->Checked();
        if (m_bEligible && m_bFirstFocus) {
            OVEditorMainWnd* main = EditorMainWindow();
            if (main && main->IMEActive()) {
                // Takes over the main window's active state once, at the first eligible focus. The
                // flag is cleared so that the toggle turns it on, and the last edit is stored
                // beforehand because ToggleIME may return the focus to it.
                m_bIMEOn = false;
                m_hLastEdit = edit ? edit->m_hWnd : nullptr;
                ToggleIME();
            }
            m_bFirstFocus = false;
        }
    }
    SetIMEPosition();
    m_hFocusedEdit = m_hLastEdit = edit ? edit->m_hWnd : nullptr;
}

// The last edit is kept on purpose: a click on the button or the popup takes the focus away, and
// characters must still find their field.
void OVIMEAwareDialog::OnEditCtlKillFocus(UINT) { m_hFocusedEdit = nullptr; }

void OVIMEAwareDialog::ToggleIME() {
    if (!m_bEligible) return;
    m_bIMEOn = !m_bIMEOn;
    // The button already agrees when its own click caused the toggle; after the keyboard shortcut
    // it has to be brought into line.
    if (m_pIMEButton && m_pIMEButton->Checked() != m_bIMEOn) m_pIMEButton->Checked(m_bIMEOn, false);
    if (!m_pIMEPopup) {
        m_pIMEPopup = std::make_unique<PopupChineseIME>(m_hWnd);
        m_pIMEPopup->Create(PopupChineseIME::kTemplateId, this);
    }
    m_pIMEPopup->InputOn(m_bIMEOn);
    SetIMEPosition();
    // Switching off hides the popup, but switching on does not show it. The popup appears by
    // itself when the first lower-case letter is typed.
    if (!m_bIMEOn && m_pIMEPopup->m_hWnd && m_pIMEPopup->IsWindowVisible()) m_pIMEPopup->Visible(false);
    if (!m_hFocusedEdit && m_hLastEdit) ::SetFocus(m_hLastEdit);
    UpdateControls(true);
}

void OVIMEAwareDialog::IMEBtnHandler(CEThreeStateButton* button, void* user) {
    auto* dialog = static_cast<OVIMEAwareDialog*>(user);
    if (dialog && button && button == dialog->m_pIMEButton.get()) dialog->ToggleIME();
}

BOOL OVIMEAwareDialog::PreTranslateMessage(MSG* msg) {
    // Shift and Alt must be up, so that other combinations with the space bar pass through.
    // Returning TRUE keeps the space out of the edit.
    if (m_bEligible && msg->message == WM_CHAR && msg->wParam == kSpace && KeyHeld(VK_CONTROL) &&
        !KeyHeld(VK_SHIFT) && !KeyHeld(VK_MENU)) {
        ToggleIME();
        return TRUE;
    }
    return CEDialog::PreTranslateMessage(msg);
}

void OVIMEAwareDialog::SetIMEPosition() {
    if (!m_pIMEPopup || !m_pIMEPopup->m_hWnd || !m_pIMEPopup->IsWindowVisible()) return;
    auto* edit = dynamic_cast<CEEdit*>(CWnd::GetFocus());
    if (!edit) return;
    CRect rect = edit->Bounds();
    // ClientToScreen works in real pixels, so the rectangle is converted to them and then back to
    // the application units PositionBelow expects.
    CEResizer::ToActual(rect);
    ClientToScreen(&rect);
    CEResizer::ToApp(rect);
    m_pIMEPopup->PositionBelow(rect);
}

LRESULT OVIMEAwareDialog::OnIMEVisiblityChange(WPARAM visible, LPARAM) {
    if (visible) SetIMEPosition();
    return 0;
}

LRESULT OVIMEAwareDialog::OnSendCharMessage(WPARAM character, LPARAM data) {
    // Falls back on the last edit when the focus is elsewhere, and gives it the focus before
    // sending.
    const HWND target = m_hFocusedEdit ? m_hFocusedEdit : m_hLastEdit;
    if (!target) return 0;
    ::SetFocus(target);
    ::SendMessage(target, WM_CHAR, character, data);
    return 0;
}

BOOL OVIMEAwareDialog::InterceptIMEMessage(MSG* msg) {
    // FALSE leaves the message to the caller's normal handling.
    if (!m_bIMEOn || !m_pIMEPopup) return FALSE;
    return m_pIMEPopup->InterceptIMEMessage(msg) ? TRUE : FALSE;
}
