// The Wi-Fi controller over "network.ini": the Connect rules of each kind of
// network, scans, station and Wi-Fi Direct modes, created networks, the
// security names, the snapshot, the file changing between steps, and
// secrets that never reach a file or the log.
#include <algorithm>
#include <functional>

#include "hostlayer/network_calls.h"
#include "network_fixture.h"

namespace {

// Drives the wireless controller against a complete network.ini and checks its answers together
// with the text it leaves in the file. Most tests derive a variant of this base text with Replace,
// get a record from Scanned or Create, hand over secrets through WEP, WPA, PEAP or TLS, call
// Connect and then look at the current network. The file is the state both sides share: a
// successful Connect or a mode switch is written to it, and a World call between steps plays a
// change from outside that the next controller call must see. The controllers are made before this
// text is written, so they have to pick it up later than their creation.
constexpr char kWorld[] =
    "[Printer]\nName=Bench\nNetworkConfiguration=1\n"
    "[Wireless]\nPresent=1\nEnabled=1\nMode=2\nMAC=02:00:5E:00:00:02\nDHCP=1\n"
    "DHCPIPAddress=10.9.8.7\nDHCPSubnetMask=255.255.255.0\nIPAddress=192.168.7.70\nSubnetMask=255.255.255.0\n"
    "[Direct]\nSSID=DIRECT-Bench\nIPAddress=192.168.49.1\nPassphrase=direct-pass\n"
    "[Network.1]\nSSID=Open\nSignal=70\n"
    "[Network.2]\nSSID=Broken\nSignal=10\nFails=1\n"
    "[Network.3]\nSSID=Wep\nSecurity=WEP\nSignal=20\nKeyIndex=2\nKey=k3y!!\n"
    "[Network.4]\nSSID=Wpa\nSecurity=WPA2 Personal\nSignal=80\nPassphrase=correct horse\n"
    "[Network.5]\nSSID=Corp\nSecurity=WPA2 Enterprise\nSignal=60\nUserName=ann\nPassword=s3cret\n"
    "CACertificate=ca.pem\nClientCertificate=client.pem\nPrivateKey=client.key\n"
    "[Network.6]\nSSID=Hidden\nSecurity=WPA Personal\nSignal=40\nHidden=1\nPassphrase=hidden-pass\n"
    "[Certificates]\n1=ca.pem\n2=client.pem\n3=client.key\n4=other.pem\n";

// Changes the first occurrence and returns the text as it was when the fragment does not occur. A
// caller must therefore pass a fragment that is in the text and whose first match is the wanted
// one, such as "DHCP=1", which first matches in [Wireless].
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class WirelessNetworkController : public NetworkFixture {
protected:
    // The base goes first because it makes the controllers; without it wireless_ would stay null.
    void SetUp() override {
        NetworkFixture::SetUp();
        World(kWorld);
    }

    // A record of the network as the join-other-network popup gets one.
    GenericWirelessNetwork* Create(const std::string& ssid, const char* securityType) {
        const CString type(app::Utf8ToUtf16(securityType));
        bool enterprise = false;
        // The type counts as enterprise when its name is in the enterprise list. That decides
        // which pair of lookups follows, since each gives empty strings for the other sort of
        // type.
        for (const CString& name : wireless_->EnterpriseSecurityTypes()) enterprise |= name == type;
        const CString auth = enterprise ? wireless_->EnterpriseAuthenticationType(type)
                                        : wireless_->PersonalAuthenticationType(type);
        const CString enc = enterprise ? wireless_->EnterpriseEncryptionType(type) : wireless_->PersonalEncryptionType(type);
        // For "Corp" with "WPA2 Enterprise" this passes WPA2, AES and true.
        return wireless_->CreateNetwork({ssid, app::ToUtf8(auth.Str()), app::ToUtf8(enc.Str()), 0, enterprise});
    }

    // Runs a new scan on each call, which also adds a "Scan" to the recorded calls. Gives null for
    // a name the scan leaves out, such as "Hidden".
    GenericWirelessNetwork* Scanned(const std::string& ssid) {
        for (GenericWirelessNetwork* network : wireless_->GetConnectableNetworks())
            if (network->SSID() == ssid) return network;
        return nullptr;
    }

    // Turns a null current network into "(none)", so one string comparison covers both outcomes.
    std::string CurrentName() {
        GenericWirelessNetwork* current = wireless_->GetCurrentNetwork();
        return current ? current->SSID() : "(none)";
    }
};

using HandOver = std::function<void(GenericWirelessNetwork*)>;

// Like the three helpers after it, this returns void because fatal checks need that. A failed
// check leaves the helper and not the test that called it. A null record, as Scanned may give,
// casts to null and is reported here.
void WEP(GenericWirelessNetwork* n, int index, const char* key) {
    auto* wep = dynamic_cast<GenericPersonalWEPNetwork*>(n);
    ASSERT_NE(wep, nullptr);
    wep->KeyIndex(index);
    wep->Password(key);
}

void WPA(GenericWirelessNetwork* n, const char* passphrase) {
    auto* wpa = dynamic_cast<GenericPersonalWPAWPA2Network*>(n);
    ASSERT_NE(wpa, nullptr);
    wpa->Password(passphrase);
}

void PEAP(GenericWirelessNetwork* n, const char* user, const char* password) {
    auto* corp = dynamic_cast<GenericEnterpriseNetwork*>(n);
    ASSERT_NE(corp, nullptr);
    // This is the method's own name in lower case, as the parser stores it, and not a display name
    // such as the "EAP-TLS" that AuthenticationIsTLS takes.
    corp->AuthenticationMethod("peap");
    corp->UserName(user);
    corp->Password(password);
}

// The three names must match the network's own entries one by one; being listed under
// [Certificates] is not enough, as the "other.pem" row of the next test shows.
void TLS(GenericWirelessNetwork* n, const char16_t* ca, const char16_t* client, const char16_t* key) {
    auto* corp = dynamic_cast<GenericEnterpriseNetwork*>(n);
    ASSERT_NE(corp, nullptr);
    corp->AuthenticationMethod("tls");
    corp->CACertificate(ca);
    corp->ClientCertificate(client);
    corp->PrivateKey(key);
}

TEST_F(WirelessNetworkController, ConnectSucceedsExactlyWhenWhatWasHandedOverIsAccepted) {
    const struct {
        const char* name;
        const char* ssid;
        const char* security;
        // Called between making the record and Connect. An empty one stands for a user who handed
        // over nothing, which is enough for an open network and for no other kind in the table.
        HandOver setup;
        bool connects;
    } cases[] = {
        {"open", "Open", "None", [](auto*) {}, true},
        {"open that always fails", "Broken", "None", [](auto*) {}, false},
        {"not in range", "Elsewhere", "None", [](auto*) {}, false},
        {"other security than the network's", "Open", "WPA2 Personal", [](auto* n) { WPA(n, "anything"); }, false},
        {"WEP key and index", "Wep", "WEP", [](auto* n) { WEP(n, 2, "k3y!!"); }, true},
        {"WEP, wrong index", "Wep", "WEP", [](auto* n) { WEP(n, 3, "k3y!!"); }, false},
        {"WEP, index left at 1", "Wep", "WEP", [](auto* n) { dynamic_cast<GenericPersonalWEPNetwork*>(n)->Password("k3y!!"); }, false},
        {"WEP, wrong key", "Wep", "WEP", [](auto* n) { WEP(n, 2, "k3y!"); }, false},
        {"WPA passphrase", "Wpa", "WPA2 Personal", [](auto* n) { WPA(n, "correct horse"); }, true},
        {"WPA, case differs", "Wpa", "WPA2 Personal", [](auto* n) { WPA(n, "Correct horse"); }, false},
        {"WPA, nothing handed over", "Wpa", "WPA2 Personal", [](auto*) {}, false},
        {"hidden network by name", "Hidden", "WPA Personal", [](auto* n) { WPA(n, "hidden-pass"); }, true},
        {"PEAP", "Corp", "WPA2 Enterprise", [](auto* n) { PEAP(n, "ann", "s3cret"); }, true},
        {"PEAP, wrong password", "Corp", "WPA2 Enterprise", [](auto* n) { PEAP(n, "ann", "secret"); }, false},
        {"PEAP, wrong user", "Corp", "WPA2 Enterprise", [](auto* n) { PEAP(n, "bob", "s3cret"); }, false},
        {"TLS", "Corp", "WPA2 Enterprise", [](auto* n) { TLS(n, u"ca.pem", u"client.pem", u"client.key"); }, true},
        {"TLS, other installed CA", "Corp", "WPA2 Enterprise", [](auto* n) { TLS(n, u"other.pem", u"client.pem", u"client.key"); }, false},
        {"TLS, certificates swapped", "Corp", "WPA2 Enterprise", [](auto* n) { TLS(n, u"client.pem", u"ca.pem", u"client.key"); }, false},
        {"no method", "Corp", "WPA2 Enterprise", [](auto*) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A successful Connect is written to the file, so without a fresh world the next row would
        // start with a network in use and its "(none)" would not hold.
        World(kWorld);
        // Made by name and not taken from a scan, because "Elsewhere" and "Hidden" do not show up
        // in one.
        GenericWirelessNetwork* network = Create(c.ssid, c.security);
        ASSERT_NE(network, nullptr);
        c.setup(network);
        EXPECT_EQ(network->Connect(), c.connects);
        EXPECT_EQ(network->IsConnected(), c.connects);
        EXPECT_EQ(CurrentName(), c.connects ? c.ssid : "(none)");
        // A refused attempt leaves the key out of the file altogether; "0" is what Disconnect
        // writes.
        EXPECT_EQ(Setting("Wireless", "Connected"), c.connects ? std::optional<std::string>("1") : std::nullopt);
        if (c.connects) {
            EXPECT_EQ(Setting("Wireless", "Current"), c.ssid);
            EXPECT_EQ(Setting("Wireless", "CurrentSecurity"), c.security);
            EXPECT_EQ(wireless_->GetCurrentNetwork()->IPAddress(), "10.9.8.7") << "the DHCP lease";
        }
    }
}

TEST_F(WirelessNetworkController, TheCurrentNetworkHasTheStaticAddressesWithDhcpOff) {
    World(Replace(kWorld, "DHCP=1", "DHCP=0"));
    GenericWirelessNetwork* open = Scanned("Open");
    ASSERT_NE(open, nullptr);
    // The record shows the static address even before it connects.
    EXPECT_EQ(open->IPAddress(), "192.168.7.70");
    ASSERT_TRUE(open->Connect());
    EXPECT_EQ(wireless_->GetCurrentNetwork()->IPAddress(), "192.168.7.70");
    EXPECT_EQ(wireless_->GetCurrentNetwork()->MACAddress(), "02:00:5E:00:00:02");
}

TEST_F(WirelessNetworkController, AFailedConnectKeepsTheNetworkInUse) {
    ASSERT_TRUE(Scanned("Open")->Connect());
    GenericWirelessNetwork* wpa = Scanned("Wpa");
    WPA(wpa, "wrong");
    EXPECT_FALSE(wpa->Connect());
    // A refusal leaves the earlier choice alone. In the table above the same refusal gives
    // "(none)" because nothing was in use beforehand.
    EXPECT_EQ(CurrentName(), "Open");
    EXPECT_TRUE(wireless_->GetCurrentNetwork()->IsConnected());
}

TEST_F(WirelessNetworkController, ScansListWhatIsInRangeAndAnnouncesItself) {
    const auto networks = wireless_->GetConnectableNetworks();
    std::vector<std::string> names;
    std::vector<int> kinds, signals;
    for (GenericWirelessNetwork* network : networks) {
        names.push_back(network->SSID());
        kinds.push_back(network->NetworkType());
        auto* station = dynamic_cast<GenericWirelessStation*>(network);
        ASSERT_NE(station, nullptr);
        signals.push_back(station->SignalStrength());
    }
    // File order, not signal order. "Hidden" is left out, while "Broken" is listed although every
    // attempt to join it fails.
    EXPECT_EQ(names, (std::vector<std::string>{"Open", "Broken", "Wep", "Wpa", "Corp"}));
    // In these tests 4 is an open network, 5 WEP, 6 personal WPA or WPA2 and 7 enterprise; 2 is
    // the Wi-Fi Direct network.
    EXPECT_EQ(kinds, (std::vector<int>{4, 4, 5, 6, 7}));
    EXPECT_EQ(signals, (std::vector<int>{70, 10, 20, 80, 60}));
    EXPECT_EQ(networks[3]->AuthenticationName(), "WPA2PSK");
    EXPECT_EQ(networks[3]->EncryptionName(), "AES");

    // The records stay valid while the world changes; the next scan sees
    // the change.
    World(Replace(Replace(kWorld, "SSID=Open\nSignal=70", "SSID=Open\nSignal=35"), "SSID=Wep", "SSID=Gone\nHidden=1"));
    EXPECT_EQ(networks[0]->SSID(), "Open");
    auto* open = dynamic_cast<GenericWirelessStation*>(networks[0]);
    // The record keeps the strength from its own scan, 70, although the file now says 35.
    EXPECT_EQ(open->SignalStrength(), 70);
    const auto again = wireless_->GetConnectableNetworks();
    // "Wep" became the hidden "Gone", so five networks are down to four and "Wpa" moves from index
    // 3 to 2.
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(dynamic_cast<GenericWirelessStation*>(again[0])->SignalStrength(), 35);
    EXPECT_EQ(again[2]->SSID(), "Wpa");
}

TEST_F(WirelessNetworkController, NoScanWhileWifiIsOffInDirectModeOrAbsent) {
    const struct {
        const char* name;
        std::string world;
    } cases[] = {
        {"off", Replace(kWorld, "Enabled=1", "Enabled=0")},
        {"Wi-Fi Direct", Replace(kWorld, "Mode=2", "Mode=1")},
        {"no hardware", Replace(kWorld, "Present=1", "Present=0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World(c.world);
        // Each row changes one setting, so any of the three is enough by itself to empty the scan.
        EXPECT_TRUE(wireless_->GetConnectableNetworks().empty());
    }
}

TEST_F(WirelessNetworkController, WirelessOnAndOff) {
    EXPECT_TRUE(wireless_->HasWireless());
    ASSERT_TRUE(Scanned("Open")->Connect());
    EXPECT_TRUE(wireless_->DisableWireless());
    EXPECT_FALSE(wireless_->IsWirelessEnabled());
    EXPECT_EQ(Setting("Wireless", "Enabled"), "0");
    // With Wi-Fi off there is no current network at all, not a disconnected one, yet the choice is
    // kept for when it is switched on again.
    EXPECT_EQ(wireless_->GetCurrentNetwork(), nullptr);
    EXPECT_TRUE(wireless_->EnableWireless());
    EXPECT_TRUE(wireless_->IsWirelessEnabled());
    EXPECT_EQ(CurrentName(), "Open") << "the network in use comes back with Wi-Fi";

    World(Replace(kWorld, "Present=1", "Present=0"));
    EXPECT_FALSE(wireless_->HasWireless());
    // The file still says Enabled=1 here; without the hardware that setting counts for nothing.
    EXPECT_FALSE(wireless_->EnableWireless());
    EXPECT_FALSE(wireless_->IsWirelessEnabled());
}

TEST_F(WirelessNetworkController, DisconnectAndANetworkLeavingRange) {
    GenericWirelessNetwork* wpa = Scanned("Wpa");
    ASSERT_NE(wpa, nullptr);
    WPA(wpa, "correct horse");
    ASSERT_TRUE(wpa->Connect());
    wireless_->GetCurrentNetwork()->Disconnect();
    // Disconnect keeps the network as the current one and takes away its connection and address.
    EXPECT_EQ(CurrentName(), "Wpa");
    EXPECT_FALSE(wireless_->GetCurrentNetwork()->IsConnected());
    EXPECT_EQ(wireless_->GetCurrentNetwork()->IPAddress(), "");
    EXPECT_EQ(Setting("Wireless", "Connected"), "0");

    // The same record joins again without a new passphrase, so what was handed over outlasts a
    // Disconnect.
    ASSERT_TRUE(wpa->Connect());
    // Starts from the present file and not from kWorld, so that the "Current=Wpa" just written
    // stays. The "SSID=" in the fragment keeps the change to the network's own entry.
    World(Replace(Bytes(), "SSID=Wpa\n", "SSID=Wpa far away\n"));
    EXPECT_FALSE(wireless_->GetCurrentNetwork()->IsConnected()) << "out of range";
}

TEST_F(WirelessNetworkController, TheFileMayNameTheCurrentNetwork) {
    const struct {
        const char* name;
        const char* settings;
        // "Far" is neither in range nor given a security, and comes out as 4, an open network.
        int kind;
        bool connected;
    } cases[] = {
        {"security from the network in range", "Current=Wpa\nConnected=1\n", 6, true},
        {"security named", "Current=Corp\nCurrentSecurity=WPA2 Enterprise\nConnected=1\n", 7, true},
        {"security named otherwise than in range", "Current=Corp\nCurrentSecurity=WPA Enterprise\nConnected=1\n", 7, false},
        {"not in range", "Current=Far\nConnected=1\n", 4, false},
        {"not connected", "Current=Open\nConnected=0\n", 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Inserting right after "Mode=2" puts the settings inside [Wireless].
        World(Replace(kWorld, "Mode=2\n", std::string("Mode=2\n") + c.settings));
        GenericWirelessNetwork* current = wireless_->GetCurrentNetwork();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->NetworkType(), c.kind);
        // Connected=1 is not enough: a network in range must match in name and security. "Corp"
        // named as WPA Enterprise keeps kind 7 but is not connected, because the one in range is
        // WPA2 Enterprise.
        EXPECT_EQ(current->IsConnected(), c.connected);
        // Compares pointers, so asking again must not replace a record a caller still holds.
        EXPECT_EQ(wireless_->GetCurrentNetwork(), current) << "the same record while nothing changes";
    }
}

TEST_F(WirelessNetworkController, SwitchingModes) {
    ASSERT_TRUE(Scanned("Open")->Connect());
    EXPECT_TRUE(wireless_->SwitchMode(1));
    EXPECT_EQ(Setting("Wireless", "Mode"), "1");
    GenericWirelessNetwork* direct = wireless_->GetCurrentNetwork();
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->NetworkType(), 2);
    EXPECT_NE(dynamic_cast<GenericWirelessDirect*>(direct), nullptr);
    EXPECT_EQ(direct->SSID(), "DIRECT-Bench");
    EXPECT_EQ(direct->IPAddress(), "192.168.49.1");
    // The printer's own network is up as soon as the mode changes, without a Connect.
    EXPECT_TRUE(direct->IsConnected());
    EXPECT_EQ(dynamic_cast<GenericWirelessDirect*>(direct)->Password(), "direct-pass");
    EXPECT_TRUE(wireless_->SwitchMode(1)) << "already there";

    GenericWirelessNetwork* open = Scanned("Open");
    EXPECT_EQ(open, nullptr) << "no scan in Wi-Fi Direct mode";
    // Making a record still works in this mode; it is joining that is refused.
    ASSERT_TRUE(Create("Open", "None") != nullptr);
    EXPECT_FALSE(Create("Open", "None")->Connect()) << "a station cannot join in Wi-Fi Direct mode";

    EXPECT_TRUE(wireless_->SwitchMode(2));
    EXPECT_EQ(Setting("Wireless", "Mode"), "2");
    // The record from Wi-Fi Direct mode can still be asked after the switch and now reports itself
    // down, while the station network joined before comes back into use.
    EXPECT_FALSE(direct->IsConnected());
    EXPECT_EQ(CurrentName(), "Open");

    const struct {
        const char* name;
        std::string world;
        int mode;
    } refused[] = {
        {"mode 0", kWorld, 0},
        {"mode 3", kWorld, 3},
        {"Wi-Fi off", Replace(kWorld, "Enabled=1", "Enabled=0"), 1},
        {"no hardware", Replace(kWorld, "Present=1", "Present=0"), 1},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        World(c.world);
        EXPECT_FALSE(wireless_->SwitchMode(c.mode));
        // A refused switch must leave the file exactly as it was, byte for byte.
        EXPECT_EQ(Bytes(), c.world);
    }
}

TEST_F(WirelessNetworkController, TheDirectNetworkStartsWithAPassphraseOf8To63Characters) {
    ASSERT_TRUE(wireless_->SwitchMode(1));
    auto* direct = dynamic_cast<GenericWirelessDirect*>(wireless_->GetCurrentNetwork());
    ASSERT_NE(direct, nullptr);
    const struct {
        std::size_t length;
        bool starts;
    } cases[] = {{7, false}, {8, true}, {63, true}, {64, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // Takes the network down first, so that IsConnected below tells of this row and not of the
        // one before.
        direct->Disconnect();
        const std::string passphrase(c.length, 'p');
        direct->Password(passphrase);
        // Setting a passphrase stores it at once whatever its length, and the limits apply when
        // the network starts. Seven characters are read back and stand in the file, yet Connect
        // refuses them.
        EXPECT_EQ(direct->Password(), passphrase);
        EXPECT_EQ(direct->Connect(), c.starts);
        EXPECT_EQ(direct->IsConnected(), c.starts);
        EXPECT_EQ(Setting("Direct", "Passphrase"), passphrase);
    }
    // The literal is split because the digits would otherwise be read as part of the hex escape
    // before them.
    direct->Password("\xC3\xA9" "1234567");  // eight characters, nine bytes
    EXPECT_TRUE(direct->Connect());
}

// The printer's own network keeps a new passphrase as it keeps its name:
// in the file, which no other user of the system may read, so a controller
// made after a restart brings the network up with it.
TEST_F(WirelessNetworkController, ANewDirectPassphraseOutlastsARestartInAFileOnlyItsOwnerReads) {
    ASSERT_TRUE(wireless_->SwitchMode(1));
    dynamic_cast<GenericWirelessDirect*>(wireless_->GetCurrentNetwork())->Password("kept-over-restart");
    namespace fs = std::filesystem;
    // Masks out the owner's bits, so the checks below concern group and others alone.
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(File()).permissions() & others, fs::perms::none);
    const std::string before = Bytes();

    // Drops everything the controller holds in memory, so what the next one knows has to come from
    // the file. Records from the old controller are not used past this point.
    CEWirelessController::Destroy();
    // A file that others may read (brought in from elsewhere) is its
    // owner's alone once it is read, before any change is written.
    fs::permissions(File(), fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    wireless_ = CEWirelessController::Create();
    // This call makes the new controller read the file, and reading is what narrows the
    // permissions checked next. The bytes are compared afterwards to show that the contents were
    // not rewritten differently.
    EXPECT_TRUE(wireless_->HasWireless());  // read, nothing changed
    EXPECT_EQ(fs::status(File()).permissions() & others, fs::perms::none);
    EXPECT_EQ(Bytes(), before);
    // The file already says mode 1 from the first switch, and asking for the mode in force counts
    // as success.
    ASSERT_TRUE(wireless_->SwitchMode(1));
    auto* direct = dynamic_cast<GenericWirelessDirect*>(wireless_->GetCurrentNetwork());
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->Password(), "kept-over-restart");
    EXPECT_TRUE(direct->Connect());
    // Everything else in the file is as it was, the name of the network too.
    EXPECT_EQ(Replace(Bytes(), "Connected=1", "Connected=0"), Replace(before, "Connected=1", "Connected=0"));
    EXPECT_EQ(Setting("Direct", "SSID"), "DIRECT-Bench");
}

TEST_F(WirelessNetworkController, CreateNetworkGivesARecordOnlyForAKnownSecurityAndAName) {
    // The value is what gets refused, not the key "1".
    World(std::string(kWorld) + "[RefusedNames]\n1=Not This One\n");
    const struct {
        const char* name;
        WirelessNetworkMetadata metadata;
        int kind;  // 0: no record
    } cases[] = {
        {"open", {"Anywhere", "OPEN", "NONE", 0, false}, 4},
        {"WEP", {"Anywhere", "OPEN", "WEP", 0, false}, 5},
        {"WPA2", {"Anywhere", "WPA2PSK", "AES", 0, false}, 6},
        {"enterprise", {"Anywhere", "WPA2", "AES", 0, true}, 7},
        {"empty name", {"", "OPEN", "NONE", 0, false}, 0},
        {"refused name", {"Not This One", "OPEN", "NONE", 0, false}, 0},
        {"unknown names", {"Anywhere", "WPA3", "GCMP", 0, false}, 0},
        {"enterprise names as personal", {"Anywhere", "WPA2", "AES", 0, false}, 0},
        {"personal names as enterprise", {"Anywhere", "WPA2PSK", "AES", 0, true}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "Anywhere" is not in range, so making a record does not depend on range. The flag picks
        // the sort of security searched, which is why WPA2 with AES works as enterprise and gives
        // null as personal.
        GenericWirelessNetwork* record = wireless_->CreateNetwork(c.metadata);
        EXPECT_EQ(record ? record->NetworkType() : 0, c.kind);
        if (record) {
            EXPECT_EQ(record->SSID(), c.metadata.ssid);
        }
    }
    EXPECT_NE(dynamic_cast<GenericPersonalWEPNetwork*>(wireless_->CreateNetwork({"a", "OPEN", "WEP", 0, false})), nullptr);
    EXPECT_NE(dynamic_cast<GenericPersonalWPAWPA2Network*>(wireless_->CreateNetwork({"a", "WPAPSK", "TKIP", 0, false})), nullptr);
    EXPECT_NE(dynamic_cast<GenericEnterpriseNetwork*>(wireless_->CreateNetwork({"a", "WPA", "TKIP", 0, true})), nullptr);

    World(Replace(kWorld, "Present=1", "Present=0"));
    EXPECT_EQ(wireless_->CreateNetwork({"Anywhere", "OPEN", "NONE", 0, false}), nullptr);
}

TEST_F(WirelessNetworkController, SecurityNamesAndTheirReplacementByTheFile) {
    EXPECT_EQ(wireless_->PersonalSecurityType("WPA2PSK", "AES"), CString(u"WPA2 Personal"));
    EXPECT_EQ(wireless_->PersonalSecurityType("OPEN", "NONE"), CString(u"None"));
    EXPECT_EQ(wireless_->EnterpriseSecurityType("WPA2", "AES"), CString(u"WPA2 Enterprise"));
    EXPECT_EQ(wireless_->PersonalSecurityType("WPA2", "AES"), CString()) << "an enterprise pair";
    EXPECT_EQ(wireless_->PersonalSecurityTypes().GetSize(), 4);
    EXPECT_EQ(wireless_->EnterpriseSecurityTypes()[0], CString(u"WPA Enterprise"));

    // Empty strings mean the type is unknown to that lookup. "WPA2 Enterprise" has no personal
    // names, and "wep" finds nothing because type names are matched by case.
    const struct {
        const char16_t* type;
        const char16_t* personalAuth;
        const char16_t* personalEnc;
        const char16_t* enterpriseAuth;
        bool wep;
    } cases[] = {
        {u"None", u"OPEN", u"NONE", u"", false},
        {u"WEP", u"OPEN", u"WEP", u"", true},
        {u"WPA Personal", u"WPAPSK", u"TKIP", u"", false},
        {u"WPA2 Enterprise", u"", u"", u"WPA2", false},
        {u"wep", u"", u"", u"", false},
        {u"", u"", u"", u"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(app::ToUtf8(c.type));
        EXPECT_EQ(wireless_->PersonalAuthenticationType(c.type), CString(c.personalAuth));
        EXPECT_EQ(wireless_->PersonalEncryptionType(c.type), CString(c.personalEnc));
        EXPECT_EQ(wireless_->EnterpriseAuthenticationType(c.type), CString(c.enterpriseAuth));
        EXPECT_EQ(wireless_->EncryptionIsWEP(c.type), c.wep);
    }
    EXPECT_TRUE(wireless_->AuthenticationIsTLS(u"EAP-TLS"));
    EXPECT_FALSE(wireless_->AuthenticationIsTLS(u"PEAP"));
    EXPECT_FALSE(wireless_->AuthenticationIsTLS(u""));
    EXPECT_EQ(wireless_->AvailableCertificates().GetSize(), 4);

    // The file's tables take over at once.
    World(std::string(kWorld) +
          "[PersonalSecurity]\nOffen=,\nSchl\xC3\xBC" "ssel=OPEN,WEP,WEP\n"
          "[AuthenticationTypes]\nZertifikat=tls\n");
    EXPECT_EQ(wireless_->PersonalSecurityType("OPEN", "WEP"), CString(u"Schl\u00FCssel"));
    EXPECT_TRUE(wireless_->EncryptionIsWEP(u"Schl\u00FCssel"));
    // The file's table has pushed out the built-in name, so "WEP" no longer counts as WEP while
    // the new name with the same encryption does.
    EXPECT_FALSE(wireless_->EncryptionIsWEP(u"WEP"));
    EXPECT_EQ(wireless_->PersonalSecurityTypes().GetSize(), 2);
    // The method after the equals sign decides, not the display name.
    EXPECT_TRUE(wireless_->AuthenticationIsTLS(u"Zertifikat"));
    EXPECT_FALSE(wireless_->AuthenticationIsTLS(u"EAP-TLS"));
    EXPECT_EQ(wireless_->AuthenticationTypes().GetSize(), 1);
}

TEST_F(WirelessNetworkController, RestoreUndoesEveryChangeSinceTheSnapshot) {
    // Starts out connected to "Open", so the restore has a network in use to bring back and not
    // just defaults.
    const std::string before = Replace(kWorld, "Mode=2\n", "Mode=2\nCurrent=Open\nConnected=1\n");
    World(before);
    // Has to follow World, because the snapshot is of the settings as they stand at this call.
    wireless_->SaveSettings();

    GenericWirelessNetwork* wpa = Scanned("Wpa");
    WPA(wpa, "correct horse");
    ASSERT_TRUE(wpa->Connect());
    GenericWirelessNetwork* current = wireless_->GetCurrentNetwork();
    // From here on the steps touch different parts of the file: the addresses, the mode, the
    // Direct passphrase and the Wi-Fi switch. The single restore must undo them all.
    current->DHCPEnabled(false);
    current->IPAddress("192.168.7.99");
    current->ApplySettings();
    ASSERT_TRUE(wireless_->SwitchMode(1));
    dynamic_cast<GenericWirelessDirect*>(wireless_->GetCurrentNetwork())->Password("a new passphrase");
    ASSERT_TRUE(wireless_->DisableWireless());

    wireless_->RestoreSettings();
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(wireless_->IsWirelessEnabled());
    EXPECT_EQ(CurrentName(), "Open");
    EXPECT_TRUE(wireless_->GetCurrentNetwork()->IsConnected());
    EXPECT_EQ(wireless_->GetCurrentNetwork()->IPAddress(), "10.9.8.7");

    // The Direct passphrase is reached through the current network, which is the Direct one in
    // mode 1 alone, so the mode is switched once more to check it.
    ASSERT_TRUE(wireless_->SwitchMode(1));
    EXPECT_EQ(dynamic_cast<GenericWirelessDirect*>(wireless_->GetCurrentNetwork())->Password(), "direct-pass");
}

TEST_F(WirelessNetworkController, TypedSecretsReachNoFileAndNoLogLine) {
    const char* secrets[] = {"zq-wep-7731", "zq-wpa-passphrase-7731", "zq-user-7731", "zq-pass-7731",
                             "zq-direct-7731"};
    testing::internal::CaptureStderr();
    wireless_->SaveSettings();
    // The first pass hands over secrets the networks refuse. The second writes the same strings
    // into the world so they are accepted, because success and failure may log differently.
    for (bool right : {false, true}) {
        World(Replace(Replace(Replace(kWorld, "Key=k3y!!", right ? "Key=zq-wep-7731" : "Key=k3y!!"), "Passphrase=correct horse",
                              right ? "Passphrase=zq-wpa-passphrase-7731" : "Passphrase=correct horse"),
                      "UserName=ann\nPassword=s3cret", right ? "UserName=zq-user-7731\nPassword=zq-pass-7731" : "UserName=ann\nPassword=s3cret"));
        GenericWirelessNetwork* wep = Scanned("Wep");
        WEP(wep, 2, secrets[0]);
        EXPECT_EQ(wep->Connect(), right);
        GenericWirelessNetwork* wpa = Scanned("Wpa");
        WPA(wpa, secrets[1]);
        EXPECT_EQ(wpa->Connect(), right);
        GenericWirelessNetwork* corp = Create("Corp", "WPA2 Enterprise");
        PEAP(corp, secrets[2], secrets[3]);
        EXPECT_EQ(corp->Connect(), right);
        ASSERT_TRUE(wireless_->SwitchMode(1));
        auto* direct = dynamic_cast<GenericWirelessDirect*>(wireless_->GetCurrentNetwork());
        // Fourteen characters, within the 8 to 63 that Connect accepts. This secret does go into
        // [Direct] in the file, and the restore at the end of the pass has to take it out again.
        direct->Password(secrets[4]);
        EXPECT_TRUE(direct->Connect());
        ASSERT_TRUE(wireless_->SwitchMode(2));
        wireless_->RestoreSettings();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    World(kWorld);  // the file no longer holds what a network accepts

    for (const char* secret : secrets) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(log.find(secret), std::string::npos);
        // Walks the whole device root, so a copy or temporary file left beside network.ini is
        // searched too.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_.path())) {
            if (entry.is_regular_file()) {
                EXPECT_EQ(testsupport::ReadFile(entry.path()).find(secret), std::string::npos) << entry.path();
            }
        }
    }
    // Shows that the capture did catch log lines; an empty log would pass the secret checks
    // without proving anything.
    EXPECT_NE(log.find("Wpa"), std::string::npos) << "network names are logged";
}

TEST_F(WirelessNetworkController, CallsThatChangeSomethingAreRecordedInOrderWithoutSecrets) {
    // Forgets calls recorded before this point, so the list compared at the end begins with
    // SaveSettings.
    hostlayer::NetworkCalls().Clear();
    wireless_->SaveSettings();
    GenericWirelessNetwork* wep = Scanned("Wep");
    // "Wep" accepts index 2, so index 3 makes the Connect below fail and the list shows a refused
    // attempt as well.
    WEP(wep, 3, "zq-key-1");
    wep->Connect();
    GenericWirelessNetwork* corp = Create("Corp", "WPA2 Enterprise");
    TLS(corp, u"ca.pem", u"client.pem", u"client.key");
    corp->Connect();
    GenericWirelessNetwork* current = wireless_->GetCurrentNetwork();
    current->IPAddress("192.168.7.8");
    current->DHCPEnabled(false);
    current->ApplySettings();
    wireless_->SwitchMode(1);
    wireless_->DisableWireless();
    wireless_->RestoreSettings();
    // Lookups leave no entry: neither GetCurrentNetwork nor the security names Create asks for
    // appear. Password is listed without its value, while certificate names are given. Settings
    // made on the current network are listed under "Wireless" and not under "Corp".
    const std::vector<std::string> expected{
        "SaveSettings(Wireless)",
        "Scan",
        "KeyIndex(Wep, 3)",
        "Password(Wep)",
        "Connect(Wep) = false",
        "CreateNetwork(Corp, WPA2, AES, 1) = made",
        "AuthenticationMethod(Corp, tls)",
        "CACertificate(Corp, ca.pem)",
        "ClientCertificate(Corp, client.pem)",
        "PrivateKey(Corp, client.key)",
        "Connect(Corp) = true",
        "IPAddress(Wireless, 192.168.7.8)",
        "DHCPEnabled(Wireless, 0)",
        "ApplySettings(Wireless)",
        "SwitchMode(1)",
        "DisableWireless",
        "RestoreSettings(Wireless)",
    };
    EXPECT_EQ(hostlayer::NetworkCalls().Calls(), expected);
}

TEST_F(WirelessNetworkController, ADamagedFileIsAWorldWithoutWifi) {
    // One stray last line after an otherwise sound world is enough to make the whole file count as
    // damaged.
    const std::string damaged = std::string(kWorld) + "][\n";
    World(damaged);
    wireless_->SaveSettings();
    EXPECT_FALSE(wireless_->HasWireless());
    EXPECT_TRUE(wireless_->GetConnectableNetworks().empty());
    EXPECT_EQ(wireless_->GetCurrentNetwork(), nullptr);
    // "Open" stands in the readable part of the text, yet no record is made, since a damaged file
    // counts as having no wireless hardware.
    EXPECT_EQ(wireless_->CreateNetwork({"Open", "OPEN", "NONE", 0, false}), nullptr);
    EXPECT_FALSE(wireless_->EnableWireless());
    EXPECT_FALSE(wireless_->SwitchMode(1));
    EXPECT_EQ(wireless_->PersonalSecurityTypes().GetSize(), 4) << "the built-in names";
    wireless_->RestoreSettings();
    // Neither the refused calls nor a restore from a snapshot of the damaged file may change its
    // bytes.
    EXPECT_EQ(Bytes(), damaged);
}

}  // namespace
