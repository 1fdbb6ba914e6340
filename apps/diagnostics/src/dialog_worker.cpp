#include "diagnostics/dialog_worker.h"

#include <chrono>

#include "app/clock.h"
#include "app/cwin_app.h"
#include "app/message_queue.h"

namespace diagnostics {

void DialogWorker::Start(Body body) {
    StopAndWait();
    {
        std::lock_guard hold(state_->mutex);
        state_->running = true;
        state_->stop = false;
        state_->body = std::move(body);
    }
    // The thread holds its own reference, so the state outlives a late end.
    auto* param = new std::shared_ptr<State>(state_);
    const AFX_THREADPROC proc = [](void* p) -> UINT {
        const std::unique_ptr<std::shared_ptr<State>> owned(static_cast<std::shared_ptr<State>*>(p));
        State& state = **owned;
        state.body(state.stop);
        std::lock_guard hold(state.mutex);
        state.running = false;
        state.ended.notify_all();
        return 0;
    };
    if (!AfxBeginThread(proc, param)) {
        delete param;
        std::lock_guard hold(state_->mutex);
        state_->running = false;
    }
}

void DialogWorker::StopAndWait() {
    state_->stop = true;
    std::unique_lock lock(state_->mutex);
    while (state_->running) {
        lock.unlock();
        app::ThisThreadQueue().ServeSent();
        // On a simulated clock a worker that sleeps or polls waits for time
        // to move, which only this wait can do now.
        if (auto clock = app::CurrentSimulatedClock(); clock && clock->BusyWorkers() <= 0) {
            if (const auto next = clock->NextWakeup()) clock->AdvanceTo(*next);
        }
        lock.lock();
        // The worker's sends land in this thread's queue without waking this
        // condition, so it is looked at again after a short while.
        state_->ended.wait_for(lock, std::chrono::milliseconds(1), [&] { return !state_->running; });
    }
}

bool DialogWorker::Running() const {
    std::lock_guard hold(state_->mutex);
    return state_->running;
}

}  // namespace diagnostics
