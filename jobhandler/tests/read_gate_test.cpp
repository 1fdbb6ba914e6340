/*
 * Tests how the storage warning property holds back socket reads through a ReadGate. The fixture
 * joins a loopback client to a listener that was given the gate, so the test sends on one end
 * while a second thread reads from the accepted stream. An atomic flag, raised just before the
 * warning is cleared, tells whether the data came through before or after the release. The last
 * test uses a gate alone, without sockets.
 */
#include "jobhandler/read_gate.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <string>

#include "framework/byte_stream.h"
#include "framework/property.h"
#include "jobhandler/tcp_listener.h"

namespace {

int ConnectTo(std::uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
}

class StorageGate : public ::testing::Test {
protected:
    void SetUp() override {
        warning_ = MakeBoolProperty(vocabulary::properties::StorageLimitedWarning, false);
        gate_ = MakeReadGate(warning_);
        listener_ = std::make_shared<ContextTcpListener>(gate_, 0, 10);
        listener_->Open();
        // Connecting before Accept works on one thread because the system completes the connection
        // while it waits in the listener's queue.
        client_ = ConnectTo(listener_->BoundPort());
        stream_ = listener_->Accept();
        ASSERT_TRUE(stream_);
    }
    void TearDown() override {
        ::close(client_);
        listener_->Close();
    }
    void Send(const std::string& data) { ASSERT_EQ(::send(client_, data.data(), data.size(), 0), (ssize_t)data.size()); }

    // Reads `count` bytes on another thread and reports whether `released`
    // was already true when the data came.
    std::future<std::pair<std::string, bool>> ReadLater(size_t count, std::atomic<bool>& released) {
        // The flag is captured by reference, so callers declare it before the future, whose
        // destructor waits for this thread. A read result of zero or less ends the loop, so a
        // closed stream gives a short or empty string instead of a hang.
        return std::async(std::launch::async, [this, count, &released] {
            std::string data;
            char buffer[64];
            while (data.size() < count) {
                std::int32_t n = stream_->Read(buffer, static_cast<std::int32_t>(count - data.size()));
                if (n <= 0) break;
                data.append(buffer, static_cast<size_t>(n));
            }
            return std::make_pair(data, released.load());
        });
    }

    std::shared_ptr<BoolProperty> warning_;
    std::shared_ptr<ReadGate> gate_;
    std::shared_ptr<ContextTcpListener> listener_;
    int client_ = -1;
    std::shared_ptr<ByteStream> stream_;
};

TEST_F(StorageGate, WarningHoldsReadsAndItsEndLetsThemGoOnWithWhatArrived) {
    warning_->SetValue(true);
    Send("abc");
    std::atomic<bool> released{false};
    auto read = ReadLater(3, released);
    Send("def");
    // The flag must go up before the warning is cleared. In the other order a reader let go at
    // once could still see false and fail the test.
    released = true;
    warning_->SetValue(false);
    auto [data, afterRelease] = read.get();
    EXPECT_EQ(data, "abc");
    EXPECT_TRUE(afterRelease);
    char buffer[8];
    // The held read asked for 3 bytes, so of the six sent the last three are still waiting in the
    // stream.
    EXPECT_EQ(stream_->Read(buffer, 3), 3) << "data sent while held is not lost";
    EXPECT_EQ(std::string(buffer, 3), "def");
}

TEST_F(StorageGate, WarningAgainHoldsOnlyReadsThatStartAfterwards) {
    std::atomic<bool> released{false};
    auto early = ReadLater(1, released);  // starts while the warning is off
    warning_->SetValue(true);
    Send("x");
    // The early read may have started before or after the warning came on;
    // a read that starts now certainly waits.
    warning_->SetValue(false);
    EXPECT_EQ(early.get().first, "x");

    warning_->SetValue(true);
    Send("y");
    released = false;
    auto late = ReadLater(1, released);
    released = true;
    warning_->SetValue(false);
    auto [data, afterRelease] = late.get();
    EXPECT_EQ(data, "y");
    EXPECT_TRUE(afterRelease);
}

TEST_F(StorageGate, ClosingAConnectionLetsItsHeldReaderGo) {
    warning_->SetValue(true);
    std::atomic<bool> released{false};
    auto read = ReadLater(1, released);
    // Closing is the only thing here that can end the read, as nothing was sent and the warning
    // stays on, which the last check confirms.
    stream_->Close();
    EXPECT_EQ(read.get().first, "");
    EXPECT_TRUE(warning_->GetValue());
}

TEST(ReadGate, StartsInTheStateOfThePropertyAndOutlivesNothing) {
    auto warning = MakeBoolProperty(vocabulary::properties::StorageLimitedWarning, true);
    auto gate = MakeReadGate(warning);
    std::atomic<bool> released{false};
    auto waiter = std::async(std::launch::async, [&] {
        gate->Wait(nullptr, 0);
        return released.load();
    });
    released = true;
    warning->SetValue(false);
    // This also waits for the thread to end, which must happen before the reset below because the
    // lambda uses the gate by reference.
    EXPECT_TRUE(waiter.get());
    gate.reset();
    warning->SetValue(true);  // the subscription finds the gate gone and does nothing
    warning->SetValue(false);
}

}  // namespace
