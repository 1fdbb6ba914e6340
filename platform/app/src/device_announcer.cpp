// Devices that come and go, told to the windows as the system tells them.
#include "app/device_announcer.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "app/messages.h"
#include "app/window_api.h"
#include "platform/change_notification.h"
#include "platform/device_root.h"
#include "platform/usbfn/device.h"

namespace app {
namespace {

// Tells the program's top-level windows when the drive or the printer port appears or goes, by
// posting WM_DEVICECHANGE. The constructor opens the folder watches, records which devices are
// there already and starts a thread that sleeps in poll. A change in a watched folder wakes the
// thread, which tests each device again and posts only the differences. The destructor wakes the
// same poll through an event descriptor and joins the thread. The device list needs no lock,
// because the constructor finishes with it before the thread starts.
constexpr char16_t kDriveName[] = u"DSK1:";
constexpr char16_t kPrinterPortName[] = u"UPF1:";
constexpr char kPrinterPortDevice[] = "UPF1:";
constexpr char kDriveFolder[] = "\\Hard Disk";

DEV_BROADCAST_PORT PortRecord(std::u16string_view name) {
    DEV_BROADCAST_PORT record;
    name.copy(record.dbcp_name, std::size(record.dbcp_name) - 1);
    return record;
}

}  // namespace

// The address of this record travels in a posted message and is read later, so the record is
// static and outlives the announcer.
const DEV_BROADCAST_PORT& DeviceAnnouncer::DriveRecord() {
    static const DEV_BROADCAST_PORT record = PortRecord(kDriveName);
    return record;
}

const DEV_BROADCAST_PORT& DeviceAnnouncer::PrinterPortRecord() {
    static const DEV_BROADCAST_PORT record = PortRecord(kPrinterPortName);
    return record;
}

DeviceAnnouncer::DeviceAnnouncer() {
    namespace fs = std::filesystem;
    constexpr std::uint32_t kNames = platform::ChangeNotification::kFileNames | platform::ChangeNotification::kFolderNames;
    fs::path marker;
    try {
        // If this throws, the marker stays empty: the port is neither watched nor listed, but the
        // drive is still announced.
        marker = platform::usbfn::AttachedMarker(kPrinterPortDevice);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "device announcements: %s\n", error.what());
    }
    for (const fs::path& folder : {platform::DeviceRoot(), marker.parent_path()}) {
        if (folder.empty()) continue;
        if (auto watch = platform::ChangeNotification::Open(folder, false, kNames)) {
            watches_.push_back(std::move(watch));
        } else {
            std::fprintf(stderr, "device announcements: cannot watch %s\n", folder.c_str());
        }
    }
    devices_.push_back({[] {
                            std::error_code ec;
                            return fs::is_directory(platform::ResolveDevicePath(kDriveFolder), ec);
                        },
                        &DriveRecord()});
    if (!marker.empty())
        devices_.push_back({[marker] {
                                std::error_code ec;
                                return fs::exists(marker, ec);
                            },
                            &PrinterPortRecord()});
    // What is there already was there before the program: no news.
    for (Device& device : devices_) device.present = device.isThere();
    stopFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Without a stop descriptor the thread could not be ended, so none is started.
    if (stopFd_ >= 0 && !watches_.empty()) thread_ = std::thread(&DeviceAnnouncer::Run, this);
}

DeviceAnnouncer::~DeviceAnnouncer() {
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        const ssize_t written = ::write(stopFd_, &one, sizeof one);
        (void)written;
        // The descriptor may be closed only after the join, since the thread polls it until it
        // returns.
        thread_.join();
    }
    if (stopFd_ >= 0) ::close(stopFd_);
}

void DeviceAnnouncer::Run() {
    std::vector<pollfd> fds{{stopFd_, POLLIN, 0}};
    for (const auto& watch : watches_) fds.push_back({watch->Handle(), POLLIN, 0});
    for (;;) {
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        // The stop event is looked at first, so changes that arrive with it are not announced.
        if (fds[0].revents) return;
        // Changes are taken before the devices are tested, so one that comes in during the test
        // wakes the next poll.
        for (const auto& watch : watches_) watch->TakeChanges();
        Announce();
    }
}

void DeviceAnnouncer::Announce() {
    for (Device& device : devices_) {
        const bool there = device.isThere();
        // A device that went and came back between two passes looks unchanged and posts nothing.
        if (there == device.present) continue;
        device.present = there;
        const WPARAM event = there ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE;
        for (HWND window : TopLevelWindows())
            PostMessage(window, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(device.record));
    }
}

}  // namespace app
