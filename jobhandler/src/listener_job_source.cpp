#include "jobhandler/listener_job_source.h"

#include <algorithm>
#include <deque>

#include "framework/thread_factory.h"
#include "jobhandler/data_handler_manager.h"
#include "jobhandler/listener.h"
#include "jobhandler/peek_stream.h"

// The accepted connections on their way to the manager and the count of
// held ones, shared with the streams, which may outlive the source.
struct ListenerJobSource::Slots {
    std::mutex lock;
    std::condition_variable changed;
    std::uint32_t held = 0;
    std::deque<std::shared_ptr<ByteStream>> accepted;  // not yet handed over
    bool stopping = false;
};

ListenerJobSource::ListenerJobSource(std::shared_ptr<Listener> listener, std::shared_ptr<DataHandlerManager> manager,
                                     const std::shared_ptr<ThreadFactory>& factory, std::uint32_t connectionLimit)
    : connectionLimit_(connectionLimit),
      slots_(std::make_shared<Slots>()),
      acceptThread_(factory->NewThread(&ListenerJobSource::AcceptProcedure, kAcceptPriority)),
      handOverThread_(factory->NewThread(&ListenerJobSource::HandOverProcedure, kAcceptPriority)),
      listener_(std::move(listener)),
      exit_(MakeAnyEvent(false)),
      manager_(std::move(manager)),
      wake_(MakeAnyEvent(true)) {
    {
        std::lock_guard<std::mutex> hold(openLock_);
        listening_ = true;
        listener_->Open();
    }
    handOverThread_->StartThread(this);
    acceptThread_->StartThread(this);
}

ListenerJobSource::~ListenerJobSource() {
    running_ = false;
    wake_->Set(kWakeBit);
    {
        std::lock_guard<std::mutex> hold(slots_->lock);
        slots_->stopping = true;
    }
    slots_->changed.notify_all();
    {
        std::lock_guard<std::mutex> hold(openLock_);
        listener_->Close();
    }
    exit_->Wait(kExitBit);
    acceptThread_.reset();
    handOverThread_.reset();
    std::deque<std::shared_ptr<ByteStream>> unsubmitted;
    {
        std::lock_guard<std::mutex> hold(slots_->lock);
        unsubmitted.swap(slots_->accepted);
    }
    unsubmitted.clear();
    listener_.reset();
    manager_.reset();
}

void ListenerJobSource::Submit(std::shared_ptr<ByteStream> accepted) {
    manager_->Submit(std::make_shared<PeekStream>(std::move(accepted)));
}

std::uint32_t ListenerJobSource::AcceptProcedure(void* source) {
    static_cast<ListenerJobSource*>(source)->AcceptLoop();
    return 0;
}

std::uint32_t ListenerJobSource::HandOverProcedure(void* source) {
    static_cast<ListenerJobSource*>(source)->HandOverLoop();
    return 0;
}

void ListenerJobSource::HandOverLoop() {
    for (;;) {
        std::shared_ptr<ByteStream> next;
        {
            std::unique_lock<std::mutex> hold(slots_->lock);
            slots_->changed.wait(hold, [this] { return slots_->stopping || !slots_->accepted.empty(); });
            if (slots_->stopping) return;
            next = std::move(slots_->accepted.front());
            slots_->accepted.pop_front();
        }
        Submit(std::move(next));
    }
}

std::uint32_t ListenerJobSource::HeldConnections() const {
    std::lock_guard<std::mutex> hold(slots_->lock);
    return slots_->held;
}

bool ListenerJobSource::WaitForSlot() {
    std::unique_lock<std::mutex> hold(slots_->lock);
    slots_->changed.wait(hold, [this] {
        return slots_->stopping || connectionLimit_ == 0 || slots_->held < connectionLimit_;
    });
    return !slots_->stopping;
}

std::shared_ptr<ByteStream> ListenerJobSource::Counted(std::shared_ptr<ByteStream> accepted) {
    std::shared_ptr<Slots> slots = slots_;
    {
        std::lock_guard<std::mutex> hold(slots->lock);
        ++slots->held;
    }
    ByteStream* stream = accepted.get();
    return std::shared_ptr<ByteStream>(stream, [accepted = std::move(accepted), slots](ByteStream*) mutable {
        accepted.reset();
        {
            std::lock_guard<std::mutex> hold(slots->lock);
            --slots->held;
        }
        slots->changed.notify_all();
    });
}

void ListenerJobSource::AcceptLoop() {
    std::uint32_t retryMs = kFirstRetryMs;
    while (running_) {
        if (listening_) {
            if (!WaitForSlot()) break;
            if (std::shared_ptr<ByteStream> accepted = listener_->Accept()) {
                // Only accepted here: starting the connection's worker takes
                // far longer than a connection takes to arrive, and the
                // listen backlog is short.
                std::shared_ptr<ByteStream> counted = Counted(std::move(accepted));
                {
                    std::lock_guard<std::mutex> hold(slots_->lock);
                    slots_->accepted.push_back(std::move(counted));
                }
                slots_->changed.notify_all();
                retryMs = kFirstRetryMs;
                continue;
            }
            std::lock_guard<std::mutex> hold(openLock_);
            if (!running_) break;
            listening_ = false;
            listener_->Close();
        } else {
            wake_->WaitFor(kWakeBit, retryMs);
            std::lock_guard<std::mutex> hold(openLock_);
            if (!running_) break;
            listener_->Open();
            listening_ = true;
            retryMs = std::min(retryMs * 2, kLongestRetryMs);
        }
    }
    exit_->Set(kExitBit);
}
