#pragma once
// Makes the Thread objects of a component, and destroys on a thread of its
// own the thread objects that finished workers hand back: a worker cannot
// destroy its own thread object, since destruction waits for it to end.
// The factory must outlive its users: a thread procedure must not hold the
// last reference to the factory that destroys its thread object.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

#include "framework/event.h"
#include "framework/korvel_mutex.h"
#include "framework/thread.h"

class ThreadFactory {
public:
    // Starts the factory's own thread at the given priority (253 in use).
    explicit ThreadFactory(std::uint32_t priority);
    ThreadFactory(const ThreadFactory&) = delete;
    ThreadFactory& operator=(const ThreadFactory&) = delete;
    // Destroys every thread object handed over, then ends its own thread.
    ~ThreadFactory();

    // A new thread object, not started, owned by the caller.
    std::unique_ptr<Thread> NewThread(Thread::Procedure procedure, std::uint32_t priority);

    // Hands a thread object over for destruction on the factory's thread; any
    // thread may call it, the thread itself among its last acts.
    void DisposeThread(std::unique_ptr<Thread> thread);

private:
    friend std::uint32_t ThreadFactoryBootstrap(void* factory);
    void DestroyQueued();

    std::atomic<bool> running_{true};
    KorvelMutex queueLock_;
    std::deque<std::unique_ptr<Thread>> threadsToDestroy_;
    std::unique_ptr<SimpleEvent> wake_;
    std::unique_ptr<SimpleEvent> exited_;
    std::unique_ptr<Thread> thread_;
};

// The procedure of a factory's own thread.
std::uint32_t ThreadFactoryBootstrap(void* factory);
