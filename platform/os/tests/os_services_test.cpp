/*
 * Tests the small operating-system services: debug output, GUIDs, text conversion, last error,
 * clocks, threads, waitable events, free space and host paths. Several of them keep state outside
 * their arguments, such as the lines already said, the last error of a thread and the simulated
 * free space. The tests therefore use fresh text, separate threads or a teardown to stay
 * independent. Tests with threads hold them back with atomic flags, so that the state being
 * checked does not depend on scheduling.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/debug_output.h"
#include "platform/device_root.h"
#include "platform/free_space.h"
#include "platform/guid.h"
#include "platform/last_error.h"
#include "platform/text.h"
#include "platform/thread.h"
#include "platform/wait.h"
#include "testsupport/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// 8-4-4-4-12 upper-case hexadecimal digits.
bool IsUpperGuid(const std::string& text) {
    // Fixes the length first: 32 digits and 4 hyphens make 36, so a short or long text cannot pass
    // on its characters alone.
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

TEST(DebugOutputTest, AConditionSaidOnceIsNotSaidAgainFromAnyThread) {
    // The GUID makes the line new to the process, so the test still sees a first time when it is
    // repeated in one run.
    const std::string line = "debug output test: said once " + platform::NewGuid() + "\n";
    std::atomic<int> written{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            // The four threads make 40 calls with the same line, and exactly one of them may
            // report that it wrote.
            for (int n = 0; n < 10; ++n) written += platform::DebugOutputOnce(line) ? 1 : 0;
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(platform::DebugOutputOnce("debug output test: another " + platform::NewGuid() + "\n"));
}

// A name a person chose may hold a line break: each event stays one line,
// what it holds written escaped, its line end kept.
TEST(DebugOutputTest, EachEventIsOneLineWhateverItsNamesHold) {
    // Only the final \n or \r\n is kept as the line end, so of two \n in a row the first is
    // escaped. Tabs and UTF-8 bytes pass unchanged. The explicit length 30 keeps the text after
    // the NUL, and the split before "ais" stops the hex escape from taking in the letter a.
    const struct {
        std::string text, written;
    } cases[] = {
        {"label model: no label file /Store/a\nlabel model: forged.lbl\n",
         "label model: no label file /Store/a\\nlabel model: forged.lbl\n"},
        {"Thread: stopped\r\n", "Thread: stopped\r\n"},
        {"carriage\rreturn\r\n", "carriage\\rreturn\r\n"},
        {"two line ends\n\n", "two line ends\\n\n"},
        {std::string("bell\x07 escape\x1B[2J nul\0 delete\x7F\n", 30), "bell\\x07 escape\\x1B[2J nul\\x00 delete\\x7F\n"},
        {"tab\tand Fran\xC3\xA7" "ais stay\n", "tab\tand Fran\xC3\xA7" "ais stay\n"},
        {"no line end", "no line end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // Reading the captured text also ends the capture, so it is started again for each case.
        testing::internal::CaptureStderr();
        platform::DebugOutput(c.text);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written);
    }
}

TEST(GuidTest, UpperCaseWithHyphensAndUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string guid = platform::NewGuid();
        ASSERT_TRUE(IsUpperGuid(guid)) << guid;
        // A random GUID of the standard variant, as every other tool makes.
        ASSERT_EQ(guid[14], '4') << guid;
        // Index 19 is the first digit after the third hyphen. The standard variant sets its top
        // two bits to 10, which leaves 8, 9, A or B.
        ASSERT_NE(std::string("89AB").find(guid[19]), std::string::npos) << guid;
        seen.insert(guid);
    }
    // The set drops duplicates, so its size is 2000 only if all the GUIDs differ.
    EXPECT_EQ(seen.size(), 2000u);
    const std::string braced = platform::NewGuidBraced();
    ASSERT_EQ(braced.size(), 38u);
    EXPECT_EQ(braced.front(), '{');
    EXPECT_EQ(braced.back(), '}');
    EXPECT_TRUE(IsUpperGuid(braced.substr(1, 36)));
    EXPECT_FALSE(IsUpperGuid("0f8fad5b-d9cb-469f-a165-70867728950e"));  // the check itself
}

TEST(TextTest, WideAndUtf8RoundTrip) {
    const std::wstring cases[] = {L"", L"Store", L"\u00e9t\u00e9", L"\u4e2d\u6587", L"\U0001F5A8 printer", L"a\\b/c"};
    for (const std::wstring& text : cases) EXPECT_EQ(platform::Utf8ToWide(platform::WideToUtf8(text)), text);
    // U+00E9 is 00011 101001 in bits, which gives 110 00011 = C3 and 10 101001 = A9.
    EXPECT_EQ(platform::WideToUtf8(L"\u00e9"), "\xC3\xA9");
    EXPECT_EQ(platform::WideToUtf8(L"\U0001F5A8"), "\xF0\x9F\x96\xA8");
}

TEST(TextTest, MalformedUtf8BecomesReplacementCharacters) {
    const std::pair<std::string, std::wstring> cases[] = {
        {"\xC3", L"\ufffd"},                   // cut short
        {"a\x80z", L"a\ufffdz"},               // stray continuation byte
        {"\xC0\xAF", L"\ufffd\ufffd"},         // overlong
        {"\xED\xA0\x80", L"\ufffd\ufffd\ufffd"},  // a surrogate
        {"\xF5\x80\x80\x80", L"\ufffd\ufffd\ufffd\ufffd"},
    };
    // In the longer sequences every rejected byte gives its own replacement character: the
    // three-byte surrogate becomes three, not one.
    for (const auto& [in, out] : cases) EXPECT_EQ(platform::Utf8ToWide(in), out);
    // 0x110000 is one past the last Unicode code point, and EF BF BD is U+FFFD in UTF-8.
    EXPECT_EQ(platform::WideToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
}

TEST(LastErrorTest, EachThreadHasItsOwn) {
    platform::SetLastError(platform::kErrorAlreadyExists);
    std::uint32_t other = 99;
    std::thread([&] {
        other = platform::GetLastError();
        platform::SetLastError(platform::kErrorDiskFull);
    }).join();
    // A new thread starts at success although this one has already set an error, and the error it
    // sets does not come back here.
    EXPECT_EQ(other, platform::kErrorSuccess);
    EXPECT_EQ(platform::GetLastError(), platform::kErrorAlreadyExists);
    const std::pair<int, std::uint32_t> errnos[] = {
        {ENOENT, platform::kErrorFileNotFound}, {EEXIST, platform::kErrorAlreadyExists},
        {ENOSPC, platform::kErrorDiskFull},     {EACCES, platform::kErrorAccessDenied},
        {EPIPE, platform::kErrorBrokenPipe},    {ENOTEMPTY, platform::kErrorDirNotEmpty},
    };
    for (const auto& [e, code] : errnos) EXPECT_EQ(platform::ErrorFromErrno(e), code) << e;
    errno = ENOENT;
    EXPECT_EQ(platform::SetLastErrorFromErrno(), platform::kErrorFileNotFound);
    EXPECT_EQ(platform::GetLastError(), platform::kErrorFileNotFound);
}

TEST(ClockTest, CounterAndTickCountAgree) {
    EXPECT_EQ(platform::PerformanceFrequency(), 1'000'000'000);
    const std::int64_t before = platform::PerformanceCounter();
    const std::uint32_t tick = platform::TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The frequency of 1'000'000'000 makes a count one nanosecond, so 20 ms is at least 20'000'000
    // counts.
    EXPECT_GE(platform::PerformanceCounter() - before, 20'000'000);
    // The unsigned difference stays right when the counter wraps: from 0xFFFFFFF0 to 0x00000004 is
    // 20.
    EXPECT_GE(std::uint32_t(platform::TickCount() - tick), 20u);
}

TEST(ThreadHandleTest, WaitsForTheEndAndKeepsTheExitCode) {
    std::atomic<bool> release{false};
    auto handle = platform::ThreadHandle::Create(
        [&] {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return 42u;
        },
        240);
    ASSERT_TRUE(handle);
    // The thread cannot end before release is set, so this short wait has to time out.
    EXPECT_FALSE(handle->WaitForExit(10));
    EXPECT_FALSE(handle->HasEnded());
    EXPECT_FALSE(handle->IsCurrentThread());
    EXPECT_EQ(handle->Priority(), 240u);
    EXPECT_TRUE(handle->SetPriority(0));
    // A refused priority leaves the former one in place, so the next check still finds 0.
    EXPECT_FALSE(handle->SetPriority(300));
    EXPECT_EQ(handle->Priority(), 0u);
    release = true;
    EXPECT_TRUE(handle->WaitForExit(20000));
    EXPECT_EQ(handle->ExitCode(), 42u);
}

TEST(ThreadHandleTest, AThreadMayLetGoOfItsOwnHandle) {
    std::unique_ptr<platform::ThreadHandle> handle;
    std::atomic<bool> ready{false}, done{false};
    handle = platform::ThreadHandle::Create(
        [&] {
            while (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            handle.reset();  // joins nothing: it detaches itself
            done = true;
            return 0u;
        },
        240);
    // Set only after the assignment to handle is complete; otherwise the thread could reset the
    // pointer while it is still being assigned.
    ready = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // With its handle gone the thread cannot be joined, so its end is polled for, with a deadline
    // that keeps a failure from hanging the run.
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(done.load());
}

TEST(WaitTest, LowestReadyHandleWinsAndEventsResetWhenConsumed) {
    platform::WaitableEvent stop, restart, other;
    // The order of the array is the priority: the result is the lowest index that is ready.
    const int handles[] = {stop.Handle(), restart.Handle(), other.Handle()};
    EXPECT_EQ(platform::WaitForAny(handles, 0), platform::kWaitTimeout);
    other.Set();
    restart.Set();
    restart.Set();  // setting twice is still one signal
    // Waiting does not consume the signal: restart is still set afterwards, and Consume is what
    // clears it.
    EXPECT_EQ(platform::WaitForAny(handles, 0), 1);
    EXPECT_TRUE(restart.Consume());
    EXPECT_FALSE(restart.Consume());
    EXPECT_EQ(platform::WaitForAny(handles, 0), 2);
    stop.Set();
    EXPECT_EQ(platform::WaitForAny(handles, 0), 0);
    std::thread setter([&] { restart.Set(); });
    // stop is still set from above and, at index 0, would win over restart in the wait below.
    stop.Consume();
    other.Consume();
    // Waits without a timeout, and gives 1 whether the setter has already run or runs later.
    EXPECT_EQ(platform::WaitForAny(handles), 1);
    setter.join();
}

class FreeSpaceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root_.empty()); }
    // The simulated value belongs to the process, not the fixture, so it would carry over into
    // later tests.
    void TearDown() override { platform::SetSimulatedFreeSpace(std::nullopt); }
    testsupport::DeviceRootFolder device_{"os"};
    const fs::path root_ = device_.path();
};

TEST_F(FreeSpaceTest, SimulationInTheProcessWinsOverTheFileAndTheVolume) {
    std::uint64_t free = 0, total = 0;
    ASSERT_TRUE(platform::QueryFreeSpace(root_, free, total));
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);
    // The folder must exist first, since an output stream does not create it and would fail
    // without a word.
    fs::create_directories(platform::SimulatedFreeSpaceFile().parent_path());
    // The temporary stream is closed at the end of the statement, so the number is on disk before
    // the query.
    std::ofstream(platform::SimulatedFreeSpaceFile()) << "12582912\n";
    ASSERT_TRUE(platform::QueryFreeSpace(root_, free, total));
    EXPECT_EQ(free, 12582912u);
    // The file still says 12582912, so reading back 1 shows that the value set in the process
    // comes first.
    platform::SetSimulatedFreeSpace(1);
    ASSERT_TRUE(platform::QueryFreeSpace(root_, free, total));
    EXPECT_EQ(free, 1u);
    platform::SetSimulatedFreeSpace(std::nullopt);
    // Opening the file again truncates it, so the earlier number is gone. Text that is no number
    // must not make the query fail.
    std::ofstream(platform::SimulatedFreeSpaceFile()) << "not a number";
    ASSERT_TRUE(platform::QueryFreeSpace(root_, free, total));
    EXPECT_LE(free, total);
    EXPECT_FALSE(platform::QueryFreeSpace(root_ / "missing", free, total));
    EXPECT_EQ(platform::GetLastError(), platform::kErrorFileNotFound);
}

TEST_F(FreeSpaceTest, HostPathsInsideTheRootAreKeptAndOthersMapUnderIt) {
    fs::create_directories(root_ / "Store");
    EXPECT_EQ(platform::ToHostPath((root_ / "Store").string()), root_ / "Store");
    EXPECT_EQ(platform::ToHostPath((root_ / "Store").string() + "\\x"), root_ / "Store/x");
    // "store" finds the existing "Store" without regard to case.
    EXPECT_EQ(platform::ToHostPath("/store/x"), root_ / "Store/x");
    EXPECT_EQ(platform::ToHostPath("/etc/passwd"), root_ / "etc/passwd");
    // The text begins with the root but names its parent, so matching the prefix alone would not
    // be enough.
    EXPECT_THROW(platform::ToHostPath((root_ / "..").string() + "/x"), platform::DevicePathError);
}

}  // namespace
