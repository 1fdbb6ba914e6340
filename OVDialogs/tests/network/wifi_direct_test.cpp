// The Wi-Fi Direct page, reached through the popup's page container: what
// it shows, and what leaving it switches, sets and connects.
#include <gtest/gtest.h>

#include "network_dialogs_fixture.h"
#include "ovdialogs/network_pages.h"

namespace {

using network_dialogs_test::NetworkDialogsTest;
using Direct = PanelNetworkWiFiDirect;
using CallList = std::vector<std::string>;

// Each test starts with Wi-Fi Direct on and connected. A test that needs station mode sets Mode to
// 2 and Connected to 0 itself before opening the page.
class WiFiDirect : public NetworkDialogsTest {
protected:
    WiFiDirect() {
        Change("Wireless", "Mode", "1");
        Change("Direct", "Connected", "1");
    }
    // Puts the page straight into the popup's container instead of going through a button. The
    // slide is run to its end first and the call record cleared last, so a test sees only the
    // calls made after the page is in place.
    std::unique_ptr<PopupSetupNetwork> OpenDirect() {
        auto popup = OpenSetup();
        popup->Container()->SetActivePanel(PopupSetupNetwork::kWiFiDirectPageId, CEPanelContainer::kSlideForward);
        screen.RunUntilIdle();
        hostlayer::NetworkCalls().Clear();
        return popup;
    }
    // Returns what the entry draws, which differs from its text when it is masked. A control of
    // another class gives a question mark, so the comparison fails with a readable value instead
    // of crashing.
    static std::u16string Shown(CWnd& page) {
        auto* entry = dynamic_cast<CEEdit*>(CWnd::FromHandle(Find(page, Direct::kPasswordId)));
        return entry ? entry->ShownText().Str() : u"?";
    }
};

TEST_F(WiFiDirect, OnItShowsItsNetworkAndThePassphraseMasked) {
    auto popup = OpenDirect();
    CWnd& page = Page(*popup);
    EXPECT_TRUE(Checked(page, Direct::kEnabledId));
    EXPECT_EQ(TextOf(page, Direct::kAddressId), u"192.168.49.1");
    EXPECT_EQ(TextOf(page, Direct::kNameId), u"DIRECT-Bench");
    EXPECT_EQ(Shown(page), u"***********");
    // The entry's own text is empty although eleven asterisks are drawn, so the mask does not come
    // from text the entry would hand out.
    EXPECT_EQ(TextOf(page, Direct::kPasswordId), u"");
    EXPECT_TRUE(Enabled(page, Direct::kPasswordId));
}

TEST_F(WiFiDirect, OffTheLabelsAndEntryAreDisabledAndTheValuesHidden) {
    Change("Wireless", "Mode", "2");
    Change("Direct", "Connected", "0");
    auto popup = OpenDirect();
    CWnd& page = Page(*popup);
    EXPECT_FALSE(Checked(page, Direct::kEnabledId));
    for (int id : {7341, 7345, 7346, int(Direct::kPasswordId)}) EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_FALSE(Visible(page, Direct::kAddressId));
    EXPECT_FALSE(Visible(page, Direct::kNameId));
}

TEST_F(WiFiDirect, ANewPassphraseOf8To63CharactersSwitchesSetsAndConnects) {
    // The lengths sit on both sides of each limit: 7 and 64 are refused, 8 and 63 accepted.
    const struct {
        int length;
        bool accepted;
    } cases[] = {{7, false}, {8, true}, {63, true}, {64, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        World(network_dialogs_test::kWorld);
        // Loading the world has wiped what the fixture's constructor set, so Wi-Fi Direct is
        // turned on again for each row.
        Change("Wireless", "Mode", "1");
        Change("Direct", "Connected", "1");
        auto popup = OpenDirect();
        CWnd& page = Page(*popup);
        Retype(page, Direct::kPasswordId, std::u16string(std::size_t(c.length), u'k'));
        // The steps that answer the message are set up before the tap, since the message opens
        // while the tap is being handled.
        if (!c.accepted) Nested(Message(u"", u"The password must be 8 to 63 characters in length."));
        Tap(*popup, PopupSetupNetwork::kStatusButtonId);
        if (c.accepted) {
            EXPECT_EQ(Changes(), (CallList{"SwitchMode(1)", "Password(DIRECT-Bench)", "Connect(DIRECT-Bench) = true"}));
            // Pages are compared by address: another object means the popup moved on, the same one
            // means it stayed on this page.
            EXPECT_NE(&Page(*popup), &page);
        } else {
            // A refused passphrase changes nothing, not even the mode.
            ExpectNestedDone();
            EXPECT_EQ(Changes(), CallList{});
            EXPECT_EQ(&Page(*popup), &page);
        }
        EXPECT_EQ(Setting("Wireless", "Mode"), "1");
        Tap(*popup, IDCANCEL);
    }
}

TEST_F(WiFiDirect, LeavingUnchangedSwitchesNothing) {
    auto popup = OpenDirect();
    Tap(*popup, PopupSetupNetwork::kStatusButtonId);
    EXPECT_EQ(Changes(), CallList{});
}

TEST_F(WiFiDirect, ClearingTheBoxReturnsToStationModeAndDisconnects) {
    // This is the station network that the Disconnect call below names.
    Change("Wireless", "Current", "Guest");
    Change("Wireless", "CurrentSecurity", "None");
    auto popup = OpenDirect();
    Tap(Page(*popup), Direct::kEnabledId);
    EXPECT_FALSE(Enabled(Page(*popup), Direct::kPasswordId));
    // Leaving through OK does the same work as leaving through a page button, and then closes the
    // popup.
    Tap(*popup, IDOK);
    EXPECT_FALSE(popup->IsWindowVisible());
    EXPECT_EQ(Changes(), (CallList{"SwitchMode(2)", "Disconnect(Guest)"}));
    EXPECT_EQ(Setting("Wireless", "Mode"), "2");
    EXPECT_EQ(Setting("Direct", "Connected"), "0");
}

TEST_F(WiFiDirect, TurningItOnFromStationModeSwitchesToIt) {
    // Undoes the fixture's starting state, so that the tap on the box turns Wi-Fi Direct on and
    // not off.
    Change("Wireless", "Mode", "2");
    Change("Direct", "Connected", "0");
    Change("Wireless", "Current", "Guest");
    Change("Wireless", "CurrentSecurity", "None");
    auto popup = OpenDirect();
    CWnd& page = Page(*popup);
    Tap(page, Direct::kEnabledId);
    EXPECT_TRUE(Enabled(page, Direct::kPasswordId));
    // Fifteen characters, within the 8 to 63 that the page accepts.
    Retype(page, Direct::kPasswordId, u"new-direct-pass");
    Tap(*popup, IDOK);
    // The same three calls as for a new passphrase when Wi-Fi Direct was already on. The current
    // station network gets no Disconnect call here.
    EXPECT_EQ(Changes(), (CallList{"SwitchMode(1)", "Password(DIRECT-Bench)", "Connect(DIRECT-Bench) = true"}));
    EXPECT_EQ(Setting("Wireless", "Mode"), "1");
}

}  // namespace
