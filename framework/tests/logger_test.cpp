// The log writer: line format, order, appending, stopping.
#include "framework/logger.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <regex>
#include <thread>

#include "framework/property_file.h"
#include "framework/property_vocabulary.h"
#include "platform/device_clock.h"
#include "framework_test_support.h"
#include "testsupport/files.h"

namespace logger_test {

using namespace test_support;

// Splits at CR LF; the text must end with one.
std::vector<std::string> Lines(const std::string& text) {
    // A line that ends in a bare line feed is not split. For "a\r\nb\r\n" the search starts at 0,
    // 3 and 6, and 6 equals the size, so the check after the loop passes. An empty text gives no
    // lines and passes too, so callers check the count themselves.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the log does not end with CR LF";
    return lines;
}

// The time stamp of a line, read back by the C library, or -1.
std::time_t StampOf(const std::string& line) {
    // Zeroed first, because strptime sets just the fields its format names.
    std::tm parsed{};
    const char* rest = ::strptime(line.c_str(), "%a %b %d %H:%M:%S %Y", &parsed);
    // The comma must follow the year directly; a failed parse gives -1, which lies before any
    // start time the tests compare with.
    if (!rest || *rest != ',') return -1;
    // A negative value lets mktime work out whether daylight saving time applies. Left at 0, a
    // summer stamp would be read an hour off.
    parsed.tm_isdst = -1;
    return std::mktime(&parsed);
}

// Members are destroyed in reverse order, so the root outlives the factory and the registry
// declared after it.
class LoggerTest : public ::testing::Test {
protected:
    std::unique_ptr<Logger> Open(const std::wstring& path = L"/Store/TestLog.txt") {
        return std::make_unique<Logger>(registry, factory, 248, path);
    }
    // Read this after the logger is destroyed: lines may still be queued while it lives, and its
    // destructor writes them out.
    std::string LogText() { return ReadFile(root / "Store/TestLog.txt"); }

    DeviceRoot root;
    std::shared_ptr<ThreadFactory> factory = std::make_shared<ThreadFactory>(253);
    std::shared_ptr<SubscriptionRegistry> registry = std::make_shared<SubscriptionRegistry>();
};

TEST_F(LoggerTest, EachTextBecomesOneStampedLine) {
    // The two readings bracket the logging. Stamps and readings both count whole seconds, so a
    // line logged within the same second still satisfies both comparisons.
    const std::time_t before = std::time(nullptr);
    {
        auto log = Open();
        EXPECT_TRUE(log->HasSink());
        for (const char* text : {"first", "", "comma, and | bar", "second"}) log->Broadcast(text);
    }
    const std::time_t after = std::time(nullptr);
    const auto lines = Lines(LogText());
    ASSERT_EQ(lines.size(), 4u);
    // The day of the month is two characters wide and padded with a space, as in "Jan  5", hence
    // the blank in the character class.
    const std::regex stamp(R"(^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123]\d \d\d:\d\d:\d\d \d{4},)");
    const std::vector<std::string> texts = {"first", "", "comma, and | bar", "second"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_TRUE(std::regex_search(lines[i], stamp));
        // The stamp is 24 characters and the comma is the 25th, so the text begins at index 25.
        // For the empty text the line is exactly 25 long and substr gives an empty string.
        EXPECT_EQ(lines[i].substr(25), texts[i]);
        const std::time_t when = StampOf(lines[i]);
        EXPECT_GE(when, before);
        EXPECT_LE(when, after);
    }
}

// The stamps are the printer's clock, which a person may have set away from
// the host's.
TEST_F(LoggerTest, LinesAreStampedWithThePrintersClock) {
    // The offset is 26285 hours, far more than the test can take to run, so a stamp from the
    // host's clock would fall well before the lower limit.
    const auto ahead = std::chrono::hours(24 * 365 * 3 + 5);
    ASSERT_TRUE(platform::SetDeviceClock(std::chrono::system_clock::now() + ahead));
    const std::time_t before = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + ahead);
    // The temporary logger dies at the end of this statement, which puts the line in the file
    // before it is read.
    Open()->Broadcast("set");
    const std::time_t after = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + ahead);
    const auto lines = Lines(LogText());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GE(StampOf(lines[0]), before) << lines[0];
    EXPECT_LE(StampOf(lines[0]), after) << lines[0];
}

TEST_F(LoggerTest, ATextWithALineFeedIsWrittenUnchanged) {
    {
        auto log = Open();
        log->Broadcast("one\ntwo");
    }
    const std::string text = LogText();
    // Starting at index 24 keeps the comma in the comparison. The inner line feed stays bare; just
    // the end of the entry gets CR LF.
    EXPECT_EQ(text.substr(24), ",one\ntwo\r\n");
}

TEST_F(LoggerTest, NewLinesFollowWhatTheFileHeld) {
    WriteFile(root / "Store/TestLog.txt", "earlier content\r\n");
    {
        // Backslashes and lower case must lead to the same file as the path that LogText reads.
        auto log = Open(L"\\store\\testlog.txt");
        log->Broadcast("appended");
    }
    const std::string text = LogText();
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // test for a prefix.
    EXPECT_EQ(text.rfind("earlier content\r\n", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 10), "appended\r\n");
}

TEST_F(LoggerTest, LinesOfManyThreadsStayWholeAndInOrderPerThread) {
    constexpr int kThreads = 4, kLines = 300;
    {
        auto log = Open();
        std::vector<std::thread> threads;
        // The thread number is captured by value, since the loop changes it while earlier threads
        // are running.
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < kLines; ++i) log->Broadcast("thread " + std::to_string(t) + " line " + std::to_string(i));
            });
        for (auto& thread : threads) thread.join();
        // Destroyed at once: what is still queued is written, not dropped.
    }
    const auto lines = Lines(LogText());
    ASSERT_EQ(lines.size(), std::size_t(kThreads * kLines));
    // Holds the next number expected from each thread. Lines of different threads may mix freely,
    // but within one thread they must run 0, 1, 2 without a gap.
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : lines) {
        int thread = -1, number = -1;
        ASSERT_EQ(std::sscanf(line.c_str() + 25, "thread %d line %d", &thread, &number), 2) << line;
        EXPECT_EQ(number, next[thread]++) << line;
    }
}

// A client that connects again and again makes a line each time: the log
// keeps every line whole in two files of a bounded size, the newest in the
// file of its name, and the store never fills from it.
TEST_F(LoggerTest, AGrowingLogRollsOverAndStaysBounded) {
    // This older file must be replaced by a roll-over. Its line has 23 characters, so if it
    // survived, taking the number from index 25 would throw.
    WriteFile(root / "Store/TestLog.txt.old", "the log before the last\r\n");
    const std::string text = "DataHandlerManager: connection ended without data or with bytes of no known format";
    // One line takes 25 + 6 + 82 + 2 = 115 bytes. Three times the bound, plus one line, cannot fit
    // in two files, so the earliest lines have to go.
    const int lines = int(3 * kMostLogFileBytes / (25 + text.size() + 2 + 6)) + 1;
    {
        auto log = Open();
        // Starting at 100000 keeps the number six digits wide for up to 900000 lines, so that all
        // lines have the same length and the number sits at a fixed place.
        for (int i = 0; i < lines; ++i) log->Broadcast(std::to_string(100000 + i) + text);
    }
    const std::string old = ReadFile(root / "Store/TestLog.txt.old"), now = LogText();
    EXPECT_LE(old.size(), kMostLogFileBytes);
    EXPECT_LE(now.size(), kMostLogFileBytes);
    // The two files hold the last lines logged, whole and in order.
    int expected = -1;
    // The older file comes first, so the numbers must also run on across the seam between the
    // files. The first line found sets the starting number.
    for (const std::string& line : Lines(old + now)) {
        const int number = std::stoi(line.substr(25, 6)) - 100000;
        if (expected >= 0) {
            EXPECT_EQ(number, expected) << line;
        }
        EXPECT_EQ(line.substr(31), text);
        expected = number + 1;
    }
    EXPECT_EQ(expected, lines);
    // More than one file's worth must remain, so simply emptying the log at its bound would not
    // pass.
    EXPECT_GT(old.size() + now.size(), kMostLogFileBytes);
}

// A log that cannot become the earlier one stops at its bound rather than
// fill the store, and says so once.
TEST_F(LoggerTest, ALogThatCannotRollOverStopsAtItsBound) {
    const std::string text = "DataHandlerManager: connection ended without data or with bytes of no known format";
    const int lines = int(2 * kMostLogFileBytes / (25 + text.size() + 2)) + 1;
    const struct {
        const char* name;
        std::function<void()> block;
    } cases[] = {
        {"a folder in the earlier log's place",
         [&] { std::filesystem::create_directories(root / "Store/TestLog.txt.old"); }},
        {"a folder of files in the earlier log's place",
         [&] { WriteFile(root / "Store/TestLog.txt.old/kept.txt", "kept\r\n"); }},
    };
    // Both folders matter: a plain remove deletes an empty folder but fails on one that holds a
    // file. Each must still be there at the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would start with the full log of the first.
        std::filesystem::remove_all(root / "Store");
        c.block();
        ::testing::internal::CaptureStderr();
        {
            auto log = Open();
            for (int i = 0; i < lines; ++i) log->Broadcast(text);
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        const std::string now = LogText();
        EXPECT_LE(now.size(), kMostLogFileBytes);
        // A line takes 25 + 82 + 2 = 109 bytes, so a log that stops when the next line no longer
        // fits ends within 109 bytes of the bound; 200 leaves some room.
        EXPECT_GT(now.size(), kMostLogFileBytes - 200) << "the log fills to its bound";
        for (const std::string& line : Lines(now)) EXPECT_EQ(line.substr(25), text);
        EXPECT_EQ(testsupport::CountOf(said, "cannot become"), 1u) << said;
        EXPECT_TRUE(std::filesystem::is_directory(root / "Store/TestLog.txt.old"));
    }
}

// A FIFO in the log's place has no reader: opening it to write would hold
// the program for good. It is refused at once.
TEST_F(LoggerTest, AFifoInTheLogsPlaceIsRefusedWithoutWaiting) {
    std::filesystem::create_directories(root / "Store");
    ASSERT_EQ(::mkfifo((root / "Store/TestLog.txt").c_str(), 0644), 0);
    auto log = Open();
    EXPECT_FALSE(log->HasSink());
    log->Broadcast("dropped");
    // The refusal must also leave the FIFO in place and not put a file there instead.
    EXPECT_TRUE(std::filesystem::is_fifo(root / "Store/TestLog.txt"));
}

TEST_F(LoggerTest, ThePathIsPublishedEvenWhenTheFileCannotBeOpened) {
    std::filesystem::create_directories(root / "Store/IsAFolder.txt");
    auto log = Open(L"/Store/IsAFolder.txt");
    EXPECT_FALSE(log->HasSink());
    log->Broadcast("dropped");
    auto property = registry->Find(vocabulary::properties::ErrorLogFileName.identifier,
                                   vocabulary::properties::ErrorLogFileName.group.identifier);
    ASSERT_TRUE(property);
    EXPECT_EQ(property->GetValueText(), "/Store/IsAFolder.txt");
    // A path that climbs out of the device's root gets no sink either.
    auto outside = Open(L"/../outside.txt");
    EXPECT_FALSE(outside->HasSink());
}

TEST_F(LoggerTest, ASettingsStoreLogsItsRefusalsHere) {
    // The store itself is handed to the logger as its registry, which is how its refusals reach
    // the log.
    auto store = std::make_shared<PropertyFile>(factory, 251, 251, L"/Store/S.ini", L"/Store/SO.ini");
    auto name = MakeStringProperty("ok", "ID", "Name", "G", "General");
    store->AddLocalProperty(name);
    {
        Logger log(store, factory, 248, L"/Store/TestLog.txt");
        name->SetValue("bad\nvalue");
    }
    name->SetValue("bad\rvalue");  // the log is gone: no crash, nothing written
    const auto lines = Lines(LogText());
    // One line for two refused values: the second came after the logger was gone.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"Name\""), std::string::npos) << lines[0];
}

}  // namespace logger_test
