#include "platform/device_clock.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/device_root.h"
#include "testsupport/temp_folder.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// A clock read `ahead` of the host's (to the millisecond it is kept in).
::testing::AssertionResult RunsAhead(milliseconds ahead) {
    const auto before = system_clock::now();
    const auto read = platform::DeviceClockNow() - ahead;
    const auto after = system_clock::now();
    if (read >= before - milliseconds(1) && read <= after + milliseconds(1)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the clock is "
                                         << duration_cast<milliseconds>(read - before).count()
                                         << " ms away from the one set";
}

TEST(DeviceClock, TheClockSetIsReadUntilItIsSetAgainAndBelongsToItsDeviceRoot) {
    testsupport::TempFolder first("clockroot"), second("otherclockroot");
    struct RootAfterwards {
        ~RootAfterwards() { platform::SetDeviceRoot({}); }
    } rootAfterwards;
    platform::SetDeviceRoot(first.path());
    EXPECT_TRUE(RunsAhead(milliseconds(0)));  // a new printer runs on the host's time
    const auto later = hours(24 * 400) + minutes(7);
    ASSERT_TRUE(platform::SetDeviceClock(system_clock::now() + later));
    EXPECT_TRUE(RunsAhead(later));
    // Written as another program would: read again, not the value kept.
    std::ofstream(platform::DeviceClockFile()) << duration_cast<milliseconds>(-hours(30)).count() << "\n";
    fs::last_write_time(platform::DeviceClockFile(), fs::file_time_type::clock::now() + hours(1));
    EXPECT_TRUE(RunsAhead(-hours(30)));
    // Another printer keeps a clock of its own.
    platform::SetDeviceRoot(second.path());
    EXPECT_TRUE(RunsAhead(milliseconds(0)));
    platform::SetDeviceRoot(first.path());
    EXPECT_TRUE(RunsAhead(-hours(30)));
}

TEST(DeviceClock, ADamagedOrMissingFileGivesTheHostsTime) {
    testsupport::DeviceRootFolder root("damagedclock");
    for (const char* text : {"", "soon\n", "\n\n"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(platform::SetDeviceClock(system_clock::now() + hours(5)));
        std::ofstream(platform::DeviceClockFile(), std::ios::trunc) << text;
        fs::last_write_time(platform::DeviceClockFile(), fs::file_time_type::clock::now() + hours(2));
        EXPECT_TRUE(RunsAhead(milliseconds(0)));
    }
    ASSERT_TRUE(platform::SetDeviceClock(system_clock::now() - hours(5)));
    fs::remove(platform::DeviceClockFile());
    EXPECT_TRUE(RunsAhead(milliseconds(0)));
}

}  // namespace
