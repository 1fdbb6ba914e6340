// The hub on a real local socket, with raw protocol peers.
#include "hub/hub_server.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>

#include "hub_test_support.h"
#include "testsupport/waiting.h"

namespace hub {
namespace server_test {

using namespace hub::testing;
using nlohmann::json;

const std::string kOwner = "B80EB2EA-4F49-423A-875C-8ACB1ACB9734";
const std::string kGuid = "6883533A-B81A-40AD-8F1A-722A99A3AB41:B2BF4D98-0BC4-4D2F-B9B2-354D7A597FCF";

class HubServerTest : public ::testing::Test {
protected:
    void StartHub(std::size_t maxQueuedBytes = std::size_t{64} << 20) {
        HubOptions options;
        options.socketPath = folder.path() / "dev" / "PRN0";
        options.maxQueuedBytes = maxQueuedBytes;
        options.log = [this](std::string_view line) {
            std::lock_guard<std::mutex> lock(logLock);
            log.emplace_back(line);
        };
        server = std::make_unique<HubServer>(options);
        server->Start();
    }
    std::vector<std::string> Log() {
        std::lock_guard<std::mutex> lock(logLock);
        return log;
    }
    // The hub's connection events ("-- peer 3 reads too slowly; ..."), which
    // tell why a peer lost frames.
    std::string ConnectionEvents() {
        std::string events;
        for (const std::string& line : Log())
            if (line.rfind("-- ", 0) == 0) events += line + "\n";
        return events;
    }
    // The owner announces one property and, on the same connection, asks for
    // it: once that request comes back to it, the hub knows the owner.
    void Announce(RawPeer& owner, const std::string& value = "NO PAGE") {
        ASSERT_TRUE(owner.Send(json{{"PropertyGetResponses", {Answer(kOwner, kGuid, value)}},
                                    {"PropertyGetRequests", {Item(kOwner, kGuid)}}}));
        auto forwarded = owner.Receive();
        ASSERT_TRUE(forwarded && forwarded->contains("PropertyGetRequests"));
        ASSERT_TRUE(owner.Send(json{{"PropertyGetResponses", {Answer(kOwner, kGuid, value)}}}));
        auto own = owner.Receive();
        ASSERT_TRUE(own && own->contains("PropertyGetResponses"));
    }

    TempFolder folder;
    std::mutex logLock;
    std::vector<std::string> log;
    std::unique_ptr<HubServer> server;
};

TEST_F(HubServerTest, GetSubscribeAndSetTravelBetweenPeers) {
    StartHub();
    RawPeer owner(server->SocketPath()), client(server->SocketPath());
    ASSERT_TRUE(owner.connected() && client.connected());
    Announce(owner);

    ASSERT_TRUE(client.Send(json{{"PropertySubscribeRequests", {Item(kOwner, kGuid)}}}));
    auto request = owner.Receive();
    ASSERT_TRUE(request);
    EXPECT_EQ((*request)["PropertySubscribeRequests"][0]["GUID"], kGuid);
    ASSERT_TRUE(owner.Send(json{{"PropertyGetResponses", {Answer(kOwner, kGuid, "NO PAGE")}}}));
    auto answer = client.Receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["PropertyGetResponses"][0]["Value"], "NO PAGE");

    ASSERT_TRUE(owner.Send(json{{"PropertyGetResponses", {Answer(kOwner, kGuid, "/JobStore/{X}/")}}}));
    auto publication = client.Receive();
    ASSERT_TRUE(publication);
    EXPECT_EQ((*publication)["PropertyGetResponses"][0]["Value"], "/JobStore/{X}/");

    json set = {{"PropertySetRequests", {{{"Component", kOwner}, {"GUID", kGuid}, {"Value", "v"}}}}};
    ASSERT_TRUE(client.Send(set));
    auto delivered = owner.Receive();
    ASSERT_TRUE(delivered);
    EXPECT_EQ(*delivered, set);

    bool sawIn = false, sawOut = false;
    for (const std::string& line : Log()) {
        sawIn |= line.rfind("<- peer ", 0) == 0 && line.find("PropertySetRequests") != std::string::npos;
        sawOut |= line.rfind("-> peer ", 0) == 0 && line.find("PropertySetRequests") != std::string::npos;
    }
    EXPECT_TRUE(sawIn && sawOut);
}

TEST_F(HubServerTest, AHangUpTellsSubscribersThePropertyIsGone) {
    StartHub();
    auto owner = std::make_unique<RawPeer>(server->SocketPath());
    RawPeer client(server->SocketPath());
    Announce(*owner, "last value");
    ASSERT_TRUE(client.Send(json{{"PropertySubscribeRequests", {Item(kOwner, kGuid)}}}));
    ASSERT_TRUE(owner->Receive());
    ASSERT_TRUE(owner->Send(json{{"PropertyGetResponses", {Answer(kOwner, kGuid, "last value")}}}));
    ASSERT_TRUE(client.Receive());
    owner->HangUp();
    auto gone = client.Receive();
    ASSERT_TRUE(gone);
    EXPECT_EQ((*gone)["PropertyGetResponses"][0]["Status"], "Property No Longer Available");
    EXPECT_EQ((*gone)["PropertyGetResponses"][0]["Value"], "last value");
    EXPECT_EQ((*gone)["PropertyGetResponses"][0]["NameString"], "Test Property");
}

TEST_F(HubServerTest, AMalformedFrameEndsOnlyThatPeersConnection) {
    StartHub();
    RawPeer owner(server->SocketPath()), client(server->SocketPath());
    Announce(owner);
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"length above the limit", std::string(EncodeFrame("{}").substr(0, 16)) + std::string("\x01\x00\x40\x00", 4)},
        {"text is not an object", EncodeFrame("[1, 2]")},
        {"text is not JSON", EncodeFrame("\x01\x02garbage")},
        {"wrong marker", std::string(20, 'M')},
    };
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        RawPeer rogue(server->SocketPath());
        ASSERT_TRUE(rogue.SendBytes(bytes));
        EXPECT_TRUE(rogue.WaitForHangUp());
        // The others are served as before.
        ASSERT_TRUE(client.Send(json{{"PropertyGetRequests", {Item(kOwner, kGuid)}}}));
        auto forwarded = owner.Receive();
        ASSERT_TRUE(forwarded);
        EXPECT_TRUE(forwarded->contains("PropertyGetRequests"));
    }
}

TEST_F(HubServerTest, APeerThatDoesNotReadHoldsUpNobody) {
    StartHub(std::size_t{4} << 20);
    RawPeer owner(server->SocketPath()), stuck(server->SocketPath()), client(server->SocketPath());
    Announce(owner);
    for (RawPeer* subscriber : {&stuck, &client}) {
        ASSERT_TRUE(subscriber->Send(json{{"PropertySubscribeRequests", {Item(kOwner, kGuid)}}}));
        ASSERT_TRUE(owner.Receive());
    }
    // Far more than the stuck peer's socket and queue can hold.
    const std::string big(256 * 1024, 'x');
    constexpr int kFrames = 64;
    // The reading client must never be the one over the limit, however slowly
    // it is scheduled: the owner stays at most this many frames (1 MiB) ahead
    // of it. The stuck peer still gets all 16 MiB.
    constexpr int kAhead = 4;
    std::atomic<int> received{0};
    std::atomic<bool> clientDone{false};
    std::thread publisher([&] {
        for (int i = 0; i < kFrames; ++i) {
            testsupport::WaitUntil([&] { return i - received < kAhead || clientDone; });
            if (clientDone) return;
            owner.Send(json{{"PropertyGetResponses", {Answer(kOwner, kGuid, std::to_string(i) + big)}}});
        }
    });
    // The subscribe answers were not sent by the owner, so every message here is a publication.
    while (received < kFrames) {
        auto message = client.Receive();
        if (!message) break;
        EXPECT_EQ((*message)["PropertyGetResponses"][0]["Value"].get<std::string>().rfind(std::to_string(received.load()), 0), 0u);
        ++received;
    }
    clientDone = true;
    // A hub held up by the stuck peer no longer reads the owner either.
    if (received < kFrames) owner.StopSending();
    publisher.join();
    EXPECT_EQ(received.load(), kFrames) << ConnectionEvents();
    // The stuck peer went over its limit and was let go.
    EXPECT_TRUE(stuck.WaitForHangUp()) << ConnectionEvents();
}

TEST_F(HubServerTest, ASecondHubOnTheSameSocketIsRefusedAndAStaleSocketIsReplaced) {
    StartHub();
    HubOptions second;
    second.socketPath = server->SocketPath();
    HubServer other(second);
    try {
        other.Start();
        ADD_FAILURE() << "a second hub started on a socket in use";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("already listens"), std::string::npos) << error.what();
    }
    server->Stop();
    EXPECT_FALSE(fs::exists(second.socketPath));

    // A socket file left by a hub that was killed does not stop the next one.
    const int fd = testsupport::BindLocal(second.socketPath);
    ASSERT_GE(fd, 0);
    ::close(fd);
    HubServer replacement(second);
    EXPECT_NO_THROW(replacement.Start());
    RawPeer peer(second.socketPath);
    EXPECT_TRUE(peer.connected());
}

TEST_F(HubServerTest, APathThatIsNotASocketIsLeftAlone) {
    HubOptions options;
    options.socketPath = folder.path() / "PRN0";
    { std::ofstream(options.socketPath) << "keep me"; }
    HubServer hub(options);
    EXPECT_THROW(hub.Start(), std::runtime_error);
    std::ifstream in(options.socketPath);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "keep me");
}

}  // namespace server_test
}  // namespace hub
