/*
 * Runs a procedure on a thread of its own and lets others wait for its end, read its exit code and
 * join it. The handle and the running thread share one State; the thread stores its exit code and
 * done flag under the lock and then wakes the waiters.
 */
#include "platform/thread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

// lock guards done and exitCode. priority is atomic and is used without the lock.
struct ThreadHandle::State {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::uint32_t exitCode = 0;
    std::atomic<std::uint32_t> priority{0};
    std::thread thread;
};

ThreadHandle::ThreadHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<ThreadHandle> ThreadHandle::Create(Procedure procedure, std::uint32_t priority) {
    auto state = std::make_shared<State>();
    state->priority = priority;
    try {
        // The thread keeps the state alive, so a detached thread never
        // touches freed memory.
        state->thread = std::thread([state, procedure = std::move(procedure)] {
            // Runs outside the lock, so the other methods stay usable meanwhile. An empty
            // procedure ends with code 0.
            const std::uint32_t code = procedure ? procedure() : 0;
            std::lock_guard<std::mutex> hold(state->lock);
            state->exitCode = code;
            state->done = true;
            state->ended.notify_all();
        });
    } catch (const std::system_error&) {
        return nullptr;
    }
    return std::unique_ptr<ThreadHandle>(new ThreadHandle(std::move(state)));
}

// Blocks until the procedure has ended, unless the handle is destroyed on its own thread.
ThreadHandle::~ThreadHandle() { Join(); }

bool ThreadHandle::WaitForExit(std::uint32_t timeoutMs) {
    std::unique_lock<std::mutex> hold(state_->lock);
    // The predicate covers a thread that ended before the wait began as well as spurious wake-ups.
    // A timeout of 0 just checks.
    return state_->ended.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return state_->done; });
}

// A thread cannot join itself, so on its own thread it is detached and runs on with its share of
// the state. Later calls find nothing joinable and return.
void ThreadHandle::Join() {
    if (!state_->thread.joinable()) return;
    if (IsCurrentThread())
        state_->thread.detach();
    else
        state_->thread.join();
}

bool ThreadHandle::IsCurrentThread() const { return state_->thread.get_id() == std::this_thread::get_id(); }

bool ThreadHandle::HasEnded() const {
    std::lock_guard<std::mutex> hold(state_->lock);
    return state_->done;
}

// Reads 0 until the thread has ended, so HasEnded is needed to tell that from a real code of 0.
std::uint32_t ThreadHandle::ExitCode() const {
    std::lock_guard<std::mutex> hold(state_->lock);
    return state_->exitCode;
}

bool ThreadHandle::SetPriority(std::uint32_t priority) {
    // The value is only stored for Priority to return; it is not passed on to the scheduler.
    if (priority > 255) return false;
    state_->priority = priority;
    return true;
}

std::uint32_t ThreadHandle::Priority() const { return state_->priority; }

}  // namespace platform
