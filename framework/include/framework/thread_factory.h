#pragma once
// Makes the Thread objects of a component, and destroys on a thread of its
// own the thread objects that finished workers hand back: a worker cannot
// destroy its own thread object, since destruction waits for it to end.
// It also keeps workers parked for the threads made again and again (one
// per job): their procedures run on a parked worker instead of a new
// platform thread each.
// The factory must outlive its users: a thread procedure must not hold the
// last reference to the factory that destroys its thread object.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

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
    // The same for a thread that the factory's parked workers run: its start
    // wakes a worker left parked by an earlier such thread (a new worker
    // when none is), and its stop waits for the procedure to return rather
    // than for a platform thread to end. Up to kMostParked workers stay
    // parked; each counts as a live thread until the factory goes.
    std::unique_ptr<Thread> NewParkedThread(Thread::Procedure procedure, std::uint32_t priority);

    // Hands a thread object over for destruction on the factory's thread; any
    // thread may call it, the thread itself among its last acts.
    void DisposeThread(std::unique_ptr<Thread> thread);

    static constexpr std::size_t kMostParked = 4;

private:
    friend std::uint32_t ThreadFactoryBootstrap(void* factory);
    friend class ParkedThread;
    struct Worker;
    void DestroyQueued();
    // Runs the task on a parked worker, or on a new one, then `ended` once
    // the worker is parked again (or leaving); false when no worker could be
    // made (neither is run).
    bool RunOnWorker(std::function<void()> task, std::function<void()> ended, std::uint32_t priority);
    void RunWorker(Worker& worker);
    // Joins and forgets the workers that have left; called with workersLock_.
    void ReapWorkers();

    std::mutex workersLock_;
    std::condition_variable workerLeft_;
    std::vector<std::shared_ptr<Worker>> workers_;
    std::vector<Worker*> parked_;
    bool parking_ = true;

    std::atomic<bool> running_{true};
    KorvelMutex queueLock_;
    std::deque<std::unique_ptr<Thread>> threadsToDestroy_;
    std::unique_ptr<SimpleEvent> wake_;
    std::unique_ptr<SimpleEvent> exited_;
    std::unique_ptr<Thread> thread_;
};

// The procedure of a factory's own thread.
std::uint32_t ThreadFactoryBootstrap(void* factory);
