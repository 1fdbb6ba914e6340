#pragma once
// Weak links to the print engine's properties that survive an engine
// restart: the hub drops an engine's properties when it goes, so a lost link
// is looked for again once a second on a thread of its own. Readers never
// wait on the hub: they take what the last look found (an expired link,
// which reads as the property's default, while nothing is found).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/event.h"
#include "framework/korvel_mutex.h"
#include "framework/thread.h"

class Logger;
class Property;
class ThreadFactory;

class EngineLinks {
public:
    static constexpr std::uint32_t kRelinkPeriodMs = 1000;
    static constexpr std::uint32_t kThreadPriority = 253;

    using Find = std::function<std::weak_ptr<Property>()>;

    EngineLinks(const std::shared_ptr<ThreadFactory>& threads, std::shared_ptr<Logger> log);
    EngineLinks(const EngineLinks&) = delete;
    EngineLinks& operator=(const EngineLinks&) = delete;
    // Ends the thread; a look in progress finishes first.
    ~EngineLinks();

    // Looks for the property now, on the caller's thread, and again whenever
    // it is lost. `name` is for the log. Returns the link's number.
    std::size_t Keep(const std::string& name, Find find);

    // What the last look found for the link.
    std::weak_ptr<Property> Current(std::size_t link) const;
    template <class Kind>
    std::weak_ptr<Kind> Current(std::size_t link) const {
        return std::dynamic_pointer_cast<Kind>(Current(link).lock());
    }

    // One look for every lost link (the thread's work each period).
    void RelinkLost();

private:
    struct Link {
        std::string name;
        Find find;
        std::weak_ptr<Property> found;
    };
    static std::uint32_t ThreadProc(void* self);

    std::shared_ptr<Logger> log_;
    mutable KorvelMutex lock_;
    std::vector<Link> links_;
    std::unique_ptr<SimpleEvent> stop_;
    std::unique_ptr<Thread> thread_;
};
