#pragma once
// A thread-safe table of values by handle id. Ids are never reused, so a
// stale handle finds nothing; small numbers never name an entry.
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace app::detail {

template <typename T>
class IdTable {
public:
    std::uintptr_t Add(T value) {
        std::lock_guard lock(mutex_);
        std::uintptr_t id = next_;
        next_ += 4;
        values_.emplace(id, std::move(value));
        return id;
    }
    std::optional<T> Find(std::uintptr_t id) const {
        std::lock_guard lock(mutex_);
        auto it = values_.find(id);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    // The removed value (released by the caller, outside the lock), or nothing.
    std::optional<T> Remove(std::uintptr_t id) {
        std::lock_guard lock(mutex_);
        auto it = values_.find(id);
        if (it == values_.end()) return std::nullopt;
        std::optional<T> value = std::move(it->second);
        values_.erase(it);
        return value;
    }

private:
    mutable std::mutex mutex_;
    std::uintptr_t next_ = 0x1000;
    std::unordered_map<std::uintptr_t, T> values_;
};

}  // namespace app::detail
