/*
 * Keeps one atomic count per kind for the whole process, raised by the constructors here and
 * lowered by the destructor.
 */
#include "framework/live_counts.h"

#include <atomic>

namespace {

std::atomic<std::uint32_t>& Counter(LiveKind kind) {
    // Static storage starts at zero; a kind's number must lie in 0 to 2.
    static std::atomic<std::uint32_t> counters[3];
    return counters[static_cast<int>(kind)];
}

}  // namespace

std::uint32_t LiveCount(LiveKind kind) { return Counter(kind).load(); }

LiveCounter::LiveCounter(LiveKind kind) : kind_(kind) { Counter(kind_).fetch_add(1); }

// A copy counts too, because its own destructor will subtract one.
LiveCounter::LiveCounter(const LiveCounter& other) : kind_(other.kind_) { Counter(kind_).fetch_add(1); }

LiveCounter::~LiveCounter() { Counter(kind_).fetch_sub(1); }
