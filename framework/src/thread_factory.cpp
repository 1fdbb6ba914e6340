#include "framework/thread_factory.h"

ThreadFactory::ThreadFactory(std::uint32_t priority)
    : wake_(MakeSimpleEvent(true)), exited_(MakeSimpleEvent(true)) {
    thread_ = NewThread(ThreadFactoryBootstrap, priority);
    thread_->StartThread(this);
}

ThreadFactory::~ThreadFactory() {
    running_ = false;
    wake_->Signal();
    exited_->WaitSignal();
    thread_.reset();
    // Objects handed over while the factory went down.
    DestroyQueued();
}

std::unique_ptr<Thread> ThreadFactory::NewThread(Thread::Procedure procedure, std::uint32_t priority) {
    return std::make_unique<WindowsThread>(std::move(procedure), priority);
}

void ThreadFactory::DisposeThread(std::unique_ptr<Thread> thread) {
    if (!thread) return;
    KorvelLock hold(queueLock_);
    threadsToDestroy_.push_back(std::move(thread));
    wake_->Signal();
}

void ThreadFactory::DestroyQueued() {
    for (;;) {
        std::deque<std::unique_ptr<Thread>> batch;
        {
            KorvelLock hold(queueLock_);
            batch.swap(threadsToDestroy_);
        }
        if (batch.empty()) return;
        // Destroyed outside the queue lock: a thread being waited for may
        // still hand over another object without blocking.
        batch.clear();
    }
}

std::uint32_t ThreadFactoryBootstrap(void* argument) {
    auto* factory = static_cast<ThreadFactory*>(argument);
    while (factory->running_) {
        factory->wake_->WaitSignal();
        factory->DestroyQueued();
    }
    factory->exited_->Signal();
    return 0;
}
