/*
 * Checks how device-style paths, with either separator, become host paths under a temporary root,
 * and which inputs are refused with DevicePathError. The fixture sets up a temporary folder for
 * each test. The resolving calls take no root argument, so they depend on root state kept behind
 * the platform functions, which SetDeviceRoot replaces.
 */
#include "platform/device_root.h"
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

class DeviceRootTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root.empty()); }
    testsupport::DeviceRootFolder device{"devroot"};
    // Must stay below device: members are initialised in declaration order, and this one reads
    // device.path().
    const fs::path root = device.path();
};

TEST_F(DeviceRootTest, BothSeparatorsResolveUnderTheRoot) {
    EXPECT_EQ(platform::ResolveDevicePath("\\Store\\JobHandlerProperties.ini"), root / "Store/JobHandlerProperties.ini");
    EXPECT_EQ(platform::ResolveDevicePath("/Store/JobHandlerProperties.ini"), root / "Store/JobHandlerProperties.ini");
    EXPECT_EQ(platform::ResolveDevicePath("\\DriverUnloadSuccessful"), root / "DriverUnloadSuccessful");
}

TEST_F(DeviceRootTest, ExistingComponentsMatchIgnoringCase) {
    fs::create_directories(root / "Hard Disk" / "Jobs");
    // The two existing folders take their spelling from disk, while "new" does not exist and is
    // kept as written.
    EXPECT_EQ(platform::ResolveDevicePath("\\hard disk\\JOBS\\new"), root / "Hard Disk/Jobs/new");
}

TEST_F(DeviceRootTest, PathsThatLeaveTheRootAreRefused) {
    // "/Store/../../x" goes down one level and up two, so it ends above the root.
    for (const char* bad : {"..\\etc\\passwd", "/Store/../../x", "C:\\Windows"})
        EXPECT_THROW(platform::ResolveDevicePath(bad), platform::DevicePathError) << bad;
}

TEST_F(DeviceRootTest, APathHoldingANulIsRefusedRatherThanCutShort) {
    using namespace std::string_view_literals;
    // The file exists so that a path cut at its NUL would name something real.
    std::ofstream(root / "a.png") << "x";
    for (const std::string_view bad : {"\\a.png\0.bmp"sv, "/a.png\0"sv}) {
        EXPECT_THROW(platform::ResolveDevicePath(bad), platform::DevicePathError);
        EXPECT_THROW(platform::ToHostPath(bad), platform::DevicePathError);
    }
    // The NUL is added as a counted string, since appending a plain literal would stop at it.
    const std::string host = (root / "a.png").string() + std::string(1, '\0') + "b";
    EXPECT_THROW(platform::ToHostPath(host), platform::DevicePathError);
}

TEST_F(DeviceRootTest, DeviceNamesMapToLocalEndpoints) {
    EXPECT_TRUE(platform::IsDeviceName("PRN0:"));
    EXPECT_FALSE(platform::IsDeviceName("\\Store\\x"));
    EXPECT_EQ(platform::ResolveDevicePath("PRN0:"), root / "dev/PRN0");
    EXPECT_EQ(platform::DeviceEndpoint("UPF1:"), root / "dev/UPF1");
}

TEST_F(DeviceRootTest, TooDeepARootForASocketGivesAClearError) {
    // The 120 characters alone exceed the 108 bytes that a Unix socket address holds for its path
    // on Linux.
    platform::SetDeviceRoot(root / std::string(120, 'x'));
    EXPECT_THROW(platform::DeviceEndpoint("PRN0:"), platform::DevicePathError);
}
