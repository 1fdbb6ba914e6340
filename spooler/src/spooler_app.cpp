/*
 * Puts the spooler together and feeds job folders into the job table. Run builds the app, sets the
 * callbacks and starts the link keeper, whose rounds link the engine and the property that names
 * the jobs root. WatchJobsRoot then arms the watcher on that root and lists what is already there,
 * while OnRootFolderAdded takes the folders that come later. Callbacks hold weak references and
 * look at stopping_, and Stop takes the parts down in a fixed order.
 */
#include "spooler/spooler_app.h"

#include <exception>

#include "framework/file_utils.h"
#include "framework/property_vocabulary.h"
#include "platform/device_root.h"
#include "platform/text.h"
#include "spooler/remote_properties.h"

namespace spooler {
namespace {

namespace names = vocabulary::properties;

}  // namespace

ComponentNames SpoolerNames() {
    const auto& spooler = vocabulary::components::PrintSpooler;
    return {spooler.name,
            spooler.identifier,
            spooler.name,
            L"PRN0:",
            L"/Store/JobwardenProperties.ini",
            L"/Store/JobwardenOverrideProperties.ini",
            L"/Store/JobwardenLogFileName.txt"};
}

void ProductInfo(SpoolerApp& app) {
    app.Registry()->Register(MakeStringProperty(names::FirmwareVersion, "1.0.152242"));
    app.Registry()->Register(MakeStringProperty(names::FirmwareBuildNumber, "152242"));
    app.Registry()->Register(MakeStringProperty(names::SdkVersion, "2.7.827269"));
    app.Registry()->Register(MakeStringProperty(names::SdkOsVersion, "Windows Embedded Compact 2013 - 8.4.6283.0"));
}

std::shared_ptr<SpoolerApp> RunSpooler(std::unique_ptr<DirectoryWatcher> rootWatcher,
                                       std::shared_ptr<ThreadFactory> factory, Announce announce) {
    return SpoolerApp::Run(std::move(rootWatcher), std::move(factory), std::string(), std::move(announce));
}

SpoolerApp::SpoolerApp(std::unique_ptr<DirectoryWatcher> rootWatcher, std::shared_ptr<ThreadFactory> factory,
                       std::string jobsRoot, Announce announce, LinkPacing pacing)
    : ServiceComponent(SpoolerNames(), factory),
      threadFactory_(factory),
      rootWatcher_(std::move(rootWatcher)),
      announce_(std::move(announce)) {
    jobTable_ = MakeJobTable(Registry(), Session(), Log(), threadFactory_);
    printDispatcher_ = MakePrintDispatcher(jobTable_, Session(), Log(), threadFactory_);
    {
        std::lock_guard hold(rootLock_);
        jobsRoot_ = std::move(jobsRoot);
    }
    ProductInfo(*this);
    // The keeper goes on to the second step even when the first fails, so a missing engine does
    // not keep the jobs root from being linked.
    linkKeeper_ = std::make_unique<LinkKeeper>(
        threadFactory_,
        std::vector<LinkKeeper::Step>{[this] { return printDispatcher_->LinkEngine(); },
                                      [this] { return LinkPathToJobs(); }},
        pacing);
}

SpoolerApp::~SpoolerApp() { Stop(); }

std::shared_ptr<SpoolerApp> SpoolerApp::Run(std::unique_ptr<DirectoryWatcher> rootWatcher,
                                            std::shared_ptr<ThreadFactory> factory, std::string jobsRoot,
                                            Announce announce, LinkPacing pacing) {
    auto app = std::make_shared<SpoolerApp>(std::move(rootWatcher), factory, std::move(jobsRoot), std::move(announce),
                                            pacing);
    // Must be set before the keeper starts, since LinkPathToJobs hands self_ to its subscription.
    app->self_ = app;
    std::weak_ptr<SpoolerApp> weakApp = app;
    std::weak_ptr<ThreadFactory> weakFactory = factory;
    // Set before the keeper starts, because its second step arms this watcher. The app owns the
    // watcher, so a strong reference in the callback would keep the app alive for good.
    app->rootWatcher_->SetNewNameCallback(
        [weakApp, weakFactory](const std::wstring& name) { OnRootFolderAdded(weakApp, weakFactory, name); });
    // The links are made on the keeper's thread: never on the hub reader,
    // and the program answers on the hub while the others are still missing.
    app->linkKeeper_->Start();
    return app;
}

void SpoolerApp::Stop() {
    std::call_once(stopped_, [this] {
        // Raised first, so a callback that begins during the teardown returns early.
        stopping_.store(true);
        // The keeper stops before the rest, since its steps use the watcher, the dispatcher and
        // the session.
        linkKeeper_->Stop();
        StopReading();
        rootWatcher_.reset();
        // The dispatcher's thread takes jobs from the table, so it has to end before the table is
        // shut down.
        printDispatcher_->Stop();
        printDispatcher_.reset();
        jobTable_->Shutdown();
        jobTable_.reset();
        pathProxy_.reset();
        std::lock_guard hold(rootLock_);
        jobsRoot_.clear();
    });
}

std::string SpoolerApp::JobsRoot() const {
    // Returns a copy made under the lock, since WatchJobsRoot may replace the text from another
    // thread.
    std::lock_guard hold(rootLock_);
    return jobsRoot_;
}

bool SpoolerApp::LinkPathToJobs() {
    // A live proxy is used again without a new subscription; once it has gone, the next round
    // fetches another and subscribes afresh.
    auto proxy = pathProxy_.lock();
    if (!proxy) {
        proxy = PropertyClient::GetStringProperty(Session(), kPathToJobs.component, kPathToJobs.group,
                                                  kPathToJobs.identifier, kPathToJobsTimeoutMs)
                    .lock();
        if (!proxy) return false;
        pathProxy_ = proxy;
        std::weak_ptr<SpoolerApp> self = self_;
        proxy->Subscribe([self](const std::shared_ptr<Property>& changed) { OnPathToJobsChanged(self, changed); });
    }
    // Also when the folder could not be watched last time (not made yet).
    WatchJobsRoot(*proxy);
    // WatchJobsRoot has let go of this lock by now; it is taken again because a property change
    // may be updating rootWatched_.
    std::lock_guard serial(watchLock_);
    return rootWatched_;
}

void SpoolerApp::OnPathToJobsChanged(const std::weak_ptr<SpoolerApp>& app, const std::shared_ptr<Property>& path) {
    auto held = app.lock();
    auto text = std::dynamic_pointer_cast<StringProperty>(path);
    if (!held || !text || held->stopping_.load()) return;
    held->WatchJobsRoot(*text);
}

void SpoolerApp::WatchJobsRoot(const StringProperty& path) {
    // Held to the end so that the keeper and a property change cannot arm the watcher at the same
    // time. The shorter rootLock_ guards only the text, so JobsRoot never waits for a listing.
    std::lock_guard serial(watchLock_);
    const std::string root = path.GetValue();
    // The same root is skipped only if it was armed; one that failed goes through again in the
    // next round.
    if (rootWatched_ && root == watchedRoot_) return;
    {
        // Stored before the watcher is armed, because OnRootFolderAdded builds its paths from it.
        std::lock_guard hold(rootLock_);
        jobsRoot_ = root;
    }
    const std::wstring wideRoot = platform::Utf8ToWide(root);
    const bool armed = rootWatcher_->SetPath(wideRoot);
    watchedRoot_ = root;
    // An empty root leaves nothing to watch and counts as done. For a folder not made yet, SetPath
    // fails, this stays false, LinkPathToJobs returns false and the keeper tries again after its
    // pause.
    rootWatched_ = root.empty() || armed;
    if (root.empty()) return;
    if (!armed) {
        Log()->Broadcast("The jobs root " + root + " cannot be watched; trying again");
        return;
    }
    // The console names the folder on this machine, not the device path.
    if (announce_) announce_("watching jobs in " + platform::ShownPath(root));
    // Folders that were there before the watch was armed are never reported.
    for (const std::wstring& name : ListDirectory(wideRoot)) {
        if (!DirectoryExists(wideRoot + L"/" + name)) continue;
        jobTable_->OnJobFolder(threadFactory_, root + "/" + platform::WideToUtf8(name) + "/");
    }
}

void SpoolerApp::OnRootFolderAdded(const std::weak_ptr<SpoolerApp>& app, const std::weak_ptr<ThreadFactory>& factory,
                                   const std::wstring& name) {
    auto held = app.lock();
    auto threads = factory.lock();
    if (!held || !threads || held->stopping_.load()) return;
    // Root "/JobStore" and name "{F1}" give "/JobStore/{F1}/", the same form WatchJobsRoot passes
    // for folders it lists.
    const std::string path = held->JobsRoot() + "/" + platform::WideToUtf8(name) + "/";
    try {
        held->jobTable_->OnJobFolder(threads, path);
    } catch (const std::exception& error) {
        held->Log()->Broadcast("Job folder " + path + " could not be taken: " + error.what());
    }
}

}  // namespace spooler
