// Reading another component's property once, against a hub stand-in that
// answers exactly as the test says; and the keeper that retries the links.
#include "spooler/remote_properties.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "printer_test_support/spooler_test_support.h"
#include "spooler/component_host.h"
#include "spooler/link_keeper.h"
#include "spooler/spooler_app.h"
#include "testsupport/socket_client.h"

namespace remote_properties_test {

using namespace spooler_test;

// Listens on the device root's "PRN0:" in place of the hub and answers each
// get or subscribe request with the items the test gave (or nothing).
class ScriptedHub {
public:
    using Answer = std::function<json(const json& request)>;

    // The socket is listening before the thread starts, so a client made after this constructor
    // can connect even if Serve has not reached accept yet. The device root has to exist first,
    // because the endpoint's path is derived from it.
    explicit ScriptedHub(Answer answer) : answer_(std::move(answer)) {
        path_ = platform::DeviceEndpoint("PRN0:").string();
        const std::string& path = path_;
        fs::create_directories(fs::path(path).parent_path());
        listen_ = testsupport::BindLocal(path);
        if (listen_ < 0 || ::listen(listen_, 4) != 0) throw std::runtime_error("cannot listen on " + path);
        thread_ = std::thread([this] { Serve(); });
    }
    ~ScriptedHub() {
        ::shutdown(listen_, SHUT_RDWR);
        if (peer_ >= 0) ::shutdown(peer_, SHUT_RDWR);
        // The descriptors are closed only after the join, so that Serve cannot be using a number
        // that has already been given up.
        thread_.join();
        ::close(listen_);
        if (peer_ >= 0) ::close(peer_);
        ::unlink(path_.c_str());
    }
    int Requests(const std::string& key) {
        std::lock_guard hold(lock_);
        // A key that was not requested yet is added with 0, so asking for it is fine and gives 0.
        return requests_[key];
    }

private:
    void Serve() {
        peer_ = ::accept(listen_, nullptr, nullptr);
        if (peer_ < 0) return;
        std::string buffer;
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::recv(peer_, chunk, sizeof chunk, 0);
            if (n <= 0) return;
            buffer.append(chunk, static_cast<std::size_t>(n));
            // A read may bring part of a frame or several at once. Complete frames are taken out
            // one by one, and a remainder stays in the buffer for the next read.
            while (const auto text = testsupport::TakeFrameText(buffer)) {
                // Parsing without exceptions turns bad text into a discarded value, which the
                // is_object check below passes over.
                const json message = json::parse(*text, nullptr, false);
                for (const char* key : {"PropertyGetRequests", "PropertySubscribeRequests"}) {
                    if (!message.is_object() || !message.contains(key)) continue;
                    {
                        std::lock_guard hold(lock_);
                        // Counted before the answer goes out, so a client that has its answer can
                        // rely on the count. The lock is released before the test's callback runs,
                        // which may therefore call Requests itself.
                        ++requests_[key];
                    }
                    const json reply = answer_(message);
                    // A null answer means silence: the request is counted, but nothing is sent.
                    // The timeout test uses this.
                    if (reply.is_null()) continue;
                    const std::string frame = FrameOf(reply.dump());
                    ::send(peer_, frame.data(), frame.size(), MSG_NOSIGNAL);
                }
            }
        }
    }

    Answer answer_;
    std::string path_;
    int listen_ = -1;
    int peer_ = -1;
    std::thread thread_;
    std::mutex lock_;
    std::map<std::string, int> requests_;
};

// Builds one response item. Component, GUID, value and status come from the caller, the display
// texts are fixed, and the GUID is the group and the identifier joined by a colon.
json Item(const spooler::RemoteProperty& p, const std::string& value, const std::string& status) {
    return {{"Component", p.component},
            {"ComponentString", "Firmware Driver"},
            {"GUID", std::string(p.group) + ":" + p.identifier},
            {"GroupString", "Print Operations"},
            {"NameString", "Job Folder To Print"},
            {"Value", value},
            {"Status", status}};
}

class SpoolerRemoteReadTest : public ::testing::Test {
protected:
    void Start(ScriptedHub::Answer answer) {
        // The hub has to listen before the host is made, since the host looks for it while
        // starting. TearDown goes the opposite way, so the host leaves while its hub still exists.
        hub_ = std::make_unique<ScriptedHub>(std::move(answer));
        host_ = std::make_unique<spooler::ComponentHost>(spooler::SpoolerNames(), factory_);
    }
    void TearDown() override {
        host_.reset();
        hub_.reset();
    }
    bool Read(std::string& value, std::uint32_t timeoutMs = 5000) {
        return spooler::ReadRemotePropertyOnce(host_->Session(), value, spooler::kEngineJobPath, timeoutMs);
    }

    DeviceRootFolder root_;
    std::shared_ptr<ThreadFactory> factory_ = std::make_shared<ThreadFactory>(253);
    std::unique_ptr<ScriptedHub> hub_;
    std::unique_ptr<spooler::ComponentHost> host_;
};

TEST_F(SpoolerRemoteReadTest, OnlyASuccessfulFirstItemCounts) {
    const auto& p = spooler::kEngineJobPath;
    struct Case {
        const char* what;
        json items;
        bool read;
        std::string value;
    };
    // In the second case a successful item follows one that was not found. The first item decides,
    // so the read fails and "late" must not appear as the value.
    const Case cases[] = {
        {"successful", json::array({Item(p, "/JobStore/{X}/", "Successful")}), true, "/JobStore/{X}/"},
        {"not found first", json::array({Item(p, "Invalid Value", "Property Not Found"), Item(p, "late", "Successful")}),
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the previous round's host and hub, because the new hub listens on the same path. In
        // the first round both are still empty and this does nothing.
        TearDown();
        Start([&](const json&) { return json{{"PropertyGetResponses", c.items}}; });
        // Starting from "stale" shows that a failed read empties the value and does not leave the
        // old one in place.
        std::string value = "stale";
        EXPECT_EQ(Read(value), c.read);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(hub_->Requests("PropertyGetRequests"), 1);
        // Reading once must not turn into following the property, so no subscription may be sent.
        EXPECT_EQ(hub_->Requests("PropertySubscribeRequests"), 0);
    }
}

TEST_F(SpoolerRemoteReadTest, NoAnswerWithinTheTimeOutIsNoValue) {
    Start([](const json&) { return json(); });
    std::string value = "stale";
    EXPECT_FALSE(Read(value, 200));
    EXPECT_EQ(value, "");
    // A request that timed out must also be taken off the session's list, or it would stay pending
    // for good.
    EXPECT_EQ(host_->Session()->PendingRequestCount(), 0u);
}

TEST_F(SpoolerRemoteReadTest, AFollowedPropertyIsReadFromItsProxyWithoutARequest) {
    const auto& p = spooler::kEngineJobPath;
    Start([&](const json&) { return json{{"PropertyGetResponses", json::array({Item(p, "NO PAGE", "Successful")})}}; });
    auto proxy = PropertyClient::GetStringProperty(host_->Session(), p.component, p.group, p.identifier, 5000).lock();
    ASSERT_TRUE(proxy);
    // The hub said "NO PAGE", so giving the proxy another value shows which of the two the read
    // used.
    proxy->SetValue("/JobStore/{FROM-PROXY}/");
    std::string value;
    EXPECT_TRUE(Read(value));
    EXPECT_EQ(value, "/JobStore/{FROM-PROXY}/");
    EXPECT_EQ(hub_->Requests("PropertyGetRequests"), 0);
}

TEST(SpoolerRemoteReadWithoutHubTest, WithoutAHubNothingIsRead) {
    DeviceRootFolder root;
    auto factory = std::make_shared<ThreadFactory>(253);
    spooler::ComponentHost host(spooler::SpoolerNames(), factory);
    EXPECT_FALSE(host.HubLinkOpen());
    std::string value = "stale";
    EXPECT_FALSE(spooler::ReadRemotePropertyOnce(host.Session(), value, spooler::kPathToJobs, 5000));
    EXPECT_EQ(value, "");
    // A null session is allowed and simply counts as nothing read.
    EXPECT_FALSE(spooler::ReadRemotePropertyOnce(nullptr, value, spooler::kPathToJobs, 5000));
}

// --- The keeper of the links --------------------------------------------

TEST(SpoolerLinkKeeperTest, AFailingStepIsRetriedUntilItLinksAndAgainWhenTheLinkIsLost) {
    auto factory = std::make_shared<ThreadFactory>(253);
    std::mutex lock;
    // Shared with the steps the keeper runs, so this and the two counters are touched only under
    // `lock`.
    std::vector<bool> results;  // of the first step, call by call
    int failuresToCome = 1;     // the first call throws, the second fails
    int otherCalls = 0;
    auto record = [&](bool result) {
        std::lock_guard hold(lock);
        results.push_back(result);
        return result;
    };
    auto snapshot = [&] {
        std::lock_guard hold(lock);
        return results;
    };
    spooler::LinkKeeper keeper(
        factory,
        {[&] {
             {
                 std::lock_guard hold(lock);
                 if (results.empty()) {
                     // The throw skips record(), so the failure is noted here to keep one entry
                     // per call.
                     results.push_back(false);
                     throw std::runtime_error("the first try fails hard");
                 }
             }
             bool fail;
             {
                 // The lock is let go before record() is called, because record() takes the same
                 // mutex and std::mutex cannot be locked twice by one thread.
                 std::lock_guard hold(lock);
                 fail = failuresToCome > 0;
                 if (fail) --failuresToCome;
             }
             return record(!fail);
         },
         [&] {
             std::lock_guard hold(lock);
             ++otherCalls;
             return true;
         }},
        {1, 4, 2});
    keeper.Start();
    // Linked at the third call, then looked at again while linked.
    ASSERT_TRUE(WaitUntil([&] { return snapshot().size() >= 5; }));
    auto seen = snapshot();
    // Call 1 throws, call 2 uses up the one planned failure, and call 3 links. Calls 4 and 5 show
    // that a linked step is still checked, which is how a lost link gets noticed.
    EXPECT_EQ(std::vector<bool>(seen.begin(), seen.begin() + 5), (std::vector<bool>{false, false, true, true, true}));
    // The link is lost: two failed calls, then linked again.
    {
        std::lock_guard hold(lock);
        failuresToCome = 2;
    }
    ASSERT_TRUE(WaitUntil([&] {
        const auto now = snapshot();
        // Two failures come from the start and two from the lost link, so four in all, and the
        // latest call must have linked again.
        return std::count(now.begin(), now.end(), false) == 4 && now.back();
    }));
    keeper.Stop();
    std::lock_guard hold(lock);
    // The second step ran in all rounds but at most one, so a first step that fails does not hold
    // the others back.
    EXPECT_GE(otherCalls, int(results.size()) - 1);
}

TEST(SpoolerLinkKeeperTest, StopEndsALongPause) {
    auto factory = std::make_shared<ThreadFactory>(253);
    std::atomic<int> calls{0};
    spooler::LinkKeeper keeper(factory, {[&] { return ++calls > 0; }}, {3600000, 3600000, 3600000});
    keeper.Start();
    // Once the first round is counted, only the very long pause lies ahead. Stop has to cut it
    // short, and without running the step again.
    ASSERT_TRUE(WaitUntil([&] { return keeper.Rounds() == 1; }));
    keeper.Stop();
    EXPECT_EQ(calls.load(), 1);
}

}  // namespace remote_properties_test
