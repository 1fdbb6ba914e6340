#pragma once
// The spooler's memory of jobs: the folders seen under the jobs root, the
// numbered jobs, the queue of folders waiting for the print engine, and each
// job's status published as the property group "Job <number>".
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "framework/event.h"
#include "framework/logger.h"
#include "framework/property.h"
#include "framework/property_file_component.h"
#include "framework/property_session.h"
#include "framework/thread_factory.h"
#include "spooler/job_folder.h"
#include "spooler/job_metadata.h"
#include "spooler/release_queue.h"

namespace spooler {

class JobTable : public std::enable_shared_from_this<JobTable> {
public:
    // Table event bits.
    static constexpr std::uint32_t kJobQueued = 1;
    static constexpr std::uint32_t kStopWaiting = 2;

    // Use MakeJobTable.
    JobTable(std::shared_ptr<PropertyFileComponent> registry, std::shared_ptr<PropertySession> session,
             std::shared_ptr<Logger> log, const std::shared_ptr<ThreadFactory>& factory);
    JobTable(const JobTable&) = delete;
    JobTable& operator=(const JobTable&) = delete;
    // Shutdown(); the job groups stay published.
    ~JobTable();

    // A new folder under the jobs root (path: root, "/", name, "/"): it is
    // watched until its "MetaData" file is there, then taken as a job. A
    // folder already watched, queued or numbered is not taken again.
    void OnJobFolder(const std::shared_ptr<ThreadFactory>& factory, const std::string& path);
    // A job folder saw a new file; once it is ready it becomes a job.
    void OnMetaDataReady(const std::shared_ptr<JobFolder>& folder);
    // Numbers the folder's job, rewrites its metadata, publishes its group
    // and queues it; a folder already queued or numbered is left alone.
    void Enqueue(const std::string& path);

    // Waits for a queued folder and makes it the current job ("Printing").
    // Gives an empty path when the wait was cancelled (CancelWait, Shutdown).
    void TakeNextJob(std::string& path);
    // The engine asked for the next job: the current job becomes the
    // previous one, whose group goes when the next job is taken.
    void ReleaseCurrentJob();
    // The job handed over last went to an engine that has gone since: it is
    // queued again before every other job ("Print Pending" again), so the
    // engine that comes next gets it first.
    void TakeBackCurrentJob();
    // Makes a TakeNextJob that waits (or the next one) give an empty path.
    void CancelWait();

    // Ends the watching of every folder not yet taken and waits until every
    // job folder is gone. Call it on a thread that holds no job folder (never
    // a job folder's watcher thread); later folders are ignored.
    void Shutdown();

    // The last job number given (0 before the first).
    std::uint32_t JobCounter() const;
    // Tests only: the counter the next number is counted from.
    void SetJobCounterForTesting(std::uint32_t counter);
    std::size_t QueuedCount() const;
    std::size_t WatchedCount() const;

    static std::string GroupText(std::uint32_t jobNumber);

private:
    // Under the table lock.
    std::uint32_t NextJobNumber();
    void CreateJob(const std::string& path);
    void OnCurrentJobChanged(const std::string& path);
    void SetJobStatus(const std::string& path, JobState state);
    void FinishJob(const std::string& path);
    std::shared_ptr<Property> FindJobProperty(const std::string& identifier, const std::string& group) const;
    void RemoveJobProperty(const std::string& identifier, const std::string& group);
    // Takes the folders whose directory has gone before it held "MetaData".
    void TakeVanishedFolders(std::deque<std::shared_ptr<JobFolder>>& vanished);

    mutable std::mutex lock_;
    std::deque<std::string> queue_;
    std::map<std::string, std::shared_ptr<JobFolder>> watched_;
    std::map<std::string, std::uint32_t> jobNumbers_;
    std::string previousJob_;
    std::string currentJob_;
    std::uint32_t jobCounter_ = 0;
    bool shutDown_ = false;

    std::unique_ptr<Event> event_;
    const std::shared_ptr<PropertyFileComponent> registry_;
    const std::shared_ptr<PropertySession> session_;
    const std::shared_ptr<Logger> log_;
    const std::shared_ptr<ReleaseQueue> releases_;
};

std::shared_ptr<JobTable> MakeJobTable(std::shared_ptr<PropertyFileComponent> registry,
                                       std::shared_ptr<PropertySession> session, std::shared_ptr<Logger> log,
                                       const std::shared_ptr<ThreadFactory>& factory);

}  // namespace spooler
