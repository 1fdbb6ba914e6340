#pragma once
// What the network dialogs' tests share: a device root of their own with
// the user-interface libraries' resources, both network controllers over a
// "network.ini" that each test writes (and may change between steps), the
// headless screen on its simulated clock with a full-screen main dialog to
// open the popups over, and readers of the oracles: the file itself, read
// apart from the controllers, the controllers' record of calls and the
// messages the user was shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/module_chain.h"
#include "app/module_entry.h"
#include "app/resource_files.h"
#include "app/window_api.h"
#include "display/headless_screen.h"
#include "display/script.h"
#include "hostlayer/ce_network_controller.h"
#include "hostlayer/ce_wireless_controller.h"
#include "hostlayer/ini_document.h"
#include "hostlayer/network_calls.h"
#include "oveditor/ov_error_msg_dlg.h"
#include "ovdialogs/popup_setup_network.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "ui_test_support/ovcontrols_fixture.h"
#include "ui_test_support/script_failures.h"
#include "widgetset/ce_control.h"
#include "widgetset/ce_dialog.h"

namespace network_dialogs_test {

using display::ScriptStep;
using Steps = std::vector<ScriptStep>;

// A library's resources, when the library has any yet.
inline void CopyResources(const char* module, const std::filesystem::path& from) {
    if (std::filesystem::exists(from)) ovcontrols_test::CopyResources(module, from);
}

// A wired link on DHCP, Wi-Fi on in station mode, an open network, a WPA2
// one, a WEP one and an enterprise one in range; nothing current.
constexpr char kWorld[] = R"([Printer]
Name=Bench Printer
NetworkConfiguration=1

[Ethernet]
Link=1
MAC=02:00:5E:10:00:01
DHCP=1
DHCPIPAddress=192.168.10.23
DHCPSubnetMask=255.255.255.0
DHCPDefaultGateway=192.168.10.1
DHCPPrimaryDNS=192.168.10.1
DHCPSecondaryDNS=

[Wireless]
Present=1
Enabled=1
Mode=2
MAC=02:00:5E:10:00:02
DHCP=1
DHCPIPAddress=192.168.20.31
DHCPSubnetMask=255.255.255.0
DHCPDefaultGateway=192.168.20.1
DHCPPrimaryDNS=192.168.20.1

[Direct]
SSID=DIRECT-Bench
IPAddress=192.168.49.1
SubnetMask=255.255.255.0
Passphrase=direct-pass

[Network.Guest]
SSID=Guest
Security=None
Signal=72

[Network.Office]
SSID=Office
Security=WPA2 Personal
Signal=48
Passphrase=office-pass

[Network.Lab]
SSID=Lab
Security=WEP
Signal=30
KeyIndex=3
Key=ABCDE

[Network.Corp]
SSID=Corp
Security=WPA2 Enterprise
Signal=90
UserName=ann
Password=corp-pass
CACertificate=ca.pem
ClientCertificate=client.pem
PrivateKey=client.key

[Certificates]
1=ca.pem
2=client.pem
3=client.key
)";

class NetworkDialogsTest : public ::testing::Test {
protected:
    NetworkDialogsTest() {
        const std::filesystem::path source(PRINTER_SOURCE_DIR);
        CopyResources("OVControls", source / "OVControls/resources/OVControls");
        CopyResources("OVEditor", source / "OVEditor/resources/OVEditor");
        CopyResources("OVDialogs", source / "OVDialogs/resources/OVDialogs");
        CopyResources("OVBitmaps", source / "OVBitmaps/resources/OVBitmaps");
        World(kWorld);
        app::AttachModules();
        main.Open();
        screen.RunUntilIdle();
        CENetworkController::Create();
        CEWirelessController::Create();
        hostlayer::NetworkCalls().Clear();
    }
    void TearDown() override { ui_test_support::ExpectNoScriptFailures(screen); }
    ~NetworkDialogsTest() override {
        CEWirelessController::Destroy();
        CENetworkController::Destroy();
        if (main.m_hWnd) main.DestroyWindow();
        screen.RunUntilIdle();
        app::DetachModules();
    }

    std::filesystem::path File() const { return root / "network.ini"; }
    void World(const std::string& text) { testsupport::WriteFile(File(), text); }
    // Replaces a setting in the file as a person editing it would.
    void Change(const char* section, const char* key, const std::string& value) {
        hostlayer::IniDocument ini = Ini();
        ini.Set(section, key, value);
        testsupport::WriteFile(File(), ini.Serialize());
    }
    std::optional<std::string> Setting(const char* section, const char* key) const { return Ini().Get(section, key); }
    // The file as it stands, read apart from the controllers.
    hostlayer::IniDocument Ini() const {
        hostlayer::IniDocument ini;
        ini.Parse(testsupport::ReadFile(File()));
        return ini;
    }

    static CEWirelessController* Wireless() { return CEWirelessController::GetCEWirelessControllerInstance(); }
    // The scanned record of a network in range.
    static GenericWirelessNetwork* Scanned(const std::string& ssid) {
        for (GenericWirelessNetwork* network : Wireless()->GetConnectableNetworks())
            if (network->SSID() == ssid) return network;
        ADD_FAILURE() << ssid << " is not in range";
        return nullptr;
    }
    static std::vector<std::string> Calls() { return hostlayer::NetworkCalls().Calls(); }
    // The calls that change something: the getters are not recorded, and
    // scans are left out here.
    static std::vector<std::string> Changes() {
        std::vector<std::string> changes;
        for (const std::string& call : Calls())
            if (call != "Scan") changes.push_back(call);
        return changes;
    }
    // Steps that read the message on top (its title, unless empty, and its
    // text) and close it.
    static Steps Message(std::u16string title, std::u16string text) {
        Steps steps;
        if (!title.empty()) steps.push_back(display::steps::TextIs(OVErrorMsgDlg::kTitleId, std::move(title)));
        steps.push_back(display::steps::TextIs(OVErrorMsgDlg::kTextId, std::move(text)));
        steps.push_back(display::steps::TapOn(IDOK));
        return steps;
    }
    static Steps ConnectFailure() {
        return Message(u"Failed to Connect", u"The system could not connect to the WiFi network.\r\n\r\nReenter the "
                                             u"configuration data or try to connect again.");
    }
    // The steps given to Nested have all run.
    void ExpectNestedDone() {
        EXPECT_TRUE(screen.Finished());
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    }

    // Runs a modal popup under a script; its result.
    template <typename Popup>
    INT_PTR Run(Popup& popup, Steps steps) {
        screen.Attach(std::move(steps), root.path());
        const INT_PTR result = popup.DoModal();
        EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
        EXPECT_TRUE(screen.Finished());
        return result;
    }

    // The set-up popup, opened without a modal loop so that the test can
    // look at it between steps; popups it opens run their own loops under
    // the steps given to Nested.
    std::unique_ptr<PopupSetupNetwork> OpenSetup() {
        auto popup = std::make_unique<PopupSetupNetwork>(&main);
        popup->Create(PopupSetupNetwork::kTemplateId, popup->m_pParentWnd);
        screen.RunUntilIdle();
        return popup;
    }
    // Steps for the next popup that a step of the test opens; the last one
    // must close it.
    void Nested(Steps steps) { screen.Attach(std::move(steps), root.path(), false); }
    // The page the popup shows.
    static CWnd& Page(PopupSetupNetwork& popup) { return *popup.Container()->GetActivePanel(); }

    // The visible window with the id inside `within` (a hidden one when no
    // visible one has it).
    static HWND Find(CWnd& within, int id) {
        const HWND hwnd = app::FindControl(within.m_hWnd, id);
        EXPECT_NE(hwnd, nullptr) << "no control " << id;
        return hwnd;
    }
    void Tap(CWnd& within, int id) {
        const auto r = app::ScreenRect(Find(within, id));
        ASSERT_TRUE(r.has_value());
        screen.Tap((r->left + r->right) / 2, (r->top + r->bottom) / 2);
    }
    // Taps an edit and types into it.
    void TypeInto(CWnd& within, int id, std::u16string_view text) {
        Tap(within, id);
        screen.Text(text);
    }
    // Empties an edit with the keyboard and types a new text.
    void Retype(CWnd& within, int id, std::u16string_view text) {
        Tap(within, id);
        screen.Key(VK_END);
        const int length = ::GetWindowTextLength(Find(within, id));
        for (int i = 0; i < length; ++i) screen.Key(VK_BACK);
        screen.Text(text);
    }
    static bool Visible(CWnd& within, int id) { return ::IsWindowVisible(Find(within, id)); }
    static bool Enabled(CWnd& within, int id) { return ::IsWindowEnabled(Find(within, id)); }
    static std::u16string TextOf(CWnd& within, int id) {
        const HWND hwnd = Find(within, id);
        auto* control = dynamic_cast<CEControl*>(CWnd::FromHandle(hwnd));
        return control ? control->Text().Str() : std::u16string();
    }
    static bool Checked(CWnd& within, int id) {
        auto* box = dynamic_cast<CEThreeStateCheckboxButton*>(CWnd::FromHandle(Find(within, id)));
        return box && box->Checked();
    }
    // The picture a static shows.
    static int ImageOf(CWnd& within, int id) {
        auto* control = dynamic_cast<CEControl*>(CWnd::FromHandle(Find(within, id)));
        const UINT* image = control ? std::get_if<UINT>(&control->BackgroundImage()) : nullptr;
        return image ? int(*image) : -1;
    }

    // The control object of the topmost window with an id.
    template <typename Control>
    static Control* ControlOf(int id) {
        return dynamic_cast<Control*>(CWnd::FromHandle(app::FindControl(nullptr, id)));
    }

    testsupport::DeviceRootFolder root{"netdialogs"};
    display::HeadlessScreen screen;
    ovcontrols_test::MainDialog main;
};

}  // namespace network_dialogs_test
