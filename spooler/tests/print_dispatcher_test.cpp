// The print dispatcher against a print engine on a real hub: what it writes
// into the engine's job path, and when.
#include "spooler/print_dispatcher.h"

#include <gtest/gtest.h>

#include "printer_test_support/spooler_test_support.h"
#include "spooler/component_host.h"
#include "spooler/spooler_app.h"

namespace print_dispatcher_test {

using namespace spooler_test;
namespace ep = vocabulary::engine_properties;
namespace jp = vocabulary::job_properties;

// Puts an engine peer and the spooler's own objects on one in-process hub. The engine owns the job
// path and the job request; the dispatcher reacts to the request and writes the path. The path
// property records what is written to it, so tests compare the whole history and not just the last
// value.
class SpoolerDispatcherTest : public ::testing::Test {
protected:
    // `asking` is the value the request has before the spooler links. Calling this again makes a
    // new path property with an empty history, so expectations after an engine restart begin from
    // nothing.
    void StartEngine(bool asking) {
        jobPath_ = MakeRecordingStringProperty(ep::JobFolderToPrint, "");
        jobRequest_ = MakeBoolProperty(ep::ReadyForNextJob, asking);
        engine_ = std::make_unique<OwnerPeer>(vocabulary::components::FirmwareDriver,
                                              std::vector<std::shared_ptr<Property>>{jobPath_, jobRequest_});
    }
    void StartSpooler() {
        host_ = std::make_unique<spooler::ComponentHost>(spooler::SpoolerNames(), factory_);
        table_ = spooler::MakeJobTable(host_->Registry(), host_->Session(), host_->Log(), factory_);
        dispatcher_ = spooler::MakePrintDispatcher(table_, host_->Session(), host_->Log(), factory_);
        // One attempt may come too early, so linking is tried until it works. The engine therefore
        // has to be started before this is called.
        ASSERT_TRUE(WaitUntil([&] { return dispatcher_->LinkEngine(); }));
    }
    void TearDown() override {
        // The dispatcher may be waiting in the table for a job, so it is stopped first. The table
        // follows, and then the host, whose session and log both of them were given.
        if (dispatcher_) dispatcher_->Stop();
        dispatcher_.reset();
        if (table_) table_->Shutdown();
        table_.reset();
        host_.reset();
        engine_.reset();
    }

    std::string Job(const std::string& name) {
        const std::string path = "/JobStore/" + name + "/";
        WriteFile(root_.Host(path) / "MetaData", JobHandlerMetaData(name, 1));
        // The MetaData has to be on disk by now, because Enqueue numbers the job at once and does
        // not watch for the file.
        table_->Enqueue(path);
        return path;
    }
    // The engine's job request as the spooler's proxy shows it.
    std::string SeenRequest() {
        auto proxy = host_->Session()->FindRemoteProxy(vocabulary::components::FirmwareDriver.identifier,
                                                       ep::ReadyForNextJob.group.identifier,
                                                       ep::ReadyForNextJob.identifier);
        // An empty text means that there is no proxy, which is how the restart test notices that
        // the engine's properties have gone.
        return proxy ? proxy->GetValueText() : "";
    }
    // The engine asks for a job: its request goes out as false (when it is
    // true now), then as true.
    void EngineAsks() {
        if (jobRequest_->GetValue()) {
            jobRequest_->SetValue(false);
            // Waiting for "False" to arrive makes the "True" that follows a real change on the
            // spooler's side, not one that could be missed.
            ASSERT_TRUE(WaitUntil([&] { return SeenRequest() == "False"; }));
        }
        jobRequest_->SetValue(true);
        ASSERT_TRUE(WaitUntil([&] { return SeenRequest() == "True"; }));
    }
    bool SetsAre(const std::vector<std::string>& expected) {
        // Order and repeats count, as the whole list has to match. The wait ends at the first
        // match, so a surplus write that comes later shows only in a later check.
        return WaitUntil([&] { return jobPath_->Sets() == expected; });
    }

    DeviceRootFolder root_;
    InProcessHub hub_;
    std::shared_ptr<ThreadFactory> factory_ = std::make_shared<ThreadFactory>(253);
    std::shared_ptr<RecordingStringProperty> jobPath_;
    std::shared_ptr<BoolProperty> jobRequest_;
    std::unique_ptr<OwnerPeer> engine_;
    std::unique_ptr<spooler::ComponentHost> host_;
    std::shared_ptr<spooler::JobTable> table_;
    std::shared_ptr<spooler::PrintDispatcher> dispatcher_;
};

TEST_F(SpoolerDispatcherTest, ARequestThatIsTrueAtStartHandsOverTheFirstJobOnceQueued) {
    // The request is already true when the spooler links, so no change will follow. The dispatcher
    // has to act on the value it finds.
    StartEngine(true);
    StartSpooler();
    ASSERT_TRUE(SetsAre({"NO PAGE"}));
    const std::string job = Job("{FIRST}");
    EXPECT_TRUE(SetsAre({"NO PAGE", job}));
    EXPECT_EQ(host_->Registry()->Find(jp::ExternalJobStatus.identifier, "Job 1")->GetValueText(), "Printing");
}

TEST_F(SpoolerDispatcherTest, ARequestOnAnEmptyQueueWritesNoPageThenTheJobWhenOneComes) {
    StartEngine(false);
    StartSpooler();
    EngineAsks();
    ASSERT_TRUE(SetsAre({"NO PAGE"}));
    const std::string job = Job("{LATER}");
    ASSERT_TRUE(SetsAre({"NO PAGE", job}));

    // Turning false hands nothing over; the next true does.
    jobRequest_->SetValue(false);
    ASSERT_TRUE(WaitUntil([&] { return SeenRequest() == "False"; }));
    // The request is false already, so this only raises it. The queue is empty by then, which is
    // why the history below ends with "NO PAGE" and no job.
    EngineAsks();
    EXPECT_TRUE(SetsAre({"NO PAGE", job, "NO PAGE"}));
}

TEST_F(SpoolerDispatcherTest, TwoQueuedJobsGoOnePerRequestAndTheFirstGroupGoesWithTheSecond) {
    StartEngine(false);
    StartSpooler();
    const std::string first = Job("{ONE}");
    const std::string second = Job("{TWO}");
    EngineAsks();
    // "NO PAGE" is written first even though jobs are waiting, and one request hands over one job:
    // {TWO} stays queued.
    ASSERT_TRUE(SetsAre({"NO PAGE", first}));
    EXPECT_TRUE(host_->Registry()->Find(jp::JobId.identifier, "Job 1"));

    EngineAsks();
    ASSERT_TRUE(SetsAre({"NO PAGE", first, "NO PAGE", second}));
    EXPECT_TRUE(WaitUntil([&] { return !host_->Registry()->Find(jp::JobId.identifier, "Job 1"); }));
    EXPECT_EQ(host_->Registry()->Find(jp::ExternalJobStatus.identifier, "Job 2")->GetValueText(), "Printing");
}

TEST_F(SpoolerDispatcherTest, StoppingWhileWaitingForAJobWritesNothingMore) {
    StartEngine(true);
    StartSpooler();
    ASSERT_TRUE(SetsAre({"NO PAGE"}));
    // The dispatcher has written "NO PAGE" and is waiting for a job. Stop has to end that wait,
    // and the job queued next must not reach the engine.
    dispatcher_->Stop();
    Job("{TOO-LATE}");
    // The hand-over would have come through the hub: a round trip through it
    // shows that nothing was sent.
    jobRequest_->SetValue(false);
    ASSERT_TRUE(WaitUntil([&] { return SeenRequest() == "False"; }));
    // Compared once, without polling, because the round trip above has already given a late write
    // its time to arrive.
    EXPECT_EQ(jobPath_->Sets(), std::vector<std::string>{"NO PAGE"});
}

TEST_F(SpoolerDispatcherTest, WithoutAnEngineNothingIsLinkedAndJobsWait) {
    // Built by hand because StartSpooler insists on a successful link, and here there is no engine
    // to link to.
    host_ = std::make_unique<spooler::ComponentHost>(spooler::SpoolerNames(), factory_);
    table_ = spooler::MakeJobTable(host_->Registry(), host_->Session(), host_->Log(), factory_);
    dispatcher_ = spooler::MakePrintDispatcher(table_, host_->Session(), host_->Log(), factory_);
    EXPECT_FALSE(dispatcher_->LinkEngine());
    Job("{WAITS}");
    EXPECT_EQ(table_->QueuedCount(), 1u);
    // The engine comes later: the next link finds it and the job goes.
    StartEngine(true);
    // The engine comes up already asking, so the link alone sets off the hand-over of the waiting
    // job.
    ASSERT_TRUE(WaitUntil([&] { return dispatcher_->LinkEngine(); }));
    EXPECT_TRUE(SetsAre({"NO PAGE", "/JobStore/{WAITS}/"}));
}

TEST_F(SpoolerDispatcherTest, AnEngineThatComesBackGetsTheJobHandedToTheOneThatWentFirst) {
    StartEngine(true);
    StartSpooler();
    const std::string first = Job("{FIRST}");
    const std::string second = Job("{SECOND}");
    ASSERT_TRUE(SetsAre({"NO PAGE", first}));

    // The engine ends in the middle of the first job and starts again.
    engine_.reset();
    // Linking again before the old proxy has gone could find the engine that ended, so the test
    // waits for it to disappear.
    ASSERT_TRUE(WaitUntil([&] { return SeenRequest().empty(); })) << "the hub said the engine's properties went";
    StartEngine(true);
    ASSERT_TRUE(WaitUntil([&] { return dispatcher_->LinkEngine(); }));
    EXPECT_TRUE(SetsAre({"NO PAGE", first})) << "the cut-off job goes first, before the one queued after it";
    // Only a new request brings {SECOND}. Its history then reads "NO PAGE", {FIRST}, "NO PAGE",
    // {SECOND}, counted from the restart.
    EngineAsks();
    EXPECT_TRUE(SetsAre({"NO PAGE", first, "NO PAGE", second}));
    EXPECT_EQ(table_->QueuedCount(), 0u);
}

}  // namespace print_dispatcher_test
