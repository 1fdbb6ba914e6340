#include "framework/thread_factory.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "framework/live_counts.h"
#include "platform/debug_output.h"
#include "platform/thread.h"

// A platform thread that runs one parked thread's procedure after another.
struct ThreadFactory::Worker {
    std::unique_ptr<platform::ThreadHandle> handle;
    std::function<void()> task;  // the next procedure; empty while parked
    std::function<void()> ended;  // called once the worker is ready for the next
    std::condition_variable wake;
    std::weak_ptr<Worker> self;
    bool left = false;
    LiveCounter live{LiveKind::Thread};
};

// A thread object whose procedure runs on one of the factory's workers.
class ParkedThread final : public Thread {
public:
    ParkedThread(ThreadFactory& factory, Procedure procedure, std::uint32_t priority)
        : Thread(std::move(procedure), priority), factory_(factory) {}
    ~ParkedThread() override { Terminate(); }

    void StartThread(void* argument) override {
        if (started_) return;
        // Counts as started even when no worker could be made, as a
        // platform thread that cannot be made does.
        started_ = true;
        // Set before the procedure can run: it may drop this object at once.
        auto run = std::make_shared<Run>();
        run_ = run;
        const bool running = factory_.RunOnWorker(
            [procedure = procedure_, argument, run] {
                {
                    std::lock_guard<std::mutex> hold(run->lock);
                    run->runner = std::this_thread::get_id();
                }
                procedure(argument);
            },
            [run] {
                {
                    std::lock_guard<std::mutex> hold(run->lock);
                    run->done = true;
                }
                // Told after the lock is left: a stopper woken here finds the
                // lock free rather than waking only to wait for it again.
                run->ended.notify_all();
            },
            priority_);
        if (!running) {
            run_.reset();
            platform::DebugOutput("Thread: the platform could not create a thread\r\n");
        }
    }

    bool SetPriority(std::uint32_t priority) override {
        // As with a platform thread, only a running one takes a priority.
        if (!run_ || priority > 255) return false;
        priority_ = priority;
        return true;
    }

    void Terminate() override {
        if (!started_) return;
        started_ = false;
        const std::shared_ptr<Run> run = std::move(run_);
        if (!run) return;
        std::unique_lock<std::mutex> hold(run->lock);
        const auto done = [&run] { return run->done; };
        if (run->runner == std::this_thread::get_id() && !run->done) {
            // The procedure cannot wait for itself; it ends on its own.
            platform::DebugOutput("Thread: stopped from its own thread; it ends on its own\r\n");
            return;
        }
        if (!run->ended.wait_for(hold, std::chrono::milliseconds(kStopWaitMs), done)) {
            platform::DebugOutput("Thread: priority " + std::to_string(priority_) + " did not end within " +
                                  std::to_string(kStopWaitMs) + " ms; waiting for it to end\r\n");
            run->ended.wait(hold, done);
        }
    }

private:
    // One run of the procedure, shared with the worker running it.
    struct Run {
        std::mutex lock;
        std::condition_variable ended;
        std::thread::id runner;
        bool done = false;
    };

    ThreadFactory& factory_;
    std::shared_ptr<Run> run_;
};

ThreadFactory::ThreadFactory(std::uint32_t priority)
    : wake_(MakeSimpleEvent(true)), exited_(MakeSimpleEvent(true)) {
    thread_ = NewThread(ThreadFactoryBootstrap, priority);
    thread_->StartThread(this);
}

ThreadFactory::~ThreadFactory() {
    {
        // Parked workers leave now, busy ones once their procedure returns.
        std::unique_lock<std::mutex> hold(workersLock_);
        parking_ = false;
        parked_.clear();
        for (const auto& worker : workers_) worker->wake.notify_one();
        workerLeft_.wait(hold, [this] {
            return std::all_of(workers_.begin(), workers_.end(), [](const auto& worker) { return worker->left; });
        });
        ReapWorkers();
    }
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

std::unique_ptr<Thread> ThreadFactory::NewParkedThread(Thread::Procedure procedure, std::uint32_t priority) {
    return std::make_unique<ParkedThread>(*this, std::move(procedure), priority);
}

bool ThreadFactory::RunOnWorker(std::function<void()> task, std::function<void()> ended, std::uint32_t priority) {
    std::unique_lock<std::mutex> hold(workersLock_);
    ReapWorkers();
    if (!parked_.empty()) {
        // Woken after the lock is left, so that it does not wake only to
        // wait for the lock; held meanwhile, as it could run the task on a
        // spurious wake-up, leave and be reaped before the call.
        const std::shared_ptr<Worker> worker = parked_.back()->self.lock();
        parked_.pop_back();
        worker->task = std::move(task);
        worker->ended = std::move(ended);
        hold.unlock();
        worker->wake.notify_one();
        return true;
    }
    auto worker = std::make_shared<Worker>();
    worker->self = worker;
    worker->task = std::move(task);
    worker->ended = std::move(ended);
    // The new thread first waits for the lock held here, by which time its
    // handle and its place in the list are set.
    Worker* const made = worker.get();
    worker->handle = platform::ThreadHandle::Create(
        [this, made] {
            RunWorker(*made);
            return 0u;
        },
        priority);
    if (!worker->handle) return false;
    workers_.push_back(std::move(worker));
    return true;
}

void ThreadFactory::RunWorker(Worker& worker) {
    std::unique_lock<std::mutex> hold(workersLock_);
    while (worker.task) {
        std::function<void()> task = std::move(worker.task);
        std::function<void()> ended = std::move(worker.ended);
        worker.task = nullptr;
        worker.ended = nullptr;
        hold.unlock();
        task();
        task = nullptr;  // what the procedure held goes before its end is told
        hold.lock();
        // Parked before the end is told, so that a start right after the
        // stop finds this worker waiting (its task is seen below even when
        // it comes before the wait). Told outside the lock: the stopper,
        // woken, may start the next thread at once.
        const bool parks = parking_ && parked_.size() < kMostParked;
        if (parks) parked_.push_back(&worker);
        hold.unlock();
        ended();
        ended = nullptr;
        hold.lock();
        if (!parks) break;
        worker.wake.wait(hold, [&] { return worker.task != nullptr || !parking_; });
    }
    worker.left = true;
    workerLeft_.notify_all();
}

void ThreadFactory::ReapWorkers() {
    // A worker marks itself left as its last act under the lock, so joining
    // it here never waits on the lock.
    const auto left = std::partition(workers_.begin(), workers_.end(), [](const auto& worker) { return !worker->left; });
    for (auto it = left; it != workers_.end(); ++it) (*it)->handle->Join();
    workers_.erase(left, workers_.end());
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
