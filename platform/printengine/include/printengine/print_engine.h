#pragma once
// The print engine's job cycle as a hub peer. When its job path names a
// folder it stops asking for jobs, prints each page file of the folder once
// it has its final name (until "TransferDone" is there and every page is
// printed), then names the folder in its folder-removal text, one folder at
// a time, each only after the text has come back empty. It asks for the
// next job only once its "not ready" has gone out on the hub, so that a
// peer following the job request sees it change. "Job Folder To Drop" ends
// the job it names early (a job done with already is not stopped again, and
// no other job for it); a job the job handler marked as cut off is named in
// "Job Folder Cut Off", on the hub before its folder is named for removal.
// "Printer Error Number" is a fault that peers
// raise and clear on the engine (the engine keeps printing). A journal
// under the device root lets a restarted engine print a job it was cut off
// in again whole, name printed folders still to be removed, and skip a
// folder handed over again after it was printed.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "hostlayer/printer_state.h"
#include "printengine/engine_properties.h"
#include "printengine/engine_settings.h"

class ByteStream;
class PropertyFileComponent;
class PropertySession;
class ThreadFactory;

namespace printengine {

class JobJournal;
class PublicationWatch;

class PrintEngine {
public:
    explicit PrintEngine(EngineSettings settings);
    PrintEngine(const PrintEngine&) = delete;
    PrintEngine& operator=(const PrintEngine&) = delete;
    ~PrintEngine();

    // Connects to the hub (trying for up to `patienceMs`), publishes the
    // engine's properties and starts the job cycle. False with a reason when
    // the hub cannot be reached.
    bool Start(std::uint32_t patienceMs, std::string& error);
    // Ends the job cycle and the hub link.
    void Stop();
    // True once the hub link has ended (the hub went away).
    bool HubLinkEnded() const { return hubEnded_.load(); }
    // Waits until the hub link ends or `stop` says so (checked every 100 ms).
    template <class Stop>
    void WaitWhileRunning(Stop stop) {
        std::unique_lock hold(lock_);
        while (!hubEnded_.load() && !stop()) changed_.wait_for(hold, std::chrono::milliseconds(100));
    }

    // Prints one job folder (a device path) now: its pages as PNG pictures
    // under the output folder. Returns the number of pages printed.
    std::uint32_t PrintJob(const std::string& folder);

private:
    // Reads the engine's journal: a job cut off by the engine's end is
    // queued first, printed folders not yet removed are named again.
    void TakeUpJournal();
    void OnJobPath(const std::string& value);
    // "Job Folder To Drop" set: the job it names ends after its current page
    // (at once when it has not started yet).
    void OnDropJob();
    void PrintLoop();
    void RemovalLoop();
    // Adds a printed page's rows and cuts to the printer's lifetime counters.
    void CountLifetimeUsage(std::int64_t rows, std::int64_t cuts);
    void Say(const std::string& line);

    EngineSettings settings_;
    EngineProperties properties_;
    std::shared_ptr<ThreadFactory> threads_;
    std::shared_ptr<PropertyFileComponent> registry_;
    std::shared_ptr<PropertySession> session_;
    std::shared_ptr<PublicationWatch> link_;
    std::unique_ptr<JobJournal> journal_;
    hostlayer::LifetimeCounter lifetime_;

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::string> jobs_;
    struct Done {
        std::string folder;
        bool cutOff;  // the job handler marked the job as cut off
    };
    std::deque<Done> toRemove_;
    bool stopping_ = false;
    std::string toDrop_;  // the folder of the job to give up
    std::atomic<bool> hubEnded_{false};
    std::thread reader_;
    std::thread printer_;
    std::thread remover_;
};

}  // namespace printengine
