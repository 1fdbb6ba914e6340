#pragma once
// Process-wide counts of the events, threads and properties that exist at
// the moment. The driver's unload checks that all three are back to 0.
#include <cstdint>

enum class LiveKind { Event, Thread, Property };

// Number of objects of the kind alive now (an atomic 32-bit read).
std::uint32_t LiveCount(LiveKind kind);
inline std::uint32_t LiveEventCount() { return LiveCount(LiveKind::Event); }
inline std::uint32_t LiveThreadCount() { return LiveCount(LiveKind::Thread); }
inline std::uint32_t LivePropertyCount() { return LiveCount(LiveKind::Property); }

// A member that counts its owner: construction (also by copy) adds one,
// destruction takes one away. Assignment leaves the count alone.
class LiveCounter {
public:
    explicit LiveCounter(LiveKind kind);
    LiveCounter(const LiveCounter& other);
    LiveCounter& operator=(const LiveCounter&) { return *this; }
    ~LiveCounter();

private:
    LiveKind kind_;
};
