/*
 * Numbers the jobs, publishes each as a property group and hands them out one at a time. A
 * folder's path moves from watched_ to queue_ once its metadata is there, then becomes currentJob_
 * in TakeNextJob and previousJob_ in ReleaseCurrentJob; the next take withdraws its group. From
 * numbering to withdrawal the path stays in jobNumbers_, which keeps it from being taken twice.
 * lock_ guards these members, and event_ wakes the thread waiting in TakeNextJob when a job is
 * queued or the wait is to end.
 */
#include "spooler/job_table.h"

#include <algorithm>
#include <exception>

#include "framework/file_utils.h"
#include "framework/property_vocabulary.h"
#include "platform/text.h"
#include "spooler/job_metadata.h"

namespace spooler {
namespace {

namespace jp = vocabulary::job_properties;
constexpr std::uint32_t kReleasePriority = 240;

// The job's own properties, in the order they are withdrawn.
const VocabularyEntry* const kJobGroupProperties[] = {&jp::JobId,   &jp::ExternalJobStatus, &jp::JobCreator,
                                                      &jp::JobName, &jp::JobTime,           &jp::JobExternalId,
                                                      &jp::NumberOfPages};

}  // namespace

// OnJobFolder uses weak_from_this, which is empty unless a shared_ptr owns the table; the folders'
// callbacks would then do nothing.
std::shared_ptr<JobTable> MakeJobTable(std::shared_ptr<PropertyFileComponent> registry,
                                       std::shared_ptr<PropertySession> session, std::shared_ptr<Logger> log,
                                       const std::shared_ptr<ThreadFactory>& factory) {
    return std::make_shared<JobTable>(std::move(registry), std::move(session), std::move(log), factory);
}

JobTable::JobTable(std::shared_ptr<PropertyFileComponent> registry, std::shared_ptr<PropertySession> session,
                   std::shared_ptr<Logger> log, const std::shared_ptr<ThreadFactory>& factory)
    : event_(MakeAnyEvent(true)),
      registry_(std::move(registry)),
      session_(std::move(session)),
      log_(std::move(log)),
      releases_(std::make_shared<ReleaseQueue>(factory, kReleasePriority)) {}

JobTable::~JobTable() { Shutdown(); }

std::string JobTable::GroupText(std::uint32_t jobNumber) { return jp::GroupPrefix + std::to_string(jobNumber); }

// Reserves the path, arms a watcher without holding lock_, then puts the folder in the reserved
// place. A second report of the path meanwhile finds the reservation and returns.
void JobTable::OnJobFolder(const std::shared_ptr<ThreadFactory>& factory, const std::string& path) {
    if (path.empty()) return;
    std::deque<std::shared_ptr<JobFolder>> vanished;
    {
        std::lock_guard hold(lock_);
        if (shutDown_ || watched_.count(path) || jobNumbers_.count(path) ||
            std::find(queue_.begin(), queue_.end(), path) != queue_.end())
            return;
        TakeVanishedFolders(vanished);
        watched_[path] = nullptr;  // reserved while its watcher is being armed
    }
    // Done without lock_: a stopped queue drops the reference on this thread, and the folder's
    // destruction waits for its watcher thread, which may want lock_.
    for (auto& folder : vanished) releases_->Release(std::move(folder));

    auto folder = MakeJobFolder(factory, path, releases_);
    bool keep = false;
    {
        std::lock_guard hold(lock_);
        // Shutdown may have emptied watched_ in the meantime; the folder is then given up.
        auto it = watched_.find(path);
        if (it != watched_.end() && !it->second) {
            keep = !shutDown_;
            if (keep)
                it->second = folder;
            else
                watched_.erase(it);
        }
    }
    if (!keep) {
        releases_->Release(std::move(folder));
        return;
    }
    if (!folder->IsWatching() && log_)
        log_->Broadcast("Job folder " + path + " cannot be watched; it is taken only if its MetaData is there now");
    // Weak, because the table owns the folder and the folder owns the callback. The callback is
    // set only once the folder stands in watched_, where OnMetaDataReady looks for it.
    std::weak_ptr<JobTable> self = weak_from_this();
    folder->SetCallback([self](const std::shared_ptr<JobFolder>& ready) {
        auto table = self.lock();
        if (!table) return;
        try {
            table->OnMetaDataReady(ready);
        } catch (const std::exception& error) {
            if (table->log_) table->log_->Broadcast("Job folder " + ready->Path() + " could not be taken: " + error.what());
        }
    });
    // A "MetaData" written before the watcher was armed is never reported.
    folder->TakeExistingMetaData();
}

// Runs under the caller's lock_, when a new folder is reported. It skips reservations, which are
// still null, and ready folders, which are left to OnMetaDataReady.
void JobTable::TakeVanishedFolders(std::deque<std::shared_ptr<JobFolder>>& vanished) {
    for (auto it = watched_.begin(); it != watched_.end();) {
        if (it->second && !it->second->IsReady() && !DirectoryExists(platform::Utf8ToWide(it->first))) {
            vanished.push_back(std::move(it->second));
            it = watched_.erase(it);
        } else {
            ++it;
        }
    }
}

void JobTable::OnMetaDataReady(const std::shared_ptr<JobFolder>& folder) {
    if (!folder || !folder->IsReady()) return;
    std::shared_ptr<JobFolder> taken;
    {
        std::lock_guard hold(lock_);
        auto it = watched_.find(folder->Path());
        // Taken already (the watcher and the look for an existing file may
        // both find it ready), or never ours.
        if (shutDown_ || it == watched_.end() || it->second != folder) return;
        taken = std::move(it->second);
        watched_.erase(it);
        // Numbered in the same hold, so the folder is always either watched
        // or numbered and nobody can take it a second time in between.
        if (!folder->Path().empty() && std::find(queue_.begin(), queue_.end(), folder->Path()) == queue_.end() &&
            !jobNumbers_.count(folder->Path())) {
            CreateJob(folder->Path());
            queue_.push_back(folder->Path());
            event_->Set(kJobQueued);
        }
    }
    taken->SetCallback(nullptr);
    // This may run on the folder's own watcher thread, where it must not go.
    releases_->Release(std::move(taken));
}

// Queues a path without watching it. jobNumbers_ also covers the job now printing, so that one is
// not queued again.
void JobTable::Enqueue(const std::string& path) {
    if (path.empty()) return;
    std::lock_guard hold(lock_);
    if (std::find(queue_.begin(), queue_.end(), path) != queue_.end() || jobNumbers_.count(path)) return;
    CreateJob(path);
    queue_.push_back(path);
    event_->Set(kJobQueued);
}

// Skips 0 when the counter wraps: 4294967295 is followed by 1.
std::uint32_t JobTable::NextJobNumber() {
    do {
        ++jobCounter_;
    } while (jobCounter_ == 0);
    return jobCounter_;
}

// The caller holds lock_. The number goes into the file before the registry, so a published job's
// file already carries it unless the rewrite failed, which is only logged. Unreadable metadata
// does not stop the job either.
void JobTable::CreateJob(const std::string& path) {
    const std::uint32_t number = NextJobNumber();
    jobNumbers_.emplace(path, number);
    const std::string group = GroupText(number);

    const std::wstring folder = platform::Utf8ToWide(path);
    std::string problem;
    JobMediaInfo record = ReadMetaData(folder, &problem);
    if (!problem.empty() && log_)
        log_->Broadcast("The MetaData of job folder " + path + " could not be read: " + problem + "; " + group +
                        " goes on with default values");
    record.internalJobName = group;
    // From 2147483648 on this signed field turns negative, while the job number property below
    // stays unsigned.
    record.internalJobId = static_cast<std::int32_t>(number);
    if (!WriteMetaData(folder, record) && log_)
        log_->Broadcast("The MetaData of job folder " + path + " could not be rewritten for " + group);

    const auto& all = vocabulary::groups::AllJobs;
    registry_->Register(MakeStringProperty(group, group, group, all.identifier, all.name));
    registry_->Register(MakeUIntProperty(number, jp::JobId.identifier, jp::JobId.name, group, group));
    registry_->Register(MakeStringProperty(JobStateText(JobState::PrintPending), jp::ExternalJobStatus.identifier,
                                           jp::ExternalJobStatus.name, group, group));
    registry_->Register(MakeStringProperty(record.jobCreator, jp::JobCreator.identifier, jp::JobCreator.name, group, group));
    registry_->Register(MakeStringProperty(record.jobName, jp::JobName.identifier, jp::JobName.name, group, group));
    registry_->Register(MakeStringProperty(record.jobTime, jp::JobTime.identifier, jp::JobTime.name, group, group));
    registry_->Register(
        MakeStringProperty(record.jobID, jp::JobExternalId.identifier, jp::JobExternalId.name, group, group));
    if (record.numberOfPages > 0)
        registry_->Register(MakeUIntProperty(static_cast<std::uint32_t>(record.numberOfPages),
                                             jp::NumberOfPages.identifier, jp::NumberOfPages.name, group, group));
}

// Gives an empty path when the wait is ended. The queue is looked at before each wait, so a job
// already queued is handed out even after CancelWait, and a wake-up for a job taken earlier just
// leads to another wait.
void JobTable::TakeNextJob(std::string& path) {
    path.clear();
    for (;;) {
        {
            std::lock_guard hold(lock_);
            if (!queue_.empty()) {
                path = queue_.front();
                queue_.pop_front();
                break;
            }
        }
        if (event_->Wait(kJobQueued | kStopWaiting) & kStopWaiting) break;
    }
    // Between the two holds the path is in neither queue_ nor currentJob_, but jobNumbers_ still
    // has it, so it cannot be queued again.
    std::lock_guard hold(lock_);
    OnCurrentJobChanged(path);
}

// The caller holds lock_. For jobs A and B: ReleaseCurrentJob makes A previousJob_, and taking B
// removes A's group here and marks B as printing. Without that release, B would overwrite A in
// currentJob_ and A's group would stay published.
void JobTable::OnCurrentJobChanged(const std::string& path) {
    if (!previousJob_.empty()) FinishJob(previousJob_);
    if (path.empty()) return;
    currentJob_ = path;
    SetJobStatus(path, JobState::Printing);
}

void JobTable::SetJobStatus(const std::string& path, JobState state) {
    auto number = jobNumbers_.find(path);
    if (number == jobNumbers_.end()) return;
    auto status = std::dynamic_pointer_cast<StringProperty>(
        FindJobProperty(jp::ExternalJobStatus.identifier, GroupText(number->second)));
    if (status) status->SetValue(JobStateText(state));
}

// Removes the properties in the group, then the group's own entry. The number is erased last; from
// then on the same path can come back as a new job.
void JobTable::FinishJob(const std::string& path) {
    auto number = jobNumbers_.find(path);
    if (number == jobNumbers_.end()) return;
    const std::string group = GroupText(number->second);
    for (const VocabularyEntry* property : kJobGroupProperties) RemoveJobProperty(property->identifier, group);
    RemoveJobProperty(group, vocabulary::groups::AllJobs.identifier);
    jobNumbers_.erase(number);
}

std::shared_ptr<Property> JobTable::FindJobProperty(const std::string& identifier, const std::string& group) const {
    return registry_->Find(identifier, group);
}

// A property that is not there is skipped, such as the page count that CreateJob leaves out when
// it is 0 or less.
void JobTable::RemoveJobProperty(const std::string& identifier, const std::string& group) {
    if (auto property = FindJobProperty(identifier, group)) registry_->RemoveProperty(property);
}

void JobTable::ReleaseCurrentJob() {
    std::lock_guard hold(lock_);
    // A second request before a job was taken must not forget the job
    // whose group is still to be withdrawn.
    if (currentJob_.empty()) return;
    previousJob_ = currentJob_;
    currentJob_.clear();
}

// Puts the job at the front, so that it is the next one taken, and keeps its number and group.
// After ReleaseCurrentJob there is nothing to take back.
void JobTable::TakeBackCurrentJob() {
    std::lock_guard hold(lock_);
    if (currentJob_.empty()) return;
    if (std::find(queue_.begin(), queue_.end(), currentJob_) == queue_.end()) queue_.push_front(currentJob_);
    SetJobStatus(currentJob_, JobState::PrintPending);
    currentJob_.clear();
    event_->Set(kJobQueued);
}

void JobTable::CancelWait() { event_->Set(kStopWaiting); }

void JobTable::Shutdown() {
    std::map<std::string, std::shared_ptr<JobFolder>> folders;
    {
        std::lock_guard hold(lock_);
        shutDown_ = true;
        // Swapped out so that the folders are destroyed without lock_: destruction waits for a
        // watcher thread that may itself be waiting for lock_ in OnMetaDataReady.
        folders.swap(watched_);
    }
    event_->Set(kStopWaiting);
    for (auto& [path, folder] : folders)
        if (folder) folder->SetCallback(nullptr);
    // Must come before Stop, which waits until every tracked folder is gone and would never return
    // while this map held one.
    folders.clear();
    releases_->Stop();
}

std::uint32_t JobTable::JobCounter() const {
    std::lock_guard hold(lock_);
    return jobCounter_;
}

void JobTable::SetJobCounterForTesting(std::uint32_t counter) {
    std::lock_guard hold(lock_);
    jobCounter_ = counter;
}

std::size_t JobTable::QueuedCount() const {
    std::lock_guard hold(lock_);
    return queue_.size();
}

// Includes paths that are reserved but have no watcher yet.
std::size_t JobTable::WatchedCount() const {
    std::lock_guard hold(lock_);
    return watched_.size();
}

}  // namespace spooler
