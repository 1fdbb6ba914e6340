#pragma once
// The hub's routing, apart from any socket: which peer owns which component,
// who subscribed to what, who waits for a one-shot answer, and the last value
// and names seen for every property.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hub/hub_message.h"

namespace hub {

using PeerId = std::uint64_t;

struct Routed {
    PeerId peer;
    HubMessage message;
};

struct RouteResult {
    std::vector<Routed> messages;    // in the order they are to be sent
    std::vector<std::string> notes;  // what was learnt or dropped, for the frame log
};

class HubRouter {
public:
    // Handles one message that `from` sent.
    RouteResult Route(PeerId from, const HubMessage& message);

    // Forgets everything the peer owns, waits for and subscribed to (on
    // "Disconnect" and on hang-up). Subscribers of its properties hear
    // "Property No Longer Available" with the last value and names seen;
    // requests still waiting for its components are answered "Property Not
    // Found".
    RouteResult ForgetPeer(PeerId peer);

    std::optional<PeerId> OwnerOf(const std::string& component) const;

private:
    // (component identifier, full property identifier "group:property").
    using Key = std::pair<std::string, std::string>;
    struct Known {
        PeerId owner;
        HubItem lastItem;
    };
    class Outbox;

    void RouteResponses(PeerId from, const std::vector<HubItem>& items, Outbox& out, RouteResult& result);
    void RouteRequests(PeerId from, const HubMessage& message, Outbox& out, RouteResult& result);
    std::set<PeerId> Subscribers(const Key& key, PeerId sender) const;
    std::set<PeerId> TakePending(const Key& key);

    std::map<std::string, PeerId> owners_;
    std::map<Key, Known> known_;
    std::map<Key, std::set<PeerId>> subscribers_;  // exact keys and group keys "group:"
    std::map<Key, std::map<PeerId, unsigned>> pending_;
    std::set<PeerId> subscribeAll_;
};

// The group key "group:" of a full property identifier, or empty when the
// identifier has no ":".
std::string GroupKeyOf(const std::string& guid);

// The answer for a request that nobody can serve: "Component" and "GUID"
// echoed exactly, with the placeholders of a property that was not found.
HubItem NotFoundItem(const std::string& component, const std::string& guid);

}  // namespace hub
