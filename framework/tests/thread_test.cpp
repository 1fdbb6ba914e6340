#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "framework/event.h"
#include "framework/live_counts.h"
#include "framework/thread.h"
#include "framework/thread_factory.h"
#include "testsupport/waiting.h"

namespace {

using testsupport::WaitUntil;

TEST(ThreadTest, RunsTheProcedureOnceWithItsArgument) {
    std::atomic<int> runs{0};
    int payload = 41;
    std::atomic<int*> seen{nullptr};
    WindowsThread thread(
        [&](void* argument) {
            seen = static_cast<int*>(argument);
            ++runs;
            return 7u;
        },
        240);
    thread.StartThread(&payload);
    thread.StartThread(nullptr);  // already started: no second thread
    EXPECT_TRUE(thread.IsStarted());
    thread.Terminate();
    EXPECT_FALSE(thread.IsStarted());
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(seen.load(), &payload);
}

TEST(ThreadTest, PriorityIsRecordedOnlyForARunningThread) {
    auto gate = MakeSharedSimpleEvent(false);
    WindowsThread thread(
        [gate](void*) {
            gate->WaitSignal();
            return 0u;
        },
        252);
    EXPECT_EQ(thread.Priority(), 252u);
    EXPECT_FALSE(thread.SetPriority(100));  // no platform thread yet
    EXPECT_EQ(thread.Priority(), 252u);
    thread.StartThread(nullptr);
    EXPECT_TRUE(thread.SetPriority(0));
    EXPECT_EQ(thread.Priority(), 0u);
    EXPECT_FALSE(thread.SetPriority(256));  // off the scale: the old value stays
    EXPECT_EQ(thread.Priority(), 0u);
    gate->Signal();
}

TEST(ThreadTest, NeverStartedThreadGoesWithoutRunningAndUncounts) {
    const std::uint32_t before = LiveThreadCount();
    std::atomic<bool> ran{false};
    {
        WindowsThread thread([&](void*) { ran = true; return 0u; }, 240);
        EXPECT_EQ(LiveThreadCount(), before + 1);
    }
    EXPECT_EQ(LiveThreadCount(), before);
    EXPECT_FALSE(ran.load());
}

TEST(ThreadTest, StopWaitsBeyondItsLimitForAThreadThatIsStillBusy) {
    // The worker stays busy well past the stop wait; stopping must not kill it
    // nor return before it ends.
    std::atomic<bool> finished{false};
    auto release = MakeSharedSimpleEvent(false);
    auto thread = std::make_unique<WindowsThread>(
        [&, release](void*) {
            release->WaitSignal();
            finished = true;
            return 0u;
        },
        240);
    thread->StartThread(nullptr);
    std::thread releaser([release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(Thread::kStopWaitMs + 300));
        release->Signal();
    });
    thread.reset();
    EXPECT_TRUE(finished.load());
    releaser.join();
}

TEST(ThreadFactoryTest, DestroysEveryHandedOverThreadBeforeItGoes) {
    const std::uint32_t before = LiveThreadCount();
    std::atomic<int> ended{0};
    {
        auto factory = std::make_shared<ThreadFactory>(253);
        EXPECT_EQ(LiveThreadCount(), before + 1);  // the factory's own thread
        for (int i = 0; i < 8; ++i) {
            auto thread = factory->NewThread([&](void*) { ++ended; return 0u; }, 252);
            EXPECT_FALSE(thread->IsStarted());
            if (i % 2 == 0) thread->StartThread(nullptr);
            factory->DisposeThread(std::move(thread));
        }
        factory->DisposeThread(nullptr);  // nothing to do
    }
    EXPECT_EQ(LiveThreadCount(), before);
    EXPECT_EQ(ended.load(), 4);
}

TEST(ThreadFactoryTest, WorkerHandingOverItselfIsDestroyedOnlyAfterItEnds) {
    const std::uint32_t before = LiveThreadCount();
    auto factory = std::make_shared<ThreadFactory>(253);
    auto handedOver = MakeSharedSimpleEvent(false);
    auto release = MakeSharedSimpleEvent(false);
    std::atomic<bool> finished{false};

    struct Worker {
        std::unique_ptr<Thread> self;
    };
    auto worker = std::make_shared<Worker>();
    worker->self = factory->NewThread(
        [=, &finished](void*) {
            factory->DisposeThread(std::move(worker->self));
            handedOver->Signal();
            release->WaitSignal();  // keeps running long past the stop wait
            finished = true;
            return 0u;
        },
        252);
    worker->self->StartThread(nullptr);
    ASSERT_TRUE(handedOver->WaitSignalFor(20000));
    std::this_thread::sleep_for(std::chrono::milliseconds(Thread::kStopWaitMs + 200));
    EXPECT_EQ(LiveThreadCount(), before + 2) << "the object went while its thread still ran";
    EXPECT_FALSE(finished.load());
    release->Signal();
    EXPECT_TRUE(WaitUntil([&] { return LiveThreadCount() == before + 1; }));
    EXPECT_TRUE(finished.load());
    factory.reset();
    EXPECT_EQ(LiveThreadCount(), before);
}

TEST(ThreadFactoryTest, ManyThreadsHandOverConcurrently) {
    const std::uint32_t before = LiveThreadCount();
    auto factory = std::make_shared<ThreadFactory>(253);
    std::vector<std::thread> senders;
    for (int s = 0; s < 4; ++s)
        senders.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                auto thread = factory->NewThread([](void*) { return 0u; }, 252);
                thread->StartThread(nullptr);
                factory->DisposeThread(std::move(thread));
            }
        });
    for (auto& t : senders) t.join();
    EXPECT_TRUE(WaitUntil([&] { return LiveThreadCount() == before + 1; }));
    factory.reset();
    EXPECT_EQ(LiveThreadCount(), before);
}

}  // namespace
