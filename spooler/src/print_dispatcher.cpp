/*
 * Hands jobs to the print engine through two remote properties. LinkEngine subscribes to the
 * engine's request; when that turns true, OnEngineRequest releases the current job and sets an
 * event, and the thread in Run answers by writing the next job's folder to the job path. Stop uses
 * the same event to end that thread.
 */
#include "spooler/print_dispatcher.h"

#include <exception>

#include "spooler/remote_properties.h"

namespace spooler {

std::shared_ptr<PrintDispatcher> MakePrintDispatcher(std::shared_ptr<JobTable> table,
                                                     std::shared_ptr<PropertySession> session,
                                                     std::shared_ptr<Logger> log,
                                                     const std::shared_ptr<ThreadFactory>& factory) {
    return std::make_shared<PrintDispatcher>(std::move(table), std::move(session), std::move(log), factory);
}

PrintDispatcher::PrintDispatcher(std::shared_ptr<JobTable> table, std::shared_ptr<PropertySession> session,
                                 std::shared_ptr<Logger> log, const std::shared_ptr<ThreadFactory>& factory)
    : table_(std::move(table)),
      session_(std::move(session)),
      log_(std::move(log)),
      thread_(factory->NewThread(ThreadMain, kThreadPriority)),
      event_(MakeAnyEvent(true)) {
    // Started in the body because Run waits on event_ at once, so it must already exist.
    thread_->StartThread(this);
}

PrintDispatcher::~PrintDispatcher() { Stop(); }

void PrintDispatcher::Stop() {
    std::call_once(stopped_, [this] {
        // kStop is set before the table's wait is cancelled, so a thread let out of TakeNextJob
        // finds it at its next Wait.
        event_->Set(kStop);
        table_->CancelWait();
        event_->Wait(kThreadEnded);
        thread_->Terminate();
    });
}

bool PrintDispatcher::LinkEngine() {
    std::lock_guard hold(linkLock_);
    // The weak reference doubles as the link state: while the request property lives, repeated
    // calls end here and add no second subscription.
    if (!jobRequest_.expired()) return true;
    // Linked before: the engine went away (and may come back).
    const bool engineCameBack = everLinked_;
    // One plain read first: an engine that is not there costs no subscription.
    std::string ignored;
    if (!ReadRemotePropertyOnce(session_, ignored, kEngineJobPath, kEngineRequestTimeoutMs)) return false;
    jobPath_ = PropertyClient::GetStringProperty(session_, kEngineJobPath.component, kEngineJobPath.group,
                                                 kEngineJobPath.identifier, kEngineRequestTimeoutMs);
    auto request = PropertyClient::GetBoolProperty(session_, kEngineJobRequest.component, kEngineJobRequest.group,
                                                   kEngineJobRequest.identifier, kEngineRequestTimeoutMs)
                       .lock();
    if (!request) return false;
    jobRequest_ = request;
    // Set after engineCameBack took the old value, so the first link takes no job back and later
    // ones do.
    everLinked_ = true;
    // The job handed to the engine that went may never have been printed
    // whole; the new one gets it first (an engine that printed it already
    // does not print it again).
    if (engineCameBack) table_->TakeBackCurrentJob();
    std::weak_ptr<PrintDispatcher> self = weak_from_this();
    request->Subscribe([self](const std::shared_ptr<Property>& changed) { OnEngineRequest(self, changed); });
    // The current value is handled by hand, since a request that was already true need not bring a
    // change.
    OnEngineRequest(self, request);
    return true;
}

void PrintDispatcher::OnEngineRequest(const std::weak_ptr<PrintDispatcher>& dispatcher,
                                      const std::shared_ptr<Property>& request) {
    auto held = dispatcher.lock();
    auto value = std::dynamic_pointer_cast<BoolProperty>(request);
    if (!held || !value || !value->GetValue()) return;
    // Released before the event is set, so the woken thread finds the old job gone when it takes
    // the next.
    held->table_->ReleaseCurrentJob();
    held->event_->Set(kEngineAsked);
}

std::uint32_t PrintDispatcher::ThreadMain(void* dispatcher) {
    auto* self = static_cast<PrintDispatcher*>(dispatcher);
    self->Run();
    // Must stay the last use of the dispatcher here: Stop waits for this before it terminates the
    // thread.
    self->event_->Set(kThreadEnded);
    return 0;
}

void PrintDispatcher::Run() {
    for (;;) {
        // When both bits are set, stop wins and no further job is taken.
        if (event_->Wait(kEngineAsked | kStop) & kStop) return;
        try {
            // The old path is cleared first, so if TakeNextJob gives no folder, the engine is not
            // left with the previous job's path.
            SetEngineJobPath(kNoPage);
            std::string folder;
            table_->TakeNextJob(folder);
            if (!folder.empty()) SetEngineJobPath(folder);
        } catch (const std::exception& error) {
            // One failed hand-over must not end the hand-overs for good.
            if (log_) log_->Broadcast(std::string("A job could not be handed to the print engine: ") + error.what());
        }
    }
}

void PrintDispatcher::SetEngineJobPath(const std::string& value) {
    session_->SendSetRequest(kEngineJobPath.component, kEngineJobPath.group, kEngineJobPath.identifier, value);
}

}  // namespace spooler
