/*
 * Keeps an on/off flag for each debug zone and ties it to a boolean property, so that a change of
 * the property shows at the next query of the zone. Queries read an atomic and take no lock. Until
 * DebugZones has registered the properties, the start values below apply.
 */
#include "framework/debug_zones.h"

#include <array>

#include "framework/property.h"
#include "framework/property_file.h"
#include "framework/property_vocabulary.h"

namespace {

constexpr std::size_t kZones = static_cast<std::size_t>(DebugZone::Count);
// A zone added to only one of the enumeration and the vocabulary stops the build here.
static_assert(std::size(vocabulary::debug_zones::All) == kZones);

// A static inside a function is made at its first use, so other static initialisers may already
// ask for a zone.
std::array<std::atomic<bool>, kZones>& Flags() {
    // Error, Warning, PropertyWarning and ThreadIds start on.
    static std::array<std::atomic<bool>, kZones> flags = {true,  true,  false, false, true,  false,
                                                          false, false, false, false, false, false,
                                                          false, false, true,  false, false};
    return flags;
}

}  // namespace

std::atomic<bool>& DebugZoneFlag(DebugZone zone) { return Flags()[static_cast<std::size_t>(zone)]; }

// Relaxed order is enough: the flag guards no other data.
bool IsDebugZoneOn(DebugZone zone) { return DebugZoneFlag(zone).load(std::memory_order_relaxed); }

// The callback keeps a bare pointer to the flag, so the flag must outlive the property's
// subscription.
void AddDebugZone(const std::shared_ptr<PropertyFile>& registry, std::atomic<bool>& flag,
                  const std::string& identifier, const std::string& name, const std::string& groupIdentifier,
                  const std::string& groupName) {
    auto property = MakeBoolProperty(flag.load(), identifier, name, groupIdentifier, groupName);
    std::atomic<bool>* target = &flag;
    property->Subscribe([target](const std::shared_ptr<Property>& changed) {
        target->store(static_cast<BoolProperty&>(*changed).GetValue());
    });
    registry->AddLocalProperty(property);
    // Takes over the value the property holds once added, whether or not the callback has run by
    // then.
    flag.store(property->GetValue());
}

void DebugZones(std::shared_ptr<PropertyFile> registry) {
    const auto& group = vocabulary::groups::DebugZone;
    // Flags and vocabulary entries are paired by position, so the vocabulary must list the zones
    // in the order of the enumeration.
    std::size_t index = 0;
    for (const auto& zone : vocabulary::debug_zones::All)
        AddDebugZone(registry, Flags()[index++], zone.identifier, zone.name, group.identifier, group.name);
}
