/*
 * Checks UsbPrinterListener with a HostConnection playing the computer at the other end of the
 * cable. A test makes the listener, opens it, lets a host attach and takes a stream from Accept,
 * which runs on a second thread. The cases vary when the host attaches, how long it stays and when
 * Close comes. The storage warning property is shared with the listener, and changing it holds
 * back or frees the data of the stream in use.
 */
#include "jobhandler/usb_printer_listener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "framework/property.h"
#include "jobhandler/usb_printer_stream.h"
#include "platform/device_root.h"
#include "platform/usbfn/device.h"
#include "platform/usbfn/host.h"
#include "byte_stream_reading.h"
#include "testsupport/temp_folder.h"

namespace fs = std::filesystem;
namespace usbfn = platform::usbfn;
using namespace std::chrono_literals;

namespace usb_printer_listener_test {

// An upper limit for a run that goes wrong; a passing test doesn't wait for it to run out.
constexpr auto kPatience = 20s;

class UsbPrinterListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root_.empty());
        warning_ = MakeBoolProperty(vocabulary::properties::StorageLimitedWarning, false);
    }
    void TearDown() override {
        // A test that stops before MakeListener leaves listener_ null. Otherwise Close comes
        // before the reset, so a wait still going on is ended first.
        if (listener_) listener_->Close();
        listener_.reset();
    }
    // The default read time-out is long enough not to end a stream during a test; a test that
    // wants the stream to end passes a short one.
    void MakeListener(std::uint32_t readTimeoutMs = 35000, const std::string& device = "UPF1:") {
        listener_ = CreateUsbPrinterListener(device, usbfn::kAttachEventName, usbfn::kRemoveEventName, warning_,
                                             35000, readTimeoutMs);
    }
    // Accept on another thread, so that a listener that fails to return
    // fails the test instead of hanging it.
    std::shared_ptr<ByteStream> AcceptWithin() {
        auto accepted = std::async(std::launch::async, [this] { return listener_->Accept(); });
        if (accepted.wait_for(kPatience) != std::future_status::ready) {
            ADD_FAILURE() << "Accept did not return";
            // Without this Close, get() below would block for as long as Accept does, since the
            // future only becomes ready when Accept returns.
            listener_->Close();
        }
        return accepted.get();
    }

    // Must stay the first member: root_ is initialised from it, and members are destroyed in
    // reverse order, so the folder outlives the listener.
    testsupport::DeviceRootFolder device_{"usblistener"};
    const fs::path root_ = device_.path();
    std::shared_ptr<BoolProperty> warning_;
    std::shared_ptr<UsbPrinterListener> listener_;
};

TEST_F(UsbPrinterListenerTest, HostAttachingAfterOpenGivesAStream) {
    MakeListener();
    listener_->Open();
    auto host = usbfn::HostConnection::Connect();
    ASSERT_TRUE(host);
    auto stream = AcceptWithin();
    ASSERT_TRUE(stream);
    ASSERT_TRUE(host->Send("data", 4));
    EXPECT_EQ(ReadExactly(*stream, 4), "data");
}

TEST_F(UsbPrinterListenerTest, HostAlreadyAttachedAtOpenIsServedByTheFirstAccept) {
    MakeListener();
    auto host = usbfn::HostConnection::Connect();
    ASSERT_TRUE(host);
    // Wait until the function has seen the host.
    auto probe = usbfn::OpenDevice("UPF1:");
    std::uint32_t status = 0;
    // Polls through a handle of its own until the status is no longer 0 or the patience runs out;
    // the assertion after the loop tells the two apart.
    for (auto deadline = std::chrono::steady_clock::now() + kPatience;
         status == 0 && std::chrono::steady_clock::now() < deadline;) {
        probe->IoControl(usbfn::kIoctlGetStatus, nullptr, 0, &status, 4, nullptr);
    }
    ASSERT_EQ(status, 1u);
    listener_->Open();
    EXPECT_TRUE(AcceptWithin());
}

TEST_F(UsbPrinterListenerTest, HostThatStaysAttachedIsServedAgainForItsNextJob) {
    // With a read time-out of 50 ms, the silence after "job one" ends the first stream although
    // the host stays attached.
    MakeListener(50);
    listener_->Open();
    auto host = usbfn::HostConnection::Connect();
    auto first = AcceptWithin();
    ASSERT_TRUE(first);
    ASSERT_TRUE(host->Send("job one", 7));
    EXPECT_EQ(ReadExactly(*first, 7), "job one");
    char byte;
    EXPECT_EQ(first->Read(&byte, 1), kStreamEnded);
    first.reset();

    ASSERT_TRUE(host->Send("job two", 7));
    // The host never detached, so no new attach announces the second job; Accept has to return a
    // stream all the same.
    auto second = AcceptWithin();
    ASSERT_TRUE(second);
    EXPECT_EQ(ReadExactly(*second, 7), "job two");
}

TEST_F(UsbPrinterListenerTest, CloseEndsAWaitingAcceptAndOpenServesAgain) {
    MakeListener();
    listener_->Open();
    auto accepted = std::async(std::launch::async, [this] { return listener_->Accept(); });
    listener_->Close();
    EXPECT_EQ(accepted.get(), nullptr);

    listener_->Open();
    auto host = usbfn::HostConnection::Connect();
    EXPECT_TRUE(AcceptWithin()) << "a stop left from the last Close must not end the next wait";
}

TEST_F(UsbPrinterListenerTest, WithoutTheDeviceAcceptReturnsNothing) {
    // The missing device shows up at Accept, which returns null instead of waiting for a host.
    MakeListener(35000, "LPT1:");
    listener_->Open();
    EXPECT_EQ(AcceptWithin(), nullptr);
}

TEST_F(UsbPrinterListenerTest, StorageWarningHoldsAndReleasesTheCurrentStream) {
    // Switched on before the listener exists, so the listener can't learn of it from a change and
    // has to take the current value.
    warning_->SetValue(true);
    MakeListener();
    listener_->Open();
    auto host = usbfn::HostConnection::Connect();
    auto stream = AcceptWithin();
    ASSERT_TRUE(stream);
    ASSERT_TRUE(host->Send("held", 4));
    std::atomic<bool> released{false};
    auto read = std::async(std::launch::async, [&] {
        std::string data = ReadExactly(*stream, 4);
        return std::make_pair(data, released.load());
    });
    // Set before the warning is cleared. In the other order, a read let through correctly could
    // still see false and fail the test.
    released = true;
    warning_->SetValue(false);
    auto [data, afterRelease] = read.get();
    EXPECT_EQ(data, "held");
    EXPECT_TRUE(afterRelease) << "data came through while the warning was on";
}

}  // namespace usb_printer_listener_test
