/*
 * Keeps weak links to properties and looks them up again once they expire. Keep stores a finder
 * with its first result and returns an index, which Current takes to hand out the present link. A
 * thread of the object's own calls RelinkLost after each period that passes without the stop
 * signal, and the destructor gives that signal and waits.
 */
#include "jobhandler/engine_links.h"

#include "framework/logger.h"
#include "framework/property.h"
#include "framework/thread_factory.h"

EngineLinks::EngineLinks(const std::shared_ptr<ThreadFactory>& threads, std::shared_ptr<Logger> log)
    : log_(std::move(log)), stop_(MakeSimpleEvent(false)) {
    thread_ = threads->NewThread(&EngineLinks::ThreadProc, kThreadPriority);
    thread_->StartThread(this);
}

EngineLinks::~EngineLinks() {
    stop_->Signal();
    thread_.reset();  // waits for the thread to end
}

std::size_t EngineLinks::Keep(const std::string& name, Find find) {
    // The finder runs before the lock is taken, so a slow look-up does not hold up readers in
    // Current.
    const std::weak_ptr<Property> found = find();
    KorvelLock hold(lock_);
    links_.push_back(Link{name, std::move(find), found});
    return links_.size() - 1;
}

std::weak_ptr<Property> EngineLinks::Current(std::size_t link) const {
    KorvelLock hold(lock_);
    return link < links_.size() ? links_[link].found : std::weak_ptr<Property>();
}

void EngineLinks::RelinkLost() {
    std::vector<std::pair<std::size_t, Link>> lost;
    {
        KorvelLock hold(lock_);
        for (std::size_t i = 0; i < links_.size(); ++i)
            if (links_[i].found.expired()) lost.emplace_back(i, links_[i]);
    }
    // The hub is asked without the lock held: readers go on meanwhile.
    for (auto& [index, link] : lost) {
        const std::weak_ptr<Property> found = link.find();
        if (found.expired()) continue;
        {
            KorvelLock hold(lock_);
            // The saved index still fits, because links are only appended.
            links_[index].found = found;
        }
        if (log_) log_->Broadcast("Job conversion: following the print engine's \"" + link.name + "\" again");
    }
}

std::uint32_t EngineLinks::ThreadProc(void* self) {
    auto* links = static_cast<EngineLinks*>(self);
    while (!links->stop_->WaitSignalFor(kRelinkPeriodMs)) links->RelinkLost();
    return 0;
}
