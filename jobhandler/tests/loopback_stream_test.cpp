/*
 * Checks an in-memory stream with two ends: bytes written to one come out of the other, and
 * closing either end releases a reader at the opposite one. The tests that wait read on a second
 * thread and close from the test thread, so a read that was never released would hang the join.
 */
#include "jobhandler/loopback_stream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

TEST(LoopbackStream, BytesCrossBetweenTheEnds) {
    LoopbackStream loopback;
    auto far = loopback.FarEnd();
    EXPECT_EQ(loopback.Write("\x1bI", 2), 2);
    char buffer[8] = {};
    EXPECT_EQ(far->Read(buffer, sizeof buffer), 2);
    EXPECT_EQ(std::string(buffer, 2), "\x1bI");

    EXPECT_EQ(far->Write("A", 1), 1);
    EXPECT_EQ(loopback.Read(buffer, sizeof buffer), 1);
    EXPECT_EQ(buffer[0], 'A');
    EXPECT_EQ(loopback.Kind(), 0u);
    EXPECT_NE(loopback.Id(), far->Id());
}

TEST(LoopbackStream, ClosingEndsAFarReadThatWaits) {
    LoopbackStream loopback;
    auto far = loopback.FarEnd();
    // Starts as the count a successful one-byte read gives, so the check needs the reader to have
    // stored something else.
    std::atomic<std::int32_t> result{1};
    std::thread reader([&] {
        char byte;
        result = far->Read(&byte, 1);
    });
    // Nothing orders this against the read, which must end the same whether it is already waiting
    // or starts later.
    loopback.Close();
    reader.join();
    EXPECT_EQ(result.load(), kStreamClosed);
}

TEST(LoopbackStream, AfterCloseQueuedBytesAreStillReadThenClosed) {
    LoopbackStream loopback;
    auto far = loopback.FarEnd();
    ASSERT_EQ(far->Write("reply", 5), 5);
    ASSERT_EQ(loopback.Write("job", 3), 3);
    loopback.Close();
    char buffer[16];
    EXPECT_EQ(loopback.Read(buffer, sizeof buffer), 5);
    EXPECT_EQ(loopback.Read(buffer, sizeof buffer), kStreamClosed);
    EXPECT_EQ(loopback.Write("x", 1), kStreamClosed);
    EXPECT_EQ(far->Read(buffer, sizeof buffer), 3);
    EXPECT_EQ(far->Read(buffer, sizeof buffer), kStreamClosed);
}

TEST(LoopbackStream, FarEndGoneEndsTheNearEnd) {
    auto loopback = std::make_unique<LoopbackStream>();
    // Held weakly, so lock() below relies on the loopback keeping its far end alive.
    std::weak_ptr<PipeStream> far = loopback->FarEnd();
    std::atomic<std::int32_t> result{1};
    std::thread reader([&] {
        char byte;
        result = loopback->Read(&byte, 1);
    });
    // The handler side lets go of its end: the near end's reader is released.
    far.lock()->Close();
    reader.join();
    EXPECT_EQ(result.load(), kStreamClosed);
}

}  // namespace
