#include "jobhandler/open_handle_registry.h"

OpenHandleRegistry::~OpenHandleRegistry() {
    for (auto& [handle, stream] : map_) stream->Close();
}

std::uint32_t OpenHandleRegistry::Open() {
    KorvelLock hold(lock_);
    // Handle 0 means "no handle" to the device manager: skip it when the
    // numbers wrap, and any number still in use.
    do {
        ++lastHandle_;
    } while (lastHandle_ == 0 || map_.count(lastHandle_) != 0);
    map_.emplace(lastHandle_, std::make_shared<LoopbackStream>());
    return lastHandle_;
}

std::shared_ptr<LoopbackStream> OpenHandleRegistry::Find(std::uint32_t handle) {
    KorvelLock hold(lock_);
    auto found = map_.find(handle);
    return found == map_.end() ? nullptr : found->second;
}

bool OpenHandleRegistry::Remove(std::uint32_t handle) {
    KorvelLock hold(lock_);
    auto found = map_.find(handle);
    if (found == map_.end()) return false;
    found->second->Close();
    map_.erase(found);
    return true;
}

void OpenHandleRegistry::Clear() {
    KorvelLock hold(lock_);
    for (auto& [handle, stream] : map_) stream->Close();
    map_.clear();
}
