#pragma once
// Lets go of shared references on a thread of its own. A job folder must not
// be destroyed on its own watcher thread (its watcher's destruction waits for
// that very thread), yet that thread is where the job table is done with
// it; so every last reference to a job folder is handed here instead.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "framework/thread.h"
#include "framework/thread_factory.h"

namespace spooler {

class ReleaseQueue {
public:
    // Starts the releasing thread at the priority.
    ReleaseQueue(const std::shared_ptr<ThreadFactory>& factory, std::uint32_t priority);
    ReleaseQueue(const ReleaseQueue&) = delete;
    ReleaseQueue& operator=(const ReleaseQueue&) = delete;
    // Stop(), then the thread object goes.
    ~ReleaseQueue();

    // Drops the reference on the releasing thread. Once the queue has
    // stopped, the reference is dropped at once on the caller's thread.
    void Release(std::shared_ptr<void> object);

    // Counts the objects that must be gone before the queue may stop: a
    // tracked object calls Enter when it is made and Leave when it goes.
    void Enter();
    void Leave();
    std::uint32_t Tracked() const;

    // Waits until every tracked object is gone and nothing is queued, then
    // ends the releasing thread. Must not be called while the caller holds a
    // tracked object, nor on the releasing thread.
    void Stop();

private:
    std::uint32_t Loop();

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<void>> queue_;
    std::uint32_t tracked_ = 0;
    bool stopping_ = false;
    bool ended_ = false;
    std::unique_ptr<Thread> thread_;
};

}  // namespace spooler
