// The suspend-state repair of the power status notifier and the forced
// reset it asks for.
#include <gtest/gtest.h>

#include "platform/power.h"
#include "power_status_notifier.h"
#include "stagehand_fixture.h"

namespace power_status_notifier_test {

using namespace stagehandtest;
using stagehand::ThreadFactory;
using stagehand::WecPowerStatusNotifier;

// The notifier repairs the stored suspend state while it is constructed, so the tests prepare the
// registry first, build a notifier, and then look at the registry and the traces.
class PowerStatusNotifierTest : public StagehandFixture {
protected:
    // Both objects are gone when this returns, so the registry can be read right afterwards.
    void BuildNotifier() {
        auto factory = std::make_shared<ThreadFactory>(242);
        WecPowerStatusNotifier notifier(factory);
    }
    // The factory's own thread traces its start and end at moments that vary. Lines with "Thread "
    // are dropped so that the rest can be compared exactly.
    std::vector<std::string> ErrorLines() {
        std::vector<std::string> lines;
        for (const auto& line : TraceShapes())
            if (line.find("Thread ") == std::string::npos) lines.push_back(line);
        return lines;
    }
};

// The cases share one trace list, so the two lines expected at the end must both come from the
// first case; the other five add nothing.
TEST_F(PowerStatusNotifierTest, OnlyTheBrokenSuspendStateIsRepaired) {
    struct Case {
        std::uint32_t stored;
        std::uint32_t after;
    };
    // The neighbours on both sides of the broken value, 0xFFFFFFFF and 0xFFFFFFFD, must stay, so a
    // check for "large" or "negative" values would fail.
    const Case cases[] = {{0xFFFFFFFE, 3}, {3, 3}, {0, 0}, {1, 1}, {0xFFFFFFFF, 0xFFFFFFFF}, {0xFFFFFFFD, 0xFFFFFFFD}};
    for (const auto& c : cases) {
        SetSuspendState(c.stored);
        BuildNotifier();
        EXPECT_EQ(SuspendState(), c.after) << std::hex << c.stored;
    }
    // Only the broken value is told, and by the lines that are switched on.
    EXPECT_EQ(ErrorLines(),
              (std::vector<std::string>{
                  "WecPowerStatusNotifier::DoPowerRegistryCheck:N - \"Suspend registry corrupted. Setting correct value\"\r\n",
                  "WecPowerStatusNotifier::DoPowerRegistryCheck:N - \"Suspend registry corrected\"\r\n",
              }));
    // The last case's value is looked for in the registry file itself, which shows that the state
    // is kept on disk.
    EXPECT_NE(ReadFile(root_.path() / "System" / "Registry.reg").find("\"Default\"=dword:fffffffd"), std::string::npos);
}

// No test step creates the key here. The notifier must report that it cannot open it and must not
// create it.
TEST_F(PowerStatusNotifierTest, AMissingKeyIsOnlyTraced) {
    BuildNotifier();
    EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"WecPowerStatusNotifier::DoPowerRegistryCheck:N - \"Failed to "
                                                      "open registry: SYSTEM\\CurrentControlSet\\Control\\Power\\"
                                                      "State\\Suspend\"\r\n"}));
    EXPECT_FALSE(SuspendState());
}

// First the key exists without a value, then with a string. Neither may be changed or traced.
TEST_F(PowerStatusNotifierTest, AMissingOrOddValueIsLeftAlone) {
    auto key = platform::registry::Key::Create(platform::registry::Root::LocalMachine,
                                               "SYSTEM\\CurrentControlSet\\Control\\Power\\State\\Suspend");
    ASSERT_TRUE(key);
    BuildNotifier();
    EXPECT_FALSE(SuspendState());
    // This is 0xFFFFFFFE in decimal, but stored as text: the type decides, so it is not repaired.
    ASSERT_TRUE(key->SetString("Default", "4294967294"));
    BuildNotifier();
    EXPECT_EQ(key->QueryString("Default"), "4294967294");
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(PowerStatusNotifierTest, ARefusedResetIsFalseAndAnAcceptedOneEndsTheProcess) {
    RefuseResets();
    {
        auto factory = std::make_shared<ThreadFactory>(242);
        WecPowerStatusNotifier notifier(factory);
        EXPECT_FALSE(notifier.InitiateSystemReboot());
    }
    EXPECT_TRUE(ResetRequests().empty());

    // The refusal rests on this file being present, so removing it lets the next reset through.
    fs::remove(root_.path() / "System" / "RefuseReset");
    // In the fast style the forked child runs the statement at once, in this test's device root.
    // The threadsafe style would run the test again from its start in a new process.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            auto factory = std::make_shared<ThreadFactory>(242);
            WecPowerStatusNotifier notifier(factory);
            notifier.InitiateSystemReboot();
        },
        ::testing::ExitedWithCode(platform::power::kResetExitStatus), "");
    // The child wrote its request to the shared device root, so the parent can read it after the
    // child has ended.
    ASSERT_EQ(ResetRequests().size(), 1u);
    EXPECT_EQ(ResetRequests()[0].rfind("reset forced=1 ", 0), 0u);
}

}  // namespace power_status_notifier_test
