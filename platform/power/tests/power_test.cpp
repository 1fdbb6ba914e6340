// A reset request is recorded and ends the process; a refused or other
// request returns with its error.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device_root.h"
#include "platform/last_error.h"
#include "platform/power.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace power_test {

using namespace testsupport;
using namespace platform::power;

class PowerTest : public ::testing::Test {
protected:
    // The death test forks, so the child keeps this fixture's device root.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    fs::path Log() const { return root_.path() / "System" / "PowerRequests.log"; }

    DeviceRootFolder root_{"power"};
};

TEST_F(PowerTest, AResetIsRecordedAndEndsTheProcess) {
    ::setenv("PRINTER_PROCESS_IMAGE", "\\Windows\\Setup.exe", 1);
    EXPECT_EXIT(SetSystemPowerState(std::nullopt, kPowerStateReset, kPowerForce),
                ::testing::ExitedWithCode(kResetExitStatus), "reset requested");
    const auto lines = ReadLines(Log());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("reset forced=1 image=\\Windows\\Setup.exe pid=", 0), 0u) << lines[0];
}

TEST_F(PowerTest, RequestsThatAreNotServedReturnWithTheirError) {
    fs::create_directories(root_.path() / "System");
    std::ofstream(root_.path() / "System" / "RefuseReset") << "";
    struct Case {
        std::optional<std::string_view> name;
        std::uint32_t state;
        std::uint32_t error;
    };
    const Case cases[] = {
        {std::nullopt, kPowerStateReset, platform::kErrorAccessDenied},
        {std::nullopt, kPowerStateSuspend, kErrorNotSupported},
        {std::nullopt, kPowerStateOn, kErrorNotSupported},
        {"reboot", kPowerStateReset, kErrorNotSupported},
    };
    for (const auto& c : cases) EXPECT_EQ(SetSystemPowerState(c.name, c.state, kPowerForce), c.error) << c.state;
    EXPECT_FALSE(fs::exists(Log()));
}

TEST_F(PowerTest, AResetThatCannotBeRecordedIsRefused) {
    // The log's place is taken by a folder.
    fs::create_directories(Log());
    EXPECT_NE(SetSystemPowerState(std::nullopt, kPowerStateReset, kPowerForce), 0u);
}

}  // namespace power_test
