/*
 * Drives a DataHandlerManager with fake factories over scripted, loopback and TCP streams. A
 * factory's Probe tells where its signature stands in the peeked data, Create builds a
 * FakeHandler, and that handler's Run reads the bytes and records them in a Journal which the
 * workers share with the test thread. Streams go in through Submit or through a ListenerJobSource
 * that accepts them from a listener. A test registers its factories before it submits data meant
 * for them, then waits for the journal or the active count and compares what was recorded, logged
 * and hung up on.
 */
#include "jobhandler/data_handler_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "framework/property_vocabulary.h"
#include "intake_rig.h"
#include "jobhandler/forwarding_stream.h"
#include "jobhandler/listener_job_source.h"
#include "jobhandler/loopback_stream.h"
#include "jobhandler/peek_stream.h"
#include "jobhandler/property_message_handler.h"
#include "jobhandler/read_gate.h"
#include "jobhandler/tcp_listener.h"
#include "jobhandler/tcp_port_setting.h"
#include "scripted_stream.h"

using namespace intake_test;

namespace data_handler_manager_test {

// What the fake handlers saw.
struct Journal {
    // Guards the containers below, which workers of several connections fill while the test thread
    // polls them.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> runs;  // "<factory>:<first bytes read>"
    // Keyed by stream id and appended to, so several runs on one connection add up to one string.
    std::map<std::uint32_t, std::string> dataByConnection;
    // Threads that ran a handler; a single entry after two runs shows that one worker did both.
    std::set<std::thread::id> threads;
    int running = 0;

    // Must be called on the worker itself, because it records the id of the calling thread.
    void Note(const std::string& run) {
        std::lock_guard<std::mutex> hold(lock);
        runs.push_back(run);
        threads.insert(std::this_thread::get_id());
        changed.notify_all();
    }
    // Returns a copy, so the caller can walk through it after the lock is released while workers
    // go on adding.
    std::vector<std::string> Runs() {
        std::lock_guard<std::mutex> hold(lock);
        return runs;
    }
};

// A handler that reads `take` bytes (all until the end when 0), writes an
// answer, and asks to go on when `goOn`.
class FakeHandler : public ForwardingStream {
public:
    FakeHandler(std::shared_ptr<ByteStream> stream, std::string name, std::size_t take, bool goOn,
                std::shared_ptr<Journal> journal, std::function<void()> atStart)
        : ForwardingStream(std::move(stream)),
          name_(std::move(name)),
          take_(take),
          goOn_(goOn),
          journal_(std::move(journal)),
          atStart_(std::move(atStart)) {}

    // Returns 1 to have the manager look for another handler on the same connection, 0 to be the
    // connection's last handler. The data is recorded before the answer is written.
    int Run(const std::shared_ptr<PropertySessionBase>&) override {
        if (atStart_) atStart_();
        std::string data;
        char buffer[4096];
        while (take_ == 0 || data.size() < take_) {
            // Asks for no more than is still wanted, so what follows stays in the stream for the
            // next handler: with take 6, "JOB 1 JOB 2 " leaves "JOB 2 " behind.
            const auto want = take_ == 0 ? sizeof buffer : std::min(sizeof buffer, take_ - data.size());
            std::int32_t n = Read(buffer, static_cast<std::int32_t>(want));
            // Both the end (0) and a failure (negative) stop the reading; what came until then is
            // still recorded.
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        // Only the first 8 bytes go into the run's name, so tests compare against a shortened
        // text: "GOOD data" is noted as "good:GOOD dat".
        journal_->Note(name_ + ":" + data.substr(0, 8));
        {
            // Note has released this mutex by now; it is not recursive, so calling Note inside
            // this scope would deadlock.
            std::lock_guard<std::mutex> hold(journal_->lock);
            journal_->dataByConnection[Id()] += data;
        }
        Write(name_.data(), static_cast<std::int32_t>(name_.size()));
        return goOn_ ? 1 : 0;
    }

private:
    std::string name_;
    std::size_t take_;
    bool goOn_;
    std::shared_ptr<Journal> journal_;
    std::function<void()> atStart_;
};

// Finds its signature within the first `range` peeked bytes.
class FakeFactory : public DataHandlerFactory {
public:
    FakeFactory(std::string name, std::string signature, std::uint32_t range, std::size_t take, bool goOn,
                std::shared_ptr<Journal> journal, std::function<void()> atStart = {})
        : name_(std::move(name)),
          signature_(std::move(signature)),
          range_(range),
          take_(take),
          goOn_(goOn),
          journal_(std::move(journal)),
          atStart_(std::move(atStart)) {}

    std::uint32_t Probe(const std::shared_ptr<PeekStream>& stream) override {
        // A forced offset skips the search, which lets a test report positions that its short data
        // could not have.
        if (forcedOffset_) return *forcedOffset_;
        std::int32_t at = stream->Find(signature_.data(), static_cast<std::uint32_t>(signature_.size()), range_);
        // Find reports a missing signature as a negative number, which must be turned into
        // kNoMatch before the cast to unsigned makes a huge offset of it.
        return at < 0 ? kNoMatch : static_cast<std::uint32_t>(at);
    }
    std::shared_ptr<DataHandler> Create(const std::shared_ptr<PeekStream>& stream) override {
        // Thrown before a handler exists, so a failing factory leaves no run in the journal.
        if (throws_) throw std::runtime_error("handler failed: " + name_);
        return std::make_shared<FakeHandler>(stream, name_, take_, goOn_, journal_, atStart_);
    }
    std::uint32_t HeaderLength() const override { return header_; }

    // A test sets these three on the factory before it moves the factory into RegisterHandler;
    // afterwards the manager owns it.
    std::optional<std::uint32_t> forcedOffset_;
    std::uint32_t header_ = 2;
    bool throws_ = false;

private:
    std::string name_, signature_;
    std::uint32_t range_;
    std::size_t take_;
    bool goOn_;
    std::shared_ptr<Journal> journal_;
    std::function<void()> atStart_;
};

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig_ = std::make_unique<ComponentRig>();
        journal_ = std::make_shared<Journal>();
        manager_ = std::make_shared<DataHandlerManager>(rig_->session, rig_->factory, rig_->log, 252);
    }
    // The manager goes first because it was built on the rig's session, factory and log. A test
    // may have reset it already; a second reset of the empty pointer does nothing.
    void TearDown() override {
        manager_.reset();
        rig_.reset();
    }
    // The PeekStream lets factories look at the data without using it up, so the chosen handler
    // still reads the signature itself.
    std::shared_ptr<PeekStream> Scripted(const std::string& data) {
        auto source = std::make_shared<ScriptedStream>();
        source->Then(data);
        return std::make_shared<PeekStream>(source);
    }
    // False when the wait runs out, so tests wrap it in ASSERT_TRUE and stop there instead of
    // comparing half-finished results.
    bool AllDone() {
        return WaitUntil([&] { return manager_->ActiveCount() == 0; });
    }

    std::unique_ptr<ComponentRig> rig_;
    std::shared_ptr<Journal> journal_;
    std::shared_ptr<DataHandlerManager> manager_;
};

TEST_F(ManagerTest, ZerosThenTheEndGiveOneLogLineAndNoHandler) {
    manager_->RegisterHandler(std::make_unique<PropertyMessageHandlerFactory>(rig_->log));
    manager_->RegisterHandler(std::make_unique<FakeFactory>("Q", "\x1bI", 32, 2, true, journal_));
    // Forty zeros are more than one 32-byte probe window, so the manager has to move past the
    // first window and must still log a single line at the end.
    manager_->Submit(Scripted(std::string(40, '\0')));
    ASSERT_TRUE(AllDone());
    ASSERT_TRUE(rig_->LogShows(DataHandlerManager::kUnknownFormatLine));
    EXPECT_EQ(CountOf(rig_->LogText(), DataHandlerManager::kUnknownFormatLine), 1u);
    EXPECT_TRUE(journal_->Runs().empty());
}

// The empty-stream line stands for a connection that brought nothing the
// printer knows: one that sent nothing, or data of no known format. A
// connection whose queries or jobs were served and that then ends (as each
// of the printer's own programs' does) adds no line.
TEST_F(ManagerTest, OnlyAConnectionThatBroughtNothingKnownIsLoggedAsEmpty) {
    manager_->RegisterHandler(std::make_unique<FakeFactory>("Q", "\x1bI", 32, 2, true, journal_));
    // The take of 6 is exactly the length of "JOB 1 ", and the query's 2 that of its signature.
    // "JOB 1 JOB 2 \x1bI" therefore splits into three runs with nothing left over.
    manager_->RegisterHandler(std::make_unique<FakeFactory>("job", "JOB", 32, 6, true, journal_));
    const struct {
        const char* name;
        std::string data;
        std::size_t lines;
    } cases[] = {
        {"nothing at all", "", 1},
        {"only data of no known format", std::string(40, 'x'), 1},
        {"a query, then the end", "\x1bI", 0},
        {"two jobs and a query, then the end", "JOB 1 JOB 2 \x1bI", 0},
        {"a job, then data of no known format", "JOB 1 " + std::string(40, 'x'), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager and one log, so each counts only the lines added since its
        // own start.
        const std::size_t before = CountOf(rig_->LogText(), DataHandlerManager::kUnknownFormatLine);
        manager_->Submit(Scripted(c.data));
        ASSERT_TRUE(AllDone());
        // Where a line is due, wait for it first; the exact count below then also catches a line
        // too many.
        if (c.lines) {
            EXPECT_TRUE(rig_->LogShows(DataHandlerManager::kUnknownFormatLine, before + c.lines));
        }
        EXPECT_EQ(CountOf(rig_->LogText(), DataHandlerManager::kUnknownFormatLine), before + c.lines);
    }
}

TEST_F(ManagerTest, SignatureBeyondAFactorysRangeIsFoundAsTheWindowSlides) {
    // The factory looks at the first 15 bytes only; its signature stands at
    // offset 20, so only the window that slid by 16 shows it, and the handler
    // reads from that window's start.
    std::string data(20, 'x');
    // Replaces each x by its own letter, 'a' to 't', so the text shows at which offset the handler
    // began to read.
    for (int i = 0; i < 20; ++i) data[i] = static_cast<char>('a' + i);
    data += "\x1bMpage-data" + std::string(40, 'r');
    manager_->RegisterHandler(std::make_unique<FakeFactory>("J", "\x1bM", 15, 0, false, journal_));
    manager_->Submit(Scripted(data));
    ASSERT_TRUE(AllDone());
    ASSERT_EQ(journal_->Runs().size(), 1u);
    // From offset 16 the data runs "qrst", then the signature, which now stands at offset 4 and so
    // within the factory's 15 bytes.
    EXPECT_EQ(journal_->Runs()[0], "J:" + data.substr(16, 8));
}

TEST_F(ManagerTest, EarliestSignatureWinsAndTiesGoToTheFirstRegistered) {
    // A stands at offset 2 and B at offset 5, so "late" loses although it was registered first.
    // Registration order only decides between "early" and "tie", which both report 2.
    manager_->RegisterHandler(std::make_unique<FakeFactory>("late", "B", 32, 0, false, journal_));
    manager_->RegisterHandler(std::make_unique<FakeFactory>("early", "A", 32, 0, false, journal_));
    manager_->RegisterHandler(std::make_unique<FakeFactory>("tie", "A", 32, 0, false, journal_));
    manager_->Submit(Scripted("..A..B"));
    ASSERT_TRUE(AllDone());
    ASSERT_EQ(journal_->Runs().size(), 1u);
    EXPECT_EQ(journal_->Runs()[0].substr(0, 6), "early:");
}

TEST_F(ManagerTest, OffsetsAtTheLimitNeverWin) {
    auto beyond = std::make_unique<FakeFactory>("beyond", "", 32, 0, false, journal_);
    // 65535 is the first offset that cannot win. This factory is registered first, so its place in
    // the order cannot be why it loses.
    beyond->forcedOffset_ = 65535;
    manager_->RegisterHandler(std::move(beyond));
    auto nearly = std::make_unique<FakeFactory>("nearly", "", 32, 0, false, journal_);
    // One less still wins, although the stream holds only 8 bytes: the manager compares the
    // reported offsets.
    nearly->forcedOffset_ = 65534;
    manager_->RegisterHandler(std::move(nearly));
    manager_->Submit(Scripted("anything"));
    ASSERT_TRUE(AllDone());
    ASSERT_EQ(journal_->Runs().size(), 1u);
    EXPECT_EQ(journal_->Runs()[0].substr(0, 7), "nearly:");
}

TEST_F(ManagerTest, QueryThenJobOnOneConnectionAreHandledOneAfterTheOther) {
    // The query handler takes just its 2 bytes and asks to go on; the job handler reads to the end
    // and finishes the connection.
    manager_->RegisterHandler(std::make_unique<FakeFactory>("query", "\x1bI", 32, 2, true, journal_));
    manager_->RegisterHandler(std::make_unique<FakeFactory>("job", "\x1bM", 32, 0, false, journal_));
    LoopbackStream loopback;
    manager_->Submit(std::make_shared<PeekStream>(loopback.FarEnd()));
    ASSERT_EQ(loopback.Write("\x1bI", 2), 2);
    char answer[8] = {};
    // The answer is read before the job is sent, which shows that the query is served at once and
    // does not wait for more data.
    ASSERT_EQ(loopback.Read(answer, sizeof answer), 5);
    EXPECT_EQ(std::string(answer, 5), "query");
    ASSERT_EQ(loopback.Write("\x1bMrows", 6), 6);
    // The job handler reads until the end of the stream, so it would not finish without this.
    loopback.Close();
    ASSERT_TRUE(AllDone());
    auto runs = journal_->Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], std::string("query:\x1bI"));
    EXPECT_EQ(runs[1], std::string("job:\x1bMrows"));
    EXPECT_EQ(journal_->threads.size(), 1u) << "one worker per connection";
}

TEST_F(ManagerTest, ManyConnectionsAreHandledAtTheSameTimeWithAllTheirData) {
    constexpr int kConnections = 12;
    // Every handler waits until all of them run: only one worker per
    // connection lets them all get there.
    std::atomic<int> arrived{0};
    std::atomic<bool> allThere{false};
    // Runs inside each handler before it reads. The count only grows, so once the twelfth handler
    // arrives the others see it too; with fewer workers than connections the wait would run out
    // and store false.
    auto barrier = [&] {
        ++arrived;
        allThere = WaitUntil([&] { return arrived.load() == kConnections; });
    };
    manager_->RegisterHandler(std::make_unique<FakeFactory>("job", "JOB", 32, 0, false, journal_, barrier));
    // Port 0 lets the system choose a free port; the clients ask BoundPort for the one it chose.
    auto listener = std::make_shared<TcpListener>(0, 10);
    ListenerJobSource source(listener, manager_, rig_->factory);

    std::vector<std::string> payloads;
    std::vector<std::unique_ptr<TcpClient>> clients;
    for (int i = 0; i < kConnections; ++i) {
        std::string payload = "JOB" + std::to_string(i) + ":";
        // The step i + 3 differs per connection, so bytes that strayed into another connection's
        // data would show. At about 50,000 bytes a payload needs at least 13 reads of the
        // handler's 4096-byte buffer.
        for (int k = 0; k < 50000; ++k) payload.push_back(static_cast<char>((k * (i + 3)) & 0xFF));
        payloads.push_back(payload);
        clients.push_back(std::make_unique<TcpClient>(listener->BoundPort()));
        ASSERT_TRUE(clients.back()->Connected());
    }
    std::vector<std::thread> senders;
    // Each client sends on its own thread. No handler reads before the barrier opens, so in a
    // single loop one Send that blocks on full buffers could keep the later clients from sending.
    for (int i = 0; i < kConnections; ++i)
        senders.emplace_back([&, i] {
            clients[i]->Send(payloads[i]);
            // Ends only the sending side, which the handler sees as the end of the data.
            clients[i]->HalfClose();
        });
    for (auto& sender : senders) sender.join();
    ASSERT_TRUE(WaitUntil([&] { return journal_->Runs().size() == kConnections; }));
    EXPECT_TRUE(allThere.load());
    // The clients do not know the ids their streams get, and the order of arrival is open, so the
    // payloads are compared as a multiset.
    std::multiset<std::string> received, sent(payloads.begin(), payloads.end());
    for (auto& [id, data] : journal_->dataByConnection) received.insert(data);
    // Compared inside EXPECT_TRUE, so a failure does not print some 600,000 bytes on each side.
    EXPECT_TRUE(received == sent) << "every connection's data arrives whole and apart from the others";
}

TEST_F(ManagerTest, ExceptionEndsOnlyThatConnectionAndIsLogged) {
    auto failing = std::make_unique<FakeFactory>("bad", "BAD", 32, 0, false, journal_);
    // Create throws for this factory, after its signature has already won the probe.
    failing->throws_ = true;
    manager_->RegisterHandler(std::move(failing));
    manager_->RegisterHandler(std::make_unique<FakeFactory>("good", "GOOD", 32, 0, false, journal_));
    manager_->Submit(Scripted("BAD data"));
    manager_->Submit(Scripted("GOOD data"));
    ASSERT_TRUE(AllDone());
    EXPECT_TRUE(rig_->LogShows("handler failed: bad"));
    ASSERT_EQ(journal_->Runs().size(), 1u);
    EXPECT_EQ(journal_->Runs()[0], "good:GOOD dat");
}

TEST_F(ManagerTest, DestroyingTheManagerEndsWorkersThatWaitForData) {
    manager_->RegisterHandler(std::make_unique<FakeFactory>("job", "JOB", 32, 0, false, journal_));
    // The near ends stay open and silent, so nothing but the manager's destruction can end the
    // workers' wait.
    std::vector<std::unique_ptr<LoopbackStream>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<LoopbackStream>());
        manager_->Submit(std::make_shared<PeekStream>(idle.back()->FarEnd()));
    }
    // Without this wait the manager might be destroyed before the three workers have started.
    ASSERT_TRUE(WaitUntil([&] { return manager_->ActiveCount() == 3; }));
    auto destroyed = std::async(std::launch::async, [&] { manager_.reset(); });
    ASSERT_EQ(destroyed.wait_for(kPatience), std::future_status::ready);
    // The log belongs to the rig, which is still there. Each of the three connections brought
    // nothing, hence three lines.
    EXPECT_TRUE(rig_->LogShows(DataHandlerManager::kUnknownFormatLine, 3));
}

TEST_F(ManagerTest, EndOfAMarkedConnectionIsLogged) {
    // The second argument is the line to log when this connection ends. No factory is registered
    // and the stream is empty, so the line does not depend on a handler having run.
    manager_->Submit(Scripted(""), "Property hub link ended");
    ASSERT_TRUE(AllDone());
    EXPECT_TRUE(rig_->LogShows("Property hub link ended"));
}

TEST_F(ManagerTest, ProbeWindowGrowsWithTheLargestHeader) {
    EXPECT_EQ(manager_->ProbeSize(), 32u);
    manager_->RegisterHandler(std::make_unique<PropertyMessageHandlerFactory>());
    EXPECT_EQ(manager_->ProbeSize(), 32u);
    auto wide = std::make_unique<FakeFactory>("wide", "W", 32, 0, false, journal_);
    // A 40-byte header widens the window to 80 bytes, twice its length, while the smaller headers
    // before it left the window at 32.
    wide->header_ = 40;
    manager_->RegisterHandler(std::move(wide));
    EXPECT_EQ(manager_->ProbeSize(), 80u);
}

TEST_F(ManagerTest, ConnectionsOverTheCapWaitUntilOneEndsAndAreThenServed) {
    constexpr int kCap = 3;
    constexpr int kConnections = 5;
    auto listener = std::make_shared<TcpListener>(0, 10);
    std::atomic<int> started{0};
    std::atomic<std::uint32_t> mostHeld{0};
    std::unique_ptr<ListenerJobSource> source;
    // Guards the source pointer, which the start callback reads on worker threads: a callback
    // waits until the pointer is set and cannot meet its reset halfway.
    std::mutex sourceLock;
    manager_->RegisterHandler(std::make_unique<FakeFactory>("job", "JOB", 32, 0, false, journal_, [&] {
        std::lock_guard<std::mutex> hold(sourceLock);
        std::uint32_t held = source->HeldConnections();
        std::uint32_t most = mostHeld.load();
        // Raises the maximum. When the exchange fails it loads the current value into most, so the
        // loop tries again or stops: with held 2 and a stored 3 there is nothing to do.
        while (held > most && !mostHeld.compare_exchange_weak(most, held)) {
        }
        ++started;
    }));
    {
        std::lock_guard<std::mutex> hold(sourceLock);
        source = std::make_unique<ListenerJobSource>(listener, manager_, rig_->factory, kCap);
    }
    // Every host sends its job and waits a moment (less than the silent
    // grace): its connection stays held.
    std::vector<std::unique_ptr<TcpClient>> clients;
    for (int i = 0; i < kConnections; ++i) {
        clients.push_back(std::make_unique<TcpClient>(listener->BoundPort()));
        ASSERT_TRUE(clients.back()->Connected());
        ASSERT_TRUE(clients.back()->Send("JOB" + std::to_string(i)));
    }
    // Three handlers have started and wait for the end of their data; the other two clients have
    // sent their jobs but have no place yet.
    ASSERT_TRUE(WaitUntil([&] { return started.load() == kCap; }));
    // Each host that finishes lets one waiting connection in.
    for (auto& client : clients) client->HalfClose();
    ASSERT_TRUE(WaitUntil([&] { return journal_->Runs().size() == kConnections; }));
    EXPECT_EQ(started.load(), kConnections);
    EXPECT_LE(mostHeld.load(), static_cast<std::uint32_t>(kCap)) << "never more connections served than the cap";
    std::multiset<std::string> seen;
    for (const auto& [id, data] : journal_->dataByConnection) seen.insert(data);
    // All five jobs arrive whole, including the two that were sent while the cap was reached.
    EXPECT_EQ(seen, (std::multiset<std::string>{"JOB0", "JOB1", "JOB2", "JOB3", "JOB4"}));
    ASSERT_TRUE(AllDone());
    EXPECT_EQ(source->HeldConnections(), 0u) << "a connection let go frees its place";
    std::lock_guard<std::mutex> hold(sourceLock);
    // Locals are destroyed in reverse order, so without this reset the source would outlive
    // sourceLock, which the callbacks use.
    source.reset();
}

// Clients that connect and then send nothing more, as many as the cap,
// cannot keep a real job out: the job takes the place of one of them within
// a few seconds, whether they sent nothing at all or stalled after a byte,
// or send what is no job four times a second (160 bytes a second, above the
// least rate), while a job still arriving (slowly, and on the oldest
// connection) keeps its place and ends whole.
TEST_F(ManagerTest, AJobAtTheCapTakesThePlaceOfAConnectionWhoseHostFellSilent) {
    constexpr std::uint32_t kCap = kDefaultTcpConnections;
    // Waiting for the silent clients' idle time-out (300 s) would outlast
    // the patience of the waits (90 s).
    static_assert(std::chrono::seconds(kDefaultTcpIdleSeconds) > testsupport::kPatience);
    // A place is given up once a connection has brought no job for the
    // grace: the job waits a few graces at most.
    constexpr auto kFewSeconds = std::chrono::milliseconds(5 * ListenerJobSource::kSilentGraceMs);
    manager_->RegisterHandler(std::make_unique<FakeFactory>("job", "JOB", 32, 0, false, journal_));
    struct Case {
        const char* name;
        const char* holderSends;  // before the holder falls silent
        std::string trickle;      // else what it sends every 250 ms: no job
    } cases[] = {{"holders that send nothing", "", ""},
                 {"holders that send one byte and wait", "J", ""},
                 {"holders that send 40 bytes of no job every 250 ms", "", std::string(40, '\x1b')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The cases share the fixture's journal. Without clearing it, "job:JOB-real" from the
            // case before would satisfy the wait below at once.
            std::lock_guard<std::mutex> hold(journal_->lock);
            journal_->runs.clear();
            journal_->dataByConnection.clear();
        }
        auto listener = std::make_shared<TcpListener>(0, 16);
        listener->SetIdleTimeout(kDefaultTcpIdleSeconds * 1000);
        ListenerJobSource source(listener, manager_, rig_->factory, kCap);
        const std::uint16_t port = listener->BoundPort();

        // Connects before the holders, so a rule that simply dropped the oldest connection would
        // cut this job off and fail the test.
        auto first = testsupport::LocalClient::Tcp(port);
        ASSERT_TRUE(first.Send("JOB-under-way:"));
        testsupport::TricklingClient underWay(std::move(first), ".", std::chrono::milliseconds(100));
        std::vector<std::unique_ptr<TcpClient>> holders;
        std::vector<std::unique_ptr<testsupport::TricklingClient>> tricklers;
        // The 1 counts the job under way, so holders or tricklers fill exactly the remaining kCap
        // - 1 places.
        while (holders.size() + tricklers.size() + 1 < kCap) {
            if (!c.trickle.empty()) {
                tricklers.push_back(std::make_unique<testsupport::TricklingClient>(
                    testsupport::LocalClient::Tcp(port), c.trickle, std::chrono::milliseconds(250)));
                continue;
            }
            holders.push_back(std::make_unique<TcpClient>(port));
            ASSERT_TRUE(holders.back()->Connected());
            ASSERT_TRUE(holders.back()->Send(c.holderSends));
        }
        // The places must be taken and the workers running before the real job connects; otherwise
        // it could get a free place and prove nothing.
        ASSERT_TRUE(WaitUntil([&] { return source.HeldConnections() == kCap; }));
        ASSERT_TRUE(WaitUntil([&] { return manager_->ActiveCount() == kCap; }));

        TcpClient job(port);
        ASSERT_TRUE(job.Send("JOB-real"));
        job.HalfClose();
        // "JOB-real" is 8 bytes long, so the shortened run name still holds it whole. The wait is
        // limited to a few graces, since the usual patience would let a slow handover pass.
        ASSERT_TRUE(WaitUntil([&] {
            const auto runs = journal_->Runs();
            return std::find(runs.begin(), runs.end(), "job:JOB-real") != runs.end();
        }, kFewSeconds)) << "the job waited longer than a few seconds for a place";
        EXPECT_LE(source.HeldConnections(), kCap);
        if (tricklers.empty()) {
            int gaveWay = 0;
            // Looks at each holder once without waiting: the job has run by now, so a place must
            // have been given up already. More than one holder may have given way.
            for (auto& holder : holders) gaveWay += holder->WaitForHangUp(std::chrono::milliseconds(0)) ? 1 : 0;
            EXPECT_GE(gaveWay, 1);
        } else {
            // The hang-up on a trickling client is waited for, unlike that on the silent holders
            // above.
            EXPECT_TRUE(WaitUntil([&] {
                return std::any_of(tricklers.begin(), tricklers.end(), [](const auto& t) { return t->HungUp(); });
            })) << "no trickling host was hung up on";
        }

        // The job still arriving was not the one that gave way: it ends whole.
        ASSERT_TRUE(underWay.Finish("rest")) << "the job under way was cut off";
        // The number of dots depends on timing, so the expected text is built from the pieces
        // sent: 30 pieces give 14 + 30 + 4 = 48 bytes.
        const std::string whole = "JOB-under-way:" + std::string(underWay.Pieces(), '.') + "rest";
        EXPECT_TRUE(WaitUntil([&] {
            std::lock_guard<std::mutex> hold(journal_->lock);
            // Searches the full data, because the run's name keeps only "JOB-unde" and could not
            // show a loss further on.
            for (const auto& [id, data] : journal_->dataByConnection)
                if (data == whole) return true;
            return false;
        }));
        // Handlers that read to the end finish only when their clients are gone, so the clients go
        // before the wait.
        holders.clear();
        tricklers.clear();
        ASSERT_TRUE(AllDone());
    }
}

// Clients that hold every place at the cap and each send a byte a second
// never fall silent, yet send no job: a job sent a row at a time takes the
// place of one of them within seconds and arrives whole.
TEST_F(ManagerTest, ClientsThatTrickleABytePerSecondGiveWayToAJobSentARowAtATime) {
    constexpr std::uint32_t kCap = kDefaultTcpConnections;
    // In all 200 * 150 = 30,000 bytes, sent after the 9 bytes of "JOB-rows:".
    constexpr std::size_t kRows = 200, kRowBytes = 150;  // a 1200-dot raster row
    manager_->RegisterHandler(std::make_unique<FakeFactory>("job", "JOB", 32, 0, false, journal_));
    auto listener = std::make_shared<TcpListener>(0, 16);
    listener->SetIdleTimeout(kDefaultTcpIdleSeconds * 1000);
    ListenerJobSource source(listener, manager_, rig_->factory, kCap);
    const std::uint16_t port = listener->BoundPort();

    std::vector<std::unique_ptr<testsupport::TricklingClient>> tricklers;
    while (tricklers.size() < kCap) {
        auto client = testsupport::LocalClient::Tcp(port);
        // The text begins with the job signature, so these connections do reach a handler. Being
        // recognized as a job must not be enough to keep a place at one byte a second.
        ASSERT_TRUE(client.Send("JOB-trickle:"));
        tricklers.push_back(
            std::make_unique<testsupport::TricklingClient>(std::move(client), ".", std::chrono::seconds(1)));
    }
    ASSERT_TRUE(WaitUntil([&] { return source.HeldConnections() == kCap; }));
    ASSERT_TRUE(WaitUntil([&] { return manager_->ActiveCount() == kCap; }));

    TcpClient job(port);
    std::string whole = "JOB-rows:";
    ASSERT_TRUE(job.Send(whole));
    for (std::size_t row = 0; row < kRows; ++row) {
        // Neighbouring rows differ in their letter, which starts again at 'a' with row 26, so a
        // missing or swapped row changes the text.
        const std::string bytes(kRowBytes, char('a' + row % 26));
        ASSERT_TRUE(job.Send(bytes));
        whole += bytes;
    }
    job.HalfClose();
    EXPECT_TRUE(WaitUntil([&] {
        std::lock_guard<std::mutex> hold(journal_->lock);
        // The tricklers' data is in the same map, so the job is looked for by its whole content.
        for (const auto& [id, data] : journal_->dataByConnection)
            if (data == whole) return true;
        return false;
    })) << "the job did not arrive whole";
    EXPECT_LE(source.HeldConnections(), kCap);
    tricklers.clear();
    ASSERT_TRUE(AllDone());
}

// A job whose reads wait at the storage gate has sent what it has, though
// nothing of it is read: it keeps its place at the cap, and a connection
// that sent nothing gives way.
TEST_F(ManagerTest, AJobHeldAtTheStorageGateKeepsItsPlaceAtTheCap) {
    manager_->RegisterHandler(std::make_unique<FakeFactory>("job", "JOB", 32, 0, false, journal_));
    // True closes the gate: reads on this listener's connections wait until the warning is set to
    // false.
    auto warning = MakeBoolProperty(vocabulary::properties::StorageLimitedWarning, true);
    auto listener = std::make_shared<ContextTcpListener>(MakeReadGate(warning), 0, 16);
    listener->SetIdleTimeout(kDefaultTcpIdleSeconds * 1000);
    // With a cap of 2, the held job and the silent client take every place, and the real job can
    // only get in if one of them goes.
    ListenerJobSource source(listener, manager_, rig_->factory, 2);
    const std::uint16_t port = listener->BoundPort();

    TcpClient held(port);
    ASSERT_TRUE(held.Send("JOB-held:"));
    TcpClient silent(port);
    ASSERT_TRUE(silent.Connected());
    ASSERT_TRUE(WaitUntil([&] { return source.HeldConnections() == 2; }));
    TcpClient job(port);
    ASSERT_TRUE(job.Send("JOB-real"));
    job.HalfClose();
    EXPECT_TRUE(silent.WaitForHangUp());
    // By now a connection has been chosen to go, so one look without waiting shows that it was not
    // the held job.
    EXPECT_FALSE(held.WaitForHangUp(std::chrono::milliseconds(0)));

    // Storage is back: both jobs are read whole.
    warning->SetValue(false);
    // Sent after the gate opened, on the same connection: the job must continue where it was held
    // and join up to "JOB-held:rest".
    ASSERT_TRUE(held.Send("rest"));
    held.HalfClose();
    EXPECT_TRUE(WaitUntil([&] {
        std::lock_guard<std::mutex> hold(journal_->lock);
        std::multiset<std::string> seen;
        for (const auto& [id, data] : journal_->dataByConnection) seen.insert(data);
        // Compares the whole set, so an entry for the silent connection would fail as well; no
        // handler ran for it.
        return seen == std::multiset<std::string>{"JOB-held:rest", "JOB-real"};
    }));
    ASSERT_TRUE(AllDone());
}

// A listener that fails its first Accept, then serves one connection.
class FlakyListener : public Listener {
public:
    // The first call fails at once, a later one on the open listener hands out the single stream,
    // and calls after that block until Close, as a listener without clients would.
    std::shared_ptr<ByteStream> Accept() override {
        std::unique_lock<std::mutex> hold(lock);
        if (++accepts == 1) return nullptr;
        if (!served && open) {
            served = true;
            auto source = std::make_shared<ScriptedStream>();
            source->Then("JOB after a retry");
            return source;
        }
        // The wait gives up the lock while it sleeps, so Close can take it. On a closed listener
        // the condition already holds and the call returns null at once.
        changed.wait(hold, [&] { return !open; });
        return nullptr;
    }
    void Open() override {
        std::lock_guard<std::mutex> hold(lock);
        ++opens;
        open = true;
    }
    void Close() override {
        std::lock_guard<std::mutex> hold(lock);
        // Changed under the lock before the wake-up, so a waiting Accept cannot miss it.
        open = false;
        changed.notify_all();
    }
    std::mutex lock;
    std::condition_variable changed;
    int accepts = 0, opens = 0;
    bool open = false, served = false;
};

TEST_F(ManagerTest, JobSourceOpensAFailedListenerAgain) {
    manager_->RegisterHandler(std::make_unique<FakeFactory>("job", "JOB", 32, 0, false, journal_));
    auto listener = std::make_shared<FlakyListener>();
    {
        // The inner scope ends the source before the listener's counters are read without its
        // lock.
        ListenerJobSource source(listener, manager_, rig_->factory);
        ASSERT_TRUE(WaitUntil([&] { return journal_->Runs().size() == 1; }));
    }
    // One opening at the start and at least one more after the failed Accept.
    EXPECT_GE(listener->opens, 2);
    EXPECT_EQ(journal_->Runs()[0], "job:JOB afte");
}

}  // namespace data_handler_manager_test
