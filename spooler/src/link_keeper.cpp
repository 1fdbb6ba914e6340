/*
 * Runs a list of link steps on one thread, round after round, until it is told to stop. A round
 * counts as linked only when each step returned true; then the thread waits checkPeriodMs,
 * otherwise a growing pause. Start begins the rounds, and Stop signals the event that Loop looks
 * at before each step and in each wait.
 */
#include "spooler/link_keeper.h"

#include <algorithm>
#include <exception>

namespace spooler {

LinkKeeper::LinkKeeper(const std::shared_ptr<ThreadFactory>& factory, std::vector<Step> steps, LinkPacing pacing)
    : steps_(std::move(steps)),
      pacing_(pacing),
      stop_(MakeSimpleEvent(false)),
      thread_(factory->NewThread([this](void*) { return Loop(); }, kPriority)) {}

LinkKeeper::~LinkKeeper() { Stop(); }

void LinkKeeper::Start() {
    if (started_) return;
    started_ = true;
    thread_->StartThread(nullptr);
}

void LinkKeeper::Stop() {
    stop_->Signal();
    if (thread_) thread_->Terminate();
}

std::uint32_t LinkKeeper::Loop() {
    std::uint32_t pause = pacing_.firstPauseMs;
    for (;;) {
        bool linked = true;
        for (const Step& step : steps_) {
            if (stop_->WaitSignalFor(0)) return 0;
            bool ok = false;
            try {
                ok = step();
            } catch (const std::exception&) {
                ok = false;  // tried again in the next round
            }
            linked = linked && ok;
        }
        rounds_.fetch_add(1);
        std::uint32_t wait = pacing_.checkPeriodMs;
        if (linked) {
            pause = pacing_.firstPauseMs;
        } else {
            wait = pause;
            // With a first pause of 1000 and a longest of 5000, failed rounds wait 1000, 2000,
            // 4000, then 5000.
            pause = std::min(pacing_.longestPauseMs, pause * 2);
        }
        if (stop_->WaitSignalFor(wait)) return 0;
    }
}

}  // namespace spooler
