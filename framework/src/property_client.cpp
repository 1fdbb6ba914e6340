// The client half of the property session: requests for other components'
// properties, the answers to them, and the proxies that follow publications.
#include <algorithm>
#include <set>

#include "framework/property_session.h"
#include "framework/property_vocabulary.h"

namespace words = vocabulary::protocol;

namespace {

// Compares all three parts exactly; an empty property identifier is no wildcard here.
bool SameKey(const PropertyRequestItem& a, const PropertyRequestItem& b) {
    return a.componentIdentifier == b.componentIdentifier && a.groupIdentifier == b.groupIdentifier &&
           a.propertyIdentifier == b.propertyIdentifier;
}

// Subscribes, waits for the first answer and makes the proxy of the kind.
template <class Kind, class Make>
std::weak_ptr<Kind> GetRemote(const std::shared_ptr<PropertySession>& session, const std::string& component,
                              const std::string& group, const std::string& identifier, std::uint32_t timeoutMs,
                              Make make) {
    // Every failure ends in an empty weak pointer: no session, no connection, no answer in time, a
    // refused property, or a value or proxy of the wrong kind.
    if (!session) return {};
    // A proxy that is already there is returned at once, without a message and even without a
    // connection.
    if (auto proxy = std::dynamic_pointer_cast<Kind>(session->FindRemoteProxy(component, group, identifier)))
        return proxy;
    if (!session->HasConnection()) return {};
    const PropertyRequestItem key{component, group, identifier};
    // Must come before the sending: an answer that arrives at once has to find the request in the
    // queue, or it would be dropped.
    auto waiter = session->RegisterPendingRequest(key);
    RequestMessage request;
    request.AddSubscribeRequest(key);
    if (session->WaitForResponse(request, waiter, key, timeoutMs) != 1) return {};
    // An answer that the property was not found also wakes the waiter, so being answered does not
    // yet mean success.
    if (waiter->responses.empty() || waiter->responses.front().status != words::Successful) return {};
    const PropertyResponseItem& item = waiter->responses.front();
    std::shared_ptr<Kind> proxy =
        make(item.valueText, item.propertyIdentifier, item.propertyName, item.groupIdentifier, item.groupName);
    if (!proxy) return {};  // a value text the kind cannot read
    // If another caller registered a proxy for this key in the meantime, that one is returned and
    // the new one discarded. The cast fails when the registered one is of another kind. The caller
    // gets a weak pointer and does not keep the proxy alive.
    return std::dynamic_pointer_cast<Kind>(session->RegisterRemoteProxy(component, proxy));
}

}  // namespace

std::shared_ptr<ResponseWaiter> PropertySession::RegisterPendingRequest(const PropertyRequestItem& key) {
    auto waiter = std::make_shared<ResponseWaiter>();
    waiter->event = MakeSharedSimpleEvent(true);
    // The waiter is complete before it is queued, because the handlers may signal its event as
    // soon as the lock is released.
    KorvelLock lock(responseQueueLock_);
    pendingRequests_.push_back({key, waiter});
    return waiter;
}

// Returns 1 when the request was answered and 0 when it was not. Blocks the caller for up to
// timeoutMs; the request must already have been registered with this waiter.
int PropertySession::WaitForResponse(ProtocolMessage& request, const std::shared_ptr<ResponseWaiter>& waiter,
                                     const PropertyRequestItem& key, std::uint32_t timeoutMs) {
    // A failed send skips the wait and goes straight to withdrawing the request.
    if (SendOnConnection(request) && waiter->event->WaitSignalFor(timeoutMs)) return 1;
    // Withdraw this very request (not another caller's with the same key).
    // When it is gone already, its answer came just now.
    KorvelLock lock(responseQueueLock_);
    auto it = std::find_if(pendingRequests_.begin(), pendingRequests_.end(), [&](const PendingRequest& pending) {
        return pending.waiter == waiter && SameKey(pending.key, key);
    });
    // The handlers add the answers before they remove the entry, under this same lock, so a
    // missing entry means that the responses are complete. A request completed with an empty list
    // counts as unanswered here.
    if (it == pendingRequests_.end()) return waiter->responses.empty() ? 0 : 1;
    // Once withdrawn, a late answer can no longer reach this waiter.
    pendingRequests_.erase(it);
    return 0;
}

// Takes the items in order, each by one of three ways: a property not found ends the request for
// exactly that key, an item with a proxy updates the proxy, and the rest go to a waiting request.
// Requests for a whole group collect their items in the loop and are completed after it. Items
// that nobody waits for are dropped.
void PropertySession::HandleGetResponses(const std::vector<PropertyResponseItem>& items) {
    // A set, so that a group with many items in the message is completed only once.
    std::set<std::pair<std::string, std::string>> groupsAnswered;
    for (const PropertyResponseItem& item : items) {
        if (item.status == words::PropertyNotFound) {
            KorvelLock lock(responseQueueLock_);
            // New requests are added at the back, so the search finds the oldest one. Of two
            // requests with the same key, one answer completes only the first.
            auto it = std::find_if(pendingRequests_.begin(), pendingRequests_.end(), [&](const PendingRequest& p) {
                return p.key.componentIdentifier == item.componentIdentifier &&
                       p.key.groupIdentifier == item.groupIdentifier &&
                       p.key.propertyIdentifier == item.propertyIdentifier;
            });
            if (it != pendingRequests_.end()) {
                // Held separately because erase destroys the queue's entry, and the iterator with
                // it.
                auto waiter = it->waiter;
                // The answer has to be in place before the signal, as the woken caller reads the
                // responses without taking the lock.
                waiter->responses.push_back(item);
                pendingRequests_.erase(it);
                waiter->event->Signal();
            }
            continue;
        }
        // No session lock is held while the proxy is updated, since FindRemoteProxy has released
        // its own. The proxy's callbacks run inside this call, and a slow one delays the items
        // that follow.
        if (auto proxy = FindRemoteProxy(item.componentIdentifier, item.groupIdentifier, item.propertyIdentifier)) {
            // Subscribers of the proxy hear of a change here, on the reading thread.
            proxy->SetText(item.valueText);
            // The proxy already has its last text at this point, so its subscribers hear of that
            // before it is removed from the registry.
            if (item.status == words::PropertyNoLongerAvailable) {
                KorvelLock lock(remotesLock_);
                auto registry = remoteRegistries_.find(item.componentIdentifier);
                if (registry != remoteRegistries_.end())
                    registry->second->Remove(PropertyKey(item.groupIdentifier, item.propertyIdentifier));
            }
            continue;
        }
        // Without a proxy there is nothing to remove, and such an item must not be passed to a
        // waiting request as its answer.
        if (item.status == words::PropertyNoLongerAvailable) continue;

        KorvelLock lock(responseQueueLock_);
        // Matches a request for this very property or one for its whole group, which has an empty
        // property identifier; the older of the two gets the item.
        auto it = std::find_if(pendingRequests_.begin(), pendingRequests_.end(), [&](const PendingRequest& p) {
            return p.key.componentIdentifier == item.componentIdentifier &&
                   p.key.groupIdentifier == item.groupIdentifier &&
                   (p.key.propertyIdentifier == item.propertyIdentifier || p.key.propertyIdentifier.empty());
        });
        if (it == pendingRequests_.end()) continue;
        it->waiter->responses.push_back(item);
        // A group request stays queued so that the next items find it too: three items of one
        // group are added one by one, and the caller is woken once at the end.
        if (it->key.propertyIdentifier.empty()) {
            groupsAnswered.emplace(it->key.componentIdentifier, it->key.groupIdentifier);
        } else {
            auto waiter = it->waiter;
            pendingRequests_.erase(it);
            waiter->event->Signal();
        }
    }
    // A group request is completed once per message, with all its items.
    for (const auto& answered : groupsAnswered) {
        KorvelLock lock(responseQueueLock_);
        // Searched for again because the lock was released since the items were added, and the
        // caller may have withdrawn the request after its timeout.
        auto it = std::find_if(pendingRequests_.begin(), pendingRequests_.end(), [&](const PendingRequest& p) {
            return p.key.componentIdentifier == answered.first && p.key.groupIdentifier == answered.second &&
                   p.key.propertyIdentifier.empty();
        });
        if (it == pendingRequests_.end()) continue;
        auto waiter = it->waiter;
        pendingRequests_.erase(it);
        waiter->event->Signal();
    }
}

// Hands the whole list to the oldest request that matches. Adding the items, removing the entry
// and signalling happen under one hold of the lock, so WaitForResponse sees the request either
// untouched or fully answered. Without a match the items are dropped.
void PropertySession::CompletePending(const std::function<bool(const PendingRequest&)>& matches,
                                      const std::vector<PropertyResponseItem>& items) {
    KorvelLock lock(responseQueueLock_);
    auto it = std::find_if(pendingRequests_.begin(), pendingRequests_.end(), matches);
    if (it == pendingRequests_.end()) return;
    auto waiter = it->waiter;
    waiter->responses.insert(waiter->responses.end(), items.begin(), items.end());
    pendingRequests_.erase(it);
    waiter->event->Signal();
}

// A request for everything is one whose three identifiers are all empty.
void PropertySession::HandleGetAllResponse(const std::vector<PropertyResponseItem>& items) {
    CompletePending(
        [](const PendingRequest& p) {
            return p.key.componentIdentifier.empty() && p.key.groupIdentifier.empty() &&
                   p.key.propertyIdentifier.empty();
        },
        items);
}

void PropertySession::HandleGetAllInGroupResponse(const std::vector<PropertyResponseItem>& items) {
    CompletePending([](const PendingRequest& p) { return p.key.propertyIdentifier.empty(); }, items);
}

std::shared_ptr<Property> PropertySession::FindRemoteProxy(const std::string& componentIdentifier,
                                                           const std::string& groupIdentifier,
                                                           const std::string& propertyIdentifier) const {
    KorvelLock lock(remotesLock_);
    auto registry = remoteRegistries_.find(componentIdentifier);
    if (registry == remoteRegistries_.end()) return nullptr;
    // Find takes the property identifier first and the group second, the reverse of this method's
    // order; both are strings, so the compiler would not notice a swap.
    return registry->second->Find(propertyIdentifier, groupIdentifier);
}

// Returns the proxy that is in the registry afterwards, which need not be the one passed in.
// Callers must go on with the result.
std::shared_ptr<Property> PropertySession::RegisterRemoteProxy(const std::string& componentIdentifier,
                                                               const std::shared_ptr<Property>& proxy) {
    KorvelLock lock(remotesLock_);
    auto& registry = remoteRegistries_[componentIdentifier];
    // The lookup above adds an empty entry for a component not seen before; it is filled here,
    // under the same lock, before FindRemoteProxy can reach it.
    if (!registry) registry = std::make_shared<SubscriptionRegistry>();
    // Any result but 1 is taken to mean that the key was in use, and the property registered under
    // it is returned instead.
    if (registry->Register(proxy) == 1) return proxy;
    return registry->Find(proxy->Identifier(), proxy->GroupIdentifier());
}

// The number may be out of date as soon as the lock is released.
std::size_t PropertySession::PendingRequestCount() const {
    KorvelLock lock(responseQueueLock_);
    return pendingRequests_.size();
}

namespace PropertyClient {

// The four functions from here on differ only in the kind and in how the first value text becomes
// a property; a color needs a number, and any other text gives an empty result.
std::weak_ptr<ColorProperty> GetColorProperty(const std::shared_ptr<PropertySession>& session,
                                              const std::string& componentIdentifier,
                                              const std::string& groupIdentifier,
                                              const std::string& propertyIdentifier, std::uint32_t timeoutMs) {
    return GetRemote<ColorProperty>(session, componentIdentifier, groupIdentifier, propertyIdentifier, timeoutMs,
                                    [](auto value, auto id, auto name, auto group, auto groupName) {
                                        return MakeColorProperty(value, id, name, group, groupName);
                                    });
}

std::weak_ptr<BoolProperty> GetBoolProperty(const std::shared_ptr<PropertySession>& session,
                                            const std::string& componentIdentifier,
                                            const std::string& groupIdentifier,
                                            const std::string& propertyIdentifier, std::uint32_t timeoutMs) {
    return GetRemote<BoolProperty>(session, componentIdentifier, groupIdentifier, propertyIdentifier, timeoutMs,
                                   [](const std::string& value, auto id, auto name, auto group, auto groupName) {
                                       // Every text is read as a bool, so the value itself cannot
                                       // make this one fail.
                                       return MakeBoolProperty(std::string_view(value), id, name, group, groupName);
                                   });
}

std::weak_ptr<StringProperty> GetStringProperty(const std::shared_ptr<PropertySession>& session,
                                                const std::string& componentIdentifier,
                                                const std::string& groupIdentifier,
                                                const std::string& propertyIdentifier, std::uint32_t timeoutMs) {
    return GetRemote<StringProperty>(session, componentIdentifier, groupIdentifier, propertyIdentifier, timeoutMs,
                                     [](auto value, auto id, auto name, auto group, auto groupName) {
                                         // The text is taken over as it is, so there is no value
                                         // this kind cannot read.
                                         return MakeStringProperty(value, id, name, group, groupName);
                                     });
}

std::weak_ptr<UIntProperty> GetUIntProperty(const std::shared_ptr<PropertySession>& session,
                                            const std::string& componentIdentifier,
                                            const std::string& groupIdentifier,
                                            const std::string& propertyIdentifier, std::uint32_t timeoutMs) {
    return GetRemote<UIntProperty>(session, componentIdentifier, groupIdentifier, propertyIdentifier, timeoutMs,
                                   [](const std::string& value, auto id, auto name, auto group, auto groupName) {
                                       // Gives null for a text without a number or above
                                       // 4294967295, which GetRemote turns into an empty pointer.
                                       return MakeUIntProperty(std::string_view(value), id, name, group, groupName);
                                   });
}

}  // namespace PropertyClient
