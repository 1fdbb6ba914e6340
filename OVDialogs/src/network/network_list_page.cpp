/*
 * Lists the wireless networks in range and lets the user turn the radio on or off, connect and
 * disconnect. Row i of the list stands for networks_[i], and one extra row at the end leads to the
 * popup for other networks. User actions arrive in DoControlHandler, which changes the
 * controller's state, rescans where needed and ends in UpdateControls. That brings the buttons,
 * icons and selected network's details in line with the controller.
 */
#include <algorithm>

#include "app/cdata_exchange.h"
#include "hostlayer/ce_wireless_controller.h"
#include "network_text.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/network_pages.h"
#include "ovdialogs/wireless_popups.h"

IMPLEMENT_DYNAMIC(PanelNetworkWireless, OVNetworkPanel)

namespace {

using namespace ovdialogs::network;

enum : UINT {
    kLockImage = 5395,
    kConnectedMarkImage = 5413,
};
constexpr int kNoImage = -1;
// Signal images from the weakest to the strongest, one per 20 points.
constexpr int kSignalImages[] = {5396, 5397, 5398, 5399, 5400};

constexpr int kHeaderId = 7354;
constexpr int kListHeaderId = 7355;

}  // namespace

PanelNetworkWireless::PanelNetworkWireless(CEDialog* parent)
    : OVNetworkPanel(kTemplateId, parent), list_(kListId, false) {}

void PanelNetworkWireless::DoDataExchange(CDataExchange* dx) {
    OVNetworkPanel::DoDataExchange(dx);
    DDX_Control(dx, kHeaderId, header_);
    DDX_Control(dx, kEnabledId, enabled_);
    DDX_Control(dx, kListHeaderId, listHeader_);
    DDX_Control(dx, kRefreshId, refresh_);
    DDX_Control(dx, kListBackgroundId, listBackground_);
    DDX_Control(dx, kListId, list_);
    DDX_Control(dx, kNameId, name_);
    DDX_Control(dx, kLockId, lock_);
    DDX_Control(dx, kSignalId, signal_);
    DDX_Control(dx, kDisconnectId, disconnect_);
    DDX_Control(dx, kConnectId, connect_);
}

// The division picks the step and the clamp keeps it inside the table: 55 gives step 2 and image
// 5398, while 100 would give step 5 and is held at 4, image 5400. Negative strengths end at the
// weakest image.
int PanelNetworkWireless::SignalImage(int strength) {
    const int step = std::clamp(strength / 20, 0, int(std::size(kSignalImages)) - 1);
    return kSignalImages[step];
}

BOOL PanelNetworkWireless::OnInitDialog() {
    OVNetworkPanel::OnInitDialog();
    const ThemeParams& theme = OrviaSettings()->Theme;
    name_.BackColor(theme.ListboxNonSelectedItemColor);
    name_.ForeColor(theme.ListboxTextColor);
    for (OVThreeStateButton* button : {&connect_, &disconnect_, &refresh_}) {
        button->ImageNormal(kSelectNormalImage);
        button->ImageDown(kSelectDownImage);
        button->ImageDisabled(kSelectDisabledImage);
    }
    const CSize icon = OrviaSettings()->NetworkIconSize;
    lock_.Size(icon.cx, icon.cy);
    signal_.Size(icon.cx, icon.cy);
    lock_.BackgroundImage(kLockImage);
    listBackground_.BackColor(theme.ListboxNonSelectedItemColor);
    list_.SelectionOnScroll(false);
    list_.SetScrollbarToStartOnDeselect(false);
    list_.ImageAlignment(CEControl::Alignment_t(1));
    FitListBackground();
    return TRUE;
}

void PanelNetworkWireless::FitListBackground() {
    // The list makes itself as high as its rows: the white round it ends
    // below the last row by the margin it has above the first.
    OVListBox* box = list_.ListBox();
    // Without a list window there is no rectangle to measure, so the background keeps its size.
    if (!box || !box->m_hWnd) return;
    CRect rows, back;
    box->GetWindowRect(&rows);
    listBackground_.GetWindowRect(&back);
    // GetWindowRect gives screen coordinates, but MoveWindow expects a child's place in its
    // parent's client area.
    ScreenToClient(&rows);
    ScreenToClient(&back);
    // With the background's top at 100 and rows from 110 to 300, the bottom becomes 310.
    back.bottom = rows.bottom + (rows.top - back.top);
    listBackground_.MoveWindow(&back);
}

// The callback runs in DoControlHandler after the radio was switched and before the page is
// updated. The user pointer is handed back as given, so it must stay valid as long as the callback
// is set.
void PanelNetworkWireless::SetEnableStatusCallback(EnableStatusCallback callback, void* user) {
    enableStatusCallback_ = callback;
    enableStatusUser_ = user;
}

void PanelNetworkWireless::UpdateControls(bool) {
    if (!WirelessController()) return;
    BeginWaitCursor();
    GenericWirelessNetwork* current = WirelessController()->GetCurrentNetwork();
    const int type = current ? current->NetworkType() : 0;
    const bool enabled = WirelessController()->IsWirelessEnabled();
    // The list can be used only with the radio on and the current network not Wi-Fi Direct. Having
    // no current network does not prevent it.
    const bool usable = enabled && type != GenericWirelessNetwork::eWiFiDirect;
    enabled_.Checked(enabled, false);
    refresh_.Visible(usable);
    // A scan runs here only for an empty list. FillNetworkList adds the extra row even when no
    // network was found, so later updates do not scan again.
    if (!usable)
        RefreshNetworkList(false);
    else if (list_.GetCount() == 0)
        RefreshNetworkList(true);
    UpdateSelectedNetworkControls(usable);
    EndWaitCursor();
}

// Without a scan this just empties the list on screen; networks_ keeps its entries. With a scan,
// both are filled anew.
void PanelNetworkWireless::RefreshNetworkList(bool scan) {
    if (!scan) {
        list_.ClearSelection();
        list_.Items(CStringArray(), false);
        return;
    }
    BeginWaitCursor();
    // Paints what is pending now, since the window cannot repaint while the scan holds up this
    // thread.
    UpdateWindow();
    networks_ = WirelessController()->GetConnectableNetworks();
    FillNetworkList(WirelessController()->GetCurrentNetwork());
    EndWaitCursor();
}

void PanelNetworkWireless::FillNetworkList(GenericWirelessNetwork* current) {
    bool currentListed = false;
    if (current && !networks_.empty()) {
        const std::string ssid = current->SSID();
        // The current network is looked up by SSID, not by pointer, so a different object for the
        // same network is found too.
        const auto found = std::find_if(networks_.begin(), networks_.end(),
                                        [&](GenericWirelessNetwork* network) { return network->SSID() == ssid; });
        if (found != networks_.end()) {
            // Moves the current network to the front and keeps the order of the rest: A, B, C with
            // C current becomes C, A, B.
            std::rotate(networks_.begin(), found, found + 1);
            currentListed = true;
        }
    }
    CStringArray rows;
    for (GenericWirelessNetwork* network : networks_) rows.Add(Wide(network->SSID()));
    rows.Add(LoadText(kOthersText));
    list_.Items(rows, false);
    // Only the current network's own row is selected: another network in its
    // place would look current.
    if (currentListed) list_.SelectedIndex(0, false);
}

// Gives null without a selection and also for the extra last row, whose index equals
// networks_.size().
GenericWirelessNetwork* PanelNetworkWireless::SelectedNetwork() const {
    const int row = list_.SelectedIndex();
    return row >= 0 && row < int(networks_.size()) ? networks_[std::size_t(row)] : nullptr;
}

// The selected network decides what is visible: without one, the details and both buttons are
// hidden. Otherwise either Connect or Disconnect shows.
void PanelNetworkWireless::UpdateSelectedNetworkControls(bool usable) {
    GenericWirelessNetwork* selected = usable ? SelectedNetwork() : nullptr;
    for (OVStatic* control : {static_cast<OVStatic*>(&name_), &lock_, &signal_}) control->Visible(selected != nullptr);
    list_.Enabled(usable);
    if (OVListBox* box = list_.ListBox()) box->Enabled(usable);

    GenericWirelessNetwork* current = WirelessController()->GetCurrentNetwork();
    const bool connected = current && current->IsConnected();
    const std::string currentSsid = current ? current->SSID() : std::string();
    // The same SSID is not enough: while the current network is not connected, its row offers
    // Connect.
    const bool currentSelected = connected && selected && selected->SSID() == currentSsid;
    disconnect_.Visible(selected && currentSelected);
    connect_.Visible(selected && !currentSelected);

    // Only row 0 can carry the connected mark, because FillNetworkList puts the current network
    // there. The SSID check keeps the mark off a different network in that row.
    const bool firstIsCurrent = connected && !networks_.empty() && networks_.front()->SSID() == currentSsid;
    if (list_.GetCount() > 0) list_.ItemImage(0, firstIsCurrent && usable ? int(kConnectedMarkImage) : kNoImage);

    if (auto* station = dynamic_cast<GenericWirelessStation*>(selected)) {
        name_.Text(Wide(station->SSID()));
        // The loop above has made the lock visible for the selection; an open network hides it
        // again.
        lock_.Visible(station->NetworkType() != GenericWirelessNetwork::eOpen);
        signal_.BackgroundImage(UINT(SignalImage(station->SignalStrength())));
    }
}

// Each control handled here falls through to the final UpdateControls; an unknown control or a
// missing controller returns false.
bool PanelNetworkWireless::DoControlHandler(CEControl* control, int) {
    if (!WirelessController()) return false;
    if (control == &enabled_) {
        BeginWaitCursor();
        if (enabled_.Checked())
            WirelessController()->EnableWireless();
        else
            WirelessController()->DisableWireless();
        if (enableStatusCallback_) enableStatusCallback_(enableStatusUser_);
        EndWaitCursor();
    } else if (control == &list_) {
        OnNetworkSelected();
    } else if (control == &connect_) {
        ConnectSelected();
    } else if (control == &disconnect_) {
        if (GenericWirelessNetwork* current = WirelessController()->GetCurrentNetwork()) current->Disconnect();
        RefreshNetworkList(true);
    } else if (control == &refresh_) {
        RefreshNetworkList(true);
    } else {
        return false;
    }
    UpdateControls(true);
    return true;
}

void PanelNetworkWireless::ConnectSelected() {
    GenericWirelessNetwork* network = SelectedNetwork();
    if (!network) return;
    CEWirelessController* wireless = WirelessController();
    // Starting from IDOK lets the paths without a popup reach the rescan at the end.
    int result = IDOK;
    switch (network->NetworkType()) {
        case GenericWirelessNetwork::eOpen: {
            BeginWaitCursor();
            // An open network needs no popup for credentials, so it is joined right here, after
            // the switch to station mode.
            wireless->SwitchMode(CEWirelessController::eStationMode);
            const bool connected = network->Connect();
            if (!connected) {
                RestoreWaitCursor();
                ShowConnectFailure(this);
            }
            EndWaitCursor();
            // A failed attempt leaves without a rescan, so the list and its selection stay for
            // another try.
            if (!connected) return;
            break;
        }
        case GenericWirelessNetwork::ePersonalWEP:
            result = int(PopupWirelessPersonalWEP(wireless, network).DoModal());
            break;
        case GenericWirelessNetwork::ePersonalWPAWPA2:
            result = int(PopupWirelessPersonalWPAWPA2(wireless, network).DoModal());
            break;
        case GenericWirelessNetwork::eEnterprise:
            result = int(PopupWirelessEnterprise(wireless, network).DoModal());
            break;
        default:
            break;
    }
    // A popup left with anything but IDOK keeps the list as it is.
    if (result == IDOK) RefreshNetworkList(true);
}

void PanelNetworkWireless::OnNetworkSelected() {
    // This is the extra row: with three networks in rows 0 to 2 it is row 3, with none it is row
    // 0. Its selection is cleared first, so it does not stay selected when the popup is cancelled.
    if (list_.SelectedIndex() == int(networks_.size())) {
        list_.ClearSelection();
        if (PopupWirelessOther(WirelessController()).DoModal() == IDOK) RefreshNetworkList(true);
    }
    UpdateControls(true);
}
