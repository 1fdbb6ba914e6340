// The job table on real folders: numbering, the metadata rewrite, the job
// status groups in the component's registry, the queue, and the races of
// a folder found ready twice.
#include "spooler/job_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framework/logger.h"
#include "printer_test_support/spooler_test_support.h"

namespace job_table_test {

using namespace spooler_test;
using spooler::JobTable;
namespace jp = vocabulary::job_properties;

// Gives each test its own device root, registry, session, log and job table. The fixture makes no
// hub, so results are read straight from the registry and from the MetaData files on disk.
class SpoolerJobTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order is fixed by what each object takes: the session is made over the registry, the
        // log takes the registry, and the table takes registry, session and log.
        registry_ = std::make_shared<PropertyFileComponent>(factory_, 251, 251, L"/Store/TableTest.ini",
                                                            L"/Store/TableTestOverride.ini");
        auto entry = MakeStringProperty(vocabulary::properties::PrintSpoolerEntry, "Print Spooler");
        session_ = MakePropertySession(registry_, factory_, 251, entry);
        registry_->AttachSession(session_);
        registry_->StartRemovalThread();
        log_ = std::make_shared<Logger>(registry_, factory_, 248, L"/Store/TableTestLog.txt");
        table_ = spooler::MakeJobTable(registry_, session_, log_, factory_);
    }
    void TearDown() override {
        // Some tests have already shut the table down themselves, so Shutdown has to bear being
        // called a second time here.
        table_->Shutdown();
        table_.reset();
    }

    // A job folder under /JobStore, with the job handler's MetaData unless
    // `metaData` says otherwise (empty: no file).
    std::string MakeFolder(const std::string& name, std::optional<std::string> metaData = std::nullopt) {
        const std::string path = "/JobStore/" + name + "/";
        fs::create_directories(root_.Host(path));
        // Leaving the argument out and passing an empty string differ: without it the folder gets
        // a two-page MetaData file, while an empty string leaves the folder without one, as a
        // folder that is not ready yet. For "{J1}" the name comes back as the job's external id.
        const std::string bytes = metaData ? *metaData : JobHandlerMetaData(name, 2);
        if (!bytes.empty()) WriteFile(root_.Host(path) / "MetaData", bytes);
        return path;
    }
    std::string Value(const std::string& identifier, const std::string& group) {
        auto property = registry_->Find(identifier, group);
        return property ? property->GetValueText() : "<none>";
    }
    std::optional<json> MetaDataOf(const std::string& path) { return ReadFrameFile(root_.Host(path) / "MetaData"); }
    // Succeeds only when a single poll finds neither the job's entry among all jobs nor one of its
    // seven properties. It polls because the group may still be there for a while after the take
    // that retires it.
    bool GroupGone(const std::string& group) {
        return WaitUntil([&] {
            if (registry_->Find(group, vocabulary::groups::AllJobs.identifier)) return false;
            for (const auto* p : {&jp::JobId, &jp::ExternalJobStatus, &jp::JobCreator, &jp::JobName, &jp::JobTime,
                                  &jp::JobExternalId, &jp::NumberOfPages})
                if (registry_->Find(p->identifier, group)) return false;
            return true;
        });
    }

    // Declared first so that it is destroyed last, after the members that were given paths such as
    // /Store/TableTest.ini.
    DeviceRootFolder root_;
    std::shared_ptr<ThreadFactory> factory_ = std::make_shared<ThreadFactory>(253);
    std::shared_ptr<PropertyFileComponent> registry_;
    std::shared_ptr<PropertySession> session_;
    std::shared_ptr<Logger> log_;
    std::shared_ptr<JobTable> table_;
};

TEST_F(SpoolerJobTableTest, TheFirstJobIsNumberOneInItsMetaDataAndItsGroup) {
    const std::string path = MakeFolder("{J1}");
    table_->OnJobFolder(factory_, path);
    // The checks below do not wait again, so they also require that a job counts as queued only
    // after its MetaData is rewritten and its group is published.
    ASSERT_TRUE(WaitUntil([&] { return table_->QueuedCount() == 1; }));

    auto metaData = MetaDataOf(path);
    ASSERT_TRUE(metaData);
    EXPECT_EQ((*metaData)["InternalJobId"], 1);
    EXPECT_EQ((*metaData)["InternalJobName"], "Job 1");
    EXPECT_EQ((*metaData)["JobCreator"], "host-7");

    // The group of all jobs holds one property per job, with the job's group text as both
    // identifier and value.
    EXPECT_EQ(Value("Job 1", vocabulary::groups::AllJobs.identifier), "Job 1");
    const std::pair<const VocabularyEntry*, const char*> expected[] = {
        {&jp::JobId, "1"},           {&jp::ExternalJobStatus, "Print Pending"}, {&jp::JobCreator, "host-7"},
        {&jp::JobName, "Shelf labels"}, {&jp::JobTime, "12:00"},                 {&jp::JobExternalId, "{J1}"},
        {&jp::NumberOfPages, "2"},
    };
    for (const auto& [property, value] : expected) EXPECT_EQ(Value(property->identifier, "Job 1"), value) << property->name;
    auto status = registry_->Find(jp::ExternalJobStatus.identifier, "Job 1");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->GroupName(), "Job 1");
    EXPECT_EQ(status->Name(), "External Job Status");
}

TEST_F(SpoolerJobTableTest, NumberOfPagesIsPublishedOnlyWhenAboveZero) {
    // Zero and negative counts must leave the property out altogether, not publish "0" or "-3".
    const std::pair<int, const char*> cases[] = {{0, "<none>"}, {-3, "<none>"}, {5, "5"}};
    // Keeps step with the table's own counter, which runs on through the loop: {P1} becomes Job 1,
    // {P2} Job 2, and {P3} with 5 pages Job 3.
    std::uint32_t job = 0;
    for (const auto& [pages, published] : cases) {
        SCOPED_TRACE(pages);
        const std::string path = MakeFolder("{P" + std::to_string(++job) + "}", JobHandlerMetaData("x", pages));
        // Enqueue numbers and publishes the job before it returns, which is why nothing is waited
        // for here.
        table_->Enqueue(path);
        EXPECT_EQ(Value(jp::NumberOfPages.identifier, JobTable::GroupText(job)), published);
        EXPECT_EQ(Value(jp::JobId.identifier, JobTable::GroupText(job)), std::to_string(job));
    }
}

TEST_F(SpoolerJobTableTest, JobsAreTakenInQueueOrderAndTheGroupBeforeGoesWhenTheNextIsTaken) {
    const std::string first = MakeFolder("{A}"), second = MakeFolder("{B}");
    table_->Enqueue(first);
    table_->Enqueue(second);
    std::string taken;
    table_->TakeNextJob(taken);
    EXPECT_EQ(taken, first);
    EXPECT_EQ(Value(jp::ExternalJobStatus.identifier, "Job 1"), "Printing");
    EXPECT_EQ(Value(jp::ExternalJobStatus.identifier, "Job 2"), "Print Pending");

    // Until the engine asks for the next job, the job stays "Printing".
    table_->ReleaseCurrentJob();
    EXPECT_EQ(Value(jp::ExternalJobStatus.identifier, "Job 1"), "Printing");
    // Releasing alone changed nothing visible. It is this take that marks Job 2 as printing and
    // sends the group of Job 1 away.
    table_->TakeNextJob(taken);
    EXPECT_EQ(taken, second);
    EXPECT_EQ(Value(jp::ExternalJobStatus.identifier, "Job 2"), "Printing");
    EXPECT_TRUE(GroupGone("Job 1"));
    EXPECT_EQ(Value(jp::JobId.identifier, "Job 2"), "2");
}

TEST_F(SpoolerJobTableTest, ASecondRequestBeforeATakeDoesNotForgetTheGroupStillToGo) {
    table_->Enqueue(MakeFolder("{A}"));
    std::string taken;
    table_->TakeNextJob(taken);
    table_->ReleaseCurrentJob();
    // By now Job 1 is released and no other job has been taken. This call has nothing new to
    // release and must not overwrite the note that the group of Job 1 still has to go.
    table_->ReleaseCurrentJob();
    table_->Enqueue(MakeFolder("{B}"));
    table_->TakeNextJob(taken);
    EXPECT_TRUE(GroupGone("Job 1"));
}

TEST_F(SpoolerJobTableTest, AWaitingTakeReturnsEmptyWhenCancelledOrShutDown) {
    // Both rounds use the same table, so the cancel comes first, while the table is still running.
    // The second round then also shows that a cancel ends only the wait it met: the next take
    // waits again.
    for (bool shutdown : {false, true}) {
        SCOPED_TRACE(shutdown);
        // A value other than empty, so that the check at the end proves the take itself cleared
        // it.
        std::string taken = "not yet";
        std::atomic<bool> returned{false};
        std::thread waiter([&] {
            table_->TakeNextJob(taken);
            returned = true;
        });
        std::this_thread::sleep_for(50ms);  // gives the take time to wait; no assertion on time
        EXPECT_FALSE(returned.load());
        if (shutdown)
            table_->Shutdown();
        else
            table_->CancelWait();
        // The waiter writes the plain string `taken`, so it may be read only after the join.
        waiter.join();
        EXPECT_EQ(taken, "");
    }
}

TEST_F(SpoolerJobTableTest, AFolderIsNumberedOnceHoweverOftenItIsReported) {
    const std::string path = MakeFolder("{TWICE}");
    table_->OnJobFolder(factory_, path);
    table_->OnJobFolder(factory_, path);
    // The same path also comes in by the direct way, so the duplicate check has to cover both
    // entrances, whichever of the three calls gets there first.
    table_->Enqueue(path);
    ASSERT_TRUE(WaitUntil([&] { return table_->QueuedCount() == 1; }));
    table_->OnJobFolder(factory_, path);
    // A duplicate must not use up a number either: the counter stays at 1, as does the queue.
    EXPECT_EQ(table_->JobCounter(), 1u);
    EXPECT_EQ(table_->QueuedCount(), 1u);
    EXPECT_EQ(table_->WatchedCount(), 0u);
}

// Folders reported from several threads at once, some more than once, with
// their MetaData written before or after the watch is armed: each one is a
// job exactly once and the numbers run without gap or repeat.
TEST_F(SpoolerJobTableTest, ManyFoldersFromSeveralThreadsAreEachNumberedExactlyOnce) {
    constexpr int kFolders = 40;
    std::vector<std::string> paths;
    for (int i = 0; i < kFolders; ++i) {
        const std::string name = "{M" + std::to_string(i) + "}";
        // Odd folders are ready from the start. Even ones get no MetaData yet, so they become jobs
        // only once the writer thread has supplied it.
        paths.push_back(i % 2 ? MakeFolder(name) : MakeFolder(name, std::string()));
    }
    std::vector<std::thread> reporters;
    for (int t = 0; t < 3; ++t)
        reporters.emplace_back([&, t] {
            // Thread t starts at folder t and goes once round: thread 2 reports 2 to 39, then 0
            // and 1. Each folder is thus reported three times, by threads that run close behind
            // one another.
            for (int i = t; i < kFolders + t; ++i) table_->OnJobFolder(factory_, paths[i % kFolders]);
        });
    std::thread writer([&] {
        for (int i = 0; i < kFolders; i += 2)
            WriteFile(root_.Host(paths[i]) / "MetaData", JobHandlerMetaData("late", 1));
    });
    for (auto& r : reporters) r.join();
    writer.join();

    ASSERT_TRUE(WaitUntil([&] { return table_->QueuedCount() == kFolders; })) << table_->QueuedCount();
    EXPECT_EQ(table_->JobCounter(), std::uint32_t(kFolders));
    std::set<int> numbers;
    for (const auto& path : paths) {
        auto metaData = MetaDataOf(path);
        ASSERT_TRUE(metaData) << path;
        numbers.insert((*metaData)["InternalJobId"].get<int>());
    }
    // Forty different numbers with 1 as the smallest and 40 as the largest can only be 1 to 40,
    // without gap or repeat.
    EXPECT_EQ(numbers.size(), std::size_t(kFolders));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), kFolders);
    EXPECT_EQ(table_->WatchedCount(), 0u);
}

TEST_F(SpoolerJobTableTest, UnreadableMetaDataIsLoggedWithTheFolderAndTheJobGoesOn) {
    // The frame itself is well formed and only the JSON inside it is broken, so it is the parsing
    // that fails.
    const std::string path = MakeFolder("{BAD}", FrameOf("{not json"));
    table_->OnJobFolder(factory_, path);
    ASSERT_TRUE(WaitUntil([&] { return table_->QueuedCount() == 1; }));
    // Without readable MetaData the creator is published as an empty text, while the page count is
    // not published at all.
    EXPECT_EQ(Value(jp::JobCreator.identifier, "Job 1"), "");
    EXPECT_EQ(Value(jp::NumberOfPages.identifier, "Job 1"), "<none>");
    // The broken file must have been replaced by a readable one that carries the internal job
    // name.
    auto metaData = MetaDataOf(path);
    ASSERT_TRUE(metaData);
    EXPECT_EQ((*metaData)["InternalJobName"], "Job 1");
    EXPECT_TRUE(WaitUntil([&] {
        const std::string log = ReadFile(root_.Host("/Store/TableTestLog.txt"));
        return log.find("{BAD}") != std::string::npos && log.find("Job 1") != std::string::npos;
    }));
}

TEST_F(SpoolerJobTableTest, NumbersWrapPastTheLargestAndNeverGiveZero) {
    // Each case pairs the counter before the job with the group expected after it. From 0xFFFFFFFE
    // the next number is 4294967295, the largest 32 bits hold. From 0xFFFFFFFF adding one would
    // give 0, which is skipped, so the job becomes number 1.
    const std::pair<std::uint32_t, const char*> cases[] = {{0xFFFFFFFEu, "Job 4294967295"}, {0xFFFFFFFFu, "Job 1"}};
    int folder = 0;
    for (const auto& [counter, group] : cases) {
        table_->SetJobCounterForTesting(counter);
        const std::string path = MakeFolder("{W" + std::to_string(++folder) + "}");
        table_->Enqueue(path);
        EXPECT_EQ((*MetaDataOf(path))["InternalJobName"], group);
        EXPECT_NE(Value(jp::ExternalJobStatus.identifier, group), "<none>");
    }
}

TEST_F(SpoolerJobTableTest, MetaDataAppearingLaterStillMakesAJobAndAVanishedFolderIsDropped) {
    const std::string later = MakeFolder("{LATER}", std::string());
    const std::string vanishing = MakeFolder("{GONE}", std::string());
    table_->OnJobFolder(factory_, later);
    table_->OnJobFolder(factory_, vanishing);
    // The watch is in place when OnJobFolder returns, so the count needs no waiting.
    EXPECT_EQ(table_->WatchedCount(), 2u);
    fs::remove_all(root_.Host(vanishing));
    WriteFile(root_.Host(later) / "MetaData", JobHandlerMetaData("L", 1));
    ASSERT_TRUE(WaitUntil([&] { return table_->QueuedCount() == 1; }));
    // The gone folder is let go when the next folder arrives.
    table_->OnJobFolder(factory_, MakeFolder("{NEXT}"));
    EXPECT_TRUE(WaitUntil([&] { return table_->WatchedCount() == 0; }));
    // The two numbers belong to {LATER} and {NEXT}; the vanished folder used none.
    EXPECT_EQ(table_->JobCounter(), 2u);
}

TEST_F(SpoolerJobTableTest, ShutdownEndsTheWatchingOfFoldersNotYetReady) {
    for (int i = 0; i < 5; ++i) table_->OnJobFolder(factory_, MakeFolder("{S" + std::to_string(i) + "}", std::string()));
    EXPECT_EQ(table_->WatchedCount(), 5u);
    table_->Shutdown();
    // Checked without waiting: the watches must be gone by the time Shutdown returns.
    EXPECT_EQ(table_->WatchedCount(), 0u);
    // Folders reported after the shutdown are not taken.
    table_->OnJobFolder(factory_, MakeFolder("{AFTER}"));
    EXPECT_EQ(table_->JobCounter(), 0u);
}

}  // namespace job_table_test
