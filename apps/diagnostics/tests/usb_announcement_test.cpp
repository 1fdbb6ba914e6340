// The USB test on the whole printer run by its launcher: the diagnostics
// program on the headless screen waits in its USB test while this test
// plugs a USB drive in (the device root's "Hard Disk" folder), pulls it out
// and connects a USB host to the printer port, and the test's line tells of
// each as it happens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/device_root.h"
#include "platform/usbfn/host.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace usb_announcement_test {

using namespace testsupport;

TEST(UsbTestOnThePrinter, TellsOfTheDriveComingAndGoingAndOfAHostOnThePrinterPort) {
    TempFolder root("usbroot"), scripts("usbscripts");
    // USB Test (1101); each shot tells the test that the line reads as
    // checked, and the program waits there for what the test does next.
    std::ofstream(scripts / "usb.script") << "tap 1101\n"
                                             "check 1074 text \"Insert USB Device\"\n"
                                             "shot waiting.png\n"
                                             "await 1074 text \"USB Device detected! DSK1:\"\n"
                                             "shot drive.png\n"
                                             "await 1074 text \"USB Device removed.\"\n"
                                             "shot removed.png\n"
                                             "await 1074 text \"USB Device detected! UPF1:\"\n"
                                             "tap 1034\n"   // the test's Close
                                             "tap 1034\n";  // the menu's Close
    ChildProcess launcher(BinDir() / "printer-launcher",
                          {"--device-root", root.path().string(), "--tcp-port", "0", "--program", "diagnostics"},
                          {{"PRINTER_DISPLAY", "headless:" + (scripts / "usb.script").string()}});
    const fs::path drive = root / "Hard Disk";
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(scripts / "waiting.png"); })) << launcher.Output();
    fs::create_directory(drive);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(scripts / "drive.png"); })) << launcher.Output();
    fs::remove(drive);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(scripts / "removed.png"); })) << launcher.Output();
    platform::SetDeviceRoot(root.path());
    std::unique_ptr<platform::usbfn::HostConnection> host;
    EXPECT_TRUE(WaitUntil([&] { return (host = platform::usbfn::HostConnection::Connect()) != nullptr; }))
        << launcher.Output();
    // The program ends after its last step, and the printer with it; a
    // line that never read as awaited makes the program's exit code 3.
    EXPECT_EQ(launcher.Wait(std::chrono::minutes(5)), 0) << launcher.Output();
    EXPECT_NE(launcher.Output().find("ended (exit code 0); stopping the printer"), std::string::npos)
        << launcher.Output();
    if (host) host->HangUp();
    platform::SetDeviceRoot({});
}

}  // namespace usb_announcement_test
