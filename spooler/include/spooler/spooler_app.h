#pragma once
// Jobwarden's application: the "Print Spooler" component with its root
// folder watcher, job table and print dispatcher, wired to the job handler's
// "Path to Jobs" and to the print engine.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "framework/directory_watcher.h"
#include "framework/property.h"
#include "framework/thread_factory.h"
#include "spooler/component_host.h"
#include "spooler/job_table.h"
#include "spooler/link_keeper.h"
#include "spooler/print_dispatcher.h"

namespace spooler {

// The spooler component's fixed names and files.
ComponentNames SpoolerNames();

// Receives a line for people (where jobs are watched); may be empty.
using Announce = std::function<void(const std::string& line)>;

class SpoolerApp : public ServiceComponent {
public:
    // Builds the component, the job table and the print dispatcher; links
    // nothing yet (Run does).
    SpoolerApp(std::unique_ptr<DirectoryWatcher> rootWatcher, std::shared_ptr<ThreadFactory> factory,
               std::string jobsRoot, Announce announce = {}, LinkPacing pacing = {});
    // Stop().
    ~SpoolerApp() override;

    // Builds the application, gives the root watcher its callback and starts
    // following "Path to Jobs" and the print engine.
    static std::shared_ptr<SpoolerApp> Run(std::unique_ptr<DirectoryWatcher> rootWatcher,
                                           std::shared_ptr<ThreadFactory> factory, std::string jobsRoot,
                                           Announce announce = {}, LinkPacing pacing = {});

    // Takes the application down on the calling thread: the link keeper, the
    // hub reader, the root watcher, the print dispatcher and the job table,
    // in this order. Call it before letting go of the application, never on
    // one of its own threads.
    void Stop();

    static void OnPathToJobsChanged(const std::weak_ptr<SpoolerApp>& app, const std::shared_ptr<Property>& path);
    static void OnRootFolderAdded(const std::weak_ptr<SpoolerApp>& app, const std::weak_ptr<ThreadFactory>& factory,
                                  const std::wstring& name);

    std::string JobsRoot() const;
    const std::shared_ptr<JobTable>& Table() const { return jobTable_; }

private:
    // The link step of "Path to Jobs": true while it is followed and its
    // folder is watched.
    bool LinkPathToJobs();
    // Points the root watcher at the folder the property names now and takes
    // the job folders already in it; nothing when that folder is watched.
    void WatchJobsRoot(const StringProperty& path);

    std::shared_ptr<ThreadFactory> threadFactory_;
    std::unique_ptr<DirectoryWatcher> rootWatcher_;
    std::shared_ptr<JobTable> jobTable_;
    std::shared_ptr<PrintDispatcher> printDispatcher_;
    mutable std::mutex rootLock_;  // guards jobsRoot_ only
    std::string jobsRoot_;
    std::weak_ptr<SpoolerApp> self_;
    std::weak_ptr<StringProperty> pathProxy_;
    std::mutex watchLock_;  // one change of the watched folder at a time
    bool rootWatched_ = false;
    std::string watchedRoot_;
    Announce announce_;
    std::unique_ptr<LinkKeeper> linkKeeper_;
    std::once_flag stopped_;
    std::atomic<bool> stopping_{false};
};

// Registers the four "Product Info" properties.
void ProductInfo(SpoolerApp& app);

// Runs the spooler with an empty jobs root.
std::shared_ptr<SpoolerApp> RunSpooler(std::unique_ptr<DirectoryWatcher> rootWatcher,
                                       std::shared_ptr<ThreadFactory> factory, Announce announce = {});

}  // namespace spooler
