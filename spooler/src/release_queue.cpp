/*
 * Gives up references on a thread of its own, so a destructor that blocks does not hold up the
 * caller of Release. Enter and Leave count the objects still expected, and Stop returns only once
 * that count is zero and the queue is drained.
 */
#include "spooler/release_queue.h"

namespace spooler {

ReleaseQueue::ReleaseQueue(const std::shared_ptr<ThreadFactory>& factory, std::uint32_t priority)
    : thread_(factory->NewThread([this](void*) { return Loop(); }, priority)) {
    thread_->StartThread(nullptr);
}

ReleaseQueue::~ReleaseQueue() {
    Stop();
    thread_.reset();
}

void ReleaseQueue::Release(std::shared_ptr<void> object) {
    if (!object) return;
    std::unique_lock hold(lock_);
    if (ended_) {
        // Unlocked first, because the object's destructor may call back into this queue.
        hold.unlock();
        object.reset();
        return;
    }
    queue_.push_back(std::move(object));
    changed_.notify_all();
}

void ReleaseQueue::Enter() {
    std::lock_guard hold(lock_);
    ++tracked_;
}

void ReleaseQueue::Leave() {
    std::lock_guard hold(lock_);
    if (tracked_ > 0) --tracked_;
    changed_.notify_all();
}

std::uint32_t ReleaseQueue::Tracked() const {
    std::lock_guard hold(lock_);
    return tracked_;
}

void ReleaseQueue::Stop() {
    std::unique_lock hold(lock_);
    stopping_ = true;
    changed_.notify_all();
    changed_.wait(hold, [&] { return ended_; });
}

std::uint32_t ReleaseQueue::Loop() {
    std::unique_lock hold(lock_);
    for (;;) {
        // Queued objects come before stopping, so an empty queue past this wait means that Stop
        // was called and nothing is tracked.
        changed_.wait(hold, [&] { return !queue_.empty() || (stopping_ && tracked_ == 0); });
        if (queue_.empty()) break;
        std::shared_ptr<void> object = std::move(queue_.front());
        queue_.pop_front();
        // The object's destruction may wait for other threads: never under the lock.
        hold.unlock();
        object.reset();
        hold.lock();
    }
    ended_ = true;
    changed_.notify_all();
    return 0;
}

}  // namespace spooler
