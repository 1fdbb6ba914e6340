// The Wi-Fi popups' "Select" buttons: the choice lists they open and what
// the choices change, down to what reaches the network records.
#include <gtest/gtest.h>

#include "network_dialogs_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/wireless_popups.h"

namespace wireless_choices_test {

using network_dialogs_test::NetworkDialogsTest;
using network_dialogs_test::Steps;
using namespace display::steps;
using Ids = OVWirelessPopup;
using CallList = std::vector<std::string>;

// Steps that pick a row of the choice list on top and confirm it.
Steps Choose(int row) { return {TapOn(OVListBox::kFirstButtonId + row), TapOn(IDOK)}; }

// Strings the parts together in the order given, so that literal steps and the lists from Choose
// read as one script. A choice list opens while the outer popup is still running, and one flat
// sequence drives both.
Steps Join(std::initializer_list<Steps> parts) {
    Steps steps;
    for (const Steps& part : parts) steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// Rows of the built-in tables.
constexpr int kNone = 0, kWep = 1, kWpa2 = 3;
// Rows of the authentication list, which only the enterprise popups use.
constexpr int kPeap = 0, kTls = 1;
// Enterprise security has its own list, so WPA2 is row 1 there but row 3 in the personal one.
constexpr int kWpa2Enterprise = 1;
// The installed certificates, in the fixture's order.
constexpr int kCa = 0, kClient = 1, kKey = 2;

class WirelessChoices : public NetworkDialogsTest {
protected:
    // Screen coordinates, like those from Bottom. They are only meaningful as differences between
    // controls of the same popup.
    static int Top(CWnd& popup, int id) {
        CRect r;
        CWnd::FromHandle(Find(popup, id))->GetWindowRect(&r);
        return r.top;
    }
    static int Bottom(CWnd& popup, int id) {
        CRect r;
        CWnd::FromHandle(Find(popup, id))->GetWindowRect(&r);
        return r.bottom;
    }
};

TEST_F(WirelessChoices, TheWepKeyIndexChosenReachesTheRecordBeforeTheKey) {
    PopupWirelessPersonalWEP popup(Wireless(), Scanned("Lab"));
    // Cleared after the popup is built and the network looked up, so the list checked below holds
    // only what the run itself causes.
    hostlayer::NetworkCalls().Clear();
    // Rows count from 0 and key indexes from 1: Choose(2) taps the third row, the field then reads
    // 3, and 3 is what reaches the record.
    const INT_PTR result = Run(popup, Join({{TapOn(Ids::kKeyIndexSelectId)},
                                            Choose(2),
                                            {TextIs(Ids::kKeyIndexId, u"3"), TapOn(Ids::kPasswordId), Type(u"ABCDE"),
                                             TapOn(IDOK)}}));
    EXPECT_EQ(result, IDOK);
    // The comparison covers the whole list in order, so an extra call or a key set before its
    // index fails the test.
    EXPECT_EQ(Calls(), (CallList{"SwitchMode(2)", "KeyIndex(Lab, 3)", "Password(Lab)", "Connect(Lab) = true"}));
}

TEST_F(WirelessChoices, EnterpriseTlsPutsTheCertificatesBelowTheAuthenticationType) {
    PopupWirelessEnterprise popup(Wireless(), Scanned("Corp"));
    // Created without a modal loop, so that the test can measure controls and check states between
    // taps.
    popup.Create(PopupWirelessEnterprise::kTemplateId, nullptr);
    screen.RunUntilIdle();
    // The choice has to be waiting before the tap, because the list opens while the tap is
    // handled.
    Nested(Choose(kTls));
    Tap(popup, Ids::kAuthenticationSelectId);
    EXPECT_EQ(TextOf(popup, Ids::kAuthenticationId), u"EAP-TLS");
    for (int id : {int(Ids::kUserNameId), int(Ids::kPasswordId), int(Ids::kKeyPasswordId)})
        EXPECT_FALSE(Visible(popup, id)) << id;
    // The distance between two neighbouring label rows, taken from the popup itself, serves as the
    // unit for the positions expected below.
    const int pitch = Top(popup, Ids::kSecurityLabelId) - Top(popup, Ids::kNameLabelId);
    const struct {
        int label, field, select;
    } rows[] = {{Ids::kCALabelId, Ids::kCAId, Ids::kCASelectId},
                {Ids::kClientCertificateLabelId, Ids::kClientCertificateId, Ids::kClientCertificateSelectId},
                {Ids::kPrivateKeyLabelId, Ids::kPrivateKeyId, Ids::kPrivateKeySelectId}};
    // Row k must sit k + 1 pitches below the authentication row. With a pitch of 40 and an
    // authentication label ending at 200, the three labels end at 240, 280 and 320. Label, field
    // and button are each compared with their own counterpart, as their heights need not match.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Visible(popup, rows[k].field));
        EXPECT_EQ(Bottom(popup, rows[k].label), Bottom(popup, Ids::kAuthenticationLabelId) + (k + 1) * pitch);
        EXPECT_EQ(Bottom(popup, rows[k].field), Bottom(popup, Ids::kAuthenticationId) + (k + 1) * pitch);
        EXPECT_EQ(Bottom(popup, rows[k].select), Bottom(popup, Ids::kAuthenticationSelectId) + (k + 1) * pitch);
    }
    // Connect waits for all three certificates.
    const int certificates[] = {kCa, kClient, kKey};
    // The button is checked before each choice, so it must be disabled with none, one and two
    // certificates chosen. Only the check after the loop expects it enabled.
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(Enabled(popup, IDOK)) << k;
        // The same row numbering serves all three buttons: row 1 is the client certificate and row
        // 2 the key, whichever list is open.
        Nested(Choose(certificates[k]));
        Tap(popup, rows[k].select);
    }
    EXPECT_TRUE(Enabled(popup, IDOK));
    // Drops everything recorded while choosing, which leaves only the calls made by connecting.
    hostlayer::NetworkCalls().Clear();
    Tap(popup, IDOK);
    EXPECT_FALSE(popup.IsWindowVisible());
    // TLS sends the three certificates and neither a user name nor a password. The method goes
    // first and Connect last.
    EXPECT_EQ(Calls(), (CallList{"SwitchMode(2)", "AuthenticationMethod(Corp, tls)", "CACertificate(Corp, ca.pem)",
                                 "ClientCertificate(Corp, client.pem)", "PrivateKey(Corp, client.key)",
                                 "Connect(Corp) = true"}));
}

TEST_F(WirelessChoices, EnterprisePeapHandsOverTheUserNameAndPassword) {
    PopupWirelessEnterprise popup(Wireless(), Scanned("Corp"));
    hostlayer::NetworkCalls().Clear();
    // The script checks that OK is disabled once PEAP is chosen and enabled after both the user
    // name and the password are typed. No certificate is asked for.
    const INT_PTR result = Run(popup, Join({{TapOn(Ids::kAuthenticationSelectId)},
                                            Choose(kPeap),
                                            {Is(Ids::kCAId, "visible", false), Is(IDOK, "enabled", false),
                                             TapOn(Ids::kUserNameId), Type(u"ann"), TapOn(Ids::kPasswordId),
                                             Type(u"corp-pass"), Is(IDOK, "enabled", true), TapOn(IDOK)}}));
    EXPECT_EQ(result, IDOK);
    // Compared with TLS, the user name and password take the place of the certificates between the
    // method and Connect.
    EXPECT_EQ(Calls(), (CallList{"SwitchMode(2)", "AuthenticationMethod(Corp, peap)", "UserName(Corp)",
                                 "Password(Corp)", "Connect(Corp) = true"}));
}

TEST_F(WirelessChoices, JoiningANetworkByName) {
    // Each row is a whole session with the popup. In the WPA row, "office-" is seven characters
    // and leaves OK disabled; typing "pass" after it makes eleven and enables it. The WEP row gets
    // by with a single character.
    const struct {
        const char* name;
        Steps steps;
        // The button that ended the popup. Where connecting fails the popup stays open with OK
        // visible again, so those rows end with Cancel and expect IDCANCEL although OK was tapped
        // before.
        INT_PTR result;
        // The last argument of CreateNetwork is 1 in the enterprise row and 0 in the others. When
        // the controller makes no record the mode is still switched, but no Connect follows.
        // Cancelling without OK records nothing.
        CallList calls;  // from the first CreateNetwork on
    } cases[] = {
        {"a radio change empties the security",
         Join({{TapOn(Ids::kNameId), Type(u"Office"), TapOn(Ids::kSecuritySelectId)},
               Choose(kWpa2),
               {TextIs(Ids::kSecurityId, u"WPA2 Personal"), TapOn(Ids::kEnterpriseId), TextIs(Ids::kSecurityId, u""),
                Is(IDOK, "enabled", false), Is(Ids::kAuthenticationId, "visible", true), TapOn(IDCANCEL)}}),
         IDCANCEL, {}},
        {"None needs no password and builds OPEN and NONE",
         Join({{TapOn(Ids::kNameId), Type(u"Guest"), TapOn(Ids::kSecuritySelectId)},
               Choose(kNone),
               {Is(Ids::kPasswordId, "visible", false), Is(Ids::kKeyIndexId, "visible", false),
                Is(IDOK, "enabled", true), TapOn(IDOK)}}),
         IDOK, {"CreateNetwork(Guest, OPEN, NONE, 0) = made", "SwitchMode(2)", "Connect(Guest) = true"}},
        {"WPA needs eight characters",
         Join({{TapOn(Ids::kNameId), Type(u"Office"), TapOn(Ids::kSecuritySelectId)},
               Choose(kWpa2),
               {TapOn(Ids::kPasswordId), Type(u"office-"), Is(IDOK, "enabled", false), Type(u"pass"),
                Is(IDOK, "enabled", true), TapOn(IDOK)}}),
         IDOK,
         {"CreateNetwork(Office, WPA2PSK, AES, 0) = made", "SwitchMode(2)", "Password(Office)",
          "Connect(Office) = true"}},
        {"WEP takes one character at key index 1",
         Join({{TapOn(Ids::kNameId), Type(u"Lab"), TapOn(Ids::kSecuritySelectId)},
               Choose(kWep),
               {Is(Ids::kKeyIndexId, "visible", true), TextIs(Ids::kKeyIndexId, u"1"), TapOn(Ids::kPasswordId),
                Type(u"A"), Is(IDOK, "enabled", true), TapOn(IDOK)},
               NetworkDialogsTest::ConnectFailure(),
               {Is(IDOK, "visible", true), TapOn(IDCANCEL)}}),
         IDCANCEL,
         {"CreateNetwork(Lab, OPEN, WEP, 0) = made", "SwitchMode(2)", "KeyIndex(Lab, 1)", "Password(Lab)",
          "Connect(Lab) = false"}},
        {"no record from the controller",
         Join({{TapOn(Ids::kNameId), Type(u"Refused"), TapOn(Ids::kSecuritySelectId)},
               Choose(kNone),
               {TapOn(IDOK)},
               NetworkDialogsTest::ConnectFailure(),
               {Is(IDOK, "visible", true), TapOn(IDCANCEL)}}),
         IDCANCEL, {"CreateNetwork(Refused, OPEN, NONE, 0) = none", "SwitchMode(2)"}},
        {"enterprise",
         Join({{TapOn(Ids::kEnterpriseId), TapOn(Ids::kNameId), Type(u"Corp"), TapOn(Ids::kSecuritySelectId)},
               Choose(kWpa2Enterprise),
               {TapOn(Ids::kAuthenticationSelectId)},
               Choose(kPeap),
               {TapOn(Ids::kUserNameId), Type(u"ann"), TapOn(Ids::kPasswordId), Type(u"corp-pass"), TapOn(IDOK)}}),
         IDOK,
         {"CreateNetwork(Corp, WPA2, AES, 1) = made", "SwitchMode(2)", "AuthenticationMethod(Corp, peap)",
          "UserName(Corp)", "Password(Corp)", "Connect(Corp) = true"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World(network_dialogs_test::kWorld);
        // Has to follow World, which replaces all settings. It applies to every row, but only the
        // one that types this name is refused.
        Change("RefusedNames", "1", "Refused");
        // Cleared before the popup is built, so any call made by building it would show up in the
        // comparison too.
        hostlayer::NetworkCalls().Clear();
        PopupWirelessOther popup(Wireless());
        // Runs the popup with the row's script and returns the id it closed with.
        EXPECT_EQ(Run(popup, c.steps), c.result);
        EXPECT_EQ(Calls(), c.calls);
    }
}

}  // namespace wireless_choices_test
