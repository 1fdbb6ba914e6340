/*
 * Creates threads and destroys returned ones on a worker thread of its own. DestroyThreadLater
 * queues an object under the mutex and signals wakeUp_; the worker then empties the queue, and
 * finished_ tells the destructor that it is done.
 */
#include "thread_factory.h"

#include "trace.h"

namespace stagehand {

ThreadFactory::ThreadFactory(std::uint32_t priority) : wakeUp_(MakeSimpleEvent()), finished_(MakeSimpleEvent()) {
    TRACE_CTOR("ctor called");
    // Started last, because the worker uses both events at once.
    thread_ = CreateThread(ThreadFactoryBootstrap, priority, false);
    thread_->StartThread(this);
    TRACE_CTOR("ctor finished");
}

ThreadFactory::~ThreadFactory() {
    TRACE_DTOR("dtor called");
    // Cleared before the signal: in the other order the worker could see true again, sleep on
    // wakeUp_ and leave the destructor waiting on finished_.
    running_ = false;
    wakeUp_->Set();
    finished_->Wait();
    thread_.reset();
    const auto& threadsToDestroy = threadsToDestroy_;
    KORVEL_ASSERT(threadsToDestroy.size() == 0);
    TRACE_DTOR("dtor finished");
}

std::unique_ptr<WindowsThread> ThreadFactory::CreateThread(::Thread::Procedure procedure, std::uint32_t priority,
                                                           bool stackIsReservation) {
    return std::make_unique<WindowsThread>(std::move(procedure), priority, stackIsReservation);
}

void ThreadFactory::DestroyThreadLater(std::unique_ptr<WindowsThread> thread) {
    if (!thread) return;
    {
        KorvelLock hold(mutex_);
        threadsToDestroy_.push_back(std::move(thread));
    }
    wakeUp_->Set();
}

void ThreadFactory::DestroyQueued() {
    std::deque<std::unique_ptr<WindowsThread>> taken;
    {
        KorvelLock hold(mutex_);
        // Taking the whole queue matters because signals merge: three objects queued before one
        // wake-up go in one round.
        taken.swap(threadsToDestroy_);
    }
    // Front first, outside the lock: a thread being waited for may still
    // hand over another object without blocking.
    while (!taken.empty()) taken.pop_front();
}

std::uint32_t ThreadFactory::ThreadFactoryBootstrap(void* argument) {
    TRACE_THREAD("Thread started");
    auto* factory = static_cast<ThreadFactory*>(argument);
    while (factory->running_) {
        factory->wakeUp_->Wait();
        factory->DestroyQueued();
    }
    // What was handed back between the last round and the end of the loop.
    factory->DestroyQueued();
    TRACE_THREAD("Thread exiting");
    factory->finished_->Set();
    return 0;
}

}  // namespace stagehand
