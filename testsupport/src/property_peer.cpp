/*
 * Talks to a property hub over its local socket, with JSON messages in frames. Requests go out on
 * the caller's thread, while a reader thread files each response under its GUID in arrival order.
 * That history and the disconnect flag are shared between the threads and guarded by lock_. The
 * waiting methods don't read the socket themselves: they poll the history until it holds what they
 * look for.
 */
#include "testsupport/property_peer.h"

#include <sys/socket.h>

#include "testsupport/frames.h"

namespace testsupport {

using json = nlohmann::json;

PropertyPeer::PropertyPeer(const std::filesystem::path& hubSocket) : client_(hubSocket) {
    if (client_.connected()) reader_ = std::thread([this] { ReadLoop(); });
}

PropertyPeer::~PropertyPeer() {
    // Shutting the socket down wakes the reader from its blocking recv, which then returns 0 and
    // ends the loop. Without this the join could wait forever on a quiet hub.
    if (client_.connected()) ::shutdown(client_.fd(), SHUT_RDWR);
    if (reader_.joinable()) reader_.join();
}

bool PropertyPeer::Send(const json& message) { return client_.Send(FrameOf(message.dump())); }

bool PropertyPeer::Subscribe(const std::string& component, const std::string& guid) {
    return Send({{"PropertySubscribeRequests", {{{"Component", component}, {"GUID", guid}}}}});
}

bool PropertyPeer::Get(const std::string& component, const std::string& guid) {
    return Send({{"PropertyGetRequests", {{{"Component", component}, {"GUID", guid}}}}});
}

bool PropertyPeer::Set(const std::string& component, const std::string& guid, const std::string& value) {
    return Send({{"PropertySetRequests", {{{"Component", component}, {"GUID", guid}, {"Value", value}}}}});
}

// Returns a copy, so callers can go through the items and run their predicates without holding the
// lock. An unknown GUID gives an empty list.
std::vector<PropertyPeer::Item> PropertyPeer::Items(const std::string& guid) {
    std::lock_guard hold(lock_);
    return items_[guid];
}

bool PropertyPeer::HasItem(const std::string& guid, const std::function<bool(const Item&)>& predicate) {
    for (const Item& item : Items(guid))
        if (predicate(item)) return true;
    return false;
}

std::vector<std::string> PropertyPeer::Values(const std::string& guid) {
    std::vector<std::string> values;
    for (const Item& item : Items(guid))
        if (item.status == "Successful") values.push_back(item.value);
    return values;
}

// The status of the latest response, or an empty string before the first one.
std::string PropertyPeer::Status(const std::string& guid) {
    const auto items = Items(guid);
    return items.empty() ? std::string() : items.back().status;
}

bool PropertyPeer::SawDisconnect() {
    std::lock_guard hold(lock_);
    return sawDisconnect_;
}

// Searches the whole history, not just the newest item: a matching value that came before the call
// satisfies it at once.
bool PropertyPeer::WaitForValueWhere(const std::string& guid,
                                     const std::function<bool(const std::string&)>& predicate,
                                     std::chrono::milliseconds patience) {
    return WaitUntil([&] {
        return HasItem(guid, [&](const Item& i) { return i.status == "Successful" && predicate(i.value); });
    }, patience);
}

bool PropertyPeer::WaitForValue(const std::string& guid, const std::string& value,
                                std::chrono::milliseconds patience) {
    return WaitForValueWhere(guid, [&](const std::string& v) { return v == value; }, patience);
}

bool PropertyPeer::WaitForStatus(const std::string& guid, const std::string& status) {
    return WaitUntil([&] { return HasItem(guid, [&](const Item& i) { return i.status == status; }); });
}

// Repeats the subscription about every 300 ms until a successful value arrives, since one sent too
// early may go unanswered. The check without patience comes first, so that nothing is sent once an
// answer is there.
bool PropertyPeer::SubscribeWhenAnswered(const std::string& component, const std::string& guid) {
    const auto answered = [&](std::chrono::milliseconds patience) {
        return WaitForValueWhere(guid, [](const std::string&) { return true; }, patience);
    };
    return WaitUntil([&] {
        if (answered(0ms)) return true;
        Subscribe(component, guid);
        return answered(300ms);
    });
}

void PropertyPeer::ReadLoop() {
    std::string buffer;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::recv(client_.fd(), chunk, sizeof chunk, 0);
        if (n <= 0) return;
        buffer.append(chunk, static_cast<std::size_t>(n));
        // One recv may bring part of a frame or several frames: every complete one is taken here,
        // and the rest waits in the buffer for the next chunk.
        while (const auto text = TakeFrameText(buffer)) {
            // With exceptions off, malformed text yields a discarded value, which is not an object
            // and is skipped below.
            const auto message = json::parse(*text, nullptr, false);
            if (!message.is_object()) continue;
            std::lock_guard hold(lock_);
            if (message.contains("Disconnect")) sawDisconnect_ = true;
            if (!message.contains("PropertyGetResponses")) continue;
            for (const auto& item : message["PropertyGetResponses"])
                items_[item.value("GUID", "")].push_back({item.value("Value", ""), item.value("Status", "")});
        }
    }
}

}  // namespace testsupport
