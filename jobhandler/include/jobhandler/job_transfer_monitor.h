#pragma once
// Removes the job folders the print engine is done with. The engine names a
// folder in its folder-removal text; a folder whose transfer is complete
// ("TransferDone" in it) is deleted at once, one still being written is
// watched: its files go as they appear and the folder goes once
// "TransferDone" is created. Only job folders are ever deleted: entries
// named by a braced GUID directly under a jobs root the monitor was given.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/event.h"
#include "framework/korvel_mutex.h"
#include "framework/thread.h"

class DirectoryWatcher;
class Logger;
class PropertySession;
class StringProperty;
class ThreadFactory;

class JobTransferMonitor : public std::enable_shared_from_this<JobTransferMonitor> {
public:
    static constexpr std::uint32_t kThreadPriority = 253;
    static constexpr std::uint32_t kWorkBit = 1;
    static constexpr std::uint32_t kStopBit = 2;
    static constexpr std::uint32_t kEndedBit = 4;

    // Starts the monitor's thread; nothing is deleted until Reset or a
    // folder is named. Use MakeJobTransferMonitor to have it follow the
    // print engine.
    JobTransferMonitor(const std::shared_ptr<ThreadFactory>& threads, std::unique_ptr<DirectoryWatcher> watcher,
                       std::shared_ptr<Logger> log);
    JobTransferMonitor(const JobTransferMonitor&) = delete;
    JobTransferMonitor& operator=(const JobTransferMonitor&) = delete;
    ~JobTransferMonitor();

    // Follows the engine's folder-removal text: every non-empty value it
    // changes to is a folder to remove, after which `clear` asks the engine
    // to empty it.
    void FollowRemovalText(const std::weak_ptr<StringProperty>& removalText, std::function<void()> clear);
    // Asks `find` for the removal text again, at most once a second on the
    // monitor's thread, whenever it is not followed: an engine that starts
    // late or starts again takes its text with it, and without a new link
    // no folder it names would ever be removed. A text found anew is
    // followed and its value handled at once.
    void KeepRemovalTextLinked(std::function<std::weak_ptr<StringProperty>()> find);
    // Handles the value the text holds now, as if it had just changed to it:
    // a folder named while no job handler followed would otherwise keep the
    // engine from naming any other. Called once the jobs root is known.
    void TakeCurrentRemovalText();

    // Makes the text the jobs root: forgets queued and watched folders,
    // queues the job folders in it and watches it. With `onlyThese`, only
    // the job folders named in it are queued (those that were there before
    // the intake opened).
    void Reset(const std::string& jobsRoot, const std::set<std::string>* onlyThese = nullptr);

    // The engine is done with the folder (a device path, with or without a
    // closing separator). Anything but a job folder under a known jobs root
    // is refused and logged.
    void RemoveFolder(const std::string& folder);

    // What is queued or watched, for tests and diagnostics.
    std::size_t QueuedFolders() const;
    std::size_t WatchedFolders() const;

private:
    static constexpr std::uint32_t kRelinkPeriodMs = 1000;

    static std::uint32_t ThreadProc(void* self);
    void Work();
    void Follow(const std::shared_ptr<StringProperty>& removalText);
    void RelinkIfLost();
    void OnFolderChange();
    void OnRemovalText(const std::string& value);
    // The folder as a job folder under a known root, or empty.
    std::string AsJobFolder(const std::string& folder) const;
    void QueueFolder(const std::string& folder);
    void Log(const std::string& text);

    std::shared_ptr<Logger> log_;
    mutable KorvelMutex queueLock_;    // lock A
    std::deque<std::string> deletionQueue_;
    mutable KorvelMutex watchedLock_;  // lock B
    std::map<std::string, std::vector<std::string>> watched_;
    mutable KorvelMutex rootsLock_;
    std::set<std::string> roots_;  // host paths of every jobs root given
    std::unique_ptr<Event> work_;
    std::unique_ptr<DirectoryWatcher> watcher_;
    std::unique_ptr<Thread> thread_;
    mutable KorvelMutex linkLock_;
    std::function<void()> clearRemovalText_;
    std::weak_ptr<StringProperty> removalText_;
    std::string handledRemovalText_;  // the value last handled, until the text is emptied
    std::function<std::weak_ptr<StringProperty>()> findRemovalText_;
    std::int64_t lastRelinkNs_ = 0;  // the monitor's thread only
};

// A job folder's names under the root (braced GUID texts), for Reset.
std::set<std::string> ListJobFolders(const std::string& jobsRoot);

// Builds the monitor as the driver does: waits `startDelayMs` (5000 in the
// driver) for the print engine, then asks it for its folder-removal text
// (1000 ms) and follows it, asking again whenever the link is lost.
std::shared_ptr<JobTransferMonitor> MakeJobTransferMonitor(const std::shared_ptr<ThreadFactory>& threads,
                                                           const std::shared_ptr<PropertySession>& session,
                                                           std::unique_ptr<DirectoryWatcher> watcher,
                                                           std::shared_ptr<Logger> log,
                                                           std::uint32_t startDelayMs = 5000);
