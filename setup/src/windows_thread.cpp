/*
 * Runs a procedure on a platform thread and waits for it when the object is stopped or destroyed.
 * The started flag, priority and procedure live in the base class; the handle exists from a
 * successful StartThread until Terminate.
 */
#include "windows_thread.h"

#include "platform/last_error.h"
#include "platform/named_objects.h"
#include "platform/thread.h"
#include "trace.h"

namespace stagehand {

WindowsThread::WindowsThread(Procedure procedure, std::uint32_t priority, bool stackIsReservation)
    : ::Thread(std::move(procedure), priority), stackIsReservation_(stackIsReservation) {
    TRACE_CTOR("ctor called");
    TRACE_CTOR("ctor finished");
}

WindowsThread::~WindowsThread() {
    TRACE_DTOR("dtor called");
    // Must run here, while the handle member still exists.
    Terminate();
    TRACE_DTOR("dtor finished");
}

WindowsThread& WindowsThread::operator=(const WindowsThread&) {
    KORVEL_ASSERT(0 && "assignment operator called on windows thread object!");
    return *this;
}

void WindowsThread::StartThread(void* parameter) {
    if (started_) return;
    started_ = true;
    // The lambda holds its own copy of the procedure, but the parameter is a bare pointer whose
    // target must live as long as the thread uses it.
    handle_ = platform::ThreadHandle::Create([procedure = procedure_, parameter] { return procedure(parameter); },
                                             priority_);
    // A failed creation ends in the same assertion line as a refused priority.
    const bool setPriorityResult = handle_ && handle_->SetPriority(priority_);
    KORVEL_ASSERT(setPriorityResult);
}

bool WindowsThread::SetPriority(std::uint32_t priority) {
    // Without a handle only the range is checked: 255 is kept for the start, 256 is refused and
    // the old priority stays.
    const bool taken = handle_ ? handle_->SetPriority(priority) : priority <= 255;
    if (!taken) {
        TRACE_ERROR("Set Thread Priority Failed | error code = %d", static_cast<int>(platform::kErrorInvalidParameter));
        return false;
    }
    priority_ = priority;
    return true;
}

void WindowsThread::Terminate() {
    if (!started_) return;
    started_ = false;
    if (!handle_) return;
    // A thread waiting for its own end would never finish, so the timed wait is skipped there.
    if (!handle_->IsCurrentThread() && !handle_->WaitForExit(kStopWaitMs)) {
        TRACE_ERROR("Thread wait for exit failed (thread priority %d) : event %d", static_cast<int>(priority_),
                    static_cast<int>(platform::named::WAIT_TIMEOUT));
    }
    // On its own thread this lets go of the handle; elsewhere it waits.
    handle_->Join();
    handle_.reset();
}

}  // namespace stagehand
