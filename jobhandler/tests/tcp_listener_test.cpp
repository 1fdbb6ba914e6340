/*
 * Runs TcpListener against client sockets opened by the same test. Open binds the port, a client
 * connects to the number from BoundPort, and Accept turns the waiting connection into a stream
 * that both ends then use. Close, an idle time-out and a port already in use are checked as the
 * ways this path ends. The remaining cases check what WinsockSession makes for a given port, and
 * how port numbers, counts and environment variables are read.
 */
#include "jobhandler/tcp_listener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "framework/byte_stream.h"
#include "jobhandler/socket_stream.h"
#include "jobhandler/tcp_port_setting.h"
#include "byte_stream_reading.h"
#include "testsupport/socket_client.h"

namespace {

using testsupport::LocalClient;

TEST(TcpListener, FreePortConnectionDataBothWaysAndHangUp) {
    // Port 0 lets the system pick a free port, so the test can't collide with a port already in
    // use.
    TcpListener listener(0, 10);
    std::atomic<int> announced{-1};
    listener.SetBoundCallback([&](std::uint16_t port) { announced = port; });
    listener.Open();
    const std::uint16_t port = listener.BoundPort();
    ASSERT_NE(port, 0);
    // The callback has to be set before Open and has run by the time Open returns; otherwise
    // announced would still be -1 here.
    EXPECT_EQ(announced.load(), port);

    // One thread can play both sides because the system completes the connection into the backlog
    // before Accept is called.
    auto client = LocalClient::TcpOnce(port);
    ASSERT_TRUE(client.connected());
    auto stream = listener.Accept();
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Kind(), 1u);
    ASSERT_TRUE(client.Send("hello"));
    EXPECT_EQ(ReadExactly(*stream, 5), "hello");
    EXPECT_EQ(stream->Write("ok", 2), 2);
    EXPECT_EQ(client.Receive(2), "ok");

    client.HangUp();
    char byte;
    // A hang-up by the peer gives kStreamFailed, while an idle time-out gives kStreamEnded;
    // callers can tell the two apart.
    EXPECT_EQ(stream->Read(&byte, 1), kStreamFailed) << "a peer that closed normally";
}

TEST(TcpListener, CloseFromAnotherThreadEndsAWaitingAccept) {
    TcpListener listener(0, 10);
    listener.Open();
    auto accepted = std::async(std::launch::async, [&] { return listener.Accept(); });
    // Close may run before or after the other thread reaches Accept. Both orders have to give
    // null, so the test needs no sleep.
    listener.Close();
    EXPECT_EQ(accepted.get(), nullptr);
    EXPECT_EQ(listener.Accept(), nullptr) << "a closed listener accepts nothing";
}

TEST(TcpListener, ClosingAStreamEndsARead) {
    TcpListener listener(0, 10);
    listener.Open();
    auto client = LocalClient::TcpOnce(listener.BoundPort());
    auto stream = listener.Accept();
    ASSERT_TRUE(stream);
    auto read = std::async(std::launch::async, [&] {
        char byte;
        return stream->Read(&byte, 1);
    });
    stream->Close();
    EXPECT_LT(read.get(), 0);
}

TEST(TcpListener, PortTakenByAnotherListenerGivesNoConnections) {
    TcpListener first(0, 10);
    first.Open();
    TcpListener second(first.BoundPort(), 10);
    std::string reason;
    // Set before Open, because the reason is expected as soon as Open returns.
    second.SetOpenFailedCallback([&](const std::string& why) { reason = why; });
    second.Open();
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(second.BoundPort(), 0);
    // Accept has to return null without waiting here: no other thread exists that could close the
    // listener and end the wait.
    EXPECT_EQ(second.Accept(), nullptr);
}

TEST(TcpListener, PortIsBoundAgainWhileEarlierConnectionsLinger) {
    std::uint16_t port;
    {
        TcpListener listener(0, 10);
        listener.Open();
        port = listener.BoundPort();
        auto client = LocalClient::TcpOnce(port);
        auto stream = listener.Accept();
        ASSERT_TRUE(stream);
        // The printer's side closes first, so its side of the connection
        // waits in TIME_WAIT.
        stream->Close();
        // An empty result means the client saw the end of the connection, so the printer's close
        // came first. Only then does the block end and the client go away.
        EXPECT_EQ(client.Receive(1), "");
    }
    // Asks for the same number explicitly. The system refuses to bind a port with connections in
    // TIME_WAIT unless the socket allows address reuse.
    TcpListener again(port, 10);
    again.Open();
    EXPECT_EQ(again.BoundPort(), port);
}

TEST(TcpListener, ManyConnectionsQueueInTheBacklog) {
    TcpListener listener(0, 10);
    listener.Open();
    std::vector<std::unique_ptr<LocalClient>> clients;
    // All eight clients connect and send before the first Accept, staying below the limit of 10
    // given to the listener. Each sends its own letter, from 'a' for i = 0 to 'h' for i = 7.
    for (int i = 0; i < 8; ++i) {
        clients.push_back(std::make_unique<LocalClient>(LocalClient::TcpOnce(listener.BoundPort())));
        ASSERT_TRUE(clients.back()->connected());
        ASSERT_TRUE(clients.back()->Send(std::string(1, static_cast<char>('a' + i))));
    }
    std::string seen;
    for (int i = 0; i < 8; ++i) {
        auto stream = listener.Accept();
        ASSERT_TRUE(stream);
        seen += ReadExactly(*stream, 1);
    }
    // Sorted because only the set of connections matters: a lost one leaves a letter out, one
    // served twice repeats it.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, "abcdefgh");
}

TEST(TcpListener, AConnectionThatSendsNothingForTheIdleTimeOutIsClosed) {
    struct Case {
        const char* name;
        std::string sentFirst;  // before the host falls silent
    } cases[] = {{"silent from the start", ""}, {"silent after a few bytes", "abc"}};
    TcpListener listener(0, 10);
    // Set before Open, so it is in force for both connections below.
    listener.SetIdleTimeout(200);
    listener.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = LocalClient::TcpOnce(listener.BoundPort());
        auto stream = listener.Accept();
        ASSERT_TRUE(stream);
        if (!c.sentFirst.empty()) {
            ASSERT_TRUE(client.Send(c.sentFirst));
            EXPECT_EQ(ReadExactly(*stream, static_cast<std::int32_t>(c.sentFirst.size())), c.sentFirst);
        }
        char byte;
        // The silent read itself ends the connection: it returns kStreamEnded, the client sees the
        // hang-up, and a further read gives kStreamFailed.
        EXPECT_EQ(stream->Read(&byte, 1), kStreamEnded);
        EXPECT_TRUE(client.WaitForHangUp()) << "the host sees the printer close the connection";
        EXPECT_EQ(stream->Read(&byte, 1), kStreamFailed) << "a closed connection is not read again";
    }
}

// Counts the reads it lets through.
class CountingContext : public ReadContext {
public:
    // Both kinds of wait add to one counter, so the test doesn't depend on which of them the
    // stream calls. Neither blocks, so reads go straight on.
    void Wait(void*, int) override { ++waits; }
    void WaitUnless(const std::atomic<bool>&) override { ++waits; }
    void Wake() override {}
    void Hold() override {}
    void Release() override {}
    std::atomic<int> waits{0};
};

TEST(TcpListener, ContextConnectionsAskTheContextBeforeEveryRead) {
    auto context = std::make_shared<CountingContext>();
    WinsockSession session;
    auto listener = session.MakeTcpListener(context, 0, 10);
    // The session returns a more general type; BoundPort needs the TcpListener behind it.
    auto* tcp = dynamic_cast<TcpListener*>(listener.get());
    ASSERT_NE(tcp, nullptr);
    listener->Open();
    auto client = LocalClient::TcpOnce(tcp->BoundPort());
    auto stream = listener->Accept();
    ASSERT_TRUE(stream);
    ASSERT_TRUE(client.Send("ab"));
    EXPECT_EQ(ReadExactly(*stream, 2).size(), 2u);
    // Two bytes may arrive in one read or two, so only a lower bound holds here. The single byte
    // sent next takes exactly one read, which allows the exact count.
    EXPECT_GE(context->waits.load(), 1);
    int before = context->waits.load();
    ASSERT_TRUE(client.Send("c"));
    ReadExactly(*stream, 1);
    EXPECT_EQ(context->waits.load(), before + 1);
}

TEST(TcpListener, NoTcpPortGivesASignalGate) {
    WinsockSession session;
    auto gate = session.MakeTcpListener(nullptr, WinsockSession::kNoTcpPort, 10);
    ASSERT_NE(dynamic_cast<SignalGate*>(gate.get()), nullptr);
    gate->Open();
    // The gate has no port to serve, so its Accept has nothing to return but null once Close ends
    // the wait.
    auto accepted = std::async(std::launch::async, [&] { return gate->Accept(); });
    gate->Close();
    EXPECT_EQ(accepted.get(), nullptr);
}

TEST(TcpPortSetting, OnlyPositiveDecimalCountsAreTaken) {
    struct Case {
        const char* text;
        // 64 bits wide, so that the largest accepted count, 4294967295, and the marker -1 both
        // fit. One more, 4294967296, is refused, as are zero, signs, spaces and trailing letters.
        std::int64_t count;  // -1: refused
    } cases[] = {{"1", 1},   {"300", 300}, {"4294967295", 4294967295}, {"4294967296", -1}, {"0", -1},
                 {"", -1},   {"-5", -1},   {"5s", -1},                 {" 5", -1},         {"99999999999", -1}};
    for (const Case& c : cases) {
        auto count = ParsePositiveCount(c.text);
        if (c.count < 0) {
            EXPECT_FALSE(count.has_value()) << c.text;
        } else {
            ASSERT_TRUE(count.has_value()) << c.text;
            EXPECT_EQ(*count, c.count) << c.text;
        }
    }
}

TEST(TcpPortSetting, IdleTimeOutAndConnectionCapComeFromTheEnvironment) {
    struct Case {
        const char* value;  // null: unset
        std::uint32_t idleSeconds;
        std::uint32_t connections;
    } cases[] = {{nullptr, kDefaultTcpIdleSeconds, kDefaultTcpConnections},
                 {"7", 7, 7},
                 {"0", kDefaultTcpIdleSeconds, kDefaultTcpConnections},
                 {"many", kDefaultTcpIdleSeconds, kDefaultTcpConnections}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        // Both variables get the same text in each round, and the settings must follow it within
        // one process, so a value kept from an earlier round would fail. "0" and "many" fall back
        // to the defaults just as an unset variable does.
        for (const char* variable : {kTcpIdleSecondsVariable, kTcpConnectionsVariable}) {
            if (c.value)
                ::setenv(variable, c.value, 1);
            else
                ::unsetenv(variable);
        }
        EXPECT_EQ(TcpIdleSecondsSetting(), c.idleSeconds);
        EXPECT_EQ(TcpConnectionsSetting(), c.connections);
    }
    ::unsetenv(kTcpIdleSecondsVariable);
    ::unsetenv(kTcpConnectionsVariable);
}

TEST(TcpPortSetting, OnlyDecimalPortNumbersAreTaken) {
    struct Case {
        const char* text;
        // Unlike a count, 0 is accepted here. The range ends at 65535, so 65536 is refused
        // although it is all digits.
        int port;  // -1: refused
    } cases[] = {{"9100", 9100}, {"0", 0},   {"65535", 65535}, {"65536", -1}, {"", -1},
                 {"-1", -1},     {"91a", -1}, {" 9100", -1},    {"100000", -1}};
    for (const Case& c : cases) {
        auto port = ParseTcpPort(c.text);
        if (c.port < 0) {
            EXPECT_FALSE(port.has_value()) << c.text;
        } else {
            ASSERT_TRUE(port.has_value()) << c.text;
            EXPECT_EQ(*port, c.port) << c.text;
        }
    }
}

}  // namespace
