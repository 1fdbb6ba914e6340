// Trace lines: their format, the function names they carry, and which
// switches the build has on.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "trace.h"

namespace {

using stagehand::FormatTraceLine;
using stagehand::TraceFunctionName;

// Takes over the library's trace output for its own lifetime. The sink holds a pointer to this
// object; the mutex member makes the class impossible to copy, so that pointer stays right.
class Collector {
public:
    Collector() {
        stagehand::SetTraceSink([this](std::string_view line) {
            std::lock_guard<std::mutex> hold(lock_);
            lines_.emplace_back(line);
        });
    }
    // Gives the output back, which the test without a taker relies on when it runs later in the
    // same process.
    ~Collector() { stagehand::SetTraceSink(nullptr); }
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> hold(lock_);
        return lines_;
    }

private:
    // Guards lines_, since the sink may be called from another thread than the one reading.
    std::mutex lock_;
    std::vector<std::string> lines_;
};

// A function of the library's own name space, to see the names the
// compiler gives.
struct Tracer {
    // Uses each kind of trace once and returns the number of its last line. The test counts back
    // from it: the error is 7 lines above and the failed check 1 above. A line added or removed in
    // between means changing those distances.
    int Everything() {
        TRACE_ERROR("error %d", 1);
        TRACE_THREAD("thread %s", "two");
        TRACE_INFO("info");
        TRACE_CTOR("ctor called");
        TRACE_DTOR("dtor called");
        // This check holds, so it must write nothing; the next one fails on purpose and must write
        // its text.
        KORVEL_ASSERT(1 + 1 == 2);
        KORVEL_ASSERT(0 && "assignment operator called on thread object!");
        return __LINE__;
    }
};

// The name is cut out of the compiler's full signature: return type, parameters, the library's
// name space, an unnamed name space and a trailing lambda all go, while the class stays.
TEST(StagehandTraceTest, FunctionNamesAreQualifiedWithoutTheLibrarysNameSpace) {
    struct Case {
        const char* pretty;
        const char* name;
    };
    // The rows include the awkward shapes: a return type that itself names library types, template
    // arguments with spaces, an operator, a destructor, and a plain "main" without parentheses.
    const Case cases[] = {
        {"bool stagehand::UpgradeTools::ShowPacifier()", "UpgradeTools::ShowPacifier"},
        {"stagehand::ThreadFactory::ThreadFactory(uint32_t)", "ThreadFactory::ThreadFactory"},
        {"stagehand::ThreadFactory::~ThreadFactory()", "ThreadFactory::~ThreadFactory"},
        {"static uint32_t stagehand::WindowsUpgradeProgress::MessageMonitorThreadBootStrap(void*)",
         "WindowsUpgradeProgress::MessageMonitorThreadBootStrap"},
        {"int stagehand::Install_Exit(const void*, std::wstring_view, uint16_t)", "Install_Exit"},
        {"int Install_Init(void*, int, int, const wchar_t*)", "Install_Init"},
        {"stagehand::WindowsThread& stagehand::WindowsThread::operator=(const stagehand::WindowsThread&)",
         "WindowsThread::operator="},
        {"std::unique_ptr<stagehand::WindowsThread, std::default_delete<stagehand::WindowsThread> > "
         "stagehand::ThreadFactory::CreateThread(Procedure, uint32_t, bool)",
         "ThreadFactory::CreateThread"},
        {"const char* stagehand::{anonymous}::Helper()", "Helper"},
        {"void stagehand::WindowsUpgradeProgress::MessageMonitorThread()::<lambda()>",
         "WindowsUpgradeProgress::MessageMonitorThread"},
        {"main", "main"},
    };
    for (const auto& c : cases) EXPECT_EQ(TraceFunctionName(c.pretty), c.name) << c.pretty;
}

// Covers the layout, number formats, long text and the switched-off case. The name comes from the
// signature passed in, and the line number is passed as a plain argument.
TEST(StagehandTraceTest, ALineIsTheFunctionTheLineAndTheQuotedText) {
    EXPECT_EQ(FormatTraceLine(true, "bool stagehand::UpgradeTools::ExecuteProcess(const std::wstring&)", 42,
                              "Started process: %s %s | Exit code: %d", "keelwright.exe", " -m t ", 259),
              "UpgradeTools::ExecuteProcess:42 - \"Started process: keelwright.exe  -m t  | Exit code: 259\"\r\n");
    EXPECT_EQ(FormatTraceLine(true, "void f()", 7, "Suspend registry 0x%X", 0xFFFFFFFEu),
              "f:7 - \"Suspend registry 0xFFFFFFFE\"\r\n");
    // The frame adds 10 characters: 7 in front of the text, f:1 - and the opening quote with its
    // spaces, and 3 behind it, the closing quote, \r and \n. The sum shows that a text of 3000 is
    // not cut off.
    EXPECT_EQ(FormatTraceLine(true, "void f()", 1, "%s", std::string(3000, 'x').c_str()).size(), 3000u + 10u);
    // With the switch off the result is empty, with no name, quotes or line end.
    EXPECT_EQ(FormatTraceLine(false, "void f()", 7, "anything %d", 1), "");
}

// Error and thread lines are on; info, constructor and destructor lines are off. Comparing the
// whole list proves both, as well as the order.
TEST(StagehandTraceTest, OnlyTheSwitchedOnKindsAndFailedChecksAreWritten) {
    Collector collector;
    const int last = Tracer().Everything();
    const std::string name = "Tracer::Everything";
    EXPECT_EQ(collector.Lines(),
              (std::vector<std::string>{
                  name + ":" + std::to_string(last - 7) + " - \"error 1\"\r\n",
                  name + ":" + std::to_string(last - 6) + " - \"thread two\"\r\n",
                  name + ":" + std::to_string(last - 1) +
                      " - KORVEL_ASSERT(0 && \"assignment operator called on thread object!\")\r\n",
              }));
}

// No Collector exists here, so the line must reach the standard error stream, which is captured
// around the one call.
TEST(StagehandTraceTest, WithoutATakerLinesGoToTheDebugOutput) {
    ::testing::internal::CaptureStderr();
    TRACE_ERROR("Safe Mode Activation Failed!");
    // The trace stands one line above, hence the - 1; the two lines must stay together. The search
    // starts at the colon, so the name of the test's own function does not matter.
    const int line = __LINE__ - 1;
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find(":" + std::to_string(line) + " - \"Safe Mode Activation Failed!\"\r\n"), std::string::npos)
        << written;
}

}  // namespace
