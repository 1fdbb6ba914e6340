// System Setup's Network tool: shown only when "network.ini" says the
// printer has a network configuration, and opening the network popup,
// whose Cancel returns to System Setup.
#include <gtest/gtest.h>

#include "network_dialogs_fixture.h"
#include "ovdialogs/popup_setup_layoutdesk.h"

namespace {

using network_dialogs_test::NetworkDialogsTest;
using SystemSetup = PopupSetupLayoutdesk;

class NetworkTool : public NetworkDialogsTest {
protected:
    // The file has to be arranged before this call, since the tests look at the tools right after
    // the window is created and do not change the file while it is open.
    std::unique_ptr<SystemSetup> OpenSystemSetup() {
        auto popup = std::make_unique<SystemSetup>(&main);
        popup->Create(SystemSetup::kTemplateId, popup->m_pParentWnd);
        screen.RunUntilIdle();
        return popup;
    }
    // The result is also false while the popup itself is hidden. The id must exist in the popup
    // even when its tool is not shown, because the control is dereferenced without a check.
    static bool Shown(CWnd& popup, int id) { return popup.GetDlgItem(id)->IsWindowVisible() != FALSE; }
};

TEST_F(NetworkTool, ShowsOnlyWhenTheFileSaysThereIsANetworkConfiguration) {
    const struct {
        const char* name;
        const char* setting;  // null: no such line
        bool fileThere;
        bool shown;
    } cases[] = {
        {"configured", "1", true, true},
        {"not configured", "0", true, false},
        {"no line", nullptr, true, false},
        {"no file", nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World("[Printer]\nName=Bench Printer\n");
        if (c.setting) Change("Printer", "NetworkConfiguration", c.setting);
        // Removal comes last because `World`, like `Change`, writes the file and would bring it
        // back.
        if (!c.fileThere) std::filesystem::remove(File());
        auto popup = OpenSystemSetup();
        EXPECT_EQ(Shown(*popup, SystemSetup::kNetworkId), c.shown);
        EXPECT_EQ(Shown(*popup, SystemSetup::kNetworkTextId), c.shown);
        // The other tools stay whatever the file says.
        EXPECT_TRUE(Shown(*popup, SystemSetup::kTextDefaultsId));
        popup->DestroyWindow();
    }
}

TEST_F(NetworkTool, OpensTheNetworkPopupAndComesBackToSystemSetup) {
    auto popup = OpenSystemSetup();
    // The fixture's own `kWorld` has NetworkConfiguration=1, so no change to the file is needed to
    // get the tool.
    ASSERT_TRUE(Shown(*popup, SystemSetup::kNetworkId));
    // The network popup runs its own loop inside the tap below, so its script has to be waiting
    // already, and its final Cancel is what lets the tap return.
    Nested({display::steps::WaitMs(10),
            display::steps::TextIs(PopupSetupNetwork::kTitleId, u"Network Configuration"),
            display::steps::Is(PopupSetupNetwork::kStatusButtonId, "visible", true),
            display::steps::TapOn(IDCANCEL)});
    Tap(*popup, SystemSetup::kNetworkId);
    ExpectNestedDone();
    EXPECT_TRUE(popup->IsWindowVisible());
    popup->DestroyWindow();
}

}  // namespace
