// What the user types as a secret stays in memory: a run that types
// distinctive secrets into every popup and page finds them in no log line,
// no recorded call and no file under the device root, and every password
// entry shows only asterisks. The one kept secret, the printer's own Wi-Fi
// Direct passphrase, is only in "network.ini", which only its owner reads.
// Nothing here opens an IP socket either.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "app/screen_surface.h"
#include "network_dialogs_fixture.h"
#include "ovdialogs/network_pages.h"
#include "ovdialogs/wireless_popups.h"

namespace secrets_test {

namespace fs = std::filesystem;
using network_dialogs_test::NetworkDialogsTest;
using Ids = OVWirelessPopup;

// Secrets the fixture's world does not hold.
const std::u16string kSecrets[] = {u"Wpa-Qx7-secret", u"Wep-Qx7-secret", u"Peap-Qx7-secret", u"Other-Qx7-secret",
                                   u"Direct-Qx7-secret", u"Caf\u00e9-Qx7-\u00fcber"};

class NetworkSecrets : public NetworkDialogsTest {
protected:
    // Types the secret into the popup's password entry, checks what it
    // shows, and connects (which the network refuses). On the screen the
    // secret must look like any other text of its length.
    void TypeSecret(OVWirelessPopup& popup, UINT templateId, const std::u16string& secret, bool refused) {
        popup.Create(templateId, nullptr);
        screen.RunUntilIdle();
        TypeInto(popup, Ids::kPasswordId, std::u16string(secret.size(), u'x'));
        const std::vector<COLORREF> plain = EntryPixels(popup);
        // The asterisks are drawn: the entry is not of one colour.
        ASSERT_NE(std::set<COLORREF>(plain.begin(), plain.end()).size(), 1u);
        Retype(popup, Ids::kPasswordId, secret);
        EXPECT_EQ(EntryPixels(popup), plain);
        auto* entry = dynamic_cast<OVPasswordEntry*>(CWnd::FromHandle(Find(popup, Ids::kPasswordId)));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->ShownText().Str(), std::u16string(secret.size(), u'*'));
        EXPECT_EQ(entry->Text().Str(), u"");
        if (refused) Nested(ConnectFailure());
        Tap(popup, IDOK);
        ExpectNestedDone();
        popup.DestroyWindow();
        screen.RunUntilIdle();
    }
    // What the screen shows of the password entry.
    std::vector<COLORREF> EntryPixels(CWnd& popup) {
        screen.RunUntilIdle();
        const auto r = app::ScreenRect(Find(popup, Ids::kPasswordId));
        std::vector<COLORREF> pixels;
        for (int y = r->top; y < r->bottom; ++y)
            for (int x = r->left; x < r->right; ++x) pixels.push_back(app::Screen()->PixelAt(x, y));
        return pixels;
    }
    static std::string Contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(NetworkSecrets, TypedSecretsReachNoLogNoRecordAndNoFile) {
    testing::internal::CaptureStderr();
    {
        PopupWirelessPersonalWPAWPA2 wpa(Wireless(), Scanned("Office"));
        TypeSecret(wpa, PopupWirelessPersonalWPAWPA2::kTemplateId, kSecrets[0], true);
        PopupWirelessPersonalWEP wep(Wireless(), Scanned("Lab"));
        TypeSecret(wep, PopupWirelessPersonalWEP::kTemplateId, kSecrets[1], true);
        PopupWirelessEnterprise enterprise(Wireless(), Scanned("Corp"));
        TypeSecret(enterprise, PopupWirelessEnterprise::kTemplateId, kSecrets[2], false);
        PopupWirelessOther other(Wireless());
        TypeSecret(other, PopupWirelessOther::kTemplateId, kSecrets[3], false);
    }
    // The Wi-Fi Direct page's passphrase is a setting of the printer.
    Change("Wireless", "Mode", "1");
    Change("Direct", "Connected", "1");
    for (const std::u16string& secret : {kSecrets[4], kSecrets[5]}) {
        auto popup = OpenSetup();
        popup->Container()->SetActivePanel(PopupSetupNetwork::kWiFiDirectPageId, CEPanelContainer::kSlideForward);
        screen.RunUntilIdle();
        CWnd& page = Page(*popup);
        Retype(page, PanelNetworkWiFiDirect::kPasswordId, secret);
        auto* entry = dynamic_cast<CEEdit*>(CWnd::FromHandle(Find(page, PanelNetworkWiFiDirect::kPasswordId)));
        EXPECT_EQ(entry->ShownText().Str(), std::u16string(secret.size(), u'*'));
        Tap(*popup, IDOK);
        ASSERT_FALSE(popup->IsWindowVisible());
        // Shown again masked, and whole.
        auto again = OpenSetup();
        again->Container()->SetActivePanel(PopupSetupNetwork::kWiFiDirectPageId, CEPanelContainer::kSlideForward);
        screen.RunUntilIdle();
        entry = dynamic_cast<CEEdit*>(CWnd::FromHandle(Find(Page(*again), PanelNetworkWiFiDirect::kPasswordId)));
        EXPECT_EQ(entry->ShownText().Str(), std::u16string(secret.size(), u'*'));
        EXPECT_EQ(::GetWindowTextLength(entry->m_hWnd), int(secret.size()));
        Tap(*again, IDOK);
    }
    const std::string log = testing::internal::GetCapturedStderr();

    std::ostringstream calls;
    for (const std::string& call : Calls()) calls << call << '\n';
    const fs::path settings = root.path() / "network.ini";
    for (const std::u16string& secret : kSecrets) {
        const std::string bytes = app::ToUtf8(secret);
        SCOPED_TRACE(bytes);
        EXPECT_EQ(log.find(bytes), std::string::npos);
        EXPECT_EQ(calls.str().find(bytes), std::string::npos);
        for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
            if (!entry.is_regular_file()) continue;
            const bool kept = secret == kSecrets[5] && fs::equivalent(entry.path(), settings);
            EXPECT_EQ(Contents(entry.path()).find(bytes) != std::string::npos, kept) << entry.path();
        }
    }
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(settings).permissions() & others, fs::perms::none);
    // The run did reach the records.
    EXPECT_NE(calls.str().find("Password(Office)"), std::string::npos);
    EXPECT_NE(calls.str().find("Password(DIRECT-Bench)"), std::string::npos);
}

// The inodes of this process's sockets, and those of the kernel's IP
// sockets.
std::set<std::string> OwnSockets() {
    std::set<std::string> inodes;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = fs::read_symlink(entry.path(), error).string();
        if (!error && target.rfind("socket:[", 0) == 0) inodes.insert(target.substr(8, target.size() - 9));
    }
    return inodes;
}

std::set<std::string> IpSockets() {
    std::set<std::string> inodes;
    for (const char* table : {"tcp", "tcp6", "udp", "udp6", "raw", "raw6"}) {
        std::ifstream in(std::string("/proc/self/net/") + table);
        std::string line;
        std::getline(in, line);  // the heading
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string field;
            for (int i = 0; i < 10 && fields >> field; ++i) {
            }
            if (!field.empty()) inodes.insert(field);
        }
    }
    return inodes;
}

TEST_F(NetworkSecrets, TheNetworkStepsOpenNoIpSocket) {
    Change("Wireless", "Current", "Office");
    Change("Wireless", "CurrentSecurity", "WPA2 Personal");
    Change("Wireless", "Connected", "1");
    auto popup = OpenSetup();
    Tap(*popup, PopupSetupNetwork::kWirelessButtonId);
    Tap(Page(*popup), OVListBox::kFirstButtonId + 1);
    Tap(Page(*popup), PanelNetworkWireless::kConnectId);
    Tap(*popup, PopupSetupNetwork::kEthernetButtonId);
    Tap(Page(*popup), PanelNetworkAddressSettings::kStaticId);
    TypeInto(Page(*popup), PanelNetworkAddressSettings::kIPAddressId, u"10.0.0.5");
    TypeInto(Page(*popup), PanelNetworkAddressSettings::kSubnetMaskId, u"255.0.0.0");
    TypeInto(Page(*popup), PanelNetworkAddressSettings::kGatewayId, u"10.0.0.1");
    Tap(*popup, PopupSetupNetwork::kStatusButtonId);
    Tap(*popup, IDOK);
    ASSERT_EQ(Setting("Wireless", "Current"), "Guest");
    ASSERT_EQ(Setting("Ethernet", "IPAddress"), "10.0.0.5");

    const std::set<std::string> ip = IpSockets();
    for (const std::string& inode : OwnSockets()) EXPECT_EQ(ip.count(inode), 0u) << "socket " << inode;
}

}  // namespace secrets_test
