/*
 * Narrows an event-flag object to a single signal, with Set and Wait both using mask 1.
 */
#include "simple_event.h"

#include "trace.h"

namespace stagehand {

SimpleEvent::SimpleEvent(std::unique_ptr<::Event> event) : event_(std::move(event)) {
    TRACE_CTOR("ctor called");
    TRACE_CTOR("ctor finished");
}

SimpleEvent::~SimpleEvent() {
    TRACE_DTOR("dtor called");
    event_.reset();
    TRACE_DTOR("dtor finished");
}

void SimpleEvent::Set() { event_->Set(1); }

bool SimpleEvent::Wait() {
    // Flags do not count: two Sets before a Wait leave one signal to take.
    event_->Wait(1);
    return true;
}

std::unique_ptr<SimpleEvent> MakeSimpleEvent() { return std::make_unique<SimpleEvent>(MakeAnyEvent(true)); }

}  // namespace stagehand
