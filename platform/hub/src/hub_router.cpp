/*
 * Decides which peer gets which message, without doing any input or output. Route applies one
 * peer's message to the tables of owners, last values, subscribers and waiting requests, and
 * returns the messages to send along with notes for the log. Ownership is learnt from successful
 * responses, and later requests for that component go to its owner. The tables have no lock of
 * their own, so calls must come one at a time.
 */
#include "hub/hub_router.h"

#include <algorithm>

namespace hub {

// One message per destination for each routing step, created in the order
// the destinations are first named.
class HubRouter::Outbox {
public:
    explicit Outbox(RouteResult& result) : result_(result) {}

    // Use the returned reference before asking for another peer, as a new entry may move the
    // messages.
    HubMessage& For(PeerId peer) {
        // Only indexes listed here are searched, which keeps the messages made by Separate out of
        // reach. Indexes also stay valid while the list grows.
        for (std::size_t index : open_)
            if (result_.messages[index].peer == peer) return result_.messages[index].message;
        open_.push_back(result_.messages.size());
        result_.messages.push_back({peer, {}});
        return result_.messages.back().message;
    }

    // A message of its own that later steps do not add to (a get-all answer
    // must not carry publications, or the peer would not apply them).
    HubMessage& Separate(PeerId peer) {
        result_.messages.push_back({peer, {}});
        return result_.messages.back().message;
    }

private:
    RouteResult& result_;
    std::vector<std::size_t> open_;
};

// The colon stays in the key: "net:speed" gives "net:", and "speed" gives an empty string. A group
// key gives itself, so callers compare the two before they look up the group as well.
std::string GroupKeyOf(const std::string& guid) {
    auto colon = guid.find(':');
    return colon == std::string::npos ? std::string() : guid.substr(0, colon + 1);
}

HubItem NotFoundItem(const std::string& component, const std::string& guid) {
    return HubItem{{std::string(kComponent), component},
                   {std::string(kComponentString), "Unknown Group"},
                   {std::string(kGuid), guid},
                   {std::string(kGroupString), "Unknown Group"},
                   {std::string(kNameString), "Unknown Property"},
                   {std::string(kStatus), std::string(kNotFound)},
                   {std::string(kValue), "Invalid Value"}};
}

std::optional<PeerId> HubRouter::OwnerOf(const std::string& component) const {
    auto it = owners_.find(component);
    if (it == owners_.end()) return std::nullopt;
    return it->second;
}

RouteResult HubRouter::Route(PeerId from, const HubMessage& message) {
    RouteResult result;
    {
        Outbox out(result);
        // Responses go first, so a component announced in this message already has an owner when
        // the requests in it are routed.
        RouteResponses(from, message.responses, out, result);
        RouteRequests(from, message, out, result);
    }
    if (message.getAll || message.subscribeAll) {
        Outbox out(result);
        HubMessage& answer = out.Separate(from);
        answer.getAllResponse = true;
        // The snapshot is taken after the responses above were stored, so it includes what the
        // asking peer has just published.
        for (const auto& [key, known] : known_) answer.responses.push_back(known.lastItem);
        // Snapshot and subscription belong to the same call, so no update can fall between them.
        if (message.subscribeAll) subscribeAll_.insert(from);
    }
    if (message.disconnect) {
        // Done last, so everything else in the message still takes effect before the peer is
        // forgotten.
        RouteResult forgotten = ForgetPeer(from);
        for (auto& routed : forgotten.messages) result.messages.push_back(std::move(routed));
        for (auto& note : forgotten.notes) result.notes.push_back(std::move(note));
    }
    return result;
}

// Joins the subscribers of the key, of its group and of everything. The set leaves one copy for a
// peer subscribed to both "net:speed" and "net:". The sender is left out only of the subscribe-all
// part; if it subscribed to the key itself, it gets its own item back.
std::set<PeerId> HubRouter::Subscribers(const Key& key, PeerId sender) const {
    std::set<PeerId> peers;
    if (auto it = subscribers_.find(key); it != subscribers_.end()) peers = it->second;
    if (std::string group = GroupKeyOf(key.second); !group.empty() && group != key.second) {
        if (auto it = subscribers_.find({key.first, group}); it != subscribers_.end())
            peers.insert(it->second.begin(), it->second.end());
    }
    for (PeerId peer : subscribeAll_)
        if (peer != sender) peers.insert(peer);
    return peers;
}

// Every peer waiting for a one-shot answer on the key, each losing one wait.
std::set<PeerId> HubRouter::TakePending(const Key& key) {
    std::set<PeerId> peers;
    auto it = pending_.find(key);
    if (it == pending_.end()) return peers;
    for (auto waiter = it->second.begin(); waiter != it->second.end();) {
        peers.insert(waiter->first);
        // A peer that asked twice has a count of 2; the first answer leaves 1, so the second
        // answer reaches it too.
        if (--waiter->second == 0)
            waiter = it->second.erase(waiter);
        else
            ++waiter;
    }
    if (it->second.empty()) pending_.erase(it);
    return peers;
}

void HubRouter::RouteResponses(PeerId from, const std::vector<HubItem>& items, Outbox& out,
                               RouteResult& result) {
    // A group request is answered once per message, with every item of the
    // group that the message carries.
    std::set<Key> groupsAnswered;
    for (const HubItem& item : items) {
        Key key{Field(item, kComponent), Field(item, kGuid)};
        const std::string& status = Field(item, kStatus);
        std::set<PeerId> recipients;
        if (status == kNotFound) {
            // Only waiting peers hear of a missing property, and their subscription to the key
            // ends with it.
            recipients = TakePending(key);
            if (auto it = subscribers_.find(key); it != subscribers_.end()) {
                for (PeerId peer : recipients) it->second.erase(peer);
                if (it->second.empty()) subscribers_.erase(it);
            }
        } else if (status == kNoLongerAvailable) {
            // The recipients must be collected before the key's subscribers are erased, or those
            // would miss the notice. Group subscriptions stay.
            recipients = Subscribers(key, from);
            known_.erase(key);
            subscribers_.erase(key);
        } else {
            // Other statuses are passed on but change neither the owner nor the stored value.
            if (status == kSuccessful) {
                auto [owner, inserted] = owners_.try_emplace(key.first, from);
                // The latest publisher wins: when peer 2 answers for a component of peer 1, later
                // requests go to peer 2.
                if (inserted || owner->second != from) {
                    owner->second = from;
                    result.notes.push_back("peer " + std::to_string(from) + " owns component " + key.first);
                }
                known_[key] = Known{from, item};
            }
            recipients = Subscribers(key, from);
            for (PeerId peer : TakePending(key)) recipients.insert(peer);
            if (std::string group = GroupKeyOf(key.second); !group.empty() && group != key.second) {
                Key groupKey{key.first, group};
                if (auto it = pending_.find(groupKey); it != pending_.end()) {
                    // Group waiters are only read here. If the first item used up a wait on
                    // "net:", a following "net:b" in the same message would not reach that peer.
                    for (const auto& waiter : it->second) recipients.insert(waiter.first);
                    groupsAnswered.insert(groupKey);
                }
            }
        }
        for (PeerId peer : recipients) out.For(peer).responses.push_back(item);
    }
    // Each group wait is used up once, however many items answered it.
    for (const Key& groupKey : groupsAnswered) TakePending(groupKey);
}

void HubRouter::RouteRequests(PeerId from, const HubMessage& message, Outbox& out, RouteResult& result) {
    for (const HubItem& item : message.setRequests) {
        const std::string& component = Field(item, kComponent);
        // A set request leaves no waiting entry, and its sender is not told when the component is
        // unknown.
        if (auto owner = OwnerOf(component)) {
            out.For(*owner).setRequests.push_back(item);
        } else {
            result.notes.push_back("set request for " + Field(item, kGuid) + " of unknown component " +
                                   component + " dropped");
        }
    }
    auto request = [&](const HubItem& item, bool subscribe) {
        Key key{Field(item, kComponent), Field(item, kGuid)};
        auto owner = OwnerOf(key.first);
        if (!owner) {
            // Nothing is recorded in this case, so a subscription has to be sent again once the
            // component has an owner.
            out.For(from).responses.push_back(NotFoundItem(key.first, key.second));
            return;
        }
        HubMessage& forwarded = out.For(*owner);
        (subscribe ? forwarded.subscribeRequests : forwarded.getRequests).push_back(item);
        // A subscription waits like a single request as well, which lets a not-found answer find
        // the peer.
        ++pending_[key][from];
        if (subscribe) subscribers_[key].insert(from);
    };
    for (const HubItem& item : message.getRequests) request(item, false);
    for (const HubItem& item : message.subscribeRequests) request(item, true);
}

// Removes a peer both as owner and as asker, and returns the notices for the others. It runs on a
// disconnect message and again when the connection ends; with nothing new in between, the second
// run returns nothing. The notices need the subscriber table, so they are built before it is
// cleared.
RouteResult HubRouter::ForgetPeer(PeerId peer) {
    RouteResult result;
    Outbox out(result);
    std::set<std::string> components;
    for (const auto& [component, owner] : owners_)
        if (owner == peer) components.insert(component);

    // Its properties are gone: subscribers apply the last value, then drop them.
    for (auto it = known_.begin(); it != known_.end();) {
        // The test is who sent the value, not who owns the component now. Values from a former
        // owner stay until they are replaced or that peer goes.
        if (it->second.owner != peer) {
            ++it;
            continue;
        }
        HubItem gone = it->second.lastItem;
        gone[std::string(kStatus)] = std::string(kNoLongerAvailable);
        for (PeerId subscriber : Subscribers(it->first, peer))
            if (subscriber != peer) out.For(subscriber).responses.push_back(gone);
        it = known_.erase(it);
    }
    // Requests still waiting for its components will get no answer from it.
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Each other waiting peer gets one not-found item per key, even if it asked several times.
        if (!components.count(it->first.first)) {
            ++it;
            continue;
        }
        for (const auto& waiter : it->second)
            if (waiter.first != peer)
                out.For(waiter.first).responses.push_back(NotFoundItem(it->first.first, it->first.second));
        it = pending_.erase(it);
    }
    // This ends the subscriptions of all peers to these components, group keys included.
    std::erase_if(subscribers_, [&](const auto& entry) { return components.count(entry.first.first) > 0; });
    for (const std::string& component : components) {
        owners_.erase(component);
        result.notes.push_back("peer " + std::to_string(peer) + " no longer owns component " + component);
    }
    // What the peer itself asked for.
    for (auto it = subscribers_.begin(); it != subscribers_.end();) {
        it->second.erase(peer);
        // Empty sets are removed, so keys nobody asks for do not pile up.
        it = it->second.empty() ? subscribers_.erase(it) : std::next(it);
    }
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->second.erase(peer);
        it = it->second.empty() ? pending_.erase(it) : std::next(it);
    }
    subscribeAll_.erase(peer);
    return result;
}

}  // namespace hub
