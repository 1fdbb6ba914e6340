#pragma once
// A one-flag event: Set raises bit 1 of an event-flag object of its own,
// Wait waits for it without a time-out and takes it.
#include <memory>

#include "framework/event.h"

namespace stagehand {

class SimpleEvent {
public:
    // Takes ownership of the event (made with auto-clear on).
    explicit SimpleEvent(std::unique_ptr<::Event> event);
    ~SimpleEvent();
    SimpleEvent(const SimpleEvent&) = delete;
    SimpleEvent& operator=(const SimpleEvent&) = delete;

    void Set();
    // Always true, once bit 1 was set.
    bool Wait();

private:
    std::unique_ptr<::Event> event_;
};

// A simple event over a new auto-clear event-flag object.
std::unique_ptr<SimpleEvent> MakeSimpleEvent();

}  // namespace stagehand
