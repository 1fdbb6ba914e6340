// The deferred refresh: the many refresh requests of a click or a touch
// come together into one refresh 200 ms after the first, or at the end of
// the touch.
#include "layoutdesk/layoutdesk_dlg.h"
#include "layoutdesk/quick_label_return.h"
#include "oveditor/ov_container_label.h"
#include "widgetset/ce_control.h"

void CLayoutdeskDlg::UpdateControls(bool now) {
    // While updates are delayed, even a request with now set is only noted; DelayUpdates(false)
    // serves it.
    if (updatesDelayed_) {
        refreshPending_ = true;
        return;
    }
    if (now) {
        RefreshEditorControls();
        return;
    }
    // The waiting refresh covers this request too, and its timer is not restarted: requests at 0
    // and 150 ms are both served at 200 ms.
    if (refreshPending_) return;
    refreshPending_ = true;
    refreshTimer_ = SetTimer(kRefreshTimer, kRefreshDelayMs);
}

void CLayoutdeskDlg::DelayUpdates(bool on) {
    if (updatesDelayed_ && !on) {
        // Cleared before the refresh, because UpdateControls would otherwise still hold back
        // requests made during it.
        updatesDelayed_ = false;
        if (refreshTimer_) KillTimer(refreshTimer_);
        refreshTimer_ = 0;
        RefreshEditorControls();
    }
    updatesDelayed_ = on;
}

void CLayoutdeskDlg::OnTimer(UINT_PTR id) {
    if (id != kRefreshTimer) {
        OVEditorMainWnd::OnTimer(id);
        return;
    }
    // A Windows timer repeats until it is killed, and one refresh is enough.
    KillTimer(kRefreshTimer);
    refreshTimer_ = 0;
    if (IsWindowEnabled() && refreshPending_ && !updatesDelayed_) RefreshEditorControls();
}

void CLayoutdeskDlg::RefreshEditorControls() {
    if (!IsWindowEnabled()) {
        UpdateControls(false);
        return;
    }
    if (deferredPanel_ > 0) {
        refreshPending_ = false;
        SwitchToPanel(deferredPanel_);
        if (LabelArea()) LabelArea()->MoveSizeVisible(true);
        deferredPanel_ = -1;
    } else {
        FitSelectedObject();
        ZoomScrollButtonIsCurrentlyPressed(false);
        UpdateNavButtons();
        // Calls the base class by name, since this class's own UpdateControls would only schedule
        // another refresh.
        OVEditorMainWnd::UpdateControls(false);
        // Cleared after the work, so a timer still running finds nothing pending in OnTimer.
        refreshPending_ = false;
        CEControl::PostResetFocusToTopmostDialog();
    }
    if (quickLabelReturnWindow_ && quickLabelReturnWindow_->GetSafeHwnd())
        quickLabelReturnWindow_->Visible(quickLabelReturn_ && IsWindowEnabled());
}
