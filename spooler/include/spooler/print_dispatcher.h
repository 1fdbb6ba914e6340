#pragma once
// Hands the queued jobs to the print engine one at a time: each time the
// engine's job request turns true, its job path is set to "NO PAGE" and then
// to the folder of the next queued job, on a thread of its own.
#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/event.h"
#include "framework/logger.h"
#include "framework/property.h"
#include "framework/property_session.h"
#include "framework/thread.h"
#include "framework/thread_factory.h"
#include "spooler/job_table.h"

namespace spooler {

class PrintDispatcher : public std::enable_shared_from_this<PrintDispatcher> {
public:
    // Dispatcher event bits.
    static constexpr std::uint32_t kThreadEnded = 1;
    static constexpr std::uint32_t kEngineAsked = 2;
    static constexpr std::uint32_t kStop = 4;
    static constexpr std::uint32_t kThreadPriority = 240;

    // Use MakePrintDispatcher.
    PrintDispatcher(std::shared_ptr<JobTable> table, std::shared_ptr<PropertySession> session,
                    std::shared_ptr<Logger> log, const std::shared_ptr<ThreadFactory>& factory);
    PrintDispatcher(const PrintDispatcher&) = delete;
    PrintDispatcher& operator=(const PrintDispatcher&) = delete;
    // Stop().
    ~PrintDispatcher();

    // Follows the engine's job request once the engine answers: true when
    // the dispatcher follows a live job request (linking it now if needed),
    // false when the engine did not answer. On a new link the request is
    // taken once at once, so a request that is already true hands over; a
    // link made again (the engine went and came back) first queues the job
    // handed to the engine that went again.
    // Never call it on the thread that reads the session's link.
    bool LinkEngine();

    // The subscriber of the engine's job request.
    static void OnEngineRequest(const std::weak_ptr<PrintDispatcher>& dispatcher,
                                const std::shared_ptr<Property>& request);

    // Ends the thread (a thread waiting for a job gives up without writing
    // to the engine) and waits for it. The job table stays until then.
    void Stop();

private:
    static std::uint32_t ThreadMain(void* dispatcher);
    void Run();
    void SetEngineJobPath(const std::string& value);

    const std::shared_ptr<JobTable> table_;
    const std::shared_ptr<PropertySession> session_;
    const std::shared_ptr<Logger> log_;
    std::unique_ptr<Thread> thread_;
    std::unique_ptr<Event> event_;
    std::mutex linkLock_;
    std::weak_ptr<StringProperty> jobPath_;
    std::weak_ptr<BoolProperty> jobRequest_;
    bool everLinked_ = false;  // under linkLock_
    std::once_flag stopped_;
};

// Makes the dispatcher and starts its thread; it hands nothing over before
// LinkEngine has found the engine.
std::shared_ptr<PrintDispatcher> MakePrintDispatcher(std::shared_ptr<JobTable> table,
                                                     std::shared_ptr<PropertySession> session,
                                                     std::shared_ptr<Logger> log,
                                                     const std::shared_ptr<ThreadFactory>& factory);

}  // namespace spooler
