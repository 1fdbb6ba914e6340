#pragma once
// Stagehand's thread object: the runtime's Thread with the stack flag and
// the trace lines of this library. Started once; stopping waits up to 500 ms
// and, when the thread has not ended by then, reports it and waits for its
// end: a thread is never killed, since a killed thread would leave the
// locks it holds taken for good.
#include <cstdint>
#include <memory>

#include "framework/thread.h"

namespace platform {
class ThreadHandle;
}

namespace stagehand {

class WindowsThread final : public ::Thread {
public:
    // stackIsReservation: the stack size is reserved rather than committed
    // (kept for the caller's sake; this platform sizes stacks itself).
    WindowsThread(Procedure procedure, std::uint32_t priority, bool stackIsReservation);
    ~WindowsThread() override;

    // Thread objects are not assigned: this writes its assertion line and
    // leaves the object as it was.
    WindowsThread& operator=(const WindowsThread& other);

    // Runs the procedure with the parameter at the thread's priority; only
    // the first call starts anything.
    void StartThread(void* parameter) override;
    // Sets and remembers the priority (0 most urgent .. 255); before the
    // start it is kept for the start.
    bool SetPriority(std::uint32_t priority) override;
    // Waits for the thread to end (see above).
    void Terminate() override;

    bool StackIsReservation() const { return stackIsReservation_; }

private:
    bool stackIsReservation_;
    std::unique_ptr<platform::ThreadHandle> handle_;
};

}  // namespace stagehand
