#pragma once
// The opens of the job handler's own device: each open gets a handle number
// (1, 2, 3 ... in the order of the opens, never given out again) with a
// loopback stream behind it, whose far end a data handler reads.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "framework/korvel_mutex.h"
#include "jobhandler/loopback_stream.h"

class OpenHandleRegistry {
public:
    OpenHandleRegistry() = default;
    OpenHandleRegistry(const OpenHandleRegistry&) = delete;
    OpenHandleRegistry& operator=(const OpenHandleRegistry&) = delete;
    // Closes every stream still open.
    ~OpenHandleRegistry();

    // A new handle with a new loopback stream.
    std::uint32_t Open();
    // The handle's stream, or null when the handle is not open.
    std::shared_ptr<LoopbackStream> Find(std::uint32_t handle);
    // Closes the handle's stream and forgets the handle; false when it was
    // not open.
    bool Remove(std::uint32_t handle);
    // Closes every stream and forgets every handle.
    void Clear();

private:
    std::unordered_map<std::uint32_t, std::shared_ptr<LoopbackStream>> map_;
    KorvelMutex lock_;
    std::uint32_t lastHandle_ = 0;
};
