// The setup entry points where they only let the installation go on.
#include <gtest/gtest.h>

#include "platform/named_objects.h"
#include "setup_hand_over.h"
#include "stagehand_fixture.h"

namespace entry_points_test {

using namespace stagehandtest;
using platform::named::NamedEvent;

class SetupEntryPointsTest : public StagehandFixture {
protected:
    void PlaceMarker() {
        fs::create_directories(root_.path() / "Qt");
        std::ofstream(root_.path() / "Qt" / "Refitview.exe") << "";
    }
    // Events of a running upgrade program, so that a hand-over would show.
    void HoldUpgradeEvents() {
        requestClose_ = NamedEvent::Create("Global\\DLL_REQUEST_CLOSE", false, false);
        startConfirm_ = NamedEvent::Create("Global\\DLL_UI_START_CONFIRM", false, false);
        acknowledged_ = NamedEvent::Create("Global\\REFITVIEW_ACK", false, false);
    }
    void ExpectNothingHandedOver() {
        EXPECT_FALSE(requestClose_->IsSet());
        EXPECT_FALSE(startConfirm_->IsSet());
        EXPECT_TRUE(platform::processes::Snapshot().empty());
        EXPECT_FALSE(NamedEvent::Open("Global\\REFITVIEW_EVENT"));
        EXPECT_TRUE(Traces().empty());
    }

    std::unique_ptr<NamedEvent> requestClose_, startConfirm_, acknowledged_;
};

TEST_F(SetupEntryPointsTest, WithTheMarkerProgramBothEntryPointsOnlyGoOn) {
    PlaceMarker();
    HoldUpgradeEvents();
    EXPECT_EQ(stagehand::Install_Init(nullptr, true, false, L"\\Program Files\\Upgrade"), 0);
    EXPECT_EQ(stagehand::Install_Exit(nullptr, L"\\Program Files\\Upgrade", 0, 0, 0, 0, 0), 0);
    ExpectNothingHandedOver();
}

TEST_F(SetupEntryPointsTest, ACallThatIsNotTheFirstGoesOnAtOnce) {
    HoldUpgradeEvents();
    EXPECT_EQ(stagehand::Install_Init(nullptr, false, true, L"\\Program Files\\Upgrade"), 0);
    ExpectNothingHandedOver();
}

TEST_F(SetupEntryPointsTest, WithoutARunningUpgradeProgramTheInstallationIsCancelled) {
    // Nothing holds the events: the wait fails at once.
    EXPECT_EQ(stagehand::Install_Init(nullptr, true, false, L"\\Program Files\\Upgrade"), 1);
    EXPECT_TRUE(platform::processes::Snapshot().empty());
}

// Uninstalling goes on at once, and touches no upgrade program that runs.
TEST_F(SetupEntryPointsTest, UninstallingGoesOnAndHandsNothingOver) {
    HoldUpgradeEvents();
    EXPECT_EQ(stagehand::Uninstall(), 0);
    ExpectNothingHandedOver();
}

}  // namespace entry_points_test
