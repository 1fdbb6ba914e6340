// The Ethernet address page inside the set-up popup: the address check, the
// DHCP and static modes, what leaving the page writes to "network.ini" and
// what Cancel puts back.
#include <gtest/gtest.h>

#include "network_dialogs_fixture.h"
#include "ovdialogs/network_pages.h"

namespace address_pages_test {

using network_dialogs_test::NetworkDialogsTest;
using Ids = PanelNetworkAddressSettings;

// The order matters: `Retype` and the lease check below pair entry i of a text array with entry i
// here, so index 2 is the gateway in both.
constexpr int kEdits[] = {Ids::kIPAddressId, Ids::kSubnetMaskId, Ids::kGatewayId, Ids::kPrimaryDnsId,
                          Ids::kSecondaryDnsId};
// Only the first three fields carry a mark. The two DNS fields are optional, and several tests
// below leave them empty and still expect the page to write.
constexpr int kMarks[] = {Ids::kIPRequiredId, Ids::kMaskRequiredId, Ids::kGatewayRequiredId};

// The check is static, so it runs here without a page or a popup. Leading zeros pass, while an
// empty part, a space, a sign, a trailing letter or a fifth number fails the whole text.
TEST(AddressCheck, FourNumbersUpTo255AndNothingElse) {
    const struct {
        const char16_t* text;
        bool valid;
    } cases[] = {
        {u"192.168.1.10", true},      {u"255.255.255.255", true}, {u"0.0.0.0", true},
        {u"010.001.000.009", true},   {u"256.1.1.1", false},      {u"1.2.3", false},
        {u"1.2.3.4.5", false},        {u"1..2.3", false},         {u" 1.2.3.4", false},
        {u"1.2.3.4a", false},         {u"-1.2.3.4", false},       {u"", false},
        {u"1.2.3.4.", false},         {u".1.2.3", false},         {u"1.2.3.256", false},
        // Numbers too large for an int must not wrap into range.
        {u"4294967296.1.1.1", false}, {u"4294967551.1.1.1", false}, {u"1.1.1.99999999999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.text));
        // The large cases are picked by what 32-bit wrapping would give: 4294967296 is 2^32 and
        // would become 0, and 4294967551 is 2^32 + 255 and would become 255, both of which would
        // pass a range check made after the overflow.
        EXPECT_EQ(PanelNetworkAddressSettings::IsValidIPAddress(CString(c.text)), c.valid);
    }
}

class EthernetAddress : public NetworkDialogsTest {
protected:
    // The wired interface with static addresses.
    void StaticEthernet() {
        // These go into the file, not through the controller, so they leave no recorded calls. The
        // tests call this before `OpenSetup`, so that the popup starts from static addresses.
        Change("Ethernet", "DHCP", "0");
        Change("Ethernet", "IPAddress", "192.168.1.10");
        Change("Ethernet", "SubnetMask", "255.255.255.0");
        Change("Ethernet", "DefaultGateway", "192.168.1.1");
        Change("Ethernet", "PrimaryDNS", "192.168.1.2");
        Change("Ethernet", "SecondaryDNS", "");
    }
    // Empties the five fields by switching to DHCP and back, then types.
    void Retype(PopupSetupNetwork& popup, const std::u16string (&texts)[5]) {
        // This two-argument form hides the fixture base's `Retype` for a single edit. It needs the
        // address page to be the one shown, because both taps look for their buttons on the active
        // page.
        Tap(Page(popup), Ids::kDhcpId);
        Tap(Page(popup), Ids::kStaticId);
        // An empty text is skipped, which leaves the field blank from the mode switch.
        for (int i = 0; i < 5; ++i)
            if (!texts[i].empty()) TypeInto(Page(popup), kEdits[i], texts[i]);
    }
};

TEST_F(EthernetAddress, DhcpShowsTheAddressesInUseDisabledAndStaticEmptiesAndEnablesTheFields) {
    auto popup = OpenSetup();
    Tap(*popup, PopupSetupNetwork::kEthernetButtonId);
    CWnd& page = Page(*popup);
    EXPECT_TRUE(Checked(page, Ids::kDhcpId));
    // These are the DHCP... values of the wired section in `kWorld`. The last one is empty there,
    // so the secondary DNS field shows nothing.
    const std::u16string leased[] = {u"192.168.10.23", u"255.255.255.0", u"192.168.10.1", u"192.168.10.1", u""};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kEdits[i]);
        EXPECT_EQ(TextOf(page, kEdits[i]), leased[i]);
        EXPECT_FALSE(Enabled(page, kEdits[i]));
    }
    // The marks go with typing: hidden while DHCP supplies the addresses, shown once static mode
    // makes the fields editable.
    for (int mark : kMarks) EXPECT_FALSE(Visible(page, mark));

    Tap(page, Ids::kStaticId);
    EXPECT_TRUE(Checked(page, Ids::kStaticId));
    EXPECT_FALSE(Checked(page, Ids::kDhcpId));
    for (int edit : kEdits) {
        SCOPED_TRACE(edit);
        EXPECT_EQ(TextOf(page, edit), u"");
        EXPECT_TRUE(Enabled(page, edit));
    }
    for (int mark : kMarks) EXPECT_TRUE(Visible(page, mark));
}

TEST_F(EthernetAddress, DhcpWithoutALinkShowsNoAddresses) {
    // The file still holds the leased values from `kWorld`, so it is the missing link alone that
    // must blank the fields.
    Change("Ethernet", "Link", "0");
    auto popup = OpenSetup();
    Tap(*popup, PopupSetupNetwork::kEthernetButtonId);
    for (int edit : kEdits) EXPECT_EQ(TextOf(Page(*popup), edit), u"");
}

TEST_F(EthernetAddress, LeavingWithWhatTheControllerHasWritesNothing) {
    const struct {
        const char* name;
        bool staticAddresses;
    } cases[] = {{"DHCP", false}, {"static", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both controllers live through the whole test, so each case rewrites the file to start
        // from the same state rather than from what the case before left.
        World(network_dialogs_test::kWorld);
        if (c.staticAddresses) StaticEthernet();
        // The text is taken after the set-up changes and compared whole at the end, which also
        // catches a write that would leave no recorded call.
        const std::string before = testsupport::ReadFile(File());
        hostlayer::NetworkCalls().Clear();
        auto popup = OpenSetup();
        Tap(*popup, PopupSetupNetwork::kEthernetButtonId);
        // Switching to another page is what makes the address page compare and write. OK then
        // closes the popup from the status page.
        Tap(*popup, PopupSetupNetwork::kStatusButtonId);
        Tap(*popup, IDOK);
        EXPECT_FALSE(popup->IsWindowVisible());
        // Here the record is cleared before the popup opens, so the two `SaveSettings` calls made
        // while it opens and shows its page are in it. Tests that clear later do not see them.
        EXPECT_EQ(Changes(), (std::vector<std::string>{"SaveSettings(Network)", "SaveSettings(Wireless)"}));
        EXPECT_EQ(testsupport::ReadFile(File()), before);
    }
}

TEST_F(EthernetAddress, AnyDifferenceWritesAllFiveTurnsDhcpOffAndAppliesOnce) {
    StaticEthernet();
    auto popup = OpenSetup();
    Tap(*popup, PopupSetupNetwork::kEthernetButtonId);
    hostlayer::NetworkCalls().Clear();
    Retype(*popup, {u"192.168.001.010", u"255.255.255.0", u"192.168.1.1", u"192.168.1.2", u""});
    Tap(*popup, PopupSetupNetwork::kStatusButtonId);
    // The order is part of the check: the five values first, unchanged and empty ones included,
    // then DHCP off, and a single apply last, when everything is in place.
    EXPECT_EQ(Changes(), (std::vector<std::string>{
                             "IPAddress(Ethernet, 192.168.001.010)", "SubnetMask(Ethernet, 255.255.255.0)",
                             "DefaultGateway(Ethernet, 192.168.1.1)", "PrimaryDNS(Ethernet, 192.168.1.2)",
                             "SecondaryDNS(Ethernet, )", "DHCPEnabled(Ethernet, 0)", "ApplySettings(Ethernet)"}));
    EXPECT_EQ(Setting("Ethernet", "IPAddress"), "192.168.001.010");
    EXPECT_EQ(Setting("Ethernet", "DHCP"), "0");
    EXPECT_TRUE(Checked(*popup, PopupSetupNetwork::kStatusButtonId));
}

// The message names what is wrong: the malformed text, or for an empty
// required field the field itself.
TEST_F(EthernetAddress, AMalformedAddressIsShownAndKeepsThePageItsButtonAndThePopup) {
    // In the first case the mask has three numbers and is quoted as typed. In the second the
    // gateway is blank, so its name stands in for the text. The blank DNS fields are not
    // complained about in either.
    const struct {
        std::u16string texts[5];
        std::u16string subject;
    } cases[] = {
        {{u"192.168.1.10", u"255.255.255", u"192.168.1.1", u"", u""}, u"255.255.255"},
        {{u"192.168.1.10", u"255.255.255.0", u"", u"", u""}, u"Default Gateway"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.subject));
        StaticEthernet();
        auto popup = OpenSetup();
        Tap(*popup, PopupSetupNetwork::kEthernetButtonId);
        CWnd& page = Page(*popup);
        hostlayer::NetworkCalls().Clear();
        Retype(*popup, c.texts);
        // Both ways of leaving the page are tried on the same popup. The second attempt relies on
        // the first having kept the typed texts, since nothing is retyped between them.
        for (int button : {int(PopupSetupNetwork::kStatusButtonId), IDOK}) {
            SCOPED_TRACE(button);
            // The steps must be attached before the tap, because the message runs its own loop
            // inside it and would otherwise have nothing to close it. The empty title means that
            // the title is not checked.
            Nested(Message(u"", c.subject +
                                    u" is not a valid IP address\r\n\r\nAn IP address must be in the form "
                                    u"xxx.xxx.xxx.xxx where xxx can be a number from 0 to 255"));
            Tap(*popup, button);
            ExpectNestedDone();
            // Comparing addresses shows that the very same page object stays active, not a fresh
            // one of the same kind.
            EXPECT_EQ(&Page(*popup), &page);
            EXPECT_TRUE(Checked(*popup, PopupSetupNetwork::kEthernetButtonId));
            EXPECT_FALSE(Checked(*popup, PopupSetupNetwork::kStatusButtonId));
            EXPECT_TRUE(popup->IsWindowVisible());
        }
        EXPECT_EQ(Changes(), std::vector<std::string>{});
    }
}

TEST_F(EthernetAddress, CancelAfterAnAppliedChangeRestoresTheEarlierAddress) {
    StaticEthernet();
    auto popup = OpenSetup();
    Tap(*popup, PopupSetupNetwork::kEthernetButtonId);
    Retype(*popup, {u"10.0.0.5", u"255.0.0.0", u"10.0.0.1", u"", u""});
    Tap(*popup, PopupSetupNetwork::kStatusButtonId);
    // Without this check the test could pass with nothing ever applied, as the file would simply
    // still hold 192.168.1.10.
    ASSERT_EQ(Setting("Ethernet", "IPAddress"), "10.0.0.5");
    Tap(*popup, IDCANCEL);
    EXPECT_FALSE(popup->IsWindowVisible());
    EXPECT_EQ(Setting("Ethernet", "IPAddress"), "192.168.1.10");
    EXPECT_EQ(Setting("Ethernet", "SubnetMask"), "255.255.255.0");
    EXPECT_EQ(Setting("Ethernet", "DefaultGateway"), "192.168.1.1");
    EXPECT_EQ(Setting("Ethernet", "PrimaryDNS"), "192.168.1.2");
    EXPECT_EQ(Setting("Ethernet", "DHCP"), "0");
}

}  // namespace address_pages_test

namespace address_pages_test {

using WirelessAddress = EthernetAddress;

// The alias reuses the wired fixture under another suite name, so `Retype` and the id arrays serve
// this page too.
TEST_F(WirelessAddress, WithoutAStationNetworkThePageIsDisabledAndWritesNothing) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> wireless;
        bool empty;
    } cases[] = {{"no current network", {}, true}, {"Wi-Fi Direct", {{"Mode", "1"}}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World(network_dialogs_test::kWorld);
        // `kWorld` is in station mode (2) with no current network, which is the first case as it
        // stands. The second case only turns the mode to 1.
        for (const auto& [key, value] : c.wireless) Change("Wireless", key, value);
        const std::string before = testsupport::ReadFile(File());
        auto popup = OpenSetup();
        Tap(*popup, PopupSetupNetwork::kWirelessAddressButtonId);
        CWnd& page = Page(*popup);
        for (int id : {int(Ids::kDhcpId), int(Ids::kStaticId)}) EXPECT_FALSE(Enabled(page, id)) << id;
        for (int edit : kEdits) {
            EXPECT_FALSE(Enabled(page, edit)) << edit;
            EXPECT_EQ(TextOf(page, edit), u"") << edit;
        }
        hostlayer::NetworkCalls().Clear();
        // The page is left twice, once for the status page and once by OK while it is shown again,
        // and neither may write.
        Tap(*popup, PopupSetupNetwork::kStatusButtonId);
        Tap(*popup, PopupSetupNetwork::kWirelessAddressButtonId);
        Tap(*popup, IDOK);
        EXPECT_EQ(Changes(), std::vector<std::string>{});
        EXPECT_EQ(testsupport::ReadFile(File()), before);
    }
}

TEST_F(WirelessAddress, AStaticAddressForTheCurrentNetworkIsWrittenToTheWiFiInterface) {
    // Guest is the open network of `kWorld`. Making it current and connected is what gives the
    // page a lease to show, 192.168.20.31.
    Change("Wireless", "Current", "Guest");
    Change("Wireless", "CurrentSecurity", "None");
    Change("Wireless", "Connected", "1");
    auto popup = OpenSetup();
    Tap(*popup, PopupSetupNetwork::kWirelessAddressButtonId);
    CWnd& page = Page(*popup);
    EXPECT_EQ(TextOf(page, Ids::kIPAddressId), u"192.168.20.31");
    EXPECT_FALSE(Enabled(page, Ids::kIPAddressId));
    Retype(*popup, {u"192.168.20.50", u"255.255.255.0", u"192.168.20.1", u"", u""});
    hostlayer::NetworkCalls().Clear();
    // OK alone is enough here: it writes the page still showing and then closes the popup, with no
    // page switch before it.
    Tap(*popup, IDOK);
    EXPECT_FALSE(popup->IsWindowVisible());
    EXPECT_EQ(Changes(), (std::vector<std::string>{
                             "IPAddress(Wireless, 192.168.20.50)", "SubnetMask(Wireless, 255.255.255.0)",
                             "DefaultGateway(Wireless, 192.168.20.1)", "PrimaryDNS(Wireless, )",
                             "SecondaryDNS(Wireless, )", "DHCPEnabled(Wireless, 0)", "ApplySettings(Wireless)"}));
    EXPECT_EQ(Setting("Wireless", "IPAddress"), "192.168.20.50");
    // The wired section keeps its DHCP setting, so the write went to the wireless interface alone.
    EXPECT_EQ(Setting("Ethernet", "DHCP"), "1");
}

}  // namespace address_pages_test
