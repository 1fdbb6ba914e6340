// The spooler application on a real hub with a job handler and a print
// engine built on the runtime: where it watches, which folders it takes,
// its own properties, and how it survives what goes wrong.
#include "spooler/spooler_app.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "printer_test_support/spooler_test_support.h"

namespace spooler_app_test {

using namespace spooler_test;
namespace ep = vocabulary::engine_properties;
namespace names = vocabulary::properties;

const std::string kSpooler = vocabulary::components::PrintSpooler.identifier;
const spooler::LinkPacing kQuickLinks{20, 100, 100};

// Each test starts the job handler, engine and spooler it needs, in the order it is about, because
// who is on the hub first is part of what is tested. Results are read from outside: the MetaData
// file on disk, the values the engine was set to, or a raw peer on the hub.
class SpoolerAppTest : public ::testing::Test {
protected:
    // The folder is made before the property is published, so the spooler never hears of a root
    // that is missing. The property is kept in pathToJobs_ so that a test can move the root later.
    void StartJobHandler(const std::string& jobsRoot) {
        fs::create_directories(root_.Host(jobsRoot));
        pathToJobs_ = MakeStringProperty(names::PathToJobs, jobsRoot);
        jobHandler_ = std::make_unique<OwnerPeer>(vocabulary::components::JobHandler,
                                                  std::vector<std::shared_ptr<Property>>{pathToJobs_});
    }
    // The engine reports itself ready from the start and stays so. Its job path records every set,
    // so a handover shows even if the value were the same as before.
    void StartEngine() {
        jobPath_ = MakeRecordingStringProperty(ep::JobFolderToPrint, "");
        engine_ = std::make_unique<OwnerPeer>(
            vocabulary::components::FirmwareDriver,
            std::vector<std::shared_ptr<Property>>{jobPath_, MakeBoolProperty(ep::ReadyForNextJob, true)});
    }
    void StartSpooler() {
        app_ = spooler::SpoolerApp::Run(spooler::MakeChangeNotifyWatcher(factory_, spooler::kWatchNewFolders),
                                        factory_, "", {}, kQuickLinks);
    }
    // The spooler is stopped first, while the hub and both owners still run. Each owner then
    // closes its link and joins its reader thread. The null check covers a test that ended before
    // StartSpooler.
    void TearDown() override {
        if (app_) app_->Stop();
        app_.reset();
        engine_.reset();
        jobHandler_.reset();
    }

    // Returns the device path with a closing slash, the form in which the engine is handed a job.
    // The MetaData starts with an empty InternalJobName, so a name found there later was put in
    // after the folder was made.
    std::string MakeJobFolder(const std::string& jobsRoot, const std::string& name) {
        const std::string path = jobsRoot + "/" + name + "/";
        WriteFile(root_.Host(path) / "MetaData", JobHandlerMetaData(name, 1));
        return path;
    }
    // Gives "" for a missing file, for a frame whose length does not match its header, and for a
    // job without a name yet. It can therefore be polled while the file is being replaced.
    std::string InternalJobName(const std::string& path) {
        auto metaData = ReadFrameFile(root_.Host(path) / "MetaData");
        return metaData ? metaData->value("InternalJobName", "") : "";
    }
    bool Numbered(const std::string& path, const std::string& job) {
        return WaitUntil([&] { return InternalJobName(path) == job; });
    }

    // The order of these members matters: the hub takes its socket path from the device root when
    // it is constructed, so root_ must come before hub_. Destruction runs the other way, and the
    // folder goes only after the hub has stopped.
    DeviceRootFolder root_;
    InProcessHub hub_;
    std::shared_ptr<ThreadFactory> factory_ = std::make_shared<ThreadFactory>(253);
    std::shared_ptr<StringProperty> pathToJobs_;
    std::shared_ptr<RecordingStringProperty> jobPath_;
    std::unique_ptr<OwnerPeer> jobHandler_, engine_;
    std::shared_ptr<spooler::SpoolerApp> app_;
};

TEST_F(SpoolerAppTest, ANewFolderUnderTheJobsRootBecomesAJobHandedToTheEngine) {
    StartJobHandler("/JobStore");
    StartEngine();
    StartSpooler();
    ASSERT_TRUE(WaitUntil([&] { return app_->JobsRoot() == "/JobStore"; }));
    // The folder A1 under /JobStore is the job folder /JobStore/A1/.
    const std::string job = MakeJobFolder("/JobStore", "A1");
    ASSERT_EQ(job, "/JobStore/A1/");
    EXPECT_TRUE(Numbered(job, "Job 1"));
    EXPECT_TRUE(WaitUntil([&] {
        // One copy serves both checks, so the list cannot change between the test for empty and
        // the look at its last entry.
        const auto sets = jobPath_->Sets();
        return !sets.empty() && sets.back() == job;
    }));
}

TEST_F(SpoolerAppTest, JobFoldersThatWereThereAtStartAreTakenToo) {
    fs::create_directories(root_.Host("/JobStore"));
    // The folder is complete before the spooler runs, so no notice of a new folder can announce
    // it; it has to be found by looking through the root. No engine is started, so numbering does
    // not depend on one.
    const std::string early = MakeJobFolder("/JobStore", "{EARLY}");
    StartJobHandler("/JobStore");
    StartSpooler();
    EXPECT_TRUE(Numbered(early, "Job 1"));
}

TEST_F(SpoolerAppTest, ANewPathToJobsMovesTheWatchAndKnownJobsKeepTheirPaths) {
    StartJobHandler("/JobStore");
    StartSpooler();
    ASSERT_TRUE(WaitUntil([&] { return app_->JobsRoot() == "/JobStore"; }));
    const std::string first = MakeJobFolder("/JobStore", "{ONE}");
    // The first job must have its number before the root moves, or the number expected of the
    // second would not be certain.
    ASSERT_TRUE(Numbered(first, "Job 1"));

    fs::create_directories(root_.Host("/Other"));
    pathToJobs_->SetValue("/Other");
    ASSERT_TRUE(WaitUntil([&] { return app_->JobsRoot() == "/Other"; }));
    // This folder is made before the one under the new root. If the old root were still followed,
    // it could take number 2 and the next folder would become "Job 3", which fails the check
    // below.
    const std::string ignored = MakeJobFolder("/JobStore", "{OLD-ROOT}");
    const std::string second = MakeJobFolder("/Other", "{TWO}");
    EXPECT_TRUE(Numbered(second, "Job 2"));
    EXPECT_EQ(InternalJobName(ignored), "");
    EXPECT_EQ(app_->Table()->JobCounter(), 2u);
    EXPECT_EQ(app_->Table()->QueuedCount(), 2u);  // no engine: both wait, each under its own path
}

TEST_F(SpoolerAppTest, AJobHandlerThatComesLateIsStillFollowed) {
    StartSpooler();
    RawPeer peer(platform::DeviceEndpoint("PRN0:"));
    // The spooler answers on the hub while the job handler is missing.
    const std::string entry = FullIdentifier(names::PrintSpoolerEntry);
    ASSERT_TRUE(peer.SubscribeWhenAnswered(kSpooler, entry));
    EXPECT_TRUE(peer.WaitForValue(entry, "Print Spooler"));
    // The peer has had an answer by now, so the empty root means that no job handler has spoken,
    // not that the spooler is still off the hub.
    EXPECT_EQ(app_->JobsRoot(), "");

    StartJobHandler("/JobStore");
    ASSERT_TRUE(WaitUntil([&] { return app_->JobsRoot() == "/JobStore"; }));
    EXPECT_TRUE(Numbered(MakeJobFolder("/JobStore", "{LATE}"), "Job 1"));
}

TEST_F(SpoolerAppTest, AJobsRootThatDoesNotExistYetIsWatchedOnceItDoes) {
    // StartJobHandler is not used here because it would create the folder; this owner publishes a
    // path with nothing behind it.
    pathToJobs_ = MakeStringProperty(names::PathToJobs, "/NotYet");
    jobHandler_ = std::make_unique<OwnerPeer>(vocabulary::components::JobHandler,
                                              std::vector<std::shared_ptr<Property>>{pathToJobs_});
    StartSpooler();
    // The root is reported as soon as it is announced, even though the folder is missing. Creating
    // it only after this point makes sure the spooler met the missing folder first.
    ASSERT_TRUE(WaitUntil([&] { return app_->JobsRoot() == "/NotYet"; }));
    fs::create_directories(root_.Host("/NotYet"));
    const std::string job = MakeJobFolder("/NotYet", "{AFTER}");
    EXPECT_TRUE(Numbered(job, "Job 1"));
}

TEST_F(SpoolerAppTest, ItsOwnPropertiesAnswerOnTheHub) {
    StartSpooler();
    RawPeer peer(platform::DeviceEndpoint("PRN0:"));
    // Values are compared as the exact text sent on the hub, whatever the property's type: a false
    // flag must read "False" with a capital, and the period "500".
    const std::pair<const VocabularyProperty*, const char*> expected[] = {
        {&names::PrintSpoolerEntry, "Print Spooler"},
        {&names::Exit, "False"},
        {&names::FirmwareVersion, "1.0.152242"},
        {&names::FirmwareBuildNumber, "152242"},
        {&names::SdkVersion, "2.7.827269"},
        {&names::SdkOsVersion, "Windows Embedded Compact 2013 - 8.4.6283.0"},
        {&names::PropertyPublishingPeriod, "500"},
        {&names::ErrorLogFileName, "/Store/JobwardenLogFileName.txt"},
    };
    for (const auto& [property, value] : expected) {
        const std::string guid = FullIdentifier(*property);
        ASSERT_TRUE(peer.SubscribeWhenAnswered(kSpooler, guid)) << property->name;
        EXPECT_TRUE(peer.WaitForValue(guid, value)) << property->name;
    }
}

TEST_F(SpoolerAppTest, ExitIsSignalledByTrueOnlyAndAFailingMessageEndsNothing) {
    StartSpooler();
    // A property of the spooler whose subscriber throws: a set request for
    // it fails inside the reader thread.
    auto fragile = MakeStringProperty("", "F00D0000-0000-0000-0000-000000000001", "Fragile", names::Exit.group.identifier,
                                      names::Exit.group.name);
    // The subscriber is attached before the property is registered, so no set request can reach
    // the property without making it throw.
    fragile->Subscribe([](const std::shared_ptr<Property>&) { throw std::runtime_error("subscriber failed"); });
    app_->Registry()->Register(fragile);
    RawPeer peer(platform::DeviceEndpoint("PRN0:"));
    const std::string exit = FullIdentifier(names::Exit);
    ASSERT_TRUE(peer.SubscribeWhenAnswered(kSpooler, exit));

    ASSERT_TRUE(peer.Set(kSpooler, FullIdentifier(names::Exit.group.identifier, fragile->Identifier()), "boom"));
    ASSERT_TRUE(peer.Set(kSpooler, exit, "false"));
    ASSERT_TRUE(peer.Set(kSpooler, exit, "FALSE"));
    // The reader went on: a later message is still handled.
    ASSERT_TRUE(peer.Get(kSpooler, FullIdentifier(names::FirmwareBuildNumber)));
    ASSERT_TRUE(peer.WaitForValue(FullIdentifier(names::FirmwareBuildNumber), "152242"));
    // A wait of 0 only looks at the event. It proves something because the build number was
    // requested after both false values on the same connection, and its answer has already come.
    EXPECT_FALSE(app_->ExitEvent()->WaitSignalFor(0));
    // The log is polled because its line may reach the file later than the answer reaches the
    // peer. A missing file reads as "" and simply means another round.
    EXPECT_TRUE(WaitUntil([&] {
        return ReadFile(root_.Host("/Store/JobwardenLogFileName.txt")).find("subscriber failed") != std::string::npos;
    }));

    // The word "yes" is expected to count as true, so the event does not hang on the literal text
    // "True".
    ASSERT_TRUE(peer.Set(kSpooler, exit, "yes"));
    EXPECT_TRUE(app_->ExitEvent()->WaitSignalFor(60000));
}

}  // namespace spooler_app_test
