/*
 * Checks the table that hands out numbered handles, each standing for a loopback stream of its
 * own. Open gives a number, Find turns it into the near end, and Remove or Clear forgets it and
 * closes the stream, which releases reads waiting at either end. Numbers keep rising across
 * removals and clears.
 */
#include "jobhandler/open_handle_registry.h"

#include <gtest/gtest.h>

#include <future>
#include <string>

namespace {

TEST(OpenHandleRegistry, HandlesCountUpFromOneAndAreNeverGivenOutAgain) {
    OpenHandleRegistry registry;
    EXPECT_EQ(registry.Open(), 1u);
    EXPECT_EQ(registry.Open(), 2u);
    EXPECT_TRUE(registry.Remove(2));
    // The count goes on past the removed 2, so a stale handle cannot reach a stream opened later.
    EXPECT_EQ(registry.Open(), 3u);
    EXPECT_TRUE(registry.Find(1));
    EXPECT_FALSE(registry.Find(2));
    EXPECT_FALSE(registry.Find(0));
}

TEST(OpenHandleRegistry, RemovingTwiceFindsNothingTheSecondTime) {
    OpenHandleRegistry registry;
    std::uint32_t handle = registry.Open();
    EXPECT_TRUE(registry.Remove(handle));
    EXPECT_FALSE(registry.Remove(handle));
    EXPECT_FALSE(registry.Remove(77));
}

TEST(OpenHandleRegistry, BytesFlowThroughEachHandlesOwnLoopback) {
    OpenHandleRegistry registry;
    auto first = registry.Find(registry.Open());
    auto second = registry.Find(registry.Open());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Write("one", 3), 3);
    EXPECT_EQ(second->Write("two", 3), 3);
    char buffer[8];
    EXPECT_EQ(second->FarEnd()->Read(buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer, 3), "two");
    EXPECT_EQ(first->FarEnd()->Write("reply", 5), 5);
    EXPECT_EQ(first->Read(buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "reply");
}

TEST(OpenHandleRegistry, RemovingAHandleEndsAReadWaitingOnIt) {
    OpenHandleRegistry registry;
    std::uint32_t handle = registry.Open();
    auto stream = registry.Find(handle);
    // Capturing the shared_ptr by copy keeps the stream alive for the read after the registry has
    // dropped it.
    auto read = std::async(std::launch::async, [stream] {
        char byte;
        return stream->Read(&byte, 1);
    });
    EXPECT_TRUE(registry.Remove(handle));
    EXPECT_EQ(read.get(), kStreamClosed);
}

TEST(OpenHandleRegistry, ClearClosesEveryStreamAndForgetsEveryHandle) {
    OpenHandleRegistry registry;
    std::vector<std::shared_ptr<PipeStream>> farEnds;
    std::vector<std::uint32_t> handles;
    for (int i = 0; i < 3; ++i) {
        handles.push_back(registry.Open());
        // Only the far end is kept; the near end that Find returned is released with this
        // statement.
        farEnds.push_back(registry.Find(handles.back())->FarEnd());
    }
    std::vector<std::future<std::int32_t>> reads;
    for (auto& far : farEnds)
        reads.push_back(std::async(std::launch::async, [far] {
            char byte;
            return far->Read(&byte, 1);
        }));
    registry.Clear();
    for (auto& read : reads) EXPECT_EQ(read.get(), kStreamClosed);
    for (std::uint32_t handle : handles) EXPECT_FALSE(registry.Find(handle));
    // Clear empties the table but does not reset the count: after 1, 2 and 3 comes 4.
    EXPECT_EQ(registry.Open(), 4u);
}

}  // namespace
