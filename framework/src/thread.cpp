#include "framework/thread.h"

#include <latch>
#include <memory>
#include <string>

#include "platform/debug_output.h"
#include "platform/thread.h"

WindowsThread::WindowsThread(Procedure procedure, std::uint32_t priority)
    : Thread(std::move(procedure), priority) {}

WindowsThread::~WindowsThread() { Terminate(); }

void WindowsThread::StartThread(void* argument) {
    if (started_) return;
    // The procedure waits until this object is done with its start: a
    // thread may hand its own object over for destruction at once, and the
    // object must not go while it is still being written here.
    auto started = std::make_shared<std::latch>(1);
    handle_ = platform::ThreadHandle::Create(
        [procedure = procedure_, argument, started] {
            started->wait();
            return procedure(argument);
        },
        priority_);
    // A thread that cannot be made leaves no handle; the object still counts
    // as started, as the callers expect.
    if (!handle_) platform::DebugOutput("Thread: the platform could not create a thread\r\n");
    started_ = true;
    started->count_down();
}

bool WindowsThread::SetPriority(std::uint32_t priority) {
    // Only a running platform thread takes a priority; before the start the
    // one given at construction is applied.
    if (!handle_ || !handle_->SetPriority(priority)) return false;
    priority_ = priority;
    return true;
}

void WindowsThread::Terminate() {
    if (!started_) return;
    started_ = false;
    if (!handle_) return;
    if (handle_->IsCurrentThread()) {
        // A thread cannot wait for itself; it lets go of its own handle.
        platform::DebugOutput("Thread: stopped from its own thread; it ends on its own\r\n");
    } else if (!handle_->WaitForExit(kStopWaitMs)) {
        platform::DebugOutput("Thread: priority " + std::to_string(priority_) + " did not end within " +
                              std::to_string(kStopWaitMs) + " ms; waiting for it to end\r\n");
    }
    handle_->Join();
    handle_.reset();
}
