/*
 * Runs the network settings dialog: four buttons choose the page that a container shows, and the
 * pages work on the network and wireless controllers. OnInitDialog builds the container, then its
 * pages, and saves the controllers' settings before the first page is activated. A click goes
 * through DoControlHandler to the container, after which the checked button is set from the page
 * that is really active. OK closes only when the container agrees, while Cancel puts the saved
 * settings back. The wireless list page calls back into the dialog so that the wireless address
 * button follows wireless being on or off.
 */
#include "ovdialogs/popup_setup_network.h"

#include "app/cdata_exchange.h"
#include "hostlayer/ce_network_controller.h"
#include "hostlayer/ce_wireless_controller.h"
#include "ovcontrols/ov_settings.h"
#include "ovdialogs/network_pages.h"

IMPLEMENT_DYNAMIC(OVNetworkPanel, OVValidatingPanel)
IMPLEMENT_DYNAMIC(ContainerNetwork, OVValidatingPanelContainer)
IMPLEMENT_DYNAMIC(PopupSetupNetwork, OVDialog)

namespace {

enum : UINT {
    kPageButtonNormalImage = 5256,
    kPageButtonDownImage = 5257,
    kPageButtonDisabledImage = 5255,
};

// A page's window on the container, shown or hidden.
template <typename Page>
std::unique_ptr<Page> MakePage(ContainerNetwork& container, bool shown) {
    // The page gets the container as its parent both at construction and at window creation.
    // Visible comes after Create because it acts on the window. The caller owns the page; the
    // container is later given a plain pointer to it.
    auto page = std::make_unique<Page>(&container);
    page->Create(Page::kTemplateId, &container);
    page->Visible(shown);
    return page;
}

}  // namespace

// --- page base ---

OVNetworkPanel::OVNetworkPanel(UINT dialogId, CEDialog* parent) : OVValidatingPanel(dialogId, parent, kPlaceholderId) {}

void OVNetworkPanel::DoDataExchange(CDataExchange* dx) { OVValidatingPanel::DoDataExchange(dx); }

BOOL OVNetworkPanel::OnInitDialog() {
    OVPanel::OnInitDialog();
    OutlineColor(OrviaSettings()->Theme.PopupBorderColor);
    return TRUE;
}

// Refreshing on activation lets a page follow the controllers: the Wi-Fi Direct page, for one,
// reads the current network again when the user comes back to it.
void OVNetworkPanel::OnSetActive() {
    OVValidatingPanel::OnSetActive();
    UpdateControls(false);
}

// --- container ---

ContainerNetwork::ContainerNetwork(UINT dialogId, CEDialog* parent, int placeholderId)
    : OVValidatingPanelContainer(dialogId, parent, placeholderId) {}

void ContainerNetwork::DoDataExchange(CDataExchange* dx) { OVValidatingPanelContainer::DoDataExchange(dx); }

BOOL ContainerNetwork::OnInitDialog() {
    OVValidatingPanelContainer::OnInitDialog();
    BackColor(OrviaSettings()->Theme.MainWndBackColor);
    return TRUE;
}

// Passes the refresh on to the page shown. There may be no active page yet, and the kind check
// limits the call to panels derived from OVPanel. The page gets false whatever the caller gave.
void ContainerNetwork::UpdateControls(bool) {
    CEPanel* page = GetActivePanel();
    if (page && page->IsKindOf(RUNTIME_CLASS(OVPanel))) page->UpdateControls(false);
}

// --- popup ---

PopupSetupNetwork::PopupSetupNetwork(CWnd* parent)
    : OVDialog(kTemplateId, parent),
      network_(CENetworkController::GetCENetworkControllerInstance()),
      wireless_(CEWirelessController::GetCEWirelessControllerInstance()) {}

// container_ is null when the dialog was never initialised, so the pointer and its window handle
// are both tested first.
PopupSetupNetwork::~PopupSetupNetwork() {
    // The pages' windows go with the container's; the page objects after it.
    if (container_ && container_->m_hWnd) container_->DestroyWindow();
    container_.reset();
}

void PopupSetupNetwork::DoDataExchange(CDataExchange* dx) {
    OVDialog::DoDataExchange(dx);
    DDX_Control(dx, kTitleId, title_);
    DDX_Control(dx, IDCANCEL, cancel_);
    DDX_Control(dx, IDOK, ok_);
    DDX_Control(dx, kStatusButtonId, statusButton_);
    DDX_Control(dx, kEthernetButtonId, ethernetButton_);
    DDX_Control(dx, kWirelessAddressButtonId, wirelessAddressButton_);
    DDX_Control(dx, kWirelessButtonId, wirelessButton_);
}

// False without a controller too, so wireless_ may be used once this has returned true.
bool PopupSetupNetwork::HasWireless() const { return wireless_ && wireless_->HasWireless(); }

BOOL PopupSetupNetwork::OnInitDialog() {
    OVDialog::OnInitDialog();
    for (OVThreeStateRadioButton* button : {&statusButton_, &ethernetButton_, &wirelessAddressButton_, &wirelessButton_}) {
        button->ImageNormal(kPageButtonNormalImage);
        button->ImageDown(kPageButtonDownImage);
        button->ImageDisabled(kPageButtonDisabledImage);
        // The button of the page shown still validates (and so applies) it.
        button->AlwaysHandleOnClick(true);
    }

    // The container needs its window before the pages are made, since each page's window is
    // created as its child.
    container_ = std::make_unique<ContainerNetwork>(ContainerNetwork::kTemplateId, this, kContainerPlaceholderId);
    container_->Create(ContainerNetwork::kTemplateId, this);
    container_->Visible(true);

    // Status is the one page created visible because it is the one activated below.
    status_ = MakePage<PanelNetworkStatus>(*container_, true);
    status_->NetworkController(network_);
    status_->WirelessController(wireless_);
    container_->AddValidatingPanel(status_.get(), kStatusPageId);

    ethernetAddress_ = MakePage<PanelNetworkEthernetAddress>(*container_, false);
    ethernetAddress_->NetworkController(network_);
    container_->AddValidatingPanel(ethernetAddress_.get(), kEthernetPageId);

    wirelessList_ = MakePage<PanelNetworkWireless>(*container_, false);
    wirelessList_->WirelessController(wireless_);
    container_->AddValidatingPanel(wirelessList_.get(), kWirelessListPageId);

    wirelessAddress_ = MakePage<PanelNetworkWirelessAddress>(*container_, false);
    wirelessAddress_->WirelessController(wireless_);
    // The page is handed a plain pointer to this dialog, which owns the page and so outlives it.
    wirelessList_->SetEnableStatusCallback(&PopupSetupNetwork::WirelessEnableStatusCallback, this);
    container_->AddValidatingPanel(wirelessAddress_.get(), kWirelessAddressPageId);

    wifiDirect_ = MakePage<PanelNetworkWiFiDirect>(*container_, false);
    wifiDirect_->WirelessController(wireless_);
    container_->AddValidatingPanel(wifiDirect_.get(), kWiFiDirectPageId);

    // The settings to return to on Cancel are saved before a page is activated. Saved later, they
    // could already contain the user's changes.
    if (network_) network_->SaveSettings();
    if (HasWireless()) wireless_->SaveSettings();

    container_->SetActivePanel(status_.get(), CEPanelContainer::kSlideForward);
    statusButton_.Checked(true, false);
    UpdateControls(true);
    return TRUE;
}

// Wireless being present is enough for the wireless button, but the address button also needs it
// enabled. The && keeps a null wireless_ from being used.
void PopupSetupNetwork::UpdateControls(bool) {
    const bool hasWireless = HasWireless();
    wirelessButton_.Visible(hasWireless);
    wirelessAddressButton_.Visible(hasWireless && wireless_->IsWirelessEnabled());
}

// Asks the container for its active page instead of relying on the button clicked, so if a switch
// did not happen the check goes back to the old page's button. The Wi-Fi Direct page has no entry;
// while it is active no button is changed.
void PopupSetupNetwork::CheckActivePageButton() {
    const CEPanel* active = container_->GetActivePanel();
    const struct {
        const CEPanel* page;
        OVThreeStateRadioButton* button;
    } pages[] = {{status_.get(), &statusButton_},
                 {ethernetAddress_.get(), &ethernetButton_},
                 {wirelessList_.get(), &wirelessButton_},
                 {wirelessAddress_.get(), &wirelessAddressButton_}};
    for (const auto& p : pages) {
        if (p.page == active) {
            p.button->Checked(true, false);
            return;
        }
    }
}

bool PopupSetupNetwork::DoControlHandler(CEControl* control, int) {
    const struct {
        const CEControl* button;
        CEPanel* page;
    } buttons[] = {{&statusButton_, status_.get()},
                   {&ethernetButton_, ethernetAddress_.get()},
                   {&wirelessAddressButton_, wirelessAddress_.get()},
                   {&wirelessButton_, wirelessList_.get()}};
    for (const auto& b : buttons) {
        if (b.button != control) continue;
        // A click that comes before the container exists counts as handled but switches nothing.
        if (!container_) return true;
        container_->SetActivePanel(b.page, CEPanelContainer::kSlideForward);
        CheckActivePageButton();
        return true;
    }
    return false;
}

void PopupSetupNetwork::OnOK() {
    if (!container_ || container_->OKToClose()) OVDialog::OnOK();
}

// Settings are restored under the same conditions as they were saved in OnInitDialog. The
// container hears of the cancel before that, and the base handler runs last, when the old settings
// are back.
void PopupSetupNetwork::OnCancel() {
    BeginWaitCursor();
    if (container_) container_->PreCancel();
    if (network_) network_->RestoreSettings();
    if (HasWireless()) wireless_->RestoreSettings();
    OVDialog::OnCancel();
    EndWaitCursor();
}

void PopupSetupNetwork::WirelessEnableStatusCallback(void* user) {
    static_cast<PopupSetupNetwork*>(user)->UpdateControls(true);
}
