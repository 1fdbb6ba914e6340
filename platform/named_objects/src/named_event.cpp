/*
 * Builds events from a two-word state in a shared object file and one change counter per folder.
 * Set stores the flag and then bumps the counter, which wakes the sleepers of the whole folder;
 * each looks again at its own events and sleeps on if none is set. Both kinds of wait run through
 * WaitForAnyEvent, and TryTake is where a signal is consumed.
 */
#include <time.h>

#include <atomic>

#include "object_file.h"
#include "platform/last_error.h"
#include "platform/named_objects.h"

namespace platform::named {
namespace {

// Lives in the mapped payload, so processes that open the event share this layout. manualReset is
// written once, at creation, and can be read plainly; signalled changes later and goes through
// atomic_ref.
struct EventState {
    std::uint32_t signalled;
    std::uint32_t manualReset;
};

EventState& StateOf(const detail::ObjectFile& file) { return *reinterpret_cast<EventState*>(file.Payload()); }

std::int64_t MonotonicNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

NamedEvent::NamedEvent(std::unique_ptr<detail::ObjectFile> file) : file_(std::move(file)) {}

NamedEvent::~NamedEvent() = default;

std::unique_ptr<NamedEvent> NamedEvent::Create(std::string_view name, bool manualReset, bool initiallySet) {
    bool existed = false;
    // The lambda runs just for a new object, so an existing event keeps its state and its kind of
    // reset.
    auto file = detail::ObjectFile::Create(
        name, detail::Kind::Event, sizeof(EventState),
        [&](std::byte* payload) {
            auto* state = reinterpret_cast<EventState*>(payload);
            state->manualReset = manualReset ? 1 : 0;
            state->signalled = initiallySet ? 1 : 0;
        },
        existed);
    if (!file) return nullptr;
    return std::unique_ptr<NamedEvent>(new NamedEvent(std::move(file)));
}

std::unique_ptr<NamedEvent> NamedEvent::Open(std::string_view name) {
    auto file = detail::ObjectFile::Open(name, detail::Kind::Event);
    if (!file) return nullptr;
    return std::unique_ptr<NamedEvent>(new NamedEvent(std::move(file)));
}

bool NamedEvent::Set() {
    // The flag goes first: a waiter woken by the counter must find it already set.
    std::atomic_ref<std::uint32_t>(StateOf(*file_).signalled).store(1);
    file_->Folder().NotifyChange();
    return true;
}

bool NamedEvent::Reset() {
    std::atomic_ref<std::uint32_t>(StateOf(*file_).signalled).store(0);
    return true;
}

bool NamedEvent::IsSet() const { return std::atomic_ref<std::uint32_t>(StateOf(*file_).signalled).load() != 0; }

bool NamedEvent::TryTake() {
    EventState& state = StateOf(*file_);
    std::atomic_ref<std::uint32_t> signalled(state.signalled);
    if (state.manualReset) return signalled.load() != 0;
    // When several waiters race for one signal, the exchange from 1 to 0 succeeds for a single one
    // of them.
    std::uint32_t expected = 1;
    return signalled.compare_exchange_strong(expected, 0);
}

std::uint32_t NamedEvent::Wait(std::uint32_t timeoutMs) {
    NamedEvent* self = this;
    return WaitForAnyEvent(std::span<NamedEvent* const>(&self, 1), timeoutMs);
}

std::uint32_t WaitForAnyEvent(std::span<NamedEvent* const> events, std::uint32_t timeoutMs) {
    if (events.empty()) {
        SetLastError(kErrorInvalidParameter);
        return WAIT_FAILED;
    }
    for (NamedEvent* event : events) {
        if (!event) {
            SetLastError(kErrorInvalidHandle);
            return WAIT_FAILED;
        }
    }
    // Every event of one device root shares the folder's change counter.
    detail::ObjectFolder& folder = events.front()->file_->Folder();
    // -1 stands for no deadline; 1500 ms becomes now + 1,500,000,000 ns.
    const std::int64_t deadline = timeoutMs == INFINITE ? -1 : MonotonicNs() + std::int64_t(timeoutMs) * 1'000'000;
    for (;;) {
        // Read the count before looking: a Set after the look changes it, so
        // the sleep below returns at once instead of missing the signal.
        const std::uint32_t seen = folder.ChangeCount();
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i]->TryTake()) return WAIT_OBJECT_0 + static_cast<std::uint32_t>(i);
        std::int64_t left = -1;
        // Checked after the look, so a timeout of 0 still tries each event once. The fixed
        // deadline keeps wake-ups for other events from stretching the wait.
        if (deadline >= 0) {
            left = deadline - MonotonicNs();
            if (left <= 0) return WAIT_TIMEOUT;
        }
        folder.WaitForChange(seen, left);
    }
}

}  // namespace platform::named
