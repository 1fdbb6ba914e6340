#pragma once
// A test's own peer on the property hub: it sends property requests in
// frames it builds itself and keeps every answer item it receives, decoded
// with an independent JSON library, so a test can play a component (set
// another component's properties, follow them) without the framework.
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/socket_client.h"

namespace testsupport {

class PropertyPeer {
public:
    struct Item {
        std::string value;
        std::string status;
    };

    // Connects to the hub's socket, with retries while the hub starts.
    explicit PropertyPeer(const std::filesystem::path& hubSocket);
    ~PropertyPeer();
    PropertyPeer(const PropertyPeer&) = delete;
    PropertyPeer& operator=(const PropertyPeer&) = delete;

    bool connected() const { return client_.connected(); }

    bool Send(const nlohmann::json& message);
    bool Subscribe(const std::string& component, const std::string& guid);
    bool Get(const std::string& component, const std::string& guid);
    bool Set(const std::string& component, const std::string& guid, const std::string& value);

    // Every item received for the GUID ("group:property"), oldest first.
    std::vector<Item> Items(const std::string& guid);
    bool HasItem(const std::string& guid, const std::function<bool(const Item&)>& predicate);
    // The values answered "Successful" for the GUID, oldest first.
    std::vector<std::string> Values(const std::string& guid);
    // The status of the latest item for the GUID; empty when none came.
    std::string Status(const std::string& guid);
    bool SawDisconnect();

    // Waits until a "Successful" value for the GUID satisfies the predicate.
    bool WaitForValueWhere(const std::string& guid, const std::function<bool(const std::string&)>& predicate,
                           std::chrono::milliseconds patience = kPatience);
    bool WaitForValue(const std::string& guid, const std::string& value,
                      std::chrono::milliseconds patience = kPatience);
    bool WaitForStatus(const std::string& guid, const std::string& status);
    // Subscribes until the owner has answered (the hub learns who owns a
    // component from the owner's first message).
    bool SubscribeWhenAnswered(const std::string& component, const std::string& guid);

private:
    void ReadLoop();

    LocalClient client_;
    std::thread reader_;
    std::mutex lock_;
    std::map<std::string, std::vector<Item>> items_;
    bool sawDisconnect_ = false;
};

}  // namespace testsupport
