// Stopping a print job from the printer's screen, on the whole printer: the
// print side under its launcher and the program on the screen, headless, on
// a script of taps and keys from its first screen. While a large job is
// composed the "Printing Status" popup shows which label of how many is
// composed, and its Cancel or the Escape key stops the job; input made
// meanwhile reaches the popup or is dropped, never the screen that stands
// once the job is over. A job that the print engine prints already is
// stopped with the print popup's Cancel Current Print Job. The pages that
// come out are counted from the engine's own report of each job. A script's
// steps after Start Print run once the job is over, those after an await of
// the printing status popup while the job is composed.
#include <signal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "framework/property_vocabulary.h"
#include "printer_test_support/label_type_taps.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/files.h"
#include "testsupport/property_peer.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace printing_status_test {

using namespace testsupport;

// Controls the scripts tap and check.
constexpr int kPrintButton = 9006;    // the menu bar's Print
constexpr int kMenuButton = 9005;     // the menu bar's Menu
constexpr int kCancelJob = 9554;      // the print popup's Cancel Current Print Job
constexpr int kStatusCancel = 9278;   // the printing status popup's Cancel
constexpr int kMessageText = 9237;    // a message's text

constexpr int kManyCopies = 900;

// The job handler's log lines for a job its sender stopped and for one whose
// data broke off.
constexpr char kStoppedLine[] = "QPX Converter: the sender stopped the job";
constexpr char kDamagedLine[] = "QPX Converter encountered errors";

void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

std::string Headless(const fs::path& script) { return "headless:" + script.string(); }

// The print popup opened, the copies typed over its "1" and Start Print.
std::string PrintCopies(int copies) {
    return "tap " + std::to_string(kPrintButton) + "\nwait 300\nkey BACK\ntext \"" + std::to_string(copies) +
           "\"\ntap 1\n";
}

// Once the printing status popup shows: its windows written to `survey`,
// then the job stopped by `stop`, and the message saying so confirmed.
std::string StopWhileComposed(const std::string& survey, const std::string& stop) {
    return "await " + std::to_string(kStatusCancel) + " visible yes\nsurvey " + survey + "\n" + stop +
           "\ncheck " + std::to_string(kMessageText) + " text \"Print Job Interrupted\"\ntap 1\n";
}

// The print engine's report of each job: pages printed and the folder of
// their pictures, by job number.
struct Job {
    int pages;
    fs::path folder;
};
std::map<int, Job> JobsPrinted(const std::string& output) {
    std::map<int, Job> jobs;
    static const std::regex line(R"(print-engine: Job (\d+): printed (\d+) pages? to (\S+))");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        jobs[std::stoi((*it)[1])] = {std::stoi((*it)[2]), (*it)[3].str()};
    return jobs;
}

// The line "Label n of m" of the printing status popup in a survey; n is 0
// when there is none.
std::pair<int, int> LabelLine(const fs::path& survey) {
    static const std::regex line(R"re(^9236 9292 .*"Label (\d+) of (\d+)"$)re");
    std::ifstream in(survey);
    for (std::string text; std::getline(in, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line)) return {std::stoi(match[1]), std::stoi(match[2])};
    }
    return {0, 0};
}

// Whether the survey lists a visible window of the printing status popup
// with that control id and kind.
bool StatusPopupHas(const fs::path& survey, int id, const std::string& kind) {
    const std::string start = "9236 " + std::to_string(id) + " ";
    std::ifstream in(survey);
    for (std::string text; std::getline(in, text);)
        if (text.rfind(start, 0) == 0 && text.find(" " + kind + " enabled ") != std::string::npos) return true;
    return false;
}

// The whole printer with a program on its screen, headless; the script
// ends with "stay", so the test stops the printer once the engine has
// reported the jobs it waits for.
class WholePrinter {
public:
    WholePrinter(const fs::path& root, const Environment& screens)
        : launcher_(BinDir() / "printer-launcher",
                    {"--device-root", root.string(), "--tcp-port", "0", "--program", "layoutdesk"}, screens) {}
    ChildProcess& Launcher() { return launcher_; }
    bool AwaitJobs(std::size_t count) {
        return WaitUntil([&] { return JobsPrinted(launcher_.Output()).size() >= count; });
    }
    std::string Stop() {
        launcher_.Signal(SIGINT);
        EXPECT_EQ(launcher_.Wait(std::chrono::minutes(2)), 0) << launcher_.Output();
        return launcher_.Output();
    }

private:
    ChildProcess launcher_;
};

struct Stop {
    const char* name;
    const char* step;
};

class StopWhileComposing : public ::testing::TestWithParam<Stop> {};

// A label printed once; then 900 copies, stopped while they are composed,
// with a tap on the menu bar's Menu, typed text and Enter made meanwhile;
// then two copies. The stopped job printed fewer pages and is logged as
// stopped, the screen after it is the screen before it, and the next job
// prints the label unchanged.
TEST_P(StopWhileComposing, StopsTheJobAndLeavesNoInputForLater) {
    TempFolder root("statusroot"), scripts("statusscripts");
    Write(scripts / "label.script",
          "text \"PIPE 7\"\nwait 500\n" + PrintCopies(1) + "wait 500\nshot before.png\n" + PrintCopies(kManyCopies) +
              "await " + std::to_string(kStatusCancel) + " visible yes\ntap 400 28\ntext \"XYZ\"\nkey RETURN\n" +
              StopWhileComposed("status.txt", GetParam().step) + "wait 500\nshot after.png\ncheck " + std::to_string(kMenuButton) + " visible yes\n" +
              PrintCopies(2) + "wait 500\nstay\n");
    WholePrinter printer(root.path(), {{"PRINTER_DISPLAY", Headless(scripts / "label.script")}});
    EXPECT_TRUE(printer.AwaitJobs(3)) << printer.Launcher().Output();
    const std::string output = printer.Stop();
    EXPECT_EQ(output.find("label.script:"), std::string::npos) << output;

    const auto [label, labels] = LabelLine(scripts / "status.txt");
    EXPECT_GE(label, 1);
    EXPECT_LT(label, kManyCopies);
    EXPECT_EQ(labels, kManyCopies);
    EXPECT_TRUE(StatusPopupHas(scripts / "status.txt", 9297, "Progress"));  // the label's bar
    EXPECT_TRUE(StatusPopupHas(scripts / "status.txt", 9298, "Progress"));  // the job's bar
    EXPECT_TRUE(StatusPopupHas(scripts / "status.txt", kStatusCancel, "Button"));

    const auto jobs = JobsPrinted(output);
    ASSERT_EQ(jobs.size(), 3u) << output;
    EXPECT_EQ(jobs.at(1).pages, 1);
    EXPECT_LT(jobs.at(2).pages, kManyCopies);
    EXPECT_EQ(jobs.at(3).pages, 2);
    // Nothing tapped or typed during the job acted once it was over: no menu
    // opened, no text reached the label, which prints as before.
    EXPECT_TRUE(ReadFile(scripts / "before.png") == ReadFile(scripts / "after.png"));
    const std::string first = ReadFile(jobs.at(1).folder / "0.png");
    EXPECT_FALSE(first.empty());
    for (const char* page : {"0.png", "1.png"}) EXPECT_TRUE(ReadFile(jobs.at(3).folder / page) == first) << page;
    // The job handler logs the stopped job once, as stopped, not as damaged.
    const std::string log = ReadFile(root / "Store" / "JobHandlerLogFileName.txt");
    EXPECT_EQ(CountOf(log, kStoppedLine), 1u) << log;
    EXPECT_EQ(CountOf(log, kDamagedLine), 0u) << log;
}

INSTANTIATE_TEST_SUITE_P(PrintingStatus, StopWhileComposing,
                         ::testing::Values(Stop{"Cancel", "tap 9278"}, Stop{"Escape", "key ESCAPE"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A job of many copies composed whole while the print engine stands still
// once it has taken it (as on a long page): Print offers Cancel Current
// Print Job, which stops that job once the engine goes on; the next job
// prints.
TEST(PrintingStatus, CancelCurrentPrintJobStopsTheJobTheEnginePrints) {
    constexpr int kCopies = 300;
    TempFolder root("queueroot"), scripts("queuescripts");
    Write(scripts / "label.script",
          "text \"PIPE 7\"\nwait 500\n" + PrintCopies(kCopies) + "wait 500\ntap " + std::to_string(kPrintButton) + "\nwait 300\ncheck " + std::to_string(kCancelJob) +
              " visible yes\ncheck " + std::to_string(kCancelJob) + " enabled yes\ntap " +
              std::to_string(kCancelJob) + "\ncheck " + std::to_string(kMessageText) +
              " text \"Print Job Interrupted\"\nshot asked.png\ntap 1\ntap 2\nwait 300\n" + PrintCopies(1) + "wait 500\nstay\n");
    WholePrinter printer(root.path(), {{"PRINTER_DISPLAY", Headless(scripts / "label.script")}});
    // The engine stands still once it has told the hub which job it prints,
    // as the editor learns from the hub too.
    ASSERT_TRUE(printer.Launcher().WaitForOutput("printer-launcher: press Ctrl-C", std::chrono::minutes(5)))
        << printer.Launcher().Output();
    PropertyPeer peer(root.path() / "dev" / "PRN0");
    const std::string engineName = vocabulary::components::FirmwareDriver.identifier;
    const std::string handed = FullIdentifier(vocabulary::engine_properties::JobFolderToPrint);
    ASSERT_TRUE(peer.SubscribeWhenAnswered(engineName, handed));
    ASSERT_TRUE(peer.WaitForValueWhere(handed, [](const std::string& folder) {
        return !folder.empty() && folder != "NO PAGE";
    }, std::chrono::minutes(5))) << printer.Launcher().Output();
    const pid_t engine = [&] {
        static const std::regex started(R"(printer-launcher: started print-engine \(pid (\d+)\))");
        std::smatch match;
        const std::string output = printer.Launcher().Output();
        return std::regex_search(output, match, started) ? pid_t(std::stol(match[1])) : pid_t(0);
    }();
    ASSERT_GT(engine, 0) << printer.Launcher().Output();
    ASSERT_EQ(::kill(engine, SIGSTOP), 0);
    // The editor's job is composed whole meanwhile; the engine goes on once
    // the cancel has asked it to drop the job (the script's shot follows the
    // message that says so).
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(scripts / "asked.png"); }, std::chrono::minutes(5)))
        << printer.Launcher().Output();
    ::kill(engine, SIGCONT);
    EXPECT_TRUE(printer.AwaitJobs(2)) << printer.Launcher().Output();
    const std::string output = printer.Stop();
    EXPECT_EQ(output.find("label.script:"), std::string::npos) << output;
    const auto jobs = JobsPrinted(output);
    ASSERT_EQ(jobs.size(), 2u) << output;
    EXPECT_LT(jobs.at(1).pages, kCopies);
    EXPECT_EQ(jobs.at(2).pages, 1);
    EXPECT_NE(output.find("print-engine: dropped"), std::string::npos) << output;
}

}  // namespace printing_status_test
