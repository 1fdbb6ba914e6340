/*
 * Serves a printer-side USB device over a local socket and shares it among the handles opened in
 * this process. Each FunctionDevice runs one service thread, which accepts a host, receives its
 * bytes into a buffer and announces attach and removal through named events and a marker file.
 * Handles read from that buffer on their callers' threads but send straight to the host's socket.
 * OpenDevice starts a device with its first handle, and the destructor of the last handle stops
 * it. Locks are taken in the order registry, device, events.
 */
#include "platform/usbfn/device.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/device_root.h"
#include "platform/usbfn/event.h"

namespace platform::usbfn {
namespace {

// Host data waiting for a reader; beyond this the host is not read, so a
// host that sends faster than the job handler reads is slowed down.
constexpr size_t kInboundLimit = 1u << 20;

bool IsUsbFunctionName(std::string_view name) {
    return name.size() > 3 && (name.substr(0, 3) == "UPF" || name.substr(0, 3) == "upf") &&
           platform::IsDeviceName(name);
}

// Adds 1 to the eventfd's counter, which stays readable until drained. A wake sent before the
// other side reaches poll is therefore not lost, and several wakes merge into one.
void Wake(int eventFd) {
    uint64_t one = 1;
    ssize_t ignored = ::write(eventFd, &one, sizeof one);
    (void)ignored;
}

void Drain(int eventFd) {
    uint64_t value;
    ssize_t ignored = ::read(eventFd, &value, sizeof value);
    (void)ignored;
}

// The socket of the attached host; closed when the last user lets go, so a
// writer in flight never sends on a reused descriptor.
struct HostLink {
    explicit HostLink(int socket) : fd(socket) {}
    ~HostLink() { ::close(fd); }
    const int fd;
};

}  // namespace

// lock_ guards the host, session and buffer state here and also the session, time-outs and flags
// inside each DeviceHandle. The private methods other than Serve expect the caller to hold it.
class FunctionDevice {
public:
    explicit FunctionDevice(std::string name) : name_(std::move(name)) {}

    bool Start();
    void Stop();

    void Opened(DeviceHandle& handle);
    int32_t Read(DeviceHandle& handle, void* buffer, uint32_t count);
    int32_t Write(DeviceHandle& handle, const void* data, uint32_t count);
    bool Attached();
    void SetTimeout(DeviceHandle& handle, uint32_t code, uint32_t ms);
    void Close(DeviceHandle& handle);

    int handleCount = 0;  // guarded by the registry lock

private:
    void Serve();
    void Attach(int socket);
    void Detach();
    void OfferIfUnread();
    void StopReading(DeviceHandle& handle);
    size_t InboundSize() const { return inbound_.size() - inboundHead_; }

    const std::string name_;
    std::filesystem::path endpoint_;
    std::filesystem::path marker_;  // exists while a host is attached
    int listenFd_ = -1;
    int wakeFd_ = -1;
    std::thread service_;

    std::mutex lock_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::shared_ptr<HostLink> host_;
    uint64_t session_ = 0;  // the attached host, 0 = none
    // Last number handed out; counting on from it keeps an old handle from matching a later host.
    uint64_t lastSession_ = 0;
    bool hungUp_ = false;   // the host hung up; its last bytes still wait
    std::vector<uint8_t> inbound_;
    size_t inboundHead_ = 0;
    int readers_ = 0;       // handles of this host that read and have not timed out
    bool offered_ = false;  // the attach event announced the host and nobody read since
    std::shared_ptr<Event> attachedEvent_;
    std::shared_ptr<Event> removedEvent_;
};

namespace {

// Guards the map and every handleCount. It stays held through Start and Stop, so an open that
// races with the last close waits until the old socket file is gone and then starts a new device.
std::mutex registryLock;
std::map<std::string, std::shared_ptr<FunctionDevice>>& Registry() {
    static std::map<std::string, std::shared_ptr<FunctionDevice>> devices;
    return devices;
}

// Returns a listening descriptor or -1. Binding a local socket fails while its file exists, even
// if the owner has died, so a trial connect tells the cases apart: success means a live listener
// and the file is left alone, failure lets the file be deleted and the bind repeated.
int ListenOn(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (bound != 0 && errno == EADDRINUSE) {
        // A socket file is there: it is stale unless somebody still listens on it.
        int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        bool served = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (probe >= 0) ::close(probe);
        if (served) {
            std::fprintf(stderr, "usb printer function: %s is served by another process\n", path.c_str());
            ::close(fd);
            return -1;
        }
        ::unlink(path.c_str());
        bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    if (bound != 0) {
        std::fprintf(stderr, "usb printer function: cannot bind %s: %s\n", path.c_str(), std::strerror(errno));
        ::close(fd);
        return -1;
    }
    if (::listen(fd, 4) != 0) {
        std::fprintf(stderr, "usb printer function: cannot listen on %s: %s\n", path.c_str(), std::strerror(errno));
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool FunctionDevice::Start() {
    try {
        endpoint_ = platform::DeviceEndpoint(name_);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "usb printer function: %s\n", error.what());
        return false;
    }
    listenFd_ = ListenOn(endpoint_);
    if (listenFd_ < 0) return false;
    // Removing the marker waits until the bind has succeeded; before that it could belong to a
    // live process serving the same root.
    marker_ = AttachedMarker(name_);
    std::error_code ignored;
    std::filesystem::remove(marker_, ignored);  // left by a printer that was killed
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    attachedEvent_ = CreateNamedEvent(kAttachEventName, true);
    removedEvent_ = CreateNamedEvent(kRemoveEventName, true);
    // A named event outlives its device while somebody holds it, so a signal from an earlier run
    // could still be pending.
    attachedEvent_->Reset();
    removedEvent_->Reset();
    service_ = std::thread(&FunctionDevice::Serve, this);
    return true;
}

// Runs with the registry lock held, so the service thread must never take that lock, or the join
// would not return. The join precedes closing the descriptors because the thread polls them until
// it ends.
void FunctionDevice::Stop() {
    {
        std::lock_guard<std::mutex> lock(lock_);
        stopping_ = true;
    }
    Wake(wakeFd_);
    service_.join();
    ::close(listenFd_);
    ::unlink(endpoint_.c_str());
    ::unlink(marker_.c_str());
    ::close(wakeFd_);
    std::lock_guard<std::mutex> lock(lock_);
    if (host_) ::shutdown(host_->fd, SHUT_RDWR);
    host_.reset();
    session_ = 0;
    changed_.notify_all();
}

// Each round picks what to poll under the lock: the listening socket without a host, the host's
// socket while the buffer has room, or the wake descriptor alone when the buffer is full or a host
// that hung up still has unread bytes.
void FunctionDevice::Serve() {
    std::vector<uint8_t> chunk(64 * 1024);
    for (;;) {
        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {-1, POLLIN, 0}};
        std::shared_ptr<HostLink> link;
        {
            std::lock_guard<std::mutex> lock(lock_);
            if (stopping_) return;
            if (!host_) {
                fds[1].fd = listenFd_;
            } else if (!hungUp_ && InboundSize() < kInboundLimit) {
                link = host_;
                fds[1].fd = link->fd;
            }
        }
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[0].revents) Drain(wakeFd_);
        if (fds[1].fd < 0 || fds[1].revents == 0) continue;
        if (!link) {
            int socket = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (socket < 0) continue;
            std::lock_guard<std::mutex> lock(lock_);
            if (host_ || stopping_) {
                ::close(socket);
            } else {
                Attach(socket);
            }
            continue;
        }
        size_t room;
        {
            std::lock_guard<std::mutex> lock(lock_);
            // Only this thread adds bytes, so the room cannot shrink before the insert below and
            // the buffer never passes its limit. With 1,000,000 bytes unread, 48,576 remain, and
            // recv is asked for that instead of a full 65,536-byte chunk.
            room = kInboundLimit - std::min(kInboundLimit, InboundSize());
        }
        ssize_t got = ::recv(link->fd, chunk.data(), std::min(room, chunk.size()), MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
        std::lock_guard<std::mutex> lock(lock_);
        if (host_ != link) continue;  // detached meanwhile
        if (got > 0) {
            inbound_.insert(inbound_.end(), chunk.begin(), chunk.begin() + got);
            changed_.notify_all();
            OfferIfUnread();
        } else {
            // End of stream or a socket error. With unread bytes the host stays attached, and the
            // Read that takes the last one detaches it.
            hungUp_ = true;
            if (InboundSize() == 0) Detach();
            changed_.notify_all();
        }
    }
}

// Called with lock_ held. Session numbers start at 1, leaving 0 for handles opened without a host.
// offered_ starts true because the event set here is itself the offer. The marker is written
// before the event, so a thread released by it finds the file.
void FunctionDevice::Attach(int socket) {
    host_ = std::make_shared<HostLink>(socket);
    session_ = ++lastSession_;
    hungUp_ = false;
    inbound_.clear();
    inboundHead_ = 0;
    readers_ = 0;
    offered_ = true;
    std::ofstream(marker_).flush();
    attachedEvent_->Set();
}

// Called with lock_ held, by the service thread or by the Read that emptied the buffer. A Write in
// flight may still hold the link, so shutdown ends its sending without waiting for the descriptor
// to close.
void FunctionDevice::Detach() {
    if (!host_) return;
    ::shutdown(host_->fd, SHUT_RDWR);
    host_.reset();
    session_ = 0;
    hungUp_ = false;
    inbound_.clear();
    inboundHead_ = 0;
    readers_ = 0;
    offered_ = false;
    ::unlink(marker_.c_str());
    removedEvent_->Set();
    changed_.notify_all();
    // When a reader detaches the host, the service thread is asleep on the wake descriptor alone
    // and must be told to go back to accepting.
    Wake(wakeFd_);
}

// Announces the host again when bytes wait and no handle reads. offered_ limits this to one event
// until a reader appears, so a job arriving in ten pieces is offered once.
void FunctionDevice::OfferIfUnread() {
    if (host_ && readers_ == 0 && !offered_ && InboundSize() > 0) {
        offered_ = true;
        attachedEvent_->Set();
    }
}

// Attach and Detach reset the count to zero, so a handle of an earlier host must not lower the
// count of the present one.
void FunctionDevice::StopReading(DeviceHandle& handle) {
    if (!handle.reading_) return;
    handle.reading_ = false;
    if (handle.session_ == session_ && readers_ > 0) --readers_;
}

void FunctionDevice::Opened(DeviceHandle& handle) {
    std::lock_guard<std::mutex> lock(lock_);
    // With no host this stores 0, and the handle stays without one: its Read and Write return -1
    // even after a host attaches, while IoControl works.
    handle.session_ = session_;
}

// Starts over after every wake-up, because a hang-up, a close or another reader may have changed
// the state. The deadline is fixed once, so wake-ups do not extend it.
int32_t FunctionDevice::Read(DeviceHandle& handle, void* buffer, uint32_t count) {
    std::unique_lock<std::mutex> lock(lock_);
    const bool unlimited = handle.readTimeoutMs_ == kInfinite;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(handle.readTimeoutMs_);
    bool timedOut = false;
    for (;;) {
        if (handle.closed_ || handle.session_ == 0 || handle.session_ != session_) {
            StopReading(handle);
            return -1;
        }
        // Counted before any wait, so bytes that arrive during it do not raise another offer.
        if (!handle.reading_) {
            handle.reading_ = true;
            ++readers_;
            offered_ = false;
        }
        if (count == 0) return 0;
        size_t available = InboundSize();
        if (available > 0) {
            size_t n = std::min<size_t>(available, count);
            std::memcpy(buffer, inbound_.data() + inboundHead_, n);
            inboundHead_ += n;
            if (inboundHead_ == inbound_.size()) {
                inbound_.clear();
                inboundHead_ = 0;
            } else if (inboundHead_ >= 64 * 1024 && inboundHead_ * 2 >= inbound_.size()) {
                // Consumed bytes are dropped once they fill at least 64 KiB and half of the
                // vector, so a move copies no more than it frees. At 200,000 bytes with 100,000
                // consumed, the remaining 100,000 move to the front.
                inbound_.erase(inbound_.begin(), inbound_.begin() + static_cast<std::ptrdiff_t>(inboundHead_));
                inboundHead_ = 0;
            }
            if (hungUp_ && InboundSize() == 0) {
                Detach();
            } else if (available >= kInboundLimit) {
                Wake(wakeFd_);  // the service thread stopped reading the host while full
            }
            return static_cast<int32_t>(n);
        }
        // Reached after one more look at the buffer, so data that came together with the time-out
        // is still returned.
        if (timedOut) {
            StopReading(handle);
            OfferIfUnread();
            return 0;
        }
        if (unlimited) {
            changed_.wait(lock);
        } else if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
            timedOut = true;
        }
    }
}

// Copies the link and time-out under the lock, then sends without it, so a slow host does not
// block readers. One deadline covers the whole call, however many pieces it takes.
int32_t FunctionDevice::Write(DeviceHandle& handle, const void* data, uint32_t count) {
    std::shared_ptr<HostLink> link;
    uint32_t timeoutMs;
    {
        std::lock_guard<std::mutex> lock(lock_);
        if (handle.closed_ || handle.session_ == 0 || handle.session_ != session_ || !host_) return -1;
        link = host_;
        timeoutMs = handle.writeTimeoutMs_;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t sent = 0;
    while (sent < count) {
        ssize_t n = ::send(link->fd, bytes + sent, count - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<uint32_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return sent > 0 ? static_cast<int32_t>(sent) : -1;
        int waitMs = -1;
        if (timeoutMs != kInfinite) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            waitMs = static_cast<int>(left.count());
        }
        // The cancel descriptor is never drained, so a Close that falls between the send and this
        // poll still ends the wait.
        pollfd fds[2] = {{link->fd, POLLOUT, 0}, {handle.cancelFd_, POLLIN, 0}};
        if (::poll(fds, 2, waitMs) > 0 && fds[1].revents) return sent > 0 ? static_cast<int32_t>(sent) : -1;
    }
    return static_cast<int32_t>(sent);
}

bool FunctionDevice::Attached() {
    std::lock_guard<std::mutex> lock(lock_);
    return host_ != nullptr;
}

void FunctionDevice::SetTimeout(DeviceHandle& handle, uint32_t code, uint32_t ms) {
    std::lock_guard<std::mutex> lock(lock_);
    (code == kIoctlSetReadTimeout ? handle.readTimeoutMs_ : handle.writeTimeoutMs_) = ms;
}

void FunctionDevice::Close(DeviceHandle& handle) {
    {
        std::lock_guard<std::mutex> lock(lock_);
        if (handle.closed_) return;
        handle.closed_ = true;
        StopReading(handle);
        OfferIfUnread();
        changed_.notify_all();
    }
    Wake(handle.cancelFd_);
}

DeviceHandle::DeviceHandle(std::shared_ptr<FunctionDevice> device)
    : device_(std::move(device)),
      readTimeoutMs_(kInfinite),
      writeTimeoutMs_(kInfinite),
      cancelFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    device_->Opened(*this);
}

DeviceHandle::~DeviceHandle() {
    Close();
    ::close(cancelFd_);
    std::lock_guard<std::mutex> lock(registryLock);
    if (--device_->handleCount == 0) {
        device_->Stop();
        for (auto it = Registry().begin(); it != Registry().end(); ++it) {
            if (it->second == device_) {
                Registry().erase(it);
                break;
            }
        }
    }
}

int32_t DeviceHandle::Read(void* buffer, uint32_t count) { return device_->Read(*this, buffer, count); }

int32_t DeviceHandle::Write(const void* data, uint32_t count) { return device_->Write(*this, data, count); }

bool DeviceHandle::IoControl(uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
                             uint32_t* returned) {
    if (returned) *returned = 0;
    switch (code) {
        case kIoctlGetStatus: {
            if (out == nullptr || outSize < 4) return false;
            uint32_t status = device_->Attached() ? 1 : 0;
            std::memcpy(out, &status, 4);
            if (returned) *returned = 4;
            return true;
        }
        case kIoctlSetReadTimeout:
        case kIoctlSetWriteTimeout: {
            if (in == nullptr || inSize < 4) return false;
            uint32_t ms;
            std::memcpy(&ms, in, 4);
            device_->SetTimeout(*this, code, ms);
            return true;
        }
        case kIoctlConnect:
        case kIoctlDisconnect:
            return true;
        default:
            return false;
    }
}

void DeviceHandle::Close() { device_->Close(*this); }

std::filesystem::path AttachedMarker(std::string_view deviceName) {
    std::filesystem::path marker = platform::DeviceEndpoint(deviceName);
    marker += ".attached";
    return marker;
}

std::shared_ptr<DeviceHandle> OpenDevice(std::string_view deviceName) {
    if (!IsUsbFunctionName(deviceName)) return nullptr;
    std::shared_ptr<FunctionDevice> device;
    {
        std::lock_guard<std::mutex> lock(registryLock);
        std::string key(deviceName);
        auto found = Registry().find(key);
        if (found != Registry().end()) {
            device = found->second;
        } else {
            device = std::make_shared<FunctionDevice>(key);
            if (!device->Start()) return nullptr;
            Registry()[key] = device;
        }
        // Counted before the registry lock is released; otherwise another thread's last close
        // could stop the device before the handle below exists.
        ++device->handleCount;
    }
    return std::make_shared<DeviceHandle>(std::move(device));
}

}  // namespace platform::usbfn
