#pragma once
// The runtime's lock: a recursive critical section shared through a shared
// pointer, so that copies of a KorvelMutex are handles to one and the same
// lock, which lives until the last copy is gone.
#include <memory>
#include <mutex>

class KorvelMutex {
public:
    KorvelMutex();

    // Takes the lock, waiting as long as needed; the holder may take it again.
    void Enter();
    void Leave();
    // Takes the lock only when that needs no waiting.
    bool TryEnter();

    // Standard lock names, so std::lock_guard and condition variables work.
    void lock() { Enter(); }
    void unlock() { Leave(); }
    bool try_lock() { return TryEnter(); }

    // True when both handles lead to the same lock.
    bool SharesLockWith(const KorvelMutex& other) const { return section_ == other.section_; }

private:
    std::shared_ptr<std::recursive_mutex> section_;
};

// Holds a KorvelMutex for one scope.
using KorvelLock = std::lock_guard<KorvelMutex>;
