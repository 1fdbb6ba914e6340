/*
 * Runs a popup dialog that can disable the dialog beneath it and put a fader behind itself, both
 * switched by useFader_. OnInitDialog remembers the main window's help ids, installs its own and
 * disables the parent; OnDestroy enables the parent again, and DoModal puts the old help ids back
 * once the modal loop has ended.
 */
#include "ovcontrols/ov_dialog.h"

#include "app/cwin_app.h"
#include "app/window_api.h"
#include "ov_look.h"

BEGIN_MESSAGE_MAP(OVDialog, CEPopup)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(OVDialog, CEPopup)

namespace {

// Mouse messages from WM_MOUSEMOVE to WM_MOUSEWHEEL's neighbours: what a
// closing popup leaves behind for the dialog beneath.
constexpr UINT kFirstMouseMessage = 0x200;
constexpr UINT kLastMouseMessage = 0x20D;

// Compared as addresses: the dialog is still being made.
CWnd* ParentFor(const void* dialog) {
    return static_cast<const void*>(AfxGetMainWnd()) == dialog ? nullptr : CWnd::GetActiveWindow();
}

}  // namespace

// The window argument is ignored: the parent is the active window, or none when this dialog is the
// main window itself.
OVDialog::OVDialog(UINT dialogId, CWnd*)
    : CEPopup(dialogId, ParentFor(static_cast<const void*>(this))), useFader_(ovcontrols::look::DisablePopupBackground()) {}

OVDialog::~OVDialog() = default;

void OVDialog::DoDataExchange(CDataExchange* dx) { CEPopup::DoDataExchange(dx); }

BOOL OVDialog::OnInitDialog() {
    namespace look = ovcontrols::look;
    hasHelp_ = HelpHeader() > 0 || HelpBody() > 0;
    // Read before the dialog's own ids are installed, or DoModal would later restore those instead
    // of the earlier ones.
    const look::HelpIds previous = look::MainWindowHelp();
    previousHelpHeaderId_ = previous.header;
    previousHelpBodyId_ = previous.body;
    if (hasHelp_) look::SetMainWindowHelp({HelpHeader(), HelpBody()});
    CEPopup::OnInitDialog();
    if (useFader_) {
        // parentDialog_ is set just for a parent disabled here, so OnDestroy enables nothing that
        // this dialog did not disable.
        if (auto* parent = dynamic_cast<CEDialog*>(m_pParentWnd); parent && parent->m_hWnd) {
            parentDialog_ = parent;
            parent->Enabled(false);
        }
    }
    BackColor(look::Theme().PopupBackColor);
    OutlineColor(look::Theme().PopupBorderColor);
    DrawOutline(true);
    if (useFader_) fader_.Create(this);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

INT_PTR OVDialog::DoModal() {
    const INT_PTR result = CEPopup::DoModal();
    // A dialog without help ids never replaced the main window's, so it leaves them alone here
    // too.
    if (hasHelp_) ovcontrols::look::SetMainWindowHelp({previousHelpHeaderId_, previousHelpBodyId_});
    return result;
}

void OVDialog::Enabled(bool enable) {
    if (useFader_)
        OVBackgroundFader::OwnerEnabled(*this, fader_, disableCount_, enable);
    else
        CEControl::Enabled(enable);
}

void OVDialog::OnSize(UINT type, int cx, int cy) {
    CEPopup::OnSize(type, cx, cy);
    if (useFader_) fader_.FitToParent();
}

void OVDialog::OnDestroy() {
    if (useFader_ && parentDialog_) {
        // The dialog beneath may be gone already when it was destroyed first.
        if (::IsWindow(parentDialog_->m_hWnd)) parentDialog_->Enabled(true);
        parentDialog_ = nullptr;
    }
    CEControl::FlushWindowsMessages(kFirstMouseMessage, kLastMouseMessage, 0);
    CEPopup::OnDestroy();
}
