#pragma once
// The system's word on devices that come and go: WM_DEVICECHANGE posted to
// every top-level window of the process, wParam DBT_DEVICEARRIVAL when a
// device arrives and DBT_DEVICEREMOVECOMPLETE when it is gone, lParam a port
// record naming it (device_change.h). Two devices are followed under the
// device root, each by a file that a folder change notification reports:
//   the USB drive, the folder "\Hard Disk", announced as "DSK1:";
//   a host on the USB printer port ("UPF1:"), by the port's attached marker
//   (platform/usbfn/device.h), announced as "UPF1:".
// A device that is already there when the announcer starts is not
// announced; only its comings and goings are.
//
//   app::DeviceAnnouncer announcer;   // AfxWinMain holds one while the
//                                     // program runs
//
// The records live as long as the process, so a window may read a posted
// record whenever it handles the message.
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/device_change.h"

namespace platform {
class ChangeNotification;
}

namespace app {

class DeviceAnnouncer {
public:
    // Starts following the devices of the current device root.
    DeviceAnnouncer();
    ~DeviceAnnouncer();
    DeviceAnnouncer(const DeviceAnnouncer&) = delete;
    DeviceAnnouncer& operator=(const DeviceAnnouncer&) = delete;

    // The records the announcements carry.
    static const DEV_BROADCAST_PORT& DriveRecord();
    static const DEV_BROADCAST_PORT& PrinterPortRecord();

private:
    struct Device {
        std::function<bool()> isThere;
        const DEV_BROADCAST_PORT* record = nullptr;
        bool present = false;
    };
    void Run();
    // Posts an arrival or removal for each device whose presence changed.
    void Announce();

    std::vector<Device> devices_;
    // The folders whose changes tell of the devices: the root, its "dev".
    std::vector<std::unique_ptr<platform::ChangeNotification>> watches_;
    int stopFd_ = -1;
    std::thread thread_;
};

}  // namespace app
