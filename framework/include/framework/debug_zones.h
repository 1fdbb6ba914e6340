#pragma once
// Switches for diagnostic output, published as boolean properties of the
// group "Debug Zone": peers read and set them, the settings file keeps them,
// and each is mirrored into a process-wide flag that always holds the
// property's current value.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

class PropertyFile;

// The zones, in the order they are created.
enum class DebugZone : std::size_t {
    Error, Warning, Info, Property, PropertyWarning, DeInit, Picl, Usb, PrintJob, Battery, Ramp, Init,
    Manufacturing, LeakTracking, ThreadIds, Rzl, Bt, Count
};

// The flag of a zone (read without a lock).
bool IsDebugZoneOn(DebugZone zone);
std::atomic<bool>& DebugZoneFlag(DebugZone zone);

// Creates every zone on the component's settings store.
void DebugZones(std::shared_ptr<PropertyFile> registry);

// Creates one zone: a boolean property with the flag's value that copies each
// change into the flag, kept by the settings store (so a stored value applies).
void AddDebugZone(const std::shared_ptr<PropertyFile>& registry, std::atomic<bool>& flag,
                  const std::string& identifier, const std::string& name, const std::string& groupIdentifier,
                  const std::string& groupName);
