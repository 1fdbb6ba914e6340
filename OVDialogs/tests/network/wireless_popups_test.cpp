// The Wi-Fi popups run on their own: what they show when they open, when
// Connect is offered, what reaches the network record and in which order,
// and what a failed connection leaves.
#include <gtest/gtest.h>

#include "network_dialogs_fixture.h"
#include "ovdialogs/network_pages.h"
#include "ovdialogs/wireless_popups.h"

namespace wireless_popups_test {

using network_dialogs_test::NetworkDialogsTest;
using namespace display::steps;
using network_dialogs_test::Steps;
using Ids = OVWirelessPopup;
using CallList = std::vector<std::string>;

using WirelessPopups = NetworkDialogsTest;

// The call log names the network but not the passphrase, so the proof that all 64 characters
// arrive unchanged is that the network accepts them: Connect answers true only when the typed text
// matches what Change stored.
TEST_F(WirelessPopups, WpaConnectNeedsEightCharactersAndHandsOverLongPassphrasesUnchanged) {
    // The steps below type this same text in three parts, 7 + 1 + 56 = 64 characters. A change to
    // the length here has to be matched there.
    const std::string passphrase(64, 'w');
    Change("Network.Office", "Passphrase", passphrase);
    PopupWirelessPersonalWPAWPA2 popup(Wireless(), Scanned("Office"));
    // Whatever was logged up to here is dropped, because the list compared at the end has to match
    // in full.
    hostlayer::NetworkCalls().Clear();
    // Seven characters leave Connect off and the eighth turns it on, which pins the limit from
    // both sides.
    const INT_PTR result =
        Run(popup, {TextIs(Ids::kNameId, u"Office"), TextIs(Ids::kSecurityId, u"WPA2 Personal"),
                    TextIs(Ids::kPasswordId, u""), Is(Ids::kKeyIndexId, "visible", false), Is(IDOK, "enabled", false),
                    TapOn(Ids::kPasswordId), Type(std::u16string(7, u'w')), Is(IDOK, "enabled", false), Type(u"w"),
                    Is(IDOK, "enabled", true), Type(std::u16string(56, u'w')), TapOn(IDOK)});
    EXPECT_EQ(result, IDOK);
    // The order counts: the password has to be handed over before the connection is tried.
    EXPECT_EQ(Calls(), (CallList{"SwitchMode(2)", "Password(Office)", "Connect(Office) = true"}));
    EXPECT_EQ(Setting("Wireless", "Current"), "Office");
}

// Only a successful connection ends the popup with IDOK, so here it takes the tap on Cancel to
// close it.
TEST_F(WirelessPopups, AFailedConnectionKeepsThePopupOpenWithItsEntries) {
    PopupWirelessPersonalWPAWPA2 popup(Wireless(), Scanned("Office"));
    // The ten characters of "wrong-pass" pass the popup's minimum of eight, so Connect can be
    // tapped and the refusal comes from the network.
    Steps steps{TapOn(Ids::kPasswordId), Type(u"wrong-pass"), TapOn(IDOK)};
    // The failure's own steps must stand between the tap on Connect and the checks of the popup,
    // so the list is put together in three pieces.
    for (const auto& step : ConnectFailure()) steps.push_back(step);
    steps.insert(steps.end(), {Is(IDOK, "visible", true), TextIs(Ids::kPasswordId, u"wrong-pass"), TapOn(IDCANCEL)});
    EXPECT_EQ(Run(popup, steps), IDCANCEL);
    // The setting is absent, not empty: a refused network is not recorded as the current one.
    EXPECT_EQ(Setting("Wireless", "Current"), std::nullopt);
}

TEST_F(WirelessPopups, WepTakesAnyNonEmptyKeyWithTheKeyIndexFirst) {
    PopupWirelessPersonalWEP popup(Wireless(), Scanned("Lab"));
    hostlayer::NetworkCalls().Clear();
    // One character is enough to turn Connect on. The expected calls hold a single Connect, so the
    // second tap on OK starts no further attempt.
    const INT_PTR result = Run(popup, {TextIs(Ids::kNameId, u"Lab"), TextIs(Ids::kSecurityId, u"WEP"),
                                       TextIs(Ids::kKeyIndexId, u"1"), Is(Ids::kKeyIndexId, "visible", true),
                                       TextIs(Ids::kPasswordId, u""), Is(IDOK, "enabled", false),
                                       TapOn(Ids::kPasswordId), Type(u"A"), Is(IDOK, "enabled", true), TapOn(IDOK),
                                       TapOn(IDOK), TapOn(IDCANCEL)});
    EXPECT_EQ(result, IDCANCEL);
    // The network wants key index 3: the one-character key at index 1 is
    // handed over and refused by the network, not by the popup.
    EXPECT_EQ(Calls(), (CallList{"SwitchMode(2)", "KeyIndex(Lab, 1)", "Password(Lab)", "Connect(Lab) = false"}));
}

// No authentication is chosen in this test, so a user name and a password together still leave
// Connect off.
TEST_F(WirelessPopups, EnterpriseOpensEmptyWithConnectOff) {
    PopupWirelessEnterprise popup(Wireless(), Scanned("Corp"));
    const INT_PTR result = Run(popup, {TextIs(Ids::kNameId, u"Corp"), TextIs(Ids::kSecurityId, u"WPA2 Enterprise"),
                                       TextIs(Ids::kAuthenticationId, u""), TextIs(Ids::kUserNameId, u""),
                                       TextIs(Ids::kPasswordId, u""), Is(Ids::kUserNameId, "visible", true),
                                       Is(Ids::kCAId, "visible", false), Is(Ids::kKeyPasswordId, "visible", false),
                                       Is(IDOK, "enabled", false), TapOn(Ids::kUserNameId), Type(u"ann"),
                                       TapOn(Ids::kPasswordId), Type(u"corp-pass"), Is(IDOK, "enabled", false),
                                       TapOn(IDCANCEL)});
    EXPECT_EQ(result, IDCANCEL);
}

// No scanned network is passed in, so the name is typed by the user. With the password still
// empty, the name alone does not turn Connect on.
TEST_F(WirelessPopups, JoiningByNameStartsPersonalWithoutASecurityType) {
    PopupWirelessOther popup(Wireless());
    const INT_PTR result = Run(popup, {TextIs(Ids::kTitleId, u"Other Network"), Is(Ids::kPasswordId, "visible", true),
                                       Is(Ids::kUserNameId, "visible", false), TextIs(Ids::kKeyIndexId, u"1"),
                                       Is(Ids::kSecurityId, "enabled", false), Is(Ids::kAuthenticationId, "visible", false),
                                       Is(IDOK, "enabled", false), TapOn(Ids::kNameId), Type(u"Hidden"),
                                       Is(IDOK, "enabled", false), TapOn(IDCANCEL)});
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace wireless_popups_test

namespace wireless_popups_test {

using network_dialogs_test::NetworkDialogsTest;
using namespace display::steps;
using Ids = OVWirelessPopup;

using TextsOutsideAscii = NetworkDialogsTest;

// The records take UTF-8: a name and a passphrase outside ASCII reach the
// controller as the user typed them and come back the same.
TEST_F(TextsOutsideAscii, ReachTheControllerUnchangedAndComeBackTheSame) {
    // A hex escape takes in every hex digit that follows it, so these literals work because the
    // next letter is an r or an s. A following letter from a to f would need the literal split.
    Change("Network.Office", "SSID", "B\xC3\xBCro \xE5\x8A\x9E\xE5\x85\xAC");   // "Büro 办公"
    // This makes twelve characters, enough for the popup's minimum of eight.
    Change("Network.Office", "Passphrase", "p\xC3\xA4ss-w\xC3\xB6rd-\xE5\xAF\x86\xE7\xA0\x81");  // "päss-wörd-密码"
    // The network is looked up by its new name, so the SSID has to be changed first.
    PopupWirelessPersonalWPAWPA2 popup(Wireless(), Scanned("B\xC3\xBCro \xE5\x8A\x9E\xE5\x85\xAC"));
    EXPECT_EQ(Run(popup, {TextIs(Ids::kNameId, u"B\u00fcro \u529e\u516c"), TapOn(Ids::kPasswordId),
                          Type(u"p\u00e4ss-w\u00f6rd-\u5bc6\u7801"), TapOn(IDOK)}),
              IDOK);
    EXPECT_EQ(Setting("Wireless", "Current"), "B\xC3\xBCro \xE5\x8A\x9E\xE5\x85\xAC");

    // Setup is opened after the connection, so its status page has to turn the stored UTF-8 back
    // into the UTF-16 text typed above.
    auto setup = OpenSetup();
    EXPECT_EQ(TextOf(Page(*setup), PanelNetworkStatus::kWirelessNameId), u"B\u00fcro \u529e\u516c");
    Tap(*setup, IDCANCEL);
}

}  // namespace wireless_popups_test
