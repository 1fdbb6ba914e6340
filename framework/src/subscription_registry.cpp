/*
 * Keeps registered properties in one map under two keys each: "group:property" for the single
 * property and "group:" for its whole group. A separate set holds the group identifiers under its
 * own lock, so asking for a group does not wait for the map. Register takes the group lock while
 * holding the key lock; code that needs both must keep that order or, as RemoveGroup does, release
 * one before taking the other.
 */
#include "framework/subscription_registry.h"

namespace {

// The text before the first ":", or the whole text.
std::string_view BeforeColon(std::string_view text) {
    const std::size_t colon = text.find(':');
    return colon == std::string_view::npos ? text : text.substr(0, colon);
}

}  // namespace

std::string PropertyKey(std::string_view groupIdentifier, std::string_view propertyIdentifier) {
    std::string key;
    key.reserve(groupIdentifier.size() + 1 + propertyIdentifier.size());
    key.append(groupIdentifier).push_back(':');
    key.append(propertyIdentifier);
    return key;
}

std::string PropertyKey(const Property& property) {
    return PropertyKey(property.GroupIdentifier(), property.Identifier());
}

std::string GroupKey(std::string_view groupIdentifier) { return PropertyKey(groupIdentifier, ""); }

int SubscriptionRegistry::Register(const std::shared_ptr<Property>& property) {
    const std::string key = PropertyKey(*property);
    // Held from the check through both inserts, so two threads cannot register the same key and no
    // reader sees only half of the pair.
    KorvelLock keys(keyLock_);
    if (keys_.count(key)) return 0;
    keys_.emplace(key, property);
    keys_.emplace(GroupKey(property->GroupIdentifier()), property);
    KorvelLock groups(groupLock_);
    groups_.insert(property->GroupIdentifier());
    return 1;
}

std::shared_ptr<Property> SubscriptionRegistry::Find(std::string_view propertyIdentifier,
                                                     std::string_view groupIdentifier) const {
    // An empty property identifier would form the group key and return some member of the group.
    if (propertyIdentifier.empty()) return nullptr;
    const std::string key = PropertyKey(groupIdentifier, propertyIdentifier);
    KorvelLock keys(keyLock_);
    auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : it->second;
}

// Takes out both entries of one property. The group set is not touched, so HasGroup still reports
// the group afterwards; RemoveGroup clears it.
void SubscriptionRegistry::Remove(const std::string& propertyKey) {
    KorvelLock keys(keyLock_);
    auto entry = keys_.find(propertyKey);
    if (entry == keys_.end()) return;
    const std::shared_ptr<Property> property = entry->second;
    const std::string groupKey = GroupKey(BeforeColon(propertyKey));
    auto [first, last] = keys_.equal_range(groupKey);
    for (auto it = first; it != last; ++it) {
        // The properties of a group share this key, so the right entry is found by comparing
        // pointers.
        if (it->second == property) {
            keys_.erase(it);
            break;
        }
    }
    // The group entry may have been the key itself (an empty property identifier).
    entry = keys_.find(propertyKey);
    if (entry != keys_.end() && entry->second == property) keys_.erase(entry);
}

void SubscriptionRegistry::RemoveGroup(const std::string& text) {
    // Accepts a bare group identifier as well as a full key: "g" and "g:p" both mean group "g".
    const std::string groupIdentifier(BeforeColon(text));
    {
        KorvelLock groups(groupLock_);
        groups_.erase(groupIdentifier);
    }
    const std::string groupKey = GroupKey(groupIdentifier);
    KorvelLock keys(keyLock_);
    // Each round removes one group entry and its matching property entry, then searches anew
    // because erasing ended the iterator. A group with two properties has four entries and takes
    // two rounds.
    for (auto group = keys_.find(groupKey); group != keys_.end(); group = keys_.find(groupKey)) {
        // This copy keeps the property alive after its map entry is erased, as its key is still
        // needed.
        const std::shared_ptr<Property> property = group->second;
        keys_.erase(group);
        const std::string key = PropertyKey(*property);
        auto [first, last] = keys_.equal_range(key);
        for (auto it = first; it != last; ++it) {
            if (it->second == property) {
                keys_.erase(it);
                break;
            }
        }
    }
}

void SubscriptionRegistry::CollectAll(PropertyList& properties) const {
    KorvelLock keys(keyLock_);
    for (const auto& [key, property] : keys_) {
        const std::size_t colon = key.find(':');
        // Skips group entries, whose key ends at its first colon, so that a property is not listed
        // twice: "g:p" passes, "g:" does not.
        if (colon == std::string::npos || colon + 1 < key.size()) properties.push_back(property);
    }
}

// Appends to the list; an unknown group adds nothing.
void SubscriptionRegistry::CollectForKey(const std::string& groupIdentifier, PropertyList& properties) const {
    KorvelLock keys(keyLock_);
    auto [first, last] = keys_.equal_range(GroupKey(groupIdentifier));
    for (auto it = first; it != last; ++it) properties.push_back(it->second);
}

bool SubscriptionRegistry::HasGroup(const std::string& groupIdentifier) const {
    KorvelLock groups(groupLock_);
    return groups_.count(groupIdentifier) > 0;
}
