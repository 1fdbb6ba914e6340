/*
 * Removes job folders from the device, both those found at a reset and those the print engine
 * names through a text property. A finished folder goes to deletionQueue_. One that still lacks
 * "TransferDone" goes to watched_, where its files are deleted as they come until the transfer
 * ends and the folder moves to the queue. One worker thread does the deleting, woken by kWorkBit.
 * Where both are held, watchedLock_ is taken before queueLock_. linkLock_ guards the link to the
 * engine's text and is not held while folders are queued or requests are sent.
 */
#include "jobhandler/job_transfer_monitor.h"

#include <algorithm>
#include <filesystem>

#include "framework/directory_watcher.h"
#include "framework/file_utils.h"
#include "framework/logger.h"
#include "framework/property.h"
#include "framework/property_session.h"
#include "framework/steady_clock.h"
#include "framework/thread_factory.h"
#include "jobhandler/job_folder.h"
#include "platform/text.h"

namespace {

std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }
std::string Narrow(const std::wstring& text) { return platform::WideToUtf8(text); }

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string WithoutClosingSeparators(std::string path) {
    while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
    return path;
}

// The host path of a device path, normalised; empty when it leaves the root.
std::string HostPath(const std::string& devicePath) {
    std::string host;
    if (!HostPathOf(Wide(devicePath), host)) return {};
    // Jobs folders are compared as strings, so different spellings must come out alike:
    // "/a/b/../c/" and "/a/c" both give "/a/c".
    return WithoutClosingSeparators(std::filesystem::path(host).lexically_normal().string());
}

bool HasTransferDone(const std::string& folder) {
    return FileExists(Wide(folder + "/" + kTransferDoneFileName));
}

std::vector<std::string> FileNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::wstring& name : ListDirectory(Wide(folder))) names.push_back(Narrow(name));
    return names;
}

}  // namespace

// The result can be given to Reset as onlyThese, to limit the removal to folders that were there
// when the list was taken.
std::set<std::string> ListJobFolders(const std::string& jobsRoot) {
    std::set<std::string> names;
    for (const std::wstring& name : ListDirectory(Wide(jobsRoot))) {
        const std::string text = Narrow(name);
        if (IsJobFolderName(text)) names.insert(text);
    }
    return names;
}

JobTransferMonitor::JobTransferMonitor(const std::shared_ptr<ThreadFactory>& threads,
                                       std::unique_ptr<DirectoryWatcher> watcher, std::shared_ptr<Logger> log)
    : log_(std::move(log)), work_(MakeAnyEvent(false)), watcher_(std::move(watcher)) {
    thread_ = threads->NewThread(&JobTransferMonitor::ThreadProc, kThreadPriority);
    thread_->StartThread(this);
    // The callback stays set for the monitor's life and does nothing while no
    // folder is watched: setting and clearing it under the monitor's lock
    // could deadlock against the watcher, which calls it under its own.
    if (watcher_) watcher_->SetChangeCallback([this] { OnFolderChange(); });
}

JobTransferMonitor::~JobTransferMonitor() {
    // The stop bit is tested at the top of the worker's loop, so a deletion under way is finished
    // first. Waiting for kEndedBit keeps the members alive until the worker has left them.
    work_->Set(kStopBit);
    work_->Wait(kEndedBit);
    if (watcher_) {
        watcher_->SetChangeCallback({});
        watcher_.reset();  // ends the watcher's worker before our members go
    }
    thread_.reset();
}

void JobTransferMonitor::FollowRemovalText(const std::weak_ptr<StringProperty>& removalText,
                                           std::function<void()> clear) {
    {
        // The clear function is stored before the subscription is made, so a change that arrives
        // at once already finds it.
        KorvelLock hold(linkLock_);
        clearRemovalText_ = std::move(clear);
    }
    if (const auto property = removalText.lock()) Follow(property);
}

void JobTransferMonitor::Follow(const std::shared_ptr<StringProperty>& removalText) {
    // The property may outlive the monitor, so the callback holds it weakly and does nothing once
    // it is gone. This needs a monitor owned by a shared_ptr.
    std::weak_ptr<JobTransferMonitor> self = weak_from_this();
    removalText->Subscribe([self](const std::shared_ptr<Property>& changed) {
        const auto monitor = self.lock();
        if (!monitor || !changed) return;
        monitor->OnRemovalText(changed->GetValueText());
    });
    KorvelLock hold(linkLock_);
    removalText_ = removalText;
    handledRemovalText_.clear();  // a new text: what the old one named says nothing about it
}

void JobTransferMonitor::KeepRemovalTextLinked(std::function<std::weak_ptr<StringProperty>()> find) {
    KorvelLock hold(linkLock_);
    findRemovalText_ = std::move(find);
}

void JobTransferMonitor::RelinkIfLost() {
    std::function<std::weak_ptr<StringProperty>()> find;
    {
        KorvelLock hold(linkLock_);
        if (!findRemovalText_ || !removalText_.expired()) return;
        find = findRemovalText_;
    }
    const std::int64_t now = SteadyNow();
    // The worker comes here on each wake, not only on a timeout, so without this check a long
    // queue would bring a look-up per folder. The product is made in 64 bits because 32 would
    // overflow above 2147 ms. Zero means that no attempt was made yet.
    if (lastRelinkNs_ != 0 && now - lastRelinkNs_ < std::int64_t{kRelinkPeriodMs} * 1'000'000) return;
    // Noted before the look-up, so a failed attempt also waits a full period for the next.
    lastRelinkNs_ = now;
    const auto property = find().lock();
    if (!property) return;
    Follow(property);
    Log("Job-transfer monitor: following the print engine's folder-removal text again");
    // The engine may have named a folder while the link was lost, and no change callback would
    // report that now.
    TakeCurrentRemovalText();
}

void JobTransferMonitor::TakeCurrentRemovalText() {
    std::shared_ptr<StringProperty> property;
    {
        KorvelLock hold(linkLock_);
        // Only the pointer is fetched under linkLock_, because OnRemovalText takes that lock
        // itself.
        property = removalText_.lock();
    }
    if (property) OnRemovalText(property->GetValueText());
}

void JobTransferMonitor::OnRemovalText(const std::string& value) {
    std::function<void()> clear;
    {
        KorvelLock hold(linkLock_);
        // Our own reset of the text comes back this way: the engine may name
        // the same folder again after it.
        if (value.empty()) {
            handledRemovalText_.clear();
            return;
        }
        // The same value read twice (a change and a look at the current
        // value meeting) is one request: a second reset would reach the
        // engine after it named its next folder and empty the text before
        // that folder was ever published, so that folder would stay.
        if (value == handledRemovalText_) return;
        handledRemovalText_ = value;
        clear = clearRemovalText_;
    }
    // Runs without linkLock_, as the reset of the text can come back into this method. The text is
    // cleared even when RemoveFolder refuses the name, so a refused name does not stay in it.
    RemoveFolder(value);
    if (clear) clear();
}

// Starts afresh on a jobs folder: pending work is dropped, then the job folders found there are
// queued whether or not they hold "TransferDone". A null onlyThese takes them all.
void JobTransferMonitor::Reset(const std::string& jobsRoot, const std::set<std::string>* onlyThese) {
    {
        KorvelLock a(queueLock_);
        deletionQueue_.clear();
    }
    {
        KorvelLock b(watchedLock_);
        watched_.clear();
    }
    const std::string root = WithoutClosingSeparators(jobsRoot);
    const std::string hostRoot = HostPath(root);
    if (hostRoot.empty()) {
        Log("Job-transfer monitor: the jobs folder " + jobsRoot + " is not on the device; nothing is removed");
        return;
    }
    {
        KorvelLock hold(rootsLock_);
        // Roots add up over several calls, so a folder under an earlier jobs folder can still be
        // named for removal.
        roots_.insert(hostRoot);
    }
    for (const std::wstring& wide : ListDirectory(Wide(root))) {
        const std::string name = Narrow(wide);
        if (!IsJobFolderName(name)) {
            Log("Job-transfer monitor: left " + root + "/" + name + " in place: not a job folder");
            continue;
        }
        if (onlyThese && !onlyThese->count(name)) continue;  // came after the intake opened
        QueueFolder(root + "/" + name);
    }
    if (watcher_) watcher_->SetPath(Wide(root));
}

// Returns the path without closing separators if it is a job folder directly under a known root,
// otherwise an empty string. With "/Jobs" as a root, "/Jobs/{guid}/" gives "/Jobs/{guid}", while
// "/Jobs/sub/{guid}" gives nothing.
std::string JobTransferMonitor::AsJobFolder(const std::string& folder) const {
    const std::string path = WithoutClosingSeparators(folder);
    const auto cut = path.find_last_of("/\\");
    if (cut == std::string::npos || !IsJobFolderName(path.substr(cut + 1))) return {};
    // A folder directly under the root leaves an empty parent, which stands for "/".
    const std::string hostParent = HostPath(path.substr(0, cut).empty() ? "/" : path.substr(0, cut));
    if (hostParent.empty()) return {};
    KorvelLock hold(rootsLock_);
    return roots_.count(hostParent) ? path : std::string();
}

void JobTransferMonitor::RemoveFolder(const std::string& folder) {
    const std::string jobFolder = AsJobFolder(folder);
    if (jobFolder.empty()) {
        Log("Job-transfer monitor: refused to remove \"" + folder + "\": not a job folder under a jobs folder");
        return;
    }
    if (HasTransferDone(jobFolder)) {
        QueueFolder(jobFolder);
        return;
    }
    KorvelLock b(watchedLock_);
    if (watched_.count(jobFolder)) return;
    std::vector<std::string> names = FileNames(jobFolder);
    // "TransferDone" may have come between the test and the listing: the
    // folder is complete then, and must not lose that file alone.
    if (std::find(names.begin(), names.end(), kTransferDoneFileName) != names.end()) {
        QueueFolder(jobFolder);
        return;
    }
    // An empty folder is watched as well, but gives the worker nothing to do until a file appears.
    const bool work = !names.empty();
    watched_.emplace(jobFolder, std::move(names));
    if (work) work_->Set(kWorkBit);
}

void JobTransferMonitor::OnFolderChange() {
    KorvelLock b(watchedLock_);
    for (auto it = watched_.begin(); it != watched_.end();) {
        if (HasTransferDone(it->first)) {
            // Queued before the erase, because the name passed is the map's own key and goes with
            // the entry.
            QueueFolder(it->first);
            it = watched_.erase(it);
            continue;
        }
        // The new listing replaces the old one. It is searched for "TransferDone" again, since the
        // file may have come after the test above.
        it->second = FileNames(it->first);
        if (std::find(it->second.begin(), it->second.end(), kTransferDoneFileName) != it->second.end()) {
            QueueFolder(it->first);
            it = watched_.erase(it);
            continue;
        }
        if (!it->second.empty()) work_->Set(kWorkBit);
        ++it;
    }
}

void JobTransferMonitor::QueueFolder(const std::string& folder) {
    {
        KorvelLock a(queueLock_);
        // A folder already waiting is not added twice; the second deletion would find nothing.
        if (std::find(deletionQueue_.begin(), deletionQueue_.end(), folder) == deletionQueue_.end())
            deletionQueue_.push_back(folder);
    }
    // Set after the folder is in the queue, so the worker finds it on waking. If the worker has
    // taken it already, the bit costs one idle round.
    work_->Set(kWorkBit);
}

std::uint32_t JobTransferMonitor::ThreadProc(void* self) {
    static_cast<JobTransferMonitor*>(self)->Work();
    return 0;
}

void JobTransferMonitor::Work() {
    for (;;) {
        // Each round deletes at most one queued folder and the files of one watched folder. The
        // bit stays set while work is left, so the next wait ends at once.
        const std::uint32_t woken = work_->WaitFor(kWorkBit | kStopBit, kRelinkPeriodMs);
        if (woken & kStopBit) break;
        RelinkIfLost();
        // A timeout, which serves only the check of the link.
        if (woken == 0) continue;
        std::string folder;
        {
            KorvelLock a(queueLock_);
            if (!deletionQueue_.empty()) {
                folder = deletionQueue_.front();
                deletionQueue_.pop_front();
            }
        }
        // A failed deletion is logged only if the folder is still there; one that had already gone
        // is no failure.
        if (!folder.empty() && !DeleteDirectoryTree(Wide(folder), true, {}) && FileExists(Wide(folder)))
            Log("Job-transfer monitor: could not remove all of " + folder);
        {
            KorvelLock b(watchedLock_);
            for (auto& [watchedFolder, names] : watched_) {
                if (names.empty()) continue;
                for (const std::string& name : names) {
                    if (name != kTransferDoneFileName) FileDelete(Wide(watchedFolder + "/" + name));
                }
                // Cleared even if a file could not be deleted, or the worker would never rest. The
                // next folder change lists it again.
                names.clear();
                break;
            }
        }
        // Checked and cleared under both locks (in the order the folder
        // change handling takes them), so no work queued meanwhile is missed.
        KorvelLock b(watchedLock_);
        KorvelLock a(queueLock_);
        const bool filesLeft = std::any_of(watched_.begin(), watched_.end(), [](const auto& e) { return !e.second.empty(); });
        if (!filesLeft && deletionQueue_.empty()) work_->Clear(kWorkBit);
    }
    // The worker's last use of the object, as the destructor goes on from here.
    work_->Set(kEndedBit);
}

std::size_t JobTransferMonitor::QueuedFolders() const {
    KorvelLock a(queueLock_);
    return deletionQueue_.size();
}

std::size_t JobTransferMonitor::WatchedFolders() const {
    KorvelLock b(watchedLock_);
    return watched_.size();
}

void JobTransferMonitor::Log(const std::string& text) {
    if (log_) log_->Broadcast(text);
}

std::shared_ptr<JobTransferMonitor> MakeJobTransferMonitor(const std::shared_ptr<ThreadFactory>& threads,
                                                           const std::shared_ptr<PropertySession>& session,
                                                           std::unique_ptr<DirectoryWatcher> watcher,
                                                           std::shared_ptr<Logger> log, std::uint32_t startDelayMs) {
    // The calling thread is held for startDelayMs and then for the first look-up; the worker is
    // already running meanwhile.
    auto monitor = std::make_shared<JobTransferMonitor>(threads, std::move(watcher), std::move(log));
    // Gives the print engine time to come up before it is asked.
    MakeSimpleEvent(false)->WaitSignalFor(startDelayMs);
    namespace ep = vocabulary::engine_properties;
    // The monitor keeps both functions below, so they hold the session weakly and do not prolong
    // its life.
    std::weak_ptr<PropertySession> weakSession = session;
    auto find = [weakSession] {
        const auto s = weakSession.lock();
        if (!s) return std::weak_ptr<StringProperty>();
        return PropertyClient::GetStringProperty(s, vocabulary::components::FirmwareDriver.identifier,
                                                 ep::JobFolderToRemove.group.identifier,
                                                 ep::JobFolderToRemove.identifier, 1000);
    };
    monitor->FollowRemovalText(find(), [weakSession] {
        if (const auto s = weakSession.lock())
            s->SendSetRequest(vocabulary::components::FirmwareDriver.identifier,
                              ep::JobFolderToRemove.group.identifier, ep::JobFolderToRemove.identifier, "");
    });
    // This also covers a first look-up that found nothing: the empty link counts as expired, so
    // the worker keeps trying.
    monitor->KeepRemovalTextLinked(find);
    return monitor;
}
