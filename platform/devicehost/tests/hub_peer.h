/*
 * Plays one side of the property hub's protocol for a test. Requests go out as framed JSON from
 * the calling thread, while a reader thread cuts the incoming bytes into frames and files the
 * property items by GUID. Both sides meet in two maps guarded by one mutex, and waiting tests are
 * woken after each message that carries property responses.
 */
#pragma once
// A test's own peer on the property hub: it sends raw protocol frames and
// keeps every property item it receives, so a test can play a component
// (set another component's properties, follow them) without the framework.
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"

namespace testsupport {

// Lays out a frame as 16 fixed bytes, the text's length in four bytes with the lowest first, then
// the JSON text. A text of 300 bytes (0x12C) gets the length bytes 2C 01 00 00.
inline std::string Frame(const nlohmann::json& message) {
    const std::string text = message.dump();
    std::string frame = std::string("\xb3\xec\x09\x9a\x22\x92\x48\xfa\x83\xd0\x06\x84\x0b\xc9\x91\x02", 16);
    const auto n = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) frame += static_cast<char>(n >> (8 * i));
    return frame + text;
}

class HubPeer {
public:
    explicit HubPeer(const fs::path& hubSocket) : client_(hubSocket) {
        // Started in the body, not the initializer list, because the thread uses the mutex and
        // maps declared after it, which are all constructed by now.
        if (client_.connected()) reader_ = std::thread([this] { ReadLoop(); });
    }
    ~HubPeer() {
        // Shutting the socket down wakes the reader from a blocking recv. The descriptor itself is
        // closed only after the join, when client_ is destroyed.
        if (client_.fd() >= 0) ::shutdown(client_.fd(), SHUT_RDWR);
        if (reader_.joinable()) reader_.join();
    }

    bool connected() const { return client_.connected(); }

    // True means only that the request was sent; what the hub answers shows up later through
    // Values, Status or the waits.
    bool Subscribe(const std::string& component, const std::string& guid) {
        return client_.Send(Frame({{"PropertySubscribeRequests", {{{"Component", component}, {"GUID", guid}}}}}));
    }
    bool Set(const std::string& component, const std::string& guid, const std::string& value) {
        return client_.Send(
            Frame({{"PropertySetRequests", {{{"Component", component}, {"GUID", guid}, {"Value", value}}}}}));
    }

    // Every value received for the GUID, oldest first.
    std::vector<std::string> Values(const std::string& guid) {
        std::lock_guard hold(lock_);
        return values_[guid];
    }
    std::string Status(const std::string& guid) {
        std::lock_guard hold(lock_);
        return status_[guid];
    }
    // Waits until a value for the GUID satisfies the predicate.
    template <class Predicate>
    bool WaitForValueWhere(const std::string& guid, Predicate predicate,
                           std::chrono::milliseconds patience = kPatience) {
        std::unique_lock hold(lock_);
        // Looks through all values kept so far, so one that came before the call satisfies it at
        // once. The predicate runs with the lock held and must not call Values or Status, which
        // take the same lock.
        return changed_.wait_for(hold, patience, [&] {
            for (const auto& v : values_[guid])
                if (predicate(v)) return true;
            return false;
        });
    }
    bool WaitForValue(const std::string& guid, const std::string& value) {
        return WaitForValueWhere(guid, [&](const std::string& v) { return v == value; });
    }

private:
    void ReadLoop() {
        std::string buffer;
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::recv(client_.fd(), chunk, sizeof chunk, 0);
            if (n <= 0) return;
            buffer.append(chunk, static_cast<std::size_t>(n));
            // A recv may end inside a frame or bring several. With a length of 300 the frame is
            // complete at 320 bytes; anything beyond stays in the buffer for the next round.
            while (buffer.size() >= 20) {
                const auto* b = reinterpret_cast<const unsigned char*>(buffer.data());
                const std::uint32_t length = b[16] | (b[17] << 8) | (b[18] << 16) | (std::uint32_t{b[19]} << 24);
                if (buffer.size() < 20u + length) break;
                // With exceptions off, bad JSON yields a discarded value that is not an object and
                // is skipped; a throw here would leave the thread function and end the test
                // program.
                const auto message = nlohmann::json::parse(buffer.substr(20, length), nullptr, false);
                buffer.erase(0, 20u + length);
                if (!message.is_object() || !message.contains("PropertyGetResponses")) continue;
                std::lock_guard hold(lock_);
                for (const auto& item : message["PropertyGetResponses"]) {
                    const std::string guid = item.value("GUID", "");
                    status_[guid] = item.value("Status", "");
                    // An item with another status updates status_ alone, so the values hold
                    // successful answers only.
                    if (item.value("Status", "") == "Successful") values_[guid].push_back(item.value("Value", ""));
                }
                changed_.notify_all();
            }
        }
    }

    LocalClient client_;
    std::thread reader_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::map<std::string, std::vector<std::string>> values_;
    std::map<std::string, std::string> status_;
};

// One part of the printer run as its own process under a device root.
inline std::vector<std::pair<std::string, std::string>> PrinterEnvironment(const fs::path& root,
                                                                          const std::string& tcpPort = "0") {
    return {{"PRINTER_DEVICE_ROOT", root.string()}, {"PRINTER_TCP_PORT", tcpPort}};
}

}  // namespace testsupport
