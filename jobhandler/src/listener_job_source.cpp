#include "jobhandler/listener_job_source.h"

#include <algorithm>

#include "framework/thread_factory.h"
#include "jobhandler/data_handler_manager.h"
#include "jobhandler/listener.h"
#include "jobhandler/peek_stream.h"

ListenerJobSource::ListenerJobSource(std::shared_ptr<Listener> listener, std::shared_ptr<DataHandlerManager> manager,
                                     const std::shared_ptr<ThreadFactory>& factory)
    : acceptThread_(factory->NewThread(&ListenerJobSource::AcceptProcedure, kAcceptPriority)),
      listener_(std::move(listener)),
      exit_(MakeAnyEvent(false)),
      manager_(std::move(manager)),
      wake_(MakeAnyEvent(true)) {
    {
        std::lock_guard<std::mutex> hold(openLock_);
        listening_ = true;
        listener_->Open();
    }
    acceptThread_->StartThread(this);
}

ListenerJobSource::~ListenerJobSource() {
    running_ = false;
    wake_->Set(kWakeBit);
    {
        std::lock_guard<std::mutex> hold(openLock_);
        listener_->Close();
    }
    exit_->Wait(kExitBit);
    acceptThread_.reset();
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

void ListenerJobSource::AcceptLoop() {
    std::uint32_t retryMs = kFirstRetryMs;
    while (running_) {
        if (listening_) {
            if (std::shared_ptr<ByteStream> accepted = listener_->Accept()) {
                Submit(std::move(accepted));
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
