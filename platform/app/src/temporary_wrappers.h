#pragma once
// Wrappers that FromHandle hands out: one per handle (and class slot), kept
// per thread until cleared, never deleting what they wrap.
#include <memory>
#include <unordered_map>

namespace app {

template <typename Base, typename Handle, int kSlots = 1>
class TemporaryWrappers {
public:
    TemporaryWrappers() = default;
    ~TemporaryWrappers() { Clear(); }
    TemporaryWrappers(const TemporaryWrappers&) = delete;
    TemporaryWrappers& operator=(const TemporaryWrappers&) = delete;

    template <typename T>
    T* Get(Handle handle, int slot = 0) {
        if (!handle) return nullptr;
        auto& wrapper = maps_[slot][handle];
        if (!wrapper) {
            auto made = std::make_unique<T>();
            made->Attach(handle);
            wrapper = std::move(made);
        }
        return static_cast<T*>(wrapper.get());
    }

    void Clear() {
        for (auto& map : maps_) {
            for (auto& entry : map) entry.second->Detach();
            map.clear();
        }
    }

private:
    std::unordered_map<Handle, std::unique_ptr<Base>> maps_[kSlots];
};

// Clears this thread's temporary contexts.
void ReleaseTemporaryContexts();

}  // namespace app
