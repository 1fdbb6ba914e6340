#pragma once
// Keeps the spooler linked to the properties of other components: a thread
// of its own runs each link step until it reports success, pausing between
// rounds with a growing back-off, and later checks now and then that the
// links still stand (a component that restarts drops them), so that a job
// handler or print engine that comes up late, or comes back, is still found.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/event.h"
#include "framework/thread.h"
#include "framework/thread_factory.h"

namespace spooler {

struct LinkPacing {
    std::uint32_t firstPauseMs = 250;  // after the first failed round
    std::uint32_t longestPauseMs = 4000;
    std::uint32_t checkPeriodMs = 1000;  // between checks once every step succeeded
};

class LinkKeeper {
public:
    // A step: true while its link stands (making it when missing).
    using Step = std::function<bool()>;
    static constexpr std::uint32_t kPriority = 251;

    LinkKeeper(const std::shared_ptr<ThreadFactory>& factory, std::vector<Step> steps, LinkPacing pacing = {});
    LinkKeeper(const LinkKeeper&) = delete;
    LinkKeeper& operator=(const LinkKeeper&) = delete;
    // Stop().
    ~LinkKeeper();

    // Starts the rounds (the first one at once).
    void Start();
    // Ends the rounds; a step that is running is waited for.
    void Stop();

    // Completed rounds (tests).
    std::uint32_t Rounds() const { return rounds_.load(); }

private:
    std::uint32_t Loop();

    std::vector<Step> steps_;
    const LinkPacing pacing_;
    std::unique_ptr<SimpleEvent> stop_;
    std::unique_ptr<Thread> thread_;
    std::atomic<std::uint32_t> rounds_{0};
    bool started_ = false;
};

}  // namespace spooler
