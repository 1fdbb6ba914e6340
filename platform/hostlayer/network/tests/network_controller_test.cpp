// The wired network's controller over "network.ini": addresses by DHCP or
// static, applying writes back only what was set, the snapshot undoes it,
// the file may change between steps, and a damaged file is a sane empty
// world that is never written.
#include "network_fixture.h"
#include "platform/whole_file.h"

namespace {

// The leased and the static addresses differ throughout, so a test can tell which set it was
// given. SecondaryDNS is missing on purpose for the restore test. The printer name is split before
// its "1" because a hex escape would otherwise swallow that digit.
constexpr char kWired[] =
    "; a wired printer\r\n"
    "[Printer]\r\nName=Bench Printer \xE2\x84\x96" "1\r\nNetworkConfiguration=1\r\n"
    "[Ethernet]\r\nLink=1\r\nMAC=02:00:5E:00:00:01\r\nDHCP=1\r\n"
    "DHCPIPAddress=10.1.2.3\r\nDHCPSubnetMask=255.0.0.0\r\nDHCPDefaultGateway=10.0.0.1\r\n"
    "IPAddress=192.168.1.10\r\nSubnetMask=255.255.255.0\r\nDefaultGateway=192.168.1.1\r\nPrimaryDNS=192.168.1.2\r\n";

using WiredNetworkController = NetworkFixture;

// A lease counts only while the link is up, so DHCP without a link gives empty addresses; static
// addresses do not depend on the link.
TEST_F(WiredNetworkController, AddressesAreTheLeaseWhileConnectedOrTheStaticOnes) {
    const struct {
        const char* name;
        const char* dhcp;
        const char* link;
        const char* ip;
        const char* gateway;
    } cases[] = {
        {"DHCP, link up", "1", "1", "10.1.2.3", "10.0.0.1"},
        {"DHCP, link down", "1", "0", "", ""},
        {"static, link up", "0", "1", "192.168.1.10", "192.168.1.1"},
        {"static, link down", "0", "0", "192.168.1.10", "192.168.1.1"},
    };
    // Fetched once, before any file is written, so the same object has to follow each change of
    // the file.
    GenericNetwork* wired = network_->GetNetwork();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hostlayer::IniDocument edit;
        edit.Parse(kWired);
        edit.Set("Ethernet", "DHCP", c.dhcp);
        edit.Set("Ethernet", "Link", c.link);
        World(edit.Serialize());
        EXPECT_EQ(wired->DHCPEnabled(), std::string(c.dhcp) == "1");
        EXPECT_EQ(wired->IsConnected(), std::string(c.link) == "1");
        EXPECT_EQ(wired->IPAddress(), c.ip);
        EXPECT_EQ(wired->DefaultGateway(), c.gateway);
        EXPECT_EQ(wired->MACAddress(), "02:00:5E:00:00:01");  // in every state
    }
}

TEST_F(WiredNetworkController, ApplyWritesWhatWasSetAndNothingElse) {
    World(kWired);
    GenericNetwork* wired = network_->GetNetwork();

    wired->ApplySettings();  // nothing set
    // Compares every byte, so even a rewrite with the same settings but other line ends would
    // fail.
    EXPECT_EQ(Bytes(), kWired);

    // The leading zeros show that the address is kept as typed and not normalised.
    wired->IPAddress("192.168.001.010");
    wired->SubnetMask("255.255.0.0");
    EXPECT_EQ(wired->DHCPEnabled(), true) << "setters alone change nothing";
    EXPECT_EQ(Bytes(), kWired);
    wired->DHCPEnabled(false);
    wired->ApplySettings();
    EXPECT_FALSE(wired->DHCPEnabled());
    EXPECT_EQ(wired->IPAddress(), "192.168.001.010");
    EXPECT_EQ(wired->SubnetMask(), "255.255.0.0");
    // Never set here, so it is the static gateway from the file, visible now that DHCP is off.
    EXPECT_EQ(wired->DefaultGateway(), "192.168.1.1");
    EXPECT_EQ(Setting("Ethernet", "IPAddress"), "192.168.001.010");
    EXPECT_EQ(Setting("Ethernet", "DHCP"), "0");
    EXPECT_EQ(Setting("Ethernet", "DHCPIPAddress"), "10.1.2.3");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(Bytes().rfind("; a wired printer\r\n", 0), 0u) << "the person's comment stays";
    // One occurrence means that the old line was replaced and no second one added.
    EXPECT_EQ(testsupport::CountOf(Bytes(), "IPAddress=192.168.001.010"), 1u);
}

TEST_F(WiredNetworkController, RestoreUndoesWhatWasAppliedButNotTheWorldsOwnChanges) {
    World(kWired);
    network_->SaveSettings();
    GenericNetwork* wired = network_->GetNetwork();
    wired->DHCPEnabled(false);
    wired->IPAddress("172.16.0.5");
    // The file has no such key, so restoring has to remove the line and not merely put back an old
    // value.
    wired->SecondaryDNS("172.16.0.53");
    wired->ApplySettings();
    ASSERT_EQ(wired->IPAddress(), "172.16.0.5");

    // Meanwhile the cable is pulled.
    hostlayer::IniDocument edit;
    edit.Parse(Bytes());
    // Changed after the save and not through the controller, so the restore must leave it alone.
    edit.Set("Ethernet", "Link", "0");
    World(edit.Serialize());

    network_->RestoreSettings();
    EXPECT_TRUE(wired->DHCPEnabled());
    EXPECT_EQ(Setting("Ethernet", "IPAddress"), "192.168.1.10");
    EXPECT_EQ(Setting("Ethernet", "SecondaryDNS"), std::nullopt) << "a setting that was missing is missing again";
    EXPECT_FALSE(wired->IsConnected());
    // DHCP is back on but the link is down, so there is no lease to show.
    EXPECT_EQ(wired->IPAddress(), "");
}

TEST_F(WiredNetworkController, RestoreWithoutSaveChangesNothing) {
    World(kWired);
    network_->RestoreSettings();
    EXPECT_EQ(Bytes(), kWired);
}

TEST_F(WiredNetworkController, PrinterNameAndNetworkConfigurationComeFromTheFile) {
    const struct {
        const char* name;
        std::optional<std::string> file;
        bool configured;
    } cases[] = {
        {"no file", std::nullopt, false},
        {"said so", std::string(kWired), true},
        {"said not", "[Printer]\nNetworkConfiguration=0\n", false},
        {"not said", "[Printer]\nName=x\n", false},
        {"damaged", "[Printer]\nNetworkConfiguration=1\nnonsense\n", false},
    };
    // The damaged case sets NetworkConfiguration=1 on a good line before the bad one, which shows
    // that damage discards the readable settings too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, or "no file" and those after it would see leftovers.
        std::filesystem::remove(File());
        if (c.file) World(*c.file);
        EXPECT_EQ(CENetworkController::HasNetworkConfiguration(), c.configured);
        CENetworkController::Destroy();
        EXPECT_EQ(CENetworkController::GetCENetworkControllerInstance(), nullptr);
        EXPECT_EQ(CENetworkController::HasNetworkConfiguration(), c.configured) << "without an instance";
        // Destroy has ended the old instance, so the fixture's pointer must be renewed before the
        // next case and the name check below use it.
        network_ = CENetworkController::Create();
    }
    World(kWired);
    EXPECT_EQ(network_->PrinterName(), CString(u"Bench Printer \u2116" u"1"));
}

TEST_F(WiredNetworkController, ADamagedFileIsAnEmptyWorldThatIsNeverWritten) {
    // The good settings stay in front, so an empty address here comes from the damage and not from
    // missing values.
    const std::string damaged = std::string(kWired) + "\x01\x02 not a setting\r\n";
    World(damaged);
    network_->SaveSettings();
    GenericNetwork* wired = network_->GetNetwork();
    ASSERT_NE(wired, nullptr);
    EXPECT_FALSE(wired->IsConnected());
    EXPECT_EQ(wired->IPAddress(), "");
    EXPECT_EQ(network_->PrinterName(), CString());
    wired->DHCPEnabled(false);
    wired->IPAddress("1.2.3.4");
    wired->ApplySettings();
    // Saving, applying and restoring have all been tried by now, and none of them may have touched
    // the bytes.
    network_->RestoreSettings();
    EXPECT_EQ(Bytes(), damaged);

    // Mended, the file is the world again.
    World(kWired);
    EXPECT_TRUE(wired->IsConnected());
    // The lease shows again, so the static address set during the damage has left no trace.
    EXPECT_EQ(wired->IPAddress(), "10.1.2.3");
}

// A file too large to read is damage, not a missing file: applying does
// not start a new one over it.
TEST_F(WiredNetworkController, AFileTooLargeToReadIsDamageAndIsNeverWrittenOver) {
    GenericNetwork* wired = network_->GetNetwork();
    EXPECT_TRUE(wired->DHCPEnabled());  // read while there is no file
    World(kWired);
    // One byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(File(), platform::kMostWholeFileBytes + 1);
    const std::string huge = Bytes();
    EXPECT_FALSE(wired->IsConnected());
    EXPECT_EQ(wired->IPAddress(), "");
    wired->DHCPEnabled(false);
    wired->IPAddress("192.168.5.5");
    wired->ApplySettings();
    EXPECT_EQ(Bytes(), huge);
}

TEST_F(WiredNetworkController, WithoutAFileApplyingStartsOne) {
    GenericNetwork* wired = network_->GetNetwork();
    EXPECT_FALSE(wired->IsConnected());
    // With no file the wired interface falls back to DHCP, as Reader::Interface does for a missing
    // key.
    EXPECT_TRUE(wired->DHCPEnabled());
    wired->DHCPEnabled(false);
    wired->IPAddress("192.168.5.5");
    wired->ApplySettings();
    EXPECT_EQ(Setting("Ethernet", "IPAddress"), "192.168.5.5");
    // The new file holds no NetworkConfiguration setting, and a missing one counts as false.
    EXPECT_FALSE(CENetworkController::HasNetworkConfiguration());
}

}  // namespace
