/*
 * Checks UsbPrinterStream directly, without a listener, against a HostConnection acting as the
 * computer. PlugIn attaches the host and waits for the attach event, and a stream is made after
 * that, since one made without a host fails its reads. The cases separate the ways a read
 * finishes: data, a time-out after data, an unplugged host, or Close. They also check the gate,
 * which keeps a read from returning data until it is released.
 */
#include "jobhandler/usb_printer_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "platform/device_root.h"
#include "platform/usbfn/device.h"
#include "platform/usbfn/event.h"
#include "platform/usbfn/host.h"
#include "byte_stream_reading.h"
#include "testsupport/temp_folder.h"

namespace fs = std::filesystem;
namespace usbfn = platform::usbfn;

namespace {

// Keeps a device handle and the attach event open for the whole test. The host is attached only by
// PlugIn, so a test can also run without one.
class UsbPrinterStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        control_ = usbfn::OpenDevice("UPF1:");
        ASSERT_TRUE(control_);
        attached_ = usbfn::OpenNamedEvent(usbfn::kAttachEventName);
    }
    void TearDown() override {
        // The host goes first, while the device handle is still open.
        host_.reset();
        control_.reset();
    }
    void PlugIn() {
        host_ = usbfn::HostConnection::Connect();
        ASSERT_TRUE(host_);
        // 0 is the index of the event that fired, the only one in the list; a time-out would give
        // another value.
        ASSERT_EQ(usbfn::WaitForAny({attached_.get()}, 20000), 0);
    }

    testsupport::DeviceRootFolder device_{"usbstream"};
    const fs::path root_ = device_.path();
    std::shared_ptr<usbfn::DeviceHandle> control_;
    std::shared_ptr<usbfn::Event> attached_;
    std::unique_ptr<usbfn::HostConnection> host_;
};

TEST_F(UsbPrinterStreamTest, HostThatStaysAttachedEndsTheStreamAfterTheReadTimeOut) {
    PlugIn();
    // The second argument says whether the gate starts held, and the last is the read time-out in
    // milliseconds.
    UsbPrinterStream stream("UPF1:", false, 35000, 50);
    EXPECT_EQ(stream.Kind(), 1u);
    ASSERT_TRUE(host_->Send("job data", 8));
    EXPECT_EQ(ReadExactly(stream, 8), "job data");
    char byte;
    EXPECT_EQ(stream.Read(&byte, 1), kStreamEnded);
    // Reports 0 although the host is still attached: the stream has ended, not the cable
    // connection. The read that timed out adds nothing to the 8 bytes counted.
    EXPECT_EQ(stream.IsConnected(), 0u);
    EXPECT_EQ(stream.BytesRead(), 8u);
}

TEST_F(UsbPrinterStreamTest, UnpluggedHostFailsTheNextRead) {
    PlugIn();
    // The long read time-out makes sure that the result below comes from the unplugging and not
    // from silence.
    UsbPrinterStream stream("UPF1:", false, 35000, 35000);
    ASSERT_TRUE(host_->Send("part", 4));
    EXPECT_EQ(ReadExactly(stream, 4), "part");
    host_->HangUp();
    char byte;
    EXPECT_EQ(stream.Read(&byte, 1), kStreamFailed);
}

TEST_F(UsbPrinterStreamTest, FirstReadWaitsForTheHostBeyondTheReadTimeOut) {
    PlugIn();
    // The sleep of 150 ms covers about seven time-outs of 20 ms. The time-out must not end the
    // stream before its first byte has arrived, or a slow host would lose its job.
    UsbPrinterStream stream("UPF1:", false, 35000, 20);
    auto read = std::async(std::launch::async, [&] {
        char buffer[8];
        return stream.Read(buffer, sizeof buffer);
    });
    // Several read time-outs pass before the host sends anything.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_TRUE(host_->Send("late", 4));
    EXPECT_EQ(read.get(), 4);
}

TEST_F(UsbPrinterStreamTest, HeldGateKeepsDataBackUntilReleased) {
    PlugIn();
    UsbPrinterStream stream("UPF1:", true, 35000, 35000);
    ASSERT_TRUE(host_->Send("x", 1));
    std::atomic<bool> released{false};
    auto read = std::async(std::launch::async, [&] {
        char byte;
        std::int32_t n = stream.Read(&byte, 1);
        return std::make_pair(n, released.load());
    });
    // Set before the gate opens, so a reader that waited for the release must see true, while one
    // that got its byte earlier sees false.
    released = true;
    stream.ReleaseGate();
    auto [n, releasedBeforeRead] = read.get();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(releasedBeforeRead);

    // Holding again stops only reads that start afterwards.
    stream.HoldGate();
    ASSERT_TRUE(host_->Send("y", 1));
    // Cleared before the second reader starts; left true from the first half, it would make the
    // last check pass whatever the gate did.
    released = false;
    auto second = std::async(std::launch::async, [&] {
        char byte;
        stream.Read(&byte, 1);
        return released.load();
    });
    released = true;
    stream.ReleaseGate();
    EXPECT_TRUE(second.get());
}

TEST_F(UsbPrinterStreamTest, CloseLetsAReaderAtTheGateGo) {
    PlugIn();
    UsbPrinterStream stream("UPF1:", true, 35000, 35000);
    auto read = std::async(std::launch::async, [&] {
        char byte;
        return stream.Read(&byte, 1);
    });
    // No data was sent and the gate is never released, so Close is the only thing that can end
    // this read. It has to work whether or not the reader has reached the gate yet.
    stream.Close();
    EXPECT_LT(read.get(), 0);
}

TEST_F(UsbPrinterStreamTest, WritesReachTheHost) {
    PlugIn();
    UsbPrinterStream stream("UPF1:", false, 35000, 35000);
    EXPECT_EQ(stream.Write("answer", 6), 6);
    // Gathers the 6 bytes even if they come in pieces, waiting at most 20 seconds.
    auto reply = host_->ReceiveExactly(6, 20000);
    EXPECT_EQ(std::string(reply.begin(), reply.end()), "answer");
    EXPECT_EQ(stream.BytesWritten(), 6u);
}

TEST_F(UsbPrinterStreamTest, NoDeviceFailsEveryTransfer) {
    // The constructor accepts a name with no USB device behind it; the failure shows in each
    // transfer instead.
    UsbPrinterStream stream("COM1:", false, 35000, 35000);
    char byte;
    EXPECT_EQ(stream.Read(&byte, 1), kStreamFailed);
    EXPECT_EQ(stream.Write("x", 1), kStreamFailed);
}

TEST_F(UsbPrinterStreamTest, StreamWithoutAnAttachedHostFails) {
    // The device exists but PlugIn was not called. The read fails here, whereas with a host
    // attached it would wait for the first byte.
    UsbPrinterStream stream("UPF1:", false, 35000, 35000);
    char byte;
    EXPECT_EQ(stream.Read(&byte, 1), kStreamFailed);
}

}  // namespace
