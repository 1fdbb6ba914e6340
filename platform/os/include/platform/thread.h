#pragma once
// Platform threads: a procedure run once on a thread of its own, which its
// owner can wait for with or without a time-out. Threads are never killed.
// Priorities are on the 0 (most urgent) to 255 scale and only recorded: on
// Linux they would need privileges, and nothing depends on them.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class ThreadHandle {
public:
    using Procedure = std::function<std::uint32_t()>;

    // Starts the procedure on a new thread; null when no thread can be made.
    static std::unique_ptr<ThreadHandle> Create(Procedure procedure, std::uint32_t priority);

    // Joins the thread (or detaches it when called on the thread itself).
    ~ThreadHandle();

    // True when the thread has ended within the time-out.
    bool WaitForExit(std::uint32_t timeoutMs);
    // Waits for the end without limit; on the thread itself it detaches instead.
    void Join();
    // True when the caller is this thread.
    bool IsCurrentThread() const;
    bool HasEnded() const;
    // The procedure's result once it has ended.
    std::uint32_t ExitCode() const;

    // Records the priority; false (keeping the old one) outside 0..255.
    bool SetPriority(std::uint32_t priority);
    std::uint32_t Priority() const;

    struct State;

private:
    explicit ThreadHandle(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

}  // namespace platform
