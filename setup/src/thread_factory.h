#pragma once
// Hands out thread objects and runs a thread of its own that destroys the
// thread objects handed back to it (a thread cannot destroy its own object,
// since destruction waits for it to end). Callers share a factory through a
// shared pointer; it must outlive the thread objects it destroys.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

#include "framework/korvel_mutex.h"
#include "simple_event.h"
#include "windows_thread.h"

namespace stagehand {

class ThreadFactory {
public:
    // Starts the factory's own thread at the priority.
    explicit ThreadFactory(std::uint32_t priority);
    // Ends the factory's thread, which first destroys what was handed back.
    ~ThreadFactory();
    ThreadFactory(const ThreadFactory&) = delete;
    ThreadFactory& operator=(const ThreadFactory&) = delete;

    // A new thread object, not started, owned by the caller.
    std::unique_ptr<WindowsThread> CreateThread(::Thread::Procedure procedure, std::uint32_t priority,
                                                bool stackIsReservation);
    // Hands a thread object back; the factory's thread destroys it.
    void DestroyThreadLater(std::unique_ptr<WindowsThread> thread);

    static std::uint32_t ThreadFactoryBootstrap(void* factory);

private:
    void DestroyQueued();

    std::atomic<bool> running_{true};
    std::unique_ptr<WindowsThread> thread_;
    KorvelMutex mutex_;
    std::deque<std::unique_ptr<WindowsThread>> threadsToDestroy_;
    std::unique_ptr<SimpleEvent> wakeUp_;
    std::unique_ptr<SimpleEvent> finished_;
};

}  // namespace stagehand
