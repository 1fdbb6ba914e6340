#pragma once
// The keyed registry of a component's properties: each property stands under
// its property key ("group:property") and under its group key ("group:"), so
// that a property or a whole group can be found. Keys are compared byte by
// byte and never normalised.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/korvel_mutex.h"
#include "framework/property.h"

using PropertyList = std::vector<std::shared_ptr<Property>>;

// "group:property" and "group:".
std::string PropertyKey(std::string_view groupIdentifier, std::string_view propertyIdentifier);
std::string PropertyKey(const Property& property);
std::string GroupKey(std::string_view groupIdentifier);

class SubscriptionRegistry {
public:
    SubscriptionRegistry() = default;
    SubscriptionRegistry(const SubscriptionRegistry&) = delete;
    SubscriptionRegistry& operator=(const SubscriptionRegistry&) = delete;
    virtual ~SubscriptionRegistry() = default;

    // 1 when entered; 0 when a property with the same property key is there
    // already (nothing changes then).
    virtual int Register(const std::shared_ptr<Property>& property);

    // The property under the key built from the two identifiers; empty for an
    // empty property identifier or an unknown key.
    std::shared_ptr<Property> Find(std::string_view propertyIdentifier, std::string_view groupIdentifier) const;

    // Removes the property's two entries; its group stays known.
    void Remove(const std::string& propertyKey);
    // Removes the group named by the text before the first ":" and every
    // property of it.
    void RemoveGroup(const std::string& text);

    // Every registered property once, in key order.
    void CollectAll(PropertyList& properties) const;
    // Every property of the group, in order of registration.
    void CollectForKey(const std::string& groupIdentifier, PropertyList& properties) const;

    // Whether the group has ever had a registered property (and was not removed).
    bool HasGroup(const std::string& groupIdentifier) const;

protected:
    // Guards the key map; held across every load of a settings file.
    mutable KorvelMutex keyLock_;

private:
    std::multimap<std::string, std::shared_ptr<Property>, std::less<>> keys_;
    mutable KorvelMutex groupLock_;
    std::set<std::string, std::less<>> groups_;
};
