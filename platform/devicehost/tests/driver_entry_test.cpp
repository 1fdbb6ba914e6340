// The job handler's driver library loaded into this process as the device
// manager loads it, its entry points called directly. No property hub runs:
// every request to other components fails at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "testsupport/built_programs.h"
#include "testsupport/temp_folder.h"
#include "devicehost/driver_library.h"

namespace driver_entry_test {

using namespace testsupport;
using devicehost::kTransferFailed;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DriverEntryPoints, OpensReadsWritesAndTheUnloadMarker) {
    TempFolder root("driver-entry");
    ::setenv("PRINTER_DEVICE_ROOT", root.path().c_str(), 1);
    ::setenv("PRINTER_TCP_PORT", "0", 1);
    devicehost::DriverLibrary driver(BinDir() / "libCalyxJobHandler.so", "PRN");

    ASSERT_EQ(driver.Init(L"Drivers\\Active\\01", nullptr), 1u);
    EXPECT_EQ(driver.Init(L"Drivers\\Active\\01", nullptr), 0u);  // one driver object per process

    const std::uint32_t first = driver.Open(1, 0, 0);
    const std::uint32_t second = driver.Open(1, 0, 0);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);

    // A printer query written through a handle is answered through it.
    ASSERT_EQ(driver.Write(first, "\x1bI", 2), 2u);
    std::uint8_t answer[512];
    EXPECT_EQ(driver.Read(first, answer, sizeof answer), 207u);  // the block comes in one piece
    EXPECT_EQ(answer[1], 207);
    EXPECT_EQ(driver.Write(first, "", 0), 0u);

    std::uint8_t out[4] = {9, 9, 9, 9};
    std::uint32_t returned = 77;
    EXPECT_EQ(driver.IoControl(first, 0x222018, nullptr, 0, out, sizeof out, &returned), 0);
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(returned, 77u);

    // A read that waits on a handle ends when another thread closes it.
    std::atomic<std::uint32_t> waited{0};
    std::thread reader([&] {
        std::uint8_t buffer[16];
        waited = driver.Read(second, buffer, sizeof buffer);
    });
    EXPECT_EQ(driver.Close(second), 1);
    reader.join();
    EXPECT_EQ(waited.load(), kTransferFailed);

    EXPECT_EQ(driver.Close(second), 0);
    for (std::uint32_t handle : {second, 0u, 99u}) {
        EXPECT_EQ(driver.Read(handle, answer, 4), kTransferFailed) << handle;
        EXPECT_EQ(driver.Write(handle, "x", 1), kTransferFailed) << handle;
    }
    EXPECT_EQ(driver.Open(1, 0, 0), 3u);  // a closed handle's number is not given again

    // Unloading with handles still open closes them; nothing of the
    // component is left, so the marker is written, replacing an older file.
    std::ofstream(root.path() / "DriverUnloadSuccessful") << "something longer than four bytes";
    EXPECT_EQ(driver.Deinit(1), 0);
    EXPECT_EQ(Read(root.path() / "DriverUnloadSuccessful"), std::string("\x00\x01\x02\x03", 4));

    // Without a driver object the unload still pauses and writes the marker.
    fs::remove(root.path() / "DriverUnloadSuccessful");
    EXPECT_EQ(driver.Deinit(1), 0);
    EXPECT_EQ(Read(root.path() / "DriverUnloadSuccessful"), std::string("\x00\x01\x02\x03", 4));
    EXPECT_EQ(driver.Read(1, answer, 4), kTransferFailed);
}

}  // namespace driver_entry_test
