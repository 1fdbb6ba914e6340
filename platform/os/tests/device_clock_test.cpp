#include "platform/device_clock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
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

// The offset that puts the clock at noon on the local date given.
milliseconds OffsetTo(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return milliseconds(std::mktime(&local)) * 1000 - duration_cast<milliseconds>(system_clock::now().time_since_epoch());
}

// A kept clock outside the years Clock Settings offers (1970 to 2099) is
// damage: the host's time is read, said once, and nothing overflows
// however far the offset; one inside them is read as it is.
TEST(DeviceClock, AnOffsetOutsideTheYearsTheClockShowsGivesTheHostsTimeSaidOnce) {
    testsupport::DeviceRootFolder root("farclock");
    const struct {
        std::string text;
        bool kept;
    } cases[] = {
        {"-13000000000000", false},
        {"10000000000000", false},
        {"1000000000000000", false},
        {"9223372036854775807", false},
        {"-9223372036854775808", false},
        {"99999999999999999999", false},  // no number a clock can hold
        {std::to_string(OffsetTo(1969, 12, 30).count()), false},
        {std::to_string(OffsetTo(2100, 1, 2).count()), false},
        {std::to_string(OffsetTo(1970, 1, 2).count()), true},
        {std::to_string(OffsetTo(2099, 12, 30).count()), true},
    };
    int stamp = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(platform::DeviceClockFile(), std::ios::trunc) << c.text << "\n";
        // Written as another program would: read again, not the value kept.
        fs::last_write_time(platform::DeviceClockFile(), fs::file_time_type::clock::now() + hours(++stamp));
        ::testing::internal::CaptureStderr();
        const auto first = RunsAhead(c.kept ? milliseconds(std::stoll(c.text)) : milliseconds(0));
        const auto again = RunsAhead(c.kept ? milliseconds(std::stoll(c.text)) : milliseconds(0));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(first);
        EXPECT_TRUE(again);
        if (c.kept) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find("is damaged"), std::string::npos) << said;
            EXPECT_EQ(said.find("is damaged"), said.rfind("is damaged")) << "said more than once: " << said;
        }
    }
}

// What is no regular file in the clock's place (a pipe nobody writes to
// would hold every program of the printer at its start) is refused at once.
TEST(DeviceClock, WhatIsNoRegularFileGivesTheHostsTimeWithoutWaiting) {
    testsupport::DeviceRootFolder root("fifoclock");
    ASSERT_EQ(::mkfifo(platform::DeviceClockFile().c_str(), 0600), 0);
    EXPECT_TRUE(RunsAhead(milliseconds(0)));
    fs::remove(platform::DeviceClockFile());
    fs::create_directory(platform::DeviceClockFile());
    EXPECT_TRUE(RunsAhead(milliseconds(0)));
    fs::remove(platform::DeviceClockFile());
    fs::create_symlink("/dev/zero", platform::DeviceClockFile());
    EXPECT_TRUE(RunsAhead(milliseconds(0)));
    // A clock set replaces it.
    ASSERT_TRUE(platform::SetDeviceClock(system_clock::now() + hours(3)));
    EXPECT_TRUE(RunsAhead(hours(3)));
}

// A time outside the years the clock shows is not set: the clock keeps the
// one it had.
TEST(DeviceClock, ATimeOutsideTheYearsTheClockShowsIsNotSet) {
    testsupport::DeviceRootFolder root("setfarclock");
    ASSERT_TRUE(platform::SetDeviceClock(system_clock::now() + hours(7)));
    for (const milliseconds offset : {OffsetTo(1969, 12, 30), OffsetTo(2100, 1, 2)}) {
        SCOPED_TRACE(offset.count());
        EXPECT_FALSE(platform::SetDeviceClock(system_clock::now() + offset));
        EXPECT_TRUE(RunsAhead(hours(7)));
    }
    const milliseconds last = OffsetTo(2099, 12, 31);
    ASSERT_TRUE(platform::SetDeviceClock(system_clock::now() + last));
    EXPECT_TRUE(RunsAhead(last));
}

}  // namespace
