// The print side as separate programs (hub, print engine, device host with
// the job handler, spooler) while the spooler and the print engine are
// killed and started again in the middle of a stream of jobs: every job the
// hosts sent whole is printed, each as itself, at most the job the engine
// was cut off in has pages printed twice, and the job store ends empty.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

#include "page_fixture.h"
#include "printer_test_support/hub_peer.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/socket_client.h"
#include "testsupport/temp_folder.h"

namespace program_restarts_test {

using namespace testsupport;
using namespace pagefixture;

constexpr int kJobs = 12;
constexpr int kSenders = 4;
constexpr std::uint32_t kWidth = 32;

using Rows = std::vector<std::vector<std::uint8_t>>;

// Each job's two pages carry its number, so a printed page tells its job.
Rows PageRows(int job, int page) {
    const auto n = static_cast<std::uint8_t>(job);
    if (page == 0) return {{n, 0x0F, 0xF0, n}, {0xFF, n, n, 0x00}};
    return {{0xAA, n, static_cast<std::uint8_t>(~n), 0x55}};
}

std::string QpxJob(int job) {
    auto esc = [](char letter, std::string operands = {}) { return std::string("\x1b") + letter + operands; };
    std::string qpx;
    for (int page = 0; page < 2; ++page) {
        for (const auto& row : PageRows(job, page))
            qpx += esc('G', std::string(1, static_cast<char>(row.size())) + std::string(row.begin(), row.end()));
        qpx += esc('E');
    }
    return qpx + esc('D');
}

class ProgramRestartsTest : public ::testing::Test {
protected:
    void Start(const std::string& program, const std::vector<std::string>& args, const std::string& ready) {
        auto& child = programs_[program];
        if (child) earlierOutput_ += child->Output();
        child = std::make_unique<ChildProcess>(BinDir() / program, args, PrinterEnvironment(root_.path()));
        ASSERT_TRUE(child->WaitForOutput(ready, std::chrono::minutes(2))) << child->Output();
    }
    void Kill(const std::string& program) {
        programs_[program]->Signal(SIGKILL);
        ASSERT_TRUE(programs_[program]->Wait().has_value());
    }
    void StartEngine() { Start("print-engine", {"--page-width", std::to_string(kWidth)}, "print-engine: ready"); }
    void StartSpooler() { Start("Jobwarden", {}, "Jobwarden: watching jobs in"); }
    void TearDown() override {
        for (const char* program : {"Jobwarden", "device-host", "print-engine", "property-hub"}) {
            auto it = programs_.find(program);
            if (it == programs_.end() || !it->second) continue;
            it->second->Signal(SIGTERM);
            it->second->Wait();
        }
    }
    // Every line the engines wrote.
    std::string EngineOutput() { return earlierOutput_ + programs_["print-engine"]->Output(); }
    std::size_t Count(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    // The job folders whose two pages are printed.
    std::vector<fs::path> PrintedJobs() {
        std::vector<fs::path> done;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(root_.path() / "Printed", ec))
            if (fs::exists(entry.path() / "0.png") && fs::exists(entry.path() / "1.png")) done.push_back(entry.path());
        return done;
    }
    bool JobStoreEmpty() {
        std::error_code ec;
        return fs::is_empty(root_.path() / "JobStore", ec) && !ec;
    }

    TempFolder root_{"restarts"};
    std::map<std::string, std::unique_ptr<ChildProcess>> programs_;
    std::string earlierOutput_;
};

TEST_F(ProgramRestartsTest, KillingTheSpoolerAndThenTheEngineLosesNoJob) {
    Start("property-hub", {}, "listening");
    StartEngine();
    Start("device-host", {}, "device-host: ready");
    StartSpooler();
    std::uint16_t port = 0;
    ASSERT_TRUE(WaitUntil([&] {
        std::ifstream in(root_.path() / "run" / "tcp-port");
        return static_cast<bool>(in >> port) && port != 0;
    }));

    // Several hosts send their jobs, one connection each, while the
    // programs are killed.
    std::atomic<int> sent{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s)
        senders.emplace_back([&, s] {
            for (int job = s; job < kJobs; job += kSenders)
                if (SendOverTcp(port, QpxJob(job))) ++sent;
        });

    ASSERT_TRUE(WaitUntil([&] { return PrintedJobs().size() >= 2; }, std::chrono::minutes(3))) << EngineOutput();
    Kill("Jobwarden");
    StartSpooler();

    // The engine is killed right after it printed a first page of a job.
    const std::size_t firstPages = Count(EngineOutput(), "/0.png");
    ASSERT_TRUE(WaitUntil([&] { return Count(EngineOutput(), "/0.png") > firstPages; }, std::chrono::minutes(3)))
        << EngineOutput();
    Kill("print-engine");
    StartEngine();

    for (auto& sender : senders) sender.join();
    ASSERT_EQ(sent.load(), kJobs);
    ASSERT_TRUE(WaitUntil([&] { return PrintedJobs().size() == kJobs && JobStoreEmpty(); }, std::chrono::minutes(5)))
        << PrintedJobs().size() << " jobs printed\n" << EngineOutput() << programs_["Jobwarden"]->Output();

    // Each printed folder shows one job's own two pages, and every job is there.
    std::set<int> jobsSeen;
    for (const fs::path& folder : PrintedJobs()) {
        const auto first = ReadPng(folder / "0.png");
        const auto second = ReadPng(folder / "1.png");
        ASSERT_TRUE(first && second) << folder;
        int shown = -1;
        for (int job = 0; job < kJobs; ++job)
            if (ShowsRows(*first, kWidth, PageRows(job, 0)) && ShowsRows(*second, kWidth, PageRows(job, 1))) shown = job;
        EXPECT_NE(shown, -1) << folder << " shows no job whole";
        jobsSeen.insert(shown);
    }
    EXPECT_EQ(jobsSeen.size(), static_cast<std::size_t>(kJobs));

    // Pages printed twice belong to the one job the engine was cut off in.
    std::set<std::string> twice;
    const std::string output = EngineOutput();
    for (const fs::path& folder : PrintedJobs())
        for (const char* page : {"/0.png", "/1.png"})
            if (Count(output, "printed " + folder.string() + page) > 1) twice.insert(folder.filename().string());
    EXPECT_LE(twice.size(), 1u) << output;
}

}  // namespace program_restarts_test
