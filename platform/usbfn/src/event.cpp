/*
 * Implements waitable events over one process-wide mutex and condition variable. Set marks an
 * event and wakes every waiter; each rechecks its own list, and the first to find an auto-reset
 * event consumes it. A separate map finds events by name without keeping them alive.
 */
#include "platform/usbfn/event.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace platform::usbfn {
namespace {

// One lock and one wake-up for every event of the process: waits on several
// events at once stay simple, and these events are few and seldom set.
std::mutex& EventLock() {
    static std::mutex lock;
    return lock;
}

std::condition_variable& EventChanged() {
    static std::condition_variable changed;
    return changed;
}

std::mutex namesLock;
std::map<std::string, std::weak_ptr<Event>>& Names() {
    static std::map<std::string, std::weak_ptr<Event>> names;
    return names;
}

}  // namespace

Event::Event(bool autoReset, bool initiallySignalled)
    : autoReset_(autoReset), signalled_(initiallySignalled) {}

// Signals do not add up: two Sets before a wait release a single wait on an auto-reset event.
void Event::Set() {
    {
        std::lock_guard<std::mutex> lock(EventLock());
        signalled_ = true;
    }
    EventChanged().notify_all();
}

void Event::Reset() {
    std::lock_guard<std::mutex> lock(EventLock());
    signalled_ = false;
}

bool Event::IsSignalled() const {
    std::lock_guard<std::mutex> lock(EventLock());
    return signalled_;
}

int WaitForAny(std::initializer_list<Event*> events, uint32_t timeoutMs) {
    for (Event* event : events)
        if (event == nullptr) return kWaitFailed;
    // Finding an auto-reset event also clears it, so the predicates below save the index instead
    // of asking again. If events 0 and 1 are both set, 0 is returned and 1 stays signalled for the
    // next wait.
    auto firstSignalled = [&]() -> int {
        int index = 0;
        for (Event* event : events) {
            if (event->signalled_) {
                if (event->autoReset_) event->signalled_ = false;
                return index;
            }
            ++index;
        }
        return kWaitTimedOut;
    };
    std::unique_lock<std::mutex> lock(EventLock());
    if (timeoutMs == kInfinite) {
        int index;
        EventChanged().wait(lock, [&] { return (index = firstSignalled()) != kWaitTimedOut; });
        return index;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int index = kWaitTimedOut;
    // A time-out of 0 still tests the events once, which makes the call a plain poll.
    EventChanged().wait_until(lock, deadline, [&] { return (index = firstSignalled()) != kWaitTimedOut; });
    return index;
}

std::shared_ptr<Event> CreateNamedEvent(const std::string& name, bool autoReset) {
    std::lock_guard<std::mutex> lock(namesLock);
    auto& slot = Names()[name];
    // An existing event keeps its own reset mode; autoReset applies just to a new one.
    if (auto existing = slot.lock()) return existing;
    auto event = std::make_shared<Event>(autoReset);
    slot = event;
    return event;
}

std::shared_ptr<Event> OpenNamedEvent(const std::string& name) {
    std::lock_guard<std::mutex> lock(namesLock);
    auto found = Names().find(name);
    if (found == Names().end()) return nullptr;
    auto event = found->second.lock();
    if (!event) Names().erase(found);
    return event;
}

}  // namespace platform::usbfn
