/*
 * Checks the life of worker threads: starting, stopping, priority, and the factory that destroys
 * threads handed over to it or runs them on parked workers. The tests hold procedures at an event
 * and release them at a chosen moment, so that a stop or a handover meets a thread that is still
 * busy. Most of them compare LiveThreadCount with its value at the start, so threads left over by
 * one test would disturb the others. Where threads go in the background, the count is polled with
 * WaitUntil; after the factory itself is destroyed, it must be right at once.
 */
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

// A second run would show twice: the counter would reach 2 and the null argument would replace the
// payload's address.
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
    // The checks below read the results without waiting, so they rely on Terminate returning only
    // after the procedure has run.
    thread.Terminate();
    EXPECT_FALSE(thread.IsStarted());
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(seen.load(), &payload);
}

TEST(ThreadTest, PriorityIsRecordedOnlyForARunningThread) {
    auto gate = MakeSharedSimpleEvent(false);
    WindowsThread thread(
        [gate](void*) {
            // The gate keeps the procedure running while the priority is changed, since a thread
            // that had already ended could not be used for this.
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
    // Must come before the thread object is destroyed, because its destructor waits for the
    // procedure to return.
    gate->Signal();
}

// A thread object is counted from its construction, not from its start, and its destruction must
// take it off the count even if it never ran.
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
    // The release comes 300 ms after the stop wait has passed, so the reset below is still waiting
    // when its limit runs out.
    std::thread releaser([release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(Thread::kStopWaitMs + 300));
        release->Signal();
    });
    // The procedure writes to a local of this test through a reference, so the reset may not
    // return while it is still running.
    thread.reset();
    EXPECT_TRUE(finished.load());
    releaser.join();
}

// Only the threads with an even index are started (0, 2, 4 and 6), so four procedures run. The
// other four are handed over unstarted and must be destroyed without running.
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
    // The factory went at the end of the block, so its destructor must have finished all
    // handed-over threads before returning. There is no polling here.
    EXPECT_EQ(LiveThreadCount(), before);
    EXPECT_EQ(ended.load(), 4);
}

TEST(ThreadFactoryTest, WorkerHandingOverItselfIsDestroyedOnlyAfterItEnds) {
    const std::uint32_t before = LiveThreadCount();
    auto factory = std::make_shared<ThreadFactory>(253);
    auto handedOver = MakeSharedSimpleEvent(false);
    auto release = MakeSharedSimpleEvent(false);
    std::atomic<bool> finished{false};

    // Holds the thread object where its own procedure can reach it. The procedure also keeps this
    // holder alive, a cycle that ends when the object is moved out to the factory.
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
    // The start is a separate step, because the procedure moves the object out of the holder and
    // it must have been stored there first.
    worker->self->StartThread(nullptr);
    ASSERT_TRUE(handedOver->WaitSignalFor(20000));
    std::this_thread::sleep_for(std::chrono::milliseconds(Thread::kStopWaitMs + 200));
    // The count is made up of the factory's own thread and the worker, which has been handed over
    // but is still held at the event.
    EXPECT_EQ(LiveThreadCount(), before + 2) << "the object went while its thread still ran";
    EXPECT_FALSE(finished.load());
    release->Signal();
    // The factory destroys the worker on its own thread, some time after the procedure ends, so
    // the count has to be polled.
    EXPECT_TRUE(WaitUntil([&] { return LiveThreadCount() == before + 1; }));
    EXPECT_TRUE(finished.load());
    // The procedure holds a copy of the factory pointer, so this reset destroys the factory only
    // once the worker has gone.
    factory.reset();
    EXPECT_EQ(LiveThreadCount(), before);
}

// Four senders hand over 25 threads each, 100 in all. They are joined first, so that no new thread
// can appear while the count falls back to the factory's own.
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

TEST(ThreadFactoryTest, ParkedThreadsRunOneAfterAnotherOnOneWorker) {
    const std::uint32_t before = LiveThreadCount();
    {
        auto factory = std::make_shared<ThreadFactory>(253);
        // Needs no lock, because Terminate lets each procedure finish before this thread reads the
        // list or starts the next one.
        std::vector<std::thread::id> ranOn;
        int payload = 5;
        for (int i = 0; i < 3; ++i) {
            std::atomic<int*> seen{nullptr};
            auto thread = factory->NewParkedThread(
                [&](void* argument) {
                    seen = static_cast<int*>(argument);
                    ranOn.push_back(std::this_thread::get_id());
                    return 0u;
                },
                252);
            EXPECT_FALSE(thread->IsStarted());
            EXPECT_FALSE(thread->SetPriority(100));  // not running yet
            thread->StartThread(&payload);
            thread->StartThread(nullptr);  // already started: not run again
            thread->Terminate();           // returns once the procedure has
            EXPECT_FALSE(thread->IsStarted());
            EXPECT_EQ(seen.load(), &payload);
            // Stops the test if a run is missing, since the checks after the loop index all three
            // entries.
            ASSERT_EQ(ranOn.size(), static_cast<std::size_t>(i + 1));
        }
        EXPECT_NE(ranOn[0], std::this_thread::get_id());
        // A system may reuse the id of an ended thread, so equal ids alone do not prove that the
        // worker stayed. The live count below adds to that: three thread objects were made, but
        // only one worker is counted.
        EXPECT_EQ(ranOn[1], ranOn[0]) << "the parked worker was not used again";
        EXPECT_EQ(ranOn[2], ranOn[0]);
        // The factory's own thread and the parked worker.
        EXPECT_EQ(LiveThreadCount(), before + 2);
    }
    EXPECT_EQ(LiveThreadCount(), before);
}

TEST(ThreadFactoryTest, ParkedThreadStopWaitsBeyondItsLimitAndMayComeFromItsOwnProcedure) {
    auto factory = std::make_shared<ThreadFactory>(253);
    auto release = MakeSharedSimpleEvent(false);
    std::atomic<bool> finished{false};
    // The same check as for a plain thread: destroying the object must wait for the busy
    // procedure, although the worker itself lives on afterwards.
    auto busy = factory->NewParkedThread(
        [&, release](void*) {
            release->WaitSignal();
            finished = true;
            return 0u;
        },
        252);
    busy->StartThread(nullptr);
    EXPECT_TRUE(busy->SetPriority(10));
    std::thread releaser([release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(Thread::kStopWaitMs + 300));
        release->Signal();
    });
    busy.reset();
    EXPECT_TRUE(finished.load());
    releaser.join();

    // A procedure that drops its own thread object: the stop cannot wait for
    // itself, and the worker goes on to park.
    struct Self {
        std::unique_ptr<Thread> thread;
    };
    // The procedure and the holder keep each other alive until the procedure drops the thread
    // object.
    auto self = std::make_shared<Self>();
    auto done = MakeSharedSimpleEvent(false);
    self->thread = factory->NewParkedThread(
        [self, done](void*) {
            // Waiting for the procedure here would never end, as it is the one that waits. It goes
            // on to use its captured event, so the procedure must outlive the thread object.
            self->thread.reset();
            done->Signal();
            return 0u;
        },
        252);
    self->thread->StartThread(nullptr);
    ASSERT_TRUE(done->WaitSignalFor(20000));
    EXPECT_EQ(self->thread, nullptr);
}

TEST(ThreadFactoryTest, ParkedThreadsRunTogetherAndOnlySomeWorkersStayParked) {
    const std::uint32_t before = LiveThreadCount();
    auto factory = std::make_shared<ThreadFactory>(253);
    // Three more than may stay parked, so that some workers have to leave when all of them become
    // idle.
    constexpr int kTogether = static_cast<int>(ThreadFactory::kMostParked) + 3;
    auto release = MakeSharedSimpleEvent(false);
    std::atomic<int> running{0};
    std::vector<std::unique_ptr<Thread>> threads;
    for (int i = 0; i < kTogether; ++i) {
        threads.push_back(factory->NewParkedThread(
            [&, release](void*) {
                ++running;
                release->WaitSignal();
                return 0u;
            },
            252));
        threads.back()->StartThread(nullptr);
    }
    // Each runs on a worker of its own: none waits for another to end.
    EXPECT_TRUE(WaitUntil([&] { return running.load() == kTogether; }));
    // All procedures wait on this one event, so a single signal must free them all and stay set.
    // It has to come before the clear, which waits for each procedure to end.
    release->Signal();
    threads.clear();
    // The workers beyond those kept parked leave, and go with a later start.
    EXPECT_TRUE(WaitUntil([&] {
        // Each poll starts and stops one more thread, because a start is what clears away workers
        // that have left. It must take a parked worker, or the count would not settle at the
        // factory's thread plus kMostParked.
        auto next = factory->NewParkedThread([](void*) { return 0u; }, 252);
        next->StartThread(nullptr);
        next.reset();
        return LiveThreadCount() == before + 1 + ThreadFactory::kMostParked;
    }));
    factory.reset();
    EXPECT_EQ(LiveThreadCount(), before);
}

}  // namespace
