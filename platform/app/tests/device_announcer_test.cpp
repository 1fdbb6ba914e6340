// The announcements of USB devices: made by the files under a device root of
// the test's own, heard by every top-level window as WM_DEVICECHANGE.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "app/clock.h"
#include "app/cstring.h"
#include "app/cwnd.h"
#include "app/device_announcer.h"
#include "app/device_change.h"
#include "platform/usbfn/device.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace {

namespace fs = std::filesystem;

// A window that notes each announcement as "arrival NAME" or "removal NAME".
class ListeningWnd : public CWnd {
public:
    // Grows by one entry per message and is never cleared, so its size is the total heard since
    // the window was made.
    std::vector<std::string> heard;
    afx_msg BOOL OnDeviceChange(UINT event, std::uintptr_t data) {
        const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
        std::string name;
        // The type is checked on the common header before the data is read as a port record. With
        // null data or another device type the name stays empty and the entry is just "arrival "
        // or "removal ".
        if (header && header->dbch_devicetype == DBT_DEVTYP_PORT)
            name = app::ToUtf8(reinterpret_cast<const DEV_BROADCAST_PORT*>(data)->dbcp_name);
        heard.push_back(std::string(event == DBT_DEVICEARRIVAL ? "arrival " : "removal ") + name);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ListeningWnd, CWnd)
    ON_WM_DEVICECHANGE()
END_MESSAGE_MAP()

class DeviceAnnouncerTest : public ::testing::Test {
protected:
    // The clock is swapped for the length of one test; the destructor takes it away again so that
    // no later test inherits it.
    DeviceAnnouncerTest() { app::UseClock(std::make_shared<app::SimulatedClock>()); }
    ~DeviceAnnouncerTest() override { app::UseClock(nullptr); }

    // Pumps this thread's messages until the windows heard `count` things.
    bool Heard(ListeningWnd& window, std::size_t count) {
        return testsupport::WaitUntil([&] {
            // The null window handle takes messages for all windows of this thread, so waiting on
            // one window also delivers what the other is due. The queue is emptied before the
            // count is compared.
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
            return window.heard.size() >= count;
        });
    }

    testsupport::DeviceRootFolder root_;
};

TEST_F(DeviceAnnouncerTest, TheDriveAndTheUsbPrinterPortHostAreAnnouncedToEveryTopLevelWindow) {
    ListeningWnd first, second;
    // One window is visible and the other is not, since being hidden must not keep a top-level
    // window from hearing.
    ASSERT_TRUE(first.CreateEx(0, nullptr, u"a", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(second.CreateEx(0, nullptr, u"b", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const app::DeviceAnnouncer announcer;
    const fs::path marker = platform::usbfn::AttachedMarker("UPF1:");
    struct Step {
        const char* name;
        std::function<void()> change;
        std::string heard;
    };
    // The order matters: the drive must be pulled out in the second step for the differently spelt
    // folder in the fifth to count as an arrival.
    const std::vector<Step> steps = {
        {"the drive is plugged in", [&] { fs::create_directory(root_ / "Hard Disk"); }, "arrival DSK1:"},
        {"the drive is pulled out", [&] { fs::remove(root_ / "Hard Disk"); }, "removal DSK1:"},
        {"a host connects to the printer port", [&] { std::ofstream(marker).flush(); }, "arrival UPF1:"},
        {"the host goes", [&] { fs::remove(marker); }, "removal UPF1:"},
        // The device's file system ignores case.
        {"a drive spelt otherwise", [&] { fs::create_directory(root_ / "HARD DISK"); }, "arrival DSK1:"},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        steps[i].change();
        // One announcement is due per step, so after the third step (i = 2) the total is 3. The
        // newest entry is then that step's own.
        ASSERT_TRUE(Heard(first, i + 1));
        ASSERT_TRUE(Heard(second, i + 1));
        EXPECT_EQ(first.heard.back(), steps[i].heard);
        EXPECT_EQ(second.heard.back(), steps[i].heard);
    }
    // A file that is no device tells nothing.
    std::ofstream(root_ / "Hard Disk.txt").flush();
    fs::remove(root_ / "HARD DISK");
    // The text file was written before the drive went. Had it been announced, the sixth entry
    // would be that announcement and not the removal.
    ASSERT_TRUE(Heard(first, steps.size() + 1));
    EXPECT_EQ(first.heard.back(), "removal DSK1:");
    first.DestroyWindow();
    second.DestroyWindow();
}

TEST_F(DeviceAnnouncerTest, ADeviceThatWasThereBeforeTheStartIsNotAnnounced) {
    fs::create_directory(root_ / "Hard Disk");
    ListeningWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"a", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    const app::DeviceAnnouncer announcer;
    // The first thing heard is the change after the start.
    fs::remove(root_ / "Hard Disk");
    ASSERT_TRUE(Heard(window, 1));
    // The whole list is compared, so an arrival announced for the folder already present would
    // show up in front of the removal.
    EXPECT_EQ(window.heard, std::vector<std::string>{"removal DSK1:"});
    window.DestroyWindow();
}

}  // namespace
