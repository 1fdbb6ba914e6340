#pragma once
// The device manager's part for one stream device: it loads the driver,
// initialises it, and serves opens of the device on a local socket under
// the device root. One connection is one open: its bytes go to the driver's
// Write, what the driver's Read returns goes back, and the peer's hang-up
// closes the open; its connection is closed as soon as the open has ended.
// Stopping closes every open, waits for the calls in flight and then
// de-initialises the driver.
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>

#include "devicehost/driver_library.h"

namespace devicehost {

class DeviceHost {
public:
    DeviceHost(DriverLibrary& driver, std::filesystem::path endpoint);
    DeviceHost(const DeviceHost&) = delete;
    DeviceHost& operator=(const DeviceHost&) = delete;
    ~DeviceHost();

    // Listens on the endpoint, then initialises the driver. Throws
    // std::runtime_error when either fails.
    void Start();

    // Accepts opens until the stop descriptor becomes readable.
    void Serve(int stopFd);

    // Stops accepting, closes every open, waits for their calls and
    // de-initialises the driver. Safe to call more than once.
    void Stop();

    const std::filesystem::path& Endpoint() const { return endpoint_; }

private:
    struct Connection;
    void Accept();
    void ForwardToDriver(Connection& c);
    void ForwardToPeer(Connection& c);
    // Tells the serving loop that a connection's open has ended.
    void Finished(Connection& c);
    void ReapFinished();

    DriverLibrary& driver_;
    std::filesystem::path endpoint_;
    int listenFd_ = -1;
    int finishedFds_[2] = {-1, -1};  // a pipe: a byte for each open that ended
    std::uint32_t deviceContext_ = 0;
    bool initialised_ = false;
    // Entry calls share it; initialisation and de-initialisation own it.
    std::shared_mutex entryLock_;
    std::mutex connectionsLock_;
    std::list<std::unique_ptr<Connection>> connections_;
};

}  // namespace devicehost
