/*
 * Exercises local sockets through real socket files under a temporary device root: connecting,
 * passing bytes, replacing stale files, refusing long paths and closing. A listener must exist
 * before a client can connect, and Accept then hands out the server end of the pair. The later
 * tests close one end, from the same or another thread, and check what the blocked or following
 * calls return.
 */
#include "platform/local_socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/device_root.h"
#include "testsupport/temp_folder.h"
#include "testsupport/socket_client.h"

namespace fs = std::filesystem;

namespace {

class LocalSocketTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root_.empty()); }
    testsupport::DeviceRootFolder device_{"ls"};
    const fs::path root_ = device_.path();
};

TEST_F(LocalSocketTest, DeviceNamesConnectToTheirListener) {
    auto listener = platform::ListenDevice("PRN0:");
    ASSERT_TRUE(listener);
    EXPECT_TRUE(fs::is_socket(root_ / "dev/PRN0"));
    // Connecting before Accept works on one thread because the kernel queues the connection on the
    // listening socket.
    auto client = platform::ConnectDevice("PRN0:");
    ASSERT_TRUE(client);
    auto server = listener->Accept();
    ASSERT_TRUE(server);
    EXPECT_TRUE(server->IsSocket());
    ASSERT_EQ(client->WriteAll("ping", 4), 4);
    char buffer[8] = {};
    // The buffer has room for 8 bytes but Read returns the 4 that have arrived, without waiting to
    // fill it.
    EXPECT_EQ(server->Read(buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "ping");
    EXPECT_FALSE(platform::ConnectDevice("UPF1:"));  // nobody listens there
    listener->Close();
    EXPECT_FALSE(fs::exists(root_ / "dev/PRN0"));  // the socket file goes with it
}

TEST_F(LocalSocketTest, StaleSocketIsReplacedButLiveListenersAndFilesAreNot) {
    {
        auto first = platform::ListenDevice("PRN0:");
        ASSERT_TRUE(first);
        EXPECT_FALSE(platform::ListenDevice("PRN0:"));  // somebody is listening
    }
    // A socket file whose listener died without cleaning up.
    const fs::path path = root_ / "dev/PRN9";
    const int fd = testsupport::BindLocal(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // Closing a descriptor does not remove the name that bind created, so the file is still there
    // for ListenDevice to replace.
    ASSERT_TRUE(fs::exists(path));
    EXPECT_TRUE(platform::ListenDevice("PRN9:"));

    // Only a dead socket may be replaced: a regular file in the same place makes the listen fail
    // and must survive it.
    std::ofstream(root_ / "dev/UPF1") << "a file, not a socket";
    EXPECT_FALSE(platform::ListenDevice("UPF1:"));
    EXPECT_TRUE(fs::is_regular_file(root_ / "dev/UPF1"));
}

TEST_F(LocalSocketTest, TooLongAPathIsAClearError) {
    // The added part is 1 + 100 + 7 = 108 characters, so with any root in front the path is too
    // long for a socket address on Linux.
    const fs::path deep = root_ / std::string(100, 'd') / "socket";
    try {
        platform::ListenLocal(deep);
        FAIL() << "no error";
    } catch (const platform::DevicePathError& error) {
        EXPECT_NE(std::string(error.what()).find(deep.string()), std::string::npos);
    }
    EXPECT_THROW(platform::ConnectLocal(deep), platform::DevicePathError);
}

TEST_F(LocalSocketTest, ClosingReleasesBlockedAcceptsAndReads) {
    auto listener = platform::ListenDevice("PRN1:");
    ASSERT_TRUE(listener);
    std::atomic<bool> acceptReturned{false};
    std::shared_ptr<platform::IoHandle> accepted;
    std::thread acceptor([&] {
        accepted = listener->Accept();
        acceptReturned = true;
    });
    // Gives the thread time to block in Accept. If it is late, Accept runs on a closed listener
    // and must still return null, so the checks hold either way.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    listener->Close();
    // The join must come before accepted is read, because that pointer is not atomic.
    acceptor.join();
    EXPECT_TRUE(acceptReturned.load());
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(listener->Accept());  // closed for good

    auto again = platform::ListenDevice("PRN1:");
    ASSERT_TRUE(again);
    auto client = platform::ConnectDevice("PRN1:");
    auto server = again->Accept();
    ASSERT_TRUE(server);
    // Starts at 99, which a read of at most 4 bytes cannot return, so a result that was not stored
    // fails the check.
    std::atomic<ssize_t> got{99};
    std::thread reader([&] {
        char b[4];
        got = client->Read(b, 4);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    client->Close();
    reader.join();
    // Both end of stream (0) and an error (-1) are accepted for the read that was interrupted;
    // calls made after the close must give -1.
    EXPECT_LE(got.load(), 0);
    char b = 0;
    EXPECT_EQ(client->Read(&b, 1), -1);
    EXPECT_EQ(client->WriteAll(&b, 1), -1);
}

TEST_F(LocalSocketTest, WritingToAHungUpPeerFailsWithoutKillingTheProcess) {
    auto listener = platform::ListenDevice("PRN0:");
    auto client = platform::ConnectDevice("PRN0:");
    auto server = listener->Accept();
    ASSERT_TRUE(server);
    server->Close();
    std::string block(65536, 'x');
    ssize_t result = 0;
    // Writing to a closed peer raises SIGPIPE by default, which would end the process, so reaching
    // the check is part of the test. The loop stops at the first failure and is bounded at 100
    // blocks of 65536 bytes.
    for (int i = 0; i < 100 && result >= 0; ++i) result = client->WriteAll(block.data(), block.size());
    EXPECT_EQ(result, -1);
}

}  // namespace
