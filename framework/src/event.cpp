/*
 * Makes the runtime's events, each a KorvelEvent; the SimpleEvent forms wrap a new one, for a
 * single owner or for shared use.
 */
#include "framework/event.h"

#include "framework/any_event.h"

std::unique_ptr<Event> MakeAnyEvent(bool autoReset) { return std::make_unique<KorvelEvent>(autoReset); }

std::unique_ptr<SimpleEvent> MakeSimpleEvent(bool autoReset) {
    return std::make_unique<SimpleEvent>(MakeAnyEvent(autoReset));
}

std::shared_ptr<SimpleEvent> MakeSharedSimpleEvent(bool autoReset) {
    return std::make_shared<SimpleEvent>(MakeAnyEvent(autoReset));
}
