#pragma once
// Worker threads of the print-side programs: a procedure, a priority on the
// 0 (most urgent) to 255 scale and a platform thread, started explicitly and
// stopped with a bounded wait. A thread that has not ended within the wait is
// reported on the debug output and then waited for without limit: threads
// are never killed, and a thread object never goes while its thread runs.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/live_counts.h"

namespace platform {
class ThreadHandle;
}

class Thread {
public:
    // Runs on the new thread with the argument given to StartThread; its
    // result is the thread's exit code.
    using Procedure = std::function<std::uint32_t(void*)>;

    // How long a stop waits before it reports a thread that does not end.
    static constexpr std::uint32_t kStopWaitMs = 500;

    Thread(Procedure procedure, std::uint32_t priority)
        : procedure_(std::move(procedure)), priority_(priority) {}
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    virtual ~Thread() = default;

    // Starts the procedure with the argument; does nothing when started.
    virtual void StartThread(void* argument) = 0;
    // True when the priority was taken; false keeps the old one.
    virtual bool SetPriority(std::uint32_t priority) = 0;
    // Waits for the thread to end (see above) and marks the object not started.
    virtual void Terminate() = 0;

    std::uint32_t Priority() const { return priority_; }
    bool IsStarted() const { return started_; }

protected:
    Procedure procedure_;
    std::uint32_t priority_;
    bool started_ = false;

private:
    LiveCounter live_{LiveKind::Thread};
};

// The implementation on the platform's threads.
class WindowsThread final : public Thread {
public:
    WindowsThread(Procedure procedure, std::uint32_t priority);
    ~WindowsThread() override;

    void StartThread(void* argument) override;
    bool SetPriority(std::uint32_t priority) override;
    void Terminate() override;

private:
    std::unique_ptr<platform::ThreadHandle> handle_;
};
