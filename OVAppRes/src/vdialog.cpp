// The wizard page base.
#include "ovappres/vdialog.h"

// Handles WM_TIMER for wizard pages: the one timer whose id is in imeTimerId_ takes the focus
// once, then is stopped and its id cleared. Zero means that no timer is pending.
BEGIN_MESSAGE_MAP(VDialog, OVIMEAwareDialog)
    ON_MESSAGE(WM_TIMER, &VDialog::OnTimerEntry)
END_MESSAGE_MAP()

IMPLEMENT_DYNAMIC(VDialog, OVIMEAwareDialog)

VDialog::VDialog(UINT dialogId, CWnd* parent) : OVIMEAwareDialog(dialogId, parent), templateId_(int(dialogId)) {}

VDialog::~VDialog() = default;

BOOL VDialog::OnInitDialog() {
    OVIMEAwareDialog::OnInitDialog();
    return TRUE;
}

void VDialog::OnTimer(UINT_PTR id) {
    if (id == 0 || id != imeTimerId_) return;
    SetFocus();
    KillTimer(id);
    imeTimerId_ = 0;
}

LRESULT VDialog::OnTimerEntry(WPARAM id, LPARAM) {
    OnTimer(UINT_PTR(id));
    return 0;
}
