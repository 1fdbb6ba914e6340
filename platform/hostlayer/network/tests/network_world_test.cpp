// Reading the network world: the security tables and their replacement by
// the file, networks in range, and damaged files giving clear errors and an
// empty world.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "hostlayer/network_world.h"
#include "testsupport/files.h"
#include "testsupport/mutations.h"

namespace {

using hostlayer::NetworkWorld;
using hostlayer::ParseNetworkWorld;
using hostlayer::WirelessKind;

// Feeds INI text to ParseNetworkWorld and checks both halves of what comes back, the world and the
// list of error strings. Two grades of fault run through the tests: a bad value costs its own
// entry and adds an error while the rest stands, whereas text that cannot be read as settings sets
// damaged and leaves the world empty. The tables of security types tie the rest together, since
// networks refer to a type by name and KindOf derives the kind of network from it. Errors are
// matched by a fragment, so their wording may change as long as the fragment stays.
bool Mentions(const std::vector<std::string>& errors, const std::string& part) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
}

TEST(NetworkWorld, BuiltInSecurityTypesGiveEachKindOfNetwork) {
    const NetworkWorld world = hostlayer::EmptyNetworkWorld();
    const struct {
        const char* name;
        const char* authentication;
        const char* encryption;
        WirelessKind kind;
    } cases[] = {
        {"None", "OPEN", "NONE", WirelessKind::Open},
        {"WEP", "OPEN", "WEP", WirelessKind::PersonalWEP},
        {"WPA Personal", "WPAPSK", "TKIP", WirelessKind::PersonalWPA},
        {"WPA2 Personal", "WPA2PSK", "AES", WirelessKind::PersonalWPA},
        {"WPA Enterprise", "WPA", "TKIP", WirelessKind::Enterprise},
        {"WPA2 Enterprise", "WPA2", "AES", WirelessKind::Enterprise},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* type = world.FindSecurityNamed(c.name);
        // A fatal check, because the next lines dereference the pointer; it ends the test, so
        // later rows do not run after a failure here.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->authentication, c.authentication);
        EXPECT_EQ(type->encryption, c.encryption);
        EXPECT_EQ(hostlayer::KindOf(*type), c.kind);
        // The lookup by pair must return the very entry the lookup by name found, so pointers are
        // compared. The flag tells enterprise pairs from personal ones and is true for the last
        // two rows.
        EXPECT_EQ(world.FindSecurity(c.authentication, c.encryption, c.kind == WirelessKind::Enterprise), type);
    }
    EXPECT_EQ(world.authentication.size(), 2u);
    EXPECT_FALSE(world.configured);
    EXPECT_FALSE(world.wirelessPresent);
}

TEST(NetworkWorld, TheFileReplacesTablesItNamesAndKeepsTheOthers) {
    const auto parsed = ParseNetworkWorld(
        "[PersonalSecurity]\r\n"
        "Open=,\r\n"
        "Shared Key=SHARED,WEP,wep\r\n"
        "Strong=SAE,CCMP\r\n"
        "Broken=only-one\r\n"
        "[AuthenticationTypes]\r\n"
        "Tunnel=PEAP\r\n"
        "Cards=TLS\r\n"
        "Odd=kerberos\r\n");
    const NetworkWorld& world = parsed.world;
    // Four lines leave three entries: "Broken" has one name where a pair is expected, so it is
    // dropped with an error and the entries around it stay.
    ASSERT_EQ(world.personalSecurity.size(), 3u);
    EXPECT_EQ(world.personalSecurity[0].authentication, "OPEN");  // empty names mean none
    EXPECT_EQ(world.personalSecurity[0].encryption, "NONE");
    EXPECT_EQ(hostlayer::KindOf(world.personalSecurity[0]), WirelessKind::Open);
    // "SHARED,WEP,wep" counts as WEP and "SAE,CCMP", which has no third part, as WPA, so kinds
    // also work for pairs the built-in table does not hold.
    EXPECT_EQ(hostlayer::KindOf(world.personalSecurity[1]), WirelessKind::PersonalWEP);
    EXPECT_EQ(hostlayer::KindOf(world.personalSecurity[2]), WirelessKind::PersonalWPA);
    // A section in the file replaces its whole table instead of adding to it, so this built-in
    // personal name is gone.
    EXPECT_EQ(world.FindSecurityNamed("WPA2 Personal"), nullptr);
    EXPECT_NE(world.FindSecurityNamed("WPA2 Enterprise"), nullptr);  // not replaced
    ASSERT_EQ(world.authentication.size(), 2u);
    EXPECT_EQ(world.authentication[1].name, "Cards");
    // The method is stored in lower case whatever the file wrote: "TLS" becomes "tls".
    EXPECT_EQ(world.authentication[1].method, "tls");
    EXPECT_TRUE(Mentions(parsed.errors, "Broken"));
    EXPECT_TRUE(Mentions(parsed.errors, "kerberos"));
    EXPECT_FALSE(world.damaged);
}

TEST(NetworkWorld, NetworksInRangeKeepFileOrderAndWhatTheyAccept) {
    // The sections run b, a, c, so an order sorted by section name would put the second network
    // first. The lower-case "[network.a]" shows that the prefix is matched without regard to case.
    const auto parsed = ParseNetworkWorld(
        "[Network.b]\nSSID=Zeta Lab\nSecurity=WEP\nSignal=20\nKeyIndex=3\nKey=abcde\n"
        "[network.a]\nSSID=Caf\xC3\xA9 \xE2\x98\x95\nSignal=100\nHidden=yes\nFails=1\n"
        "[Network.c]\nSSID=Corp\nSecurity=WPA2 Enterprise\nUserName=ann\nPassword=pw\nCACertificate=ca.pem\n");
    EXPECT_TRUE(parsed.errors.empty());
    const auto& inRange = parsed.world.inRange;
    ASSERT_EQ(inRange.size(), 3u);
    EXPECT_EQ(inRange[0].ssid, "Zeta Lab");
    EXPECT_EQ(inRange[0].keyIndex, 3);
    EXPECT_EQ(inRange[0].key, "abcde");
    EXPECT_EQ(inRange[1].ssid, "Caf\xC3\xA9 \xE2\x98\x95");
    EXPECT_EQ(inRange[1].security.name, "None");  // the default security
    // Flags take words as well as digits: "yes" here and "1" for Fails both read as true.
    EXPECT_TRUE(inRange[1].hidden);
    EXPECT_TRUE(inRange[1].fails);
    EXPECT_EQ(inRange[2].security.name, "WPA2 Enterprise");
    EXPECT_EQ(inRange[2].userName, "ann");
}

TEST(NetworkWorld, FaultsAreNamedAndLeaveTheRestStanding) {
    const struct {
        const char* name;
        const char* text;
        const char* mentioned;
        // Networks left after the fault. In the first row x is dropped for its signal and y stays,
        // which gives 1.
        std::size_t networks;
    } cases[] = {
        {"signal not a number", "[Network.x]\nSSID=A\nSignal=strong\n[Network.y]\nSSID=B\n", "strong", 1},
        {"signal past 100", "[Network.x]\nSSID=A\nSignal=101\n", "Signal", 0},
        {"unknown security", "[Network.x]\nSSID=A\nSecurity=WPA9\n", "WPA9", 0},
        {"no name", "[Network.x]\nSecurity=None\n", "no SSID", 0},
        {"bad flag", "[Wireless]\nPresent=perhaps\n[Network.x]\nSSID=A\n", "perhaps", 1},
        {"bad mode", "[Wireless]\nMode=3\n", "Mode", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = ParseNetworkWorld(c.text);
        EXPECT_TRUE(Mentions(parsed.errors, c.mentioned));
        EXPECT_EQ(parsed.world.inRange.size(), c.networks);
        EXPECT_FALSE(parsed.world.damaged);
        EXPECT_FALSE(parsed.world.wirelessPresent);
        // A refused Mode=3 leaves the mode at 2, the same value the rows that set no mode get.
        EXPECT_EQ(parsed.world.mode, 2);
    }
}

// Mutants of the sample file give a world or the empty one with a reason,
// the same on every reading.
TEST(NetworkWorld, MutantsOfTheSampleFileReadTheSameEveryTime) {
    const std::string sample = testsupport::ReadFile(std::filesystem::path(PRINTER_SOURCE_DIR) /
                                                     "platform/hostlayer/network/device-files/network.ini");
    // With an empty sample the loop below would prove next to nothing about real files.
    ASSERT_FALSE(sample.empty());
    for (const auto& [index, bytes] : testsupport::Mutants(sample, 3907, 300)) {
        SCOPED_TRACE(index);
        const auto parsed = ParseNetworkWorld(bytes);
        for (const std::string& error : parsed.errors) EXPECT_FALSE(error.empty());
        // Damage implies a reason and no networks. The reverse does not hold, as a file with
        // errors may still be readable.
        if (parsed.world.damaged) {
            EXPECT_FALSE(parsed.errors.empty());
            EXPECT_TRUE(parsed.world.inRange.empty());
        }
        // A second reading in the same process would show up any state carried over from the
        // first.
        const auto again = ParseNetworkWorld(bytes);
        EXPECT_EQ(again.errors, parsed.errors);
        EXPECT_EQ(again.world.inRange.size(), parsed.world.inRange.size());
    }
}

TEST(NetworkWorld, ADamagedFileGivesTheEmptyWorld) {
    const struct {
        const char* name;
        // A std::string with an explicit length, because the first two rows contain NUL bytes at
        // which a plain C string would end.
        std::string bytes;
        const char* line;
    } cases[] = {
        {"junk", std::string("\x00\xFF\x13garbage\x80", 12), "NUL bytes"},
        {"utf-32", std::string("\xFF\xFE\0\0[\0\0\0", 8), "UTF-32"},
        {"a stray line", "[Printer]\r\nNetworkConfiguration=1\r\nthis is no setting\r\n", "line 3"},
        {"an unclosed section", "[Printer]\nNetworkConfiguration=1\n[Wireless\nPresent=1\n", "line 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = ParseNetworkWorld(c.bytes);
        EXPECT_TRUE(parsed.world.damaged);
        // The last two rows set NetworkConfiguration=1 on a sound line before the fault, so this
        // shows that nothing read earlier survives.
        EXPECT_FALSE(parsed.world.configured);
        EXPECT_FALSE(parsed.world.wirelessPresent);
        EXPECT_TRUE(parsed.world.inRange.empty());
        // One error stands for the whole file, and it must carry both the place or cause and the
        // word "damaged".
        ASSERT_EQ(parsed.errors.size(), 1u);
        EXPECT_TRUE(Mentions(parsed.errors, c.line));
        EXPECT_TRUE(Mentions(parsed.errors, "damaged"));
    }
}

TEST(NetworkWorld, TheSampleFileReadsWithoutFaults) {
    const auto parsed = ParseNetworkWorld(testsupport::ReadFile(NETWORK_SAMPLE_FILE));
    // Any edit to the sample that the parser objects to fails here.
    EXPECT_TRUE(parsed.errors.empty());
    const NetworkWorld& world = parsed.world;
    EXPECT_TRUE(world.configured);
    EXPECT_TRUE(world.link);
    EXPECT_TRUE(world.wirelessPresent);
    ASSERT_EQ(world.inRange.size(), 2u);
    EXPECT_EQ(hostlayer::KindOf(world.inRange[0].security), WirelessKind::Open);
    EXPECT_EQ(hostlayer::KindOf(world.inRange[1].security), WirelessKind::PersonalWPA);
    EXPECT_EQ(world.inRange[1].passphrase, "label-bench-2026");  // as the README gives it
}

}  // namespace
