// The print engine as a program on a real hub, with the test playing the
// spooler and the job handler through its own hub peer.
#include <gtest/gtest.h>

#include "framework/job_folder_layout.h"
#include "framework/property_vocabulary.h"
#include "page_fixture.h"
#include "printengine/engine_properties.h"
#include "printengine/engine_settings.h"
#include "printer_test_support/hub_peer.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"

namespace engine_program_test {

using namespace testsupport;
using namespace pagefixture;
namespace ep = vocabulary::engine_properties;

const std::string kEngine = vocabulary::components::FirmwareDriver.identifier;
const std::string kToPrint = FullIdentifier(ep::JobFolderToPrint);
const std::string kToRemove = FullIdentifier(ep::JobFolderToRemove);
const std::string kReady = FullIdentifier(ep::ReadyForNextJob);

const std::vector<std::vector<std::uint8_t>> kRowsA = {{0xF0, 0x0F}, {0x00, 0x00}, {0x81, 0x18}};
const std::vector<std::vector<std::uint8_t>> kRowsB = {{0x01, 0x80}};

class EngineProgramTest : public ::testing::Test {
protected:
    void StartPrinter(std::vector<std::string> engineArgs = {}) {
        const auto env = PrinterEnvironment(root_.path());
        hub_ = std::make_unique<ChildProcess>(BinDir() / "property-hub", std::vector<std::string>{}, env);
        ASSERT_TRUE(hub_->WaitForOutput("listening"));
        StartEngine(engineArgs);
        peer_ = std::make_unique<HubPeer>(root_.path() / "dev" / "PRN0");
        ASSERT_TRUE(peer_->connected());
        FollowEngine();
    }
    void StartEngine(const std::vector<std::string>& engineArgs) {
        engine_ = std::make_unique<ChildProcess>(BinDir() / "print-engine", engineArgs,
                                                 PrinterEnvironment(root_.path()));
        ASSERT_TRUE(engine_->WaitForOutput("print-engine: ready")) << engine_->Output();
    }
    // The engine killed at once and started again (`whileDown` runs between);
    // its earlier output is kept.
    void RestartEngine(const std::vector<std::string>& engineArgs, const std::function<void()>& whileDown = {}) {
        engine_->Signal(SIGKILL);
        ASSERT_TRUE(engine_->Wait().has_value());
        earlierOutput_ += engine_->Output();
        if (whileDown) whileDown();
        // The hub has let its subscribers know that the engine's properties went.
        ASSERT_TRUE(peer_->WaitForStatus(kReady, "Property No Longer Available"));
        StartEngine(engineArgs);
        FollowEngine();
    }
    // Every line the engines of the test wrote.
    std::string EngineOutput() { return earlierOutput_ + engine_->Output(); }
    void FollowEngine() {
        // The hub learns that the engine owns its properties from the
        // engine's first message: subscribe until it answers for them.
        for (const auto& guid : {kToRemove, kReady}) {
            ASSERT_TRUE(WaitUntil([&] {
                if (peer_->Status(guid) == "Successful") return true;
                peer_->Subscribe(kEngine, guid);
                return WaitUntil([&] { return peer_->Status(guid) == "Successful"; }, 200ms);
            }));
        }
    }
    // Waits for the value among those that came after the first `seen`.
    bool WaitForValueAfter(const std::string& guid, const std::string& value, std::size_t seen) {
        return WaitUntil([&] {
            const auto values = peer_->Values(guid);
            return values.size() > seen && std::find(values.begin() + seen, values.end(), value) != values.end();
        });
    }

    void TearDown() override {
        peer_.reset();
        if (engine_) {
            engine_->Signal(SIGTERM);
            EXPECT_EQ(engine_->Wait(), 0) << engine_->Output();
        }
        if (hub_) hub_->Signal(SIGTERM);
    }

    // A job folder under /JobStore with the given pages (each its rows).
    std::string MakeJob(const std::vector<std::vector<std::vector<std::uint8_t>>>& pages, bool done = true) {
        const std::string name = "{0F8FAD5B-D9CB-469F-A165-7086772895" + std::to_string(10 + jobs_++) + "}";
        const fs::path folder = root_.path() / "JobStore" / name;
        fs::create_directories(folder);
        WriteFrame(folder / "MetaData", "{\"JobID\": \"" + name + "\",\"MetaDataVersion\": \"0.0.3\"}");
        for (std::size_t p = 0; p < pages.size(); ++p)
            WriteFrame(folder / std::to_string(p), PageText(static_cast<std::uint32_t>(p), 16, pages[p], p + 1 == pages.size()));
        if (done) std::ofstream(folder / "TransferDone");
        return "/JobStore/" + name + "/";
    }
    fs::path Printed(const std::string& job, int page) const {
        const std::string name = job.substr(10, 38);
        return root_.path() / "Printed" / name / (std::to_string(page) + ".png");
    }

    TempFolder root_{"engine"};
    std::unique_ptr<ChildProcess> hub_, engine_;
    std::string earlierOutput_;
    std::unique_ptr<HubPeer> peer_;
    int jobs_ = 0;
};

TEST_F(EngineProgramTest, PrintsAHandedFolderAndAsksForTheNextJobOnlyAfterSayingItIsBusy) {
    StartPrinter();
    ASSERT_TRUE(peer_->WaitForValue(kReady, "True"));
    const std::string job = MakeJob({kRowsA, kRowsB});
    ASSERT_TRUE(peer_->Set(kEngine, kToPrint, "NO PAGE"));
    ASSERT_TRUE(peer_->Set(kEngine, kToPrint, job));

    ASSERT_TRUE(WaitUntil([&] { return fs::exists(Printed(job, 1)); })) << engine_->Output();
    const auto first = ReadPng(Printed(job, 0));
    const auto second = ReadPng(Printed(job, 1));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(ShowsRows(*first, 16, kRowsA));
    EXPECT_TRUE(ShowsRows(*second, 16, kRowsB));

    // The job request went False and then True again, both published.
    ASSERT_TRUE(WaitUntil([&] {
        const auto values = peer_->Values(kReady);
        auto busy = std::find(values.begin(), values.end(), "False");
        return busy != values.end() && std::find(busy, values.end(), "True") != values.end();
    }));
    EXPECT_TRUE(peer_->WaitForValue(kToRemove, job));
}

TEST_F(EngineProgramTest, NamesTheNextFolderOnlyAfterTheTextCameBackEmpty) {
    StartPrinter({"--no-job-requests", "--keep-metadata"});
    const std::string first = MakeJob({kRowsA});
    const std::string second = MakeJob({kRowsB});
    ASSERT_TRUE(peer_->Set(kEngine, kToPrint, first));
    ASSERT_TRUE(peer_->WaitForValue(kToRemove, first));
    ASSERT_TRUE(peer_->Set(kEngine, kToPrint, second));
    ASSERT_TRUE(engine_->WaitForOutput(second + ": printed 1 page to "));
    EXPECT_TRUE(fs::exists(Printed(second, 0)));
    auto removal = peer_->Values(kToRemove);
    EXPECT_EQ(std::count(removal.begin(), removal.end(), second), 0);

    ASSERT_TRUE(peer_->Set(kEngine, kToRemove, ""));  // what the job handler does once the folder is gone
    EXPECT_TRUE(peer_->WaitForValue(kToRemove, second));
    EXPECT_TRUE(fs::exists(Printed(first, 0).parent_path() / "MetaData"));
    // Without job requests the engine never says it is ready.
    removal = peer_->Values(kReady);
    EXPECT_EQ(std::count(removal.begin(), removal.end(), "True"), 0);
}

TEST_F(EngineProgramTest, PagesArePrintedAsTheyAreFinishedUntilTheTransferIsDone) {
    StartPrinter({"--no-job-requests"});
    const std::string job = MakeJob({kRowsA}, false);
    const fs::path folder = root_.path() / job.substr(1);
    ASSERT_TRUE(peer_->Set(kEngine, kToPrint, job));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(Printed(job, 0)); }));

    std::ofstream(folder / "1_") << "a page still being written";
    WriteFrame(folder / "2_", PageText(1, 16, kRowsB));
    fs::rename(folder / "2_", folder / "1");
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(Printed(job, 1)); }));
    // Not done while "TransferDone" is missing.
    const auto removal = peer_->Values(kToRemove);
    EXPECT_EQ(std::count(removal.begin(), removal.end(), job), 0);
    std::ofstream(folder / "TransferDone");
    EXPECT_TRUE(peer_->WaitForValue(kToRemove, job));
    const auto second = ReadPng(Printed(job, 1));
    ASSERT_TRUE(second);
    EXPECT_TRUE(ShowsRows(*second, 16, kRowsB));
    EXPECT_EQ(std::distance(fs::directory_iterator(Printed(job, 0).parent_path()), fs::directory_iterator{}), 2);
}

// A stop names the job it is meant for: one that comes after that job is
// done stops nothing, never the job printing now; one naming the job that
// prints ends it after its current page and names its folder for removal.
TEST_F(EngineProgramTest, AStopEndsOnlyTheJobItNames) {
    StartPrinter({"--no-job-requests"});
    const std::string kDrop = FullIdentifier(ep::JobFolderToDrop);
    ASSERT_TRUE(peer_->Subscribe(kEngine, kDrop));
    // The engine has taken a stop once an answer asked after it came back.
    const auto stop = [&](const std::string& job) {
        const std::size_t answers = peer_->Values(kDrop).size();
        return peer_->Set(kEngine, kDrop, job) && peer_->Get(kEngine, kDrop) &&
               WaitUntil([&] { return peer_->Values(kDrop).size() > answers; });
    };
    const std::string done = MakeJob({kRowsA});
    ASSERT_TRUE(peer_->Set(kEngine, kToPrint, done));
    ASSERT_TRUE(peer_->WaitForValue(kToRemove, done));
    ASSERT_TRUE(peer_->Set(kEngine, kToRemove, ""));  // the job handler removed it

    const std::string printing = MakeJob({kRowsA}, false);
    const fs::path folder = root_.path() / printing.substr(1);
    ASSERT_TRUE(peer_->Set(kEngine, kToPrint, printing));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(Printed(printing, 0)); }));
    // The stop meant for the job done comes late.
    ASSERT_TRUE(stop(done));
    WriteFrame(folder / "1", PageText(1, 16, kRowsB));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(Printed(printing, 1)); })) << engine_->Output();
    EXPECT_EQ(engine_->Output().find("dropped"), std::string::npos) << engine_->Output();
    EXPECT_EQ(peer_->Values(kDrop).back(), "");

    // The stop meant for the job printing.
    ASSERT_TRUE(stop(printing));
    EXPECT_TRUE(peer_->WaitForValue(kToRemove, printing)) << engine_->Output();
    ASSERT_TRUE(engine_->WaitForOutput("dropped " + printing));
    // A page that comes after the drop is not printed.
    WriteFrame(folder / "2", PageText(2, 16, kRowsB));
    std::ofstream(folder / "TransferDone");
    EXPECT_FALSE(fs::exists(Printed(printing, 2)));
}

// A job the job handler marked as cut off (its data ended before the job
// did) is named so on the hub before its folder is named for removal: a
// follower that learns the job is done knows it was cut off, though the
// folder is gone by then. A whole job is never named so.
TEST_F(EngineProgramTest, AJobMarkedCutOffIsNamedSoBeforeItsFolderIsNamedForRemoval) {
    StartPrinter({"--no-job-requests"});
    const std::string kCutOff = FullIdentifier(ep::JobFolderCutOff);
    ASSERT_TRUE(peer_->Subscribe(kEngine, kCutOff));
    for (const bool whole : {false, true, false}) {
        SCOPED_TRACE(whole ? "whole" : "cut off");
        const std::string job = MakeJob({kRowsA}, false);
        const fs::path folder = root_.path() / job.substr(1);
        if (!whole) std::ofstream(folder / kIncompleteJobFileName);
        std::ofstream(folder / "TransferDone");
        ASSERT_TRUE(peer_->Set(kEngine, kToPrint, job));
        ASSERT_TRUE(WaitUntil([&] {
            const auto removal = peer_->Values(kToRemove);
            return std::find(removal.begin(), removal.end(), job) != removal.end();
        })) << engine_->Output();
        const auto cutOff = peer_->Values(kCutOff);
        EXPECT_EQ(std::find(cutOff.begin(), cutOff.end(), job) != cutOff.end(), !whole);
        // What the job handler does once it is named.
        fs::remove_all(folder);
        ASSERT_TRUE(peer_->Set(kEngine, kToRemove, ""));
    }
}

TEST_F(EngineProgramTest, AnErrorNumberIsRaisedAndClearedByPeers) {
    StartPrinter({"--no-job-requests"});
    const std::string kError = FullIdentifier(ep::PrinterErrorNumber);
    ASSERT_TRUE(peer_->Subscribe(kEngine, kError));
    ASSERT_TRUE(peer_->WaitForValue(kError, "0"));
    for (const char* value : {"55", "0"}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(peer_->Set(kEngine, kError, value));
        EXPECT_TRUE(peer_->WaitForValue(kError, value));
    }
}

TEST(EngineSettings, ArgumentsBecomeProperties) {
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> expected;  // property name -> value text
    };
    const Case cases[] = {
        {{}, {{"Substrate is continuous", "True"}, {"Substrate Is Gap Sensed", "False"}, {"Page Width in Dots", "1200"},
              {"Ready For Next Job", "True"}, {"Job Folder To Print", "NO PAGE"}, {"Job Folder To Remove", ""},
              {"Printer Error Number", "0"}, {"Job Folder To Drop", ""}, {"Job Folder Cut Off", ""}}},
        {{"--media", "gap"}, {{"Substrate is continuous", "False"}, {"Substrate Is Gap Sensed", "True"}}},
        {{"--media", "edge-notch", "--continuous", "yes"},
         {{"Substrate is continuous", "True"}, {"Substrate Is Edge Notched", "True"}}},
        {{"--cut-marks", "yes", "--page-width", "64"}, {{"Draw cut marks", "True"}, {"Page Width in Dots", "64"}}},
        {{"--no-job-requests"}, {{"Ready For Next Job", "False"}}},
        {{"--set", "Substrate Width=3000", "--set", "Ribbon Color=255"},
         {{"Substrate Width", "3000"}, {"Ribbon Color", "255"}}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto settings = printengine::ParseEngineArguments(c.args, error);
        ASSERT_TRUE(settings.has_value()) << error;
        const auto properties = printengine::MakeEngineProperties(*settings);
        for (const auto& [name, value] : c.expected) {
            bool found = false;
            for (const auto& p : properties.all) {
                if (p->Name() != name) continue;
                found = true;
                EXPECT_EQ(p->GetValueText(), value) << name;
            }
            EXPECT_TRUE(found) << name;
        }
    }
}

TEST_F(EngineProgramTest, AJobCutOffByTheEnginesEndIsPrintedAgainWholeWhenItStartsAgain) {
    StartPrinter();
    ASSERT_TRUE(peer_->WaitForValue(kReady, "True"));
    const std::string job = MakeJob({kRowsA}, false);
    const fs::path folder = root_.path() / job.substr(1);
    ASSERT_TRUE(peer_->Set(kEngine, kToPrint, job));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(Printed(job, 0)); }));

    // Killed while it waits for the job's second page.
    const std::size_t readySeen = peer_->Values(kReady).size();
    RestartEngine({}, [&] { fs::remove_all(Printed(job, 0).parent_path()); });
    WriteFrame(folder / "1", PageText(1, 16, kRowsB));
    std::ofstream(folder / "TransferDone");

    // Nobody hands it over again: the engine takes it up itself, busy
    // meanwhile, and names it for removal once printed whole.
    EXPECT_TRUE(peer_->WaitForValue(kToRemove, job)) << EngineOutput();
    const auto first = ReadPng(Printed(job, 0));
    const auto second = ReadPng(Printed(job, 1));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(ShowsRows(*first, 16, kRowsA));
    EXPECT_TRUE(ShowsRows(*second, 16, kRowsB));
    const auto ready = peer_->Values(kReady);
    ASSERT_GT(ready.size(), readySeen);
    EXPECT_EQ(ready[readySeen], "False") << "busy with the job taken up from the start";
    EXPECT_TRUE(WaitForValueAfter(kReady, "True", readySeen));
}

TEST_F(EngineProgramTest, AFolderHandedOverAgainAfterItWasPrintedIsNotPrintedTwice) {
    enum class Between { nothing, engineStartedAgain, removalTakenNotDone };
    for (Between between : {Between::nothing, Between::engineStartedAgain, Between::removalTakenNotDone}) {
        SCOPED_TRACE(between == Between::nothing              ? "the same engine"
                     : between == Between::engineStartedAgain ? "the engine started again between"
                                                              : "the job handler took the removal, not yet done");
        if (!engine_) StartPrinter();
        ASSERT_TRUE(WaitUntil([&] { return peer_->Values(kReady).back() == "True"; }));
        const std::string job = MakeJob({kRowsA});
        ASSERT_TRUE(peer_->Set(kEngine, kToPrint, job));
        // Printed; the job handler has not yet removed the folder.
        ASSERT_TRUE(peer_->WaitForValue(kToRemove, job));
        if (between == Between::engineStartedAgain) {
            const std::size_t named = peer_->Values(kToRemove).size();
            RestartEngine({}, [&] { fs::remove_all(Printed(job, 0).parent_path()); });
            // A folder still to be removed is named again by the new engine.
            ASSERT_TRUE(WaitForValueAfter(kToRemove, job, named)) << EngineOutput();
        } else {
            fs::remove_all(Printed(job, 0).parent_path());
        }
        // The job handler resets the text as it queues the folder's removal.
        if (between == Between::removalTakenNotDone) {
            const std::size_t named = peer_->Values(kToRemove).size();
            ASSERT_TRUE(peer_->Set(kEngine, kToRemove, ""));
            ASSERT_TRUE(WaitForValueAfter(kToRemove, "", named));
        }
        const std::size_t readyBefore = peer_->Values(kReady).size();

        ASSERT_TRUE(peer_->Set(kEngine, kToPrint, "NO PAGE"));
        ASSERT_TRUE(peer_->Set(kEngine, kToPrint, job));
        ASSERT_TRUE(WaitUntil([&] { return EngineOutput().find(job + " was printed already") != std::string::npos; }))
            << EngineOutput();
        // It still asks for the next job, so the hand-over goes on.
        EXPECT_TRUE(WaitForValueAfter(kReady, "False", readyBefore));
        EXPECT_TRUE(WaitUntil([&] { return peer_->Values(kReady).back() == "True"; }));
        EXPECT_FALSE(fs::exists(Printed(job, 0).parent_path())) << "printed a second time";

        // Once the job handler has removed it, it is forgotten.
        fs::remove_all(root_.path() / job.substr(1));
        ASSERT_TRUE(peer_->Set(kEngine, kToRemove, ""));
    }
}

TEST(EngineSettings, BadArgumentsAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--media", "paper"}, {"--page-width", "-5"}, {"--page-width", "12x"}, {"--continuous", "maybe"},
        {"--set", "=5"},      {"--set", "Substrate Width"}, {"--bogus"}, {"--output"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(printengine::ParseEngineArguments(args, error).has_value());
        EXPECT_FALSE(error.empty()) << args[0];
    }
    std::string error;
    auto settings = printengine::ParseEngineArguments({"--set", "No Such Property=1"}, error);
    ASSERT_TRUE(settings.has_value());
    EXPECT_THROW(printengine::MakeEngineProperties(*settings), std::invalid_argument);
    settings = printengine::ParseEngineArguments({"--set", "Substrate Width=wide"}, error);
    ASSERT_TRUE(settings.has_value());
    EXPECT_THROW(printengine::MakeEngineProperties(*settings), std::invalid_argument);
}

}  // namespace engine_program_test
