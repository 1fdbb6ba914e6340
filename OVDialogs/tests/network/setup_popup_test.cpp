// The set-up popup and its status page: which page buttons show, which
// snapshots are taken and restored, and what the status page reports for
// each state of the two interfaces.
#include <gtest/gtest.h>

#include <algorithm>

#include "network_dialogs_fixture.h"
#include "ovdialogs/network_pages.h"

namespace {

using network_dialogs_test::NetworkDialogsTest;
using Status = PanelNetworkStatus;

// One setting to put into the simulated world, its fields in the order Change takes them. A table
// row lists only what differs from the base world.
struct Entry {
    const char* section;
    const char* key;
    const char* value;
};

class SetupPopup : public NetworkDialogsTest {
protected:
    // Only the popup's own buttons: the pages reuse some of their ids.
    static bool ButtonShown(PopupSetupNetwork& popup, int id) {
        // GetDlgItem searches direct children only, so a control with the same id inside a page is
        // not found. An id the popup lacks gives null, which counts as not shown.
        CWnd* button = popup.GetDlgItem(id);
        return button && button->IsWindowVisible();
    }
    static bool Called(const std::string& call) {
        // The result is held in a local so that begin and end below belong to the same list.
        const auto calls = Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

TEST_F(SetupPopup, WithoutWiFiHardwareTheWiFiButtonsHideAndNoWirelessSnapshotIsTaken) {
    Change("Wireless", "Present", "0");
    auto popup = OpenSetup();
    EXPECT_FALSE(ButtonShown(*popup, PopupSetupNetwork::kWirelessButtonId));
    EXPECT_FALSE(ButtonShown(*popup, PopupSetupNetwork::kWirelessAddressButtonId));
    EXPECT_TRUE(ButtonShown(*popup, PopupSetupNetwork::kEthernetButtonId));
    CWnd& page = Page(*popup);
    // A braced list in a range-for needs one element type, so the named ids are cast to int to
    // stand beside the plain numbers.
    for (int id : {7343, int(Status::kWirelessStateId), 7344, int(Status::kWirelessAddressId), 7371, int(Status::kWirelessNameId),
                   int(Status::kWirelessIconId), 7345, int(Status::kWirelessMacId)})
        EXPECT_FALSE(Visible(page, id)) << id;
    EXPECT_TRUE(Visible(page, Status::kEthernetStateId));
    // Cancelling is what brings the restore, as the test that closes with OK expects none, so the
    // calls are looked at only after this tap.
    Tap(*popup, IDCANCEL);
    EXPECT_TRUE(Called("SaveSettings(Network)"));
    EXPECT_TRUE(Called("RestoreSettings(Network)"));
    EXPECT_FALSE(Called("SaveSettings(Wireless)"));
    EXPECT_FALSE(Called("RestoreSettings(Wireless)"));
}

TEST_F(SetupPopup, SwitchingWiFiOnShowsTheWiFiAddressButtonAtOnce) {
    Change("Wireless", "Enabled", "0");
    auto popup = OpenSetup();
    EXPECT_TRUE(ButtonShown(*popup, PopupSetupNetwork::kWirelessButtonId));
    EXPECT_FALSE(ButtonShown(*popup, PopupSetupNetwork::kWirelessAddressButtonId));
    Tap(*popup, PopupSetupNetwork::kWirelessButtonId);
    // Page is asked again after the button, because the button has put the list page where the
    // status page was.
    Tap(Page(*popup), PanelNetworkWireless::kEnabledId);
    EXPECT_TRUE(ButtonShown(*popup, PopupSetupNetwork::kWirelessAddressButtonId));
    // The setting is already written while the popup is still open, before OK or Cancel.
    EXPECT_EQ(Setting("Wireless", "Enabled"), "1");
    Tap(Page(*popup), PanelNetworkWireless::kEnabledId);
    EXPECT_FALSE(ButtonShown(*popup, PopupSetupNetwork::kWirelessAddressButtonId));
    // Cancel undoes what the list page did at once.
    Tap(Page(*popup), PanelNetworkWireless::kEnabledId);
    // Three taps took the setting from 0 to 1, 0 and 1 again. It stands at 1 here, so the 0
    // expected below can only come from the restore.
    Tap(*popup, IDCANCEL);
    EXPECT_EQ(Setting("Wireless", "Enabled"), "0");
}

TEST_F(SetupPopup, OkOnTheStatusPageClosesAtOnce) {
    auto popup = OpenSetup();
    // The status page is the one the popup opens on, so no page button has to be tapped first.
    EXPECT_TRUE(Checked(*popup, PopupSetupNetwork::kStatusButtonId));
    Tap(*popup, IDOK);
    EXPECT_FALSE(popup->IsWindowVisible());
    EXPECT_FALSE(Called("RestoreSettings(Network)"));
}

TEST_F(SetupPopup, TheStatusPageReportsEachInterface) {
    // Each row gives the changes to the base world and then what the page must show. The first row
    // changes nothing, so the base world alone has a live Ethernet link and no Wi-Fi connection.
    // An interface that is not connected shows an empty address.
    const struct {
        const char* name;
        std::vector<Entry> world;
        const char16_t* ethernetState;
        int ethernetIcon;
        const char16_t* ethernetAddress;
        const char16_t* wirelessState;
        int wirelessIcon;
        const char16_t* wirelessAddress;
        const char16_t* wirelessName;
    } cases[] = {
        {"link up, no Wi-Fi network", {}, u"Connected", 5389, u"192.168.10.23", u"Not Connected", 5392, u"", u""},
        {"link down", {{"Ethernet", "Link", "0"}}, u"Not Connected", 5390, u"", u"Not Connected", 5392, u"", u""},
        {"Wi-Fi connected",
         {{"Wireless", "Current", "Guest"}, {"Wireless", "CurrentSecurity", "None"}, {"Wireless", "Connected", "1"}},
         u"Connected", 5389, u"192.168.10.23", u"Connected", 5391, u"192.168.20.31", u"Guest"},
        {"Wi-Fi chosen, not connected",
         {{"Wireless", "Current", "Guest"}, {"Wireless", "CurrentSecurity", "None"}, {"Wireless", "Connected", "0"}},
         u"Connected", 5389, u"192.168.10.23", u"Not Connected", 5392, u"", u""},
        {"Wi-Fi Direct",
         {{"Wireless", "Mode", "1"}, {"Direct", "Connected", "1"}},
         u"Connected", 5389, u"192.168.10.23", u"Wi-Fi Direct", 5391, u"192.168.49.1", u"DIRECT-Bench"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloading the base world drops the previous row's changes. Without it the Ethernet link
        // set to 0 in the second row would still be down in the third, which expects it connected.
        World(network_dialogs_test::kWorld);
        for (const auto& s : c.world) Change(s.section, s.key, s.value);
        auto popup = OpenSetup();
        CWnd& page = Page(*popup);
        EXPECT_EQ(TextOf(page, Status::kPrinterNameId), u"Bench Printer");
        EXPECT_EQ(TextOf(page, Status::kEthernetStateId), c.ethernetState);
        EXPECT_EQ(ImageOf(page, Status::kEthernetIconId), c.ethernetIcon);
        EXPECT_EQ(TextOf(page, Status::kEthernetAddressId), c.ethernetAddress);
        // A disconnected interface still shows its hardware address.
        EXPECT_EQ(TextOf(page, Status::kEthernetMacId), u"02:00:5E:10:00:01");
        EXPECT_EQ(TextOf(page, Status::kWirelessStateId), c.wirelessState);
        EXPECT_EQ(ImageOf(page, Status::kWirelessIconId), c.wirelessIcon);
        EXPECT_EQ(TextOf(page, Status::kWirelessAddressId), c.wirelessAddress);
        EXPECT_EQ(TextOf(page, Status::kWirelessNameId), c.wirelessName);
        // Both icons must measure 39 by 39 pixels whichever image the row's state puts in them.
        for (int icon : {Status::kEthernetIconId, Status::kWirelessIconId}) {
            CRect r;
            CWnd::FromHandle(Find(page, icon))->GetWindowRect(&r);
            EXPECT_EQ(r.Width(), 39);
            EXPECT_EQ(r.Height(), 39);
        }
        // The popup is closed before the next row replaces the world it was opened on.
        Tap(*popup, IDCANCEL);
    }
}

}  // namespace
