/*
 * Drives the device from both ends in one process: handles on the printer side, HostConnection as
 * the USB host. The fixture opens one handle before any host exists; it keeps the device alive and
 * answers status queries, but belongs to no host and cannot read. Tests that read open their
 * stream after the attach event, since a handle is bound to the host present at its opening. Both
 * events reset automatically, so each successful wait uses up one announcement.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/device_root.h"
#include "platform/usbfn/device.h"
#include "platform/usbfn/event.h"
#include "platform/usbfn/host.h"
#include "testsupport/temp_folder.h"
#include "testsupport/socket_client.h"

namespace fs = std::filesystem;
using namespace platform::usbfn;

namespace device_test {

constexpr uint32_t kPatience = 20000;  // generous deadline for things that happen at once

class UsbFunction : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        // Opening the device creates the named events, so it has to come before the lookups below.
        control_ = OpenDevice("UPF1:");
        ASSERT_TRUE(control_);
        attached_ = OpenNamedEvent(kAttachEventName);
        removed_ = OpenNamedEvent(kRemoveEventName);
        ASSERT_TRUE(attached_ && removed_);
    }
    void TearDown() override {
        attached_.reset();
        removed_.reset();
        control_.reset();
    }

    uint32_t Status(DeviceHandle& handle) {
        // A start value that is neither 0 nor 1 exposes a call that reports success without
        // writing.
        uint32_t status = 0xDEAD, returned = 0;
        EXPECT_TRUE(handle.IoControl(kIoctlGetStatus, nullptr, 0, &status, 4, &returned));
        EXPECT_EQ(returned, 4u);
        return status;
    }
    static void SetReadTimeout(DeviceHandle& handle, uint32_t ms) {
        ASSERT_TRUE(handle.IoControl(kIoctlSetReadTimeout, &ms, 4, nullptr, 0, nullptr));
    }
    bool AttachSignalled() { return WaitForAny({attached_.get()}, kPatience) == 0; }
    bool RemovalSignalled() { return WaitForAny({removed_.get()}, kPatience) == 0; }

    // Reads until `count` bytes came or the handle reports an end.
    static std::string ReadAll(DeviceHandle& handle, size_t count) {
        std::string data;
        char buffer[4096];
        while (data.size() < count) {
            int32_t n = handle.Read(buffer, sizeof buffer);
            if (n <= 0) break;
            data.append(buffer, static_cast<size_t>(n));
        }
        return data;
    }

    testsupport::DeviceRootFolder device_{"usbfn"};
    // Reads device_, so it must be declared after it: members are initialised in declaration
    // order.
    const fs::path root_ = device_.path();
    std::shared_ptr<DeviceHandle> control_;
    std::shared_ptr<Event> attached_;
    std::shared_ptr<Event> removed_;
};

TEST_F(UsbFunction, AttachDataBothWaysAndRemoval) {
    EXPECT_EQ(Status(*control_), 0u);
    auto host = HostConnection::Connect();
    ASSERT_TRUE(host);
    ASSERT_TRUE(AttachSignalled());
    EXPECT_EQ(Status(*control_), 1u);

    auto stream = OpenDevice("UPF1:");
    ASSERT_TRUE(stream);
    ASSERT_TRUE(host->Send("hello", 5));
    EXPECT_EQ(ReadAll(*stream, 5), "hello");

    EXPECT_EQ(stream->Write("ok!", 3), 3);
    auto reply = host->ReceiveExactly(3, kPatience);
    EXPECT_EQ(std::string(reply.begin(), reply.end()), "ok!");

    host->HangUp();
    char byte;
    // Nothing is buffered, so this Read waits until the service thread sees the hang-up and
    // detaches the host. By the time it returns, the removal event has been set.
    EXPECT_EQ(stream->Read(&byte, 1), -1);
    ASSERT_TRUE(RemovalSignalled());
    EXPECT_EQ(Status(*control_), 0u);
    EXPECT_EQ(stream->Write("x", 1), -1);
}

// Other processes see the host through its marker file: there from the
// attach to the removal, and never left behind by a stopped device.
TEST_F(UsbFunction, TheAttachedMarkerExistsExactlyWhileAHostIsAttached) {
    const fs::path marker = AttachedMarker("UPF1:");
    EXPECT_EQ(marker.parent_path(), platform::DeviceEndpoint("UPF1:").parent_path());
    EXPECT_FALSE(fs::exists(marker));
    auto host = HostConnection::Connect();
    ASSERT_TRUE(host);
    ASSERT_TRUE(AttachSignalled());
    // No retry is needed: the device creates the file before it signals the attach and deletes it
    // before it signals the removal.
    EXPECT_TRUE(fs::exists(marker));
    host->HangUp();
    ASSERT_TRUE(RemovalSignalled());
    EXPECT_FALSE(fs::exists(marker));

    host = HostConnection::Connect();
    ASSERT_TRUE(AttachSignalled());
    EXPECT_TRUE(fs::exists(marker));
    // Closing the last handle joins the service thread and deletes the marker before it returns,
    // even though the host is still plugged in.
    control_.reset();
    EXPECT_FALSE(fs::exists(marker));

    // One left by a printer that was killed does not announce a host.
    std::ofstream(marker).flush();
    control_ = OpenDevice("UPF1:");
    ASSERT_TRUE(control_);
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(UsbFunction, EveryByteSentBeforeHangUpIsReadBeforeStatusTurnsZero) {
    // More than the function buffers, so the host is also slowed down.
    std::string job(3 * 1024 * 1024 + 17, '\0');
    // i * 31 alone repeats every 256 bytes; i >> 9 adds 1 per 512 bytes, so byte 0 is 0 while byte
    // 512 is 1. A block displaced by 512 bytes then shows up in the comparison.
    for (size_t i = 0; i < job.size(); ++i) job[i] = static_cast<char>(i * 31 + (i >> 9));
    auto host = HostConnection::Connect();
    ASSERT_TRUE(host);
    ASSERT_TRUE(AttachSignalled());
    auto stream = OpenDevice("UPF1:");
    // Sent from a second thread because Send blocks once the device's 1 MiB buffer and the socket
    // are full, and this thread has to drain them.
    std::thread sender([&] {
        host->Send(job.data(), job.size());
        host->HangUp();
    });
    std::string received;
    char buffer[8192];
    for (;;) {
        // Taken before the Read: the Read that takes the last byte detaches the host itself, so a
        // status asked afterwards would be 0 for valid data.
        uint32_t statusBefore = Status(*stream);
        int32_t n = stream->Read(buffer, sizeof buffer);
        if (n <= 0) break;
        EXPECT_EQ(statusBefore, 1u) << "status turned 0 with " << job.size() - received.size() << " bytes unread";
        received.append(buffer, static_cast<size_t>(n));
    }
    sender.join();
    EXPECT_EQ(received.size(), job.size());
    EXPECT_TRUE(received == job);
    EXPECT_EQ(Status(*stream), 0u);
}

TEST_F(UsbFunction, ReattachGivesANewSessionAndOldHandlesFail) {
    auto first = HostConnection::Connect();
    ASSERT_TRUE(AttachSignalled());
    auto firstStream = OpenDevice("UPF1:");
    first->HangUp();
    ASSERT_TRUE(RemovalSignalled());

    auto second = HostConnection::Connect();
    ASSERT_TRUE(second);
    ASSERT_TRUE(AttachSignalled());
    ASSERT_TRUE(second->Send("B", 1));
    char byte = 0;
    // The old handle carries the first session's number, so it fails without taking the 'B' that
    // the next handle must find.
    EXPECT_EQ(firstStream->Read(&byte, 1), -1);
    auto secondStream = OpenDevice("UPF1:");
    EXPECT_EQ(secondStream->Read(&byte, 1), 1);
    EXPECT_EQ(byte, 'B');
}

TEST_F(UsbFunction, SecondHostWaitsUntilTheFirstHasGone) {
    auto first = HostConnection::Connect();
    ASSERT_TRUE(AttachSignalled());
    auto firstStream = OpenDevice("UPF1:");
    ASSERT_TRUE(first->Send("A", 1));

    auto second = HostConnection::Connect();
    ASSERT_TRUE(second);
    // Connecting and sending succeed before the device accepts this host; the kernel holds the
    // connection and its bytes.
    ASSERT_TRUE(second->Send("second", 6));
    // The first host's byte must be read, or its removal would be held back and the second host
    // not accepted.
    EXPECT_EQ(ReadAll(*firstStream, 1), "A");

    first->HangUp();
    ASSERT_TRUE(RemovalSignalled());
    ASSERT_TRUE(AttachSignalled());
    auto secondStream = OpenDevice("UPF1:");
    EXPECT_EQ(ReadAll(*secondStream, 6), "second");
}

TEST_F(UsbFunction, HostThatStaysAttachedIsOfferedAgainAfterAReadTimeOut) {
    auto host = HostConnection::Connect();
    ASSERT_TRUE(AttachSignalled());
    auto stream = OpenDevice("UPF1:");
    SetReadTimeout(*stream, 50);
    ASSERT_TRUE(host->Send("job1", 4));
    EXPECT_EQ(ReadAll(*stream, 4), "job1");
    char buffer[16];
    // The time-out removes this handle from the readers, which lets the next bytes raise a new
    // attach event.
    EXPECT_EQ(stream->Read(buffer, sizeof buffer), 0);  // the host paused: time-out
    EXPECT_EQ(Status(*stream), 1u);
    stream.reset();

    ASSERT_TRUE(host->Send("job2", 4));
    ASSERT_TRUE(AttachSignalled());
    auto next = OpenDevice("UPF1:");
    // Sent before next has read, so the host is still on offer and these bytes must not signal
    // again.
    ASSERT_TRUE(host->Send("+more", 5));
    EXPECT_EQ(ReadAll(*next, 9), "job2+more");
    // Data that came while the host was already offered or being read does
    // not announce it a second time.
    EXPECT_FALSE(attached_->IsSignalled());
}

TEST_F(UsbFunction, HostIsOfferedAgainWhenItsReaderClosesWithoutTimeOut) {
    auto host = HostConnection::Connect();
    ASSERT_TRUE(AttachSignalled());
    auto stream = OpenDevice("UPF1:");
    ASSERT_TRUE(host->Send("a", 1));
    EXPECT_EQ(ReadAll(*stream, 1), "a");
    // The buffer is empty at this point, so the new offer comes from the service thread when "b"
    // arrives.
    stream->Close();
    ASSERT_TRUE(host->Send("b", 1));
    ASSERT_TRUE(AttachSignalled());
}

TEST_F(UsbFunction, ClosingAHandleEndsAReadThatWaits) {
    auto host = HostConnection::Connect();
    ASSERT_TRUE(AttachSignalled());
    auto stream = OpenDevice("UPF1:");
    // A value Read cannot return for one byte, so an unset result is recognisable.
    std::atomic<int32_t> result{1234};
    std::thread reader([&] {
        char byte;
        result = stream->Read(&byte, 1);
    });
    // The reader may not have reached its wait yet. Both orders give -1, since Read tests for a
    // closed handle before waiting and after each wake-up.
    stream->Close();
    reader.join();
    EXPECT_EQ(result.load(), -1);
}

TEST_F(UsbFunction, WriteToAHostThatDoesNotReadEndsAtTheWriteTimeOut) {
    auto host = HostConnection::Connect();
    ASSERT_TRUE(AttachSignalled());
    auto stream = OpenDevice("UPF1:");
    uint32_t ms = 50;
    ASSERT_TRUE(stream->IoControl(kIoctlSetWriteTimeout, &ms, 4, nullptr, 0, nullptr));
    std::vector<char> big(64 * 1024 * 1024, 'x');
    // The socket fills long before 64 MiB, and a full socket gives a partial count or 0, not an
    // error.
    int32_t sent = stream->Write(big.data(), static_cast<uint32_t>(big.size()));
    EXPECT_GE(sent, 0);
    EXPECT_LT(static_cast<size_t>(sent), big.size());
}

TEST_F(UsbFunction, ControlCodes) {
    struct Case {
        uint32_t code;
        uint32_t inSize;
        uint32_t outSize;
        bool accepted;
    } cases[] = {
        {kIoctlGetStatus, 0, 4, true},        {kIoctlGetStatus, 0, 3, false},
        {kIoctlSetReadTimeout, 4, 0, true},   {kIoctlSetReadTimeout, 2, 0, false},
        {kIoctlSetWriteTimeout, 4, 0, true},  {kIoctlSetWriteTimeout, 0, 0, false},
        {kIoctlConnect, 0, 0, true},          {kIoctlDisconnect, 0, 0, true},
        {0x222000, 0, 0, false},              {0, 4, 4, false},
    };
    for (const Case& c : cases) {
        uint32_t in = 100, out = 0;
        EXPECT_EQ(control_->IoControl(c.code, c.inSize ? &in : nullptr, c.inSize, c.outSize ? &out : nullptr,
                                      c.outSize, nullptr),
                  c.accepted)
            << std::hex << c.code;
    }
}

TEST_F(UsbFunction, DeviceStopsWithItsLastHandleAndStartsAgain) {
    fs::path endpoint = platform::DeviceEndpoint("UPF1:");
    EXPECT_TRUE(fs::exists(endpoint));
    control_.reset();
    EXPECT_FALSE(fs::exists(endpoint));
    EXPECT_FALSE(HostConnection::Connect());

    control_ = OpenDevice("UPF1:");
    ASSERT_TRUE(control_);
    auto host = HostConnection::Connect();
    ASSERT_TRUE(host);
    ASSERT_TRUE(AttachSignalled());
}

TEST_F(UsbFunction, OtherNamesAndForeignOrStaleSockets) {
    EXPECT_FALSE(OpenDevice("PRN0:"));
    EXPECT_FALSE(OpenDevice("UPF1"));

    fs::path endpoint = platform::DeviceEndpoint("UPF2:");

    // Somebody else listens there: refused.
    const int foreign = testsupport::BindLocal(endpoint);
    ASSERT_GE(foreign, 0);
    // Nobody accepts on this socket, yet the device's trial connect succeeds through the backlog,
    // which is enough to count as served.
    ASSERT_EQ(::listen(foreign, 1), 0);
    EXPECT_FALSE(OpenDevice("UPF2:"));
    ::close(foreign);

    // The socket file of a process that died is taken over.
    EXPECT_TRUE(fs::exists(endpoint));
    auto device = OpenDevice("UPF2:");
    EXPECT_TRUE(device);
}

}  // namespace device_test
