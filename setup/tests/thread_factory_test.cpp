// The thread factory, the thread objects it makes and the simple event.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/live_counts.h"
#include "simple_event.h"
#include "stagehand_fixture.h"
#include "thread_factory.h"

namespace thread_factory_test {

using namespace stagehandtest;
using stagehand::MakeSimpleEvent;
using stagehand::ThreadFactory;
using stagehand::WindowsThread;

class StagehandThreadFactoryTest : public StagehandFixture {};

// The counts are taken before the factory exists and compared as differences, so objects alive
// elsewhere do not matter.
TEST_F(StagehandThreadFactoryTest, TheFactorysThreadTracesItsStartAndEndAndLeavesNothing) {
    const auto threadsBefore = LiveThreadCount();
    const auto eventsBefore = LiveEventCount();
    {
        ThreadFactory factory(240);
        EXPECT_EQ(LiveThreadCount(), threadsBefore + 1);
        // Waits for the start line before the scope ends, so the thread is known to have run
        // before the factory is destroyed. The destructor must let it trace its end before
        // returning, or the second line would be missing.
        ASSERT_TRUE(WaitUntil([&] { return !Traces().empty(); }));
    }
    EXPECT_EQ(TraceShapes(), (std::vector<std::string>{
                                 "ThreadFactory::ThreadFactoryBootstrap:N - \"Thread started\"\r\n",
                                 "ThreadFactory::ThreadFactoryBootstrap:N - \"Thread exiting\"\r\n",
                             }));
    EXPECT_EQ(LiveThreadCount(), threadsBefore);
    EXPECT_EQ(LiveEventCount(), eventsBefore);
}

// Hands over thread objects that may still be running. The factory must wait for their procedures
// and then destroy them, while it stays alive itself.
TEST_F(StagehandThreadFactoryTest, ThreadObjectsHandedBackAreDestroyedByTheFactory) {
    const auto threadsBefore = LiveThreadCount();
    ThreadFactory factory(242);
    std::atomic<int> ran{0};
    for (int i = 0; i < 5; ++i) {
        auto thread = factory.CreateThread([&](void* parameter) -> std::uint32_t {
            ran += *static_cast<int*>(parameter);
            return 0;
        }, 250, true);
        // Static, because the thread may read through the pointer after this round of the loop has
        // ended.
        static int one = 1;
        thread->StartThread(&one);
        // Ownership moves to the factory here; the test may not use the object afterwards.
        factory.DestroyThreadLater(std::move(thread));
    }
    // Only the factory's own thread object is left once it has done so.
    EXPECT_TRUE(WaitUntil([&] { return LiveThreadCount() == threadsBefore + 1; }));
    // Five rounds add 1 each. A smaller sum would mean that an object was destroyed without its
    // procedure having run.
    EXPECT_EQ(ran.load(), 5);
}

// Unlike the test before, nothing waits between the last hand-back and the factory's end, so the
// destructor has to deal with objects still queued.
TEST_F(StagehandThreadFactoryTest, ObjectsHandedBackAsTheFactoryGoesAreStillDestroyed) {
    const auto threadsBefore = LiveThreadCount();
    {
        ThreadFactory factory(240);
        for (int i = 0; i < 3; ++i) {
            auto thread = factory.CreateThread([](void*) -> std::uint32_t { return 0; }, 240, false);
            thread->StartThread(nullptr);
            factory.DestroyThreadLater(std::move(thread));
        }
    }
    // Back to the count before, without the + 1: the factory's own thread object must be gone as
    // well.
    EXPECT_EQ(LiveThreadCount(), threadsBefore);
    for (const auto& line : Traces()) EXPECT_EQ(line.find("KORVEL_ASSERT"), std::string::npos) << line;
}

// Takes one object through its states: not started, started, and stopped again after Terminate.
TEST_F(StagehandThreadFactoryTest, AThreadObjectStartsOnceWithItsParameterAndPriority) {
    ThreadFactory factory(240);
    std::atomic<int> runs{0};
    int parameter = 7;
    void* seen = nullptr;
    auto thread = factory.CreateThread([&](void* p) -> std::uint32_t {
        seen = p;
        ++runs;
        return 0;
    }, 240, true);
    EXPECT_FALSE(thread->IsStarted());
    EXPECT_TRUE(thread->StackIsReservation());
    EXPECT_EQ(thread->Priority(), 240u);
    thread->StartThread(&parameter);
    // The second start must be ignored; otherwise runs would be 2.
    thread->StartThread(&parameter);
    // Terminate returns after the procedure has ended, so seen, a plain pointer written by that
    // thread, can be read below without a lock.
    thread->Terminate();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(seen, &parameter);
    EXPECT_FALSE(thread->IsStarted());
}

// Checks the range from 0 to 255 on an idle and on a running thread. A refused value returns
// false, writes one trace line and leaves the old priority: 100 stays after 256, and 0 stays after
// 1000.
TEST_F(StagehandThreadFactoryTest, APriorityOutOfRangeIsRefusedAndTraced) {
    WindowsThread idle([](void*) -> std::uint32_t { return 0; }, 240, false);
    EXPECT_TRUE(idle.SetPriority(100));
    EXPECT_FALSE(idle.SetPriority(256));
    EXPECT_EQ(idle.Priority(), 100u);

    // Keeps the second thread waiting, so that its priority is really changed while it runs. It is
    // set before Terminate, which waits for the procedure to end.
    auto release = MakeSimpleEvent();
    WindowsThread running([&](void*) -> std::uint32_t { return release->Wait() ? 0 : 1; }, 240, false);
    running.StartThread(nullptr);
    EXPECT_TRUE(running.SetPriority(0));
    EXPECT_FALSE(running.SetPriority(1000));
    EXPECT_EQ(running.Priority(), 0u);
    release->Set();
    running.Terminate();
    EXPECT_EQ(TraceShapes(), (std::vector<std::string>{
                                 "WindowsThread::SetPriority:N - \"Set Thread Priority Failed | error code = 87\"\r\n",
                                 "WindowsThread::SetPriority:N - \"Set Thread Priority Failed | error code = 87\"\r\n",
                             }));
}

// Assignment must leave the target untouched: first keeps 240 and its reservation flag and takes
// neither 100 nor false from second.
TEST_F(StagehandThreadFactoryTest, AssigningAThreadObjectOnlyWritesItsAssertion) {
    WindowsThread first([](void*) -> std::uint32_t { return 1; }, 240, true);
    WindowsThread second([](void*) -> std::uint32_t { return 2; }, 100, false);
    first = second;
    EXPECT_EQ(first.Priority(), 240u);
    EXPECT_TRUE(first.StackIsReservation());
    EXPECT_EQ(TraceShapes(),
              (std::vector<std::string>{"WindowsThread::operator=:N - KORVEL_ASSERT(0 && \"assignment operator called "
                                        "on windows thread object!\")\r\n"}));
}

// When its timed wait runs out, Terminate writes one line and then goes on waiting, because the
// procedure still uses the object.
TEST_F(StagehandThreadFactoryTest, AThreadThatOutlastsTheStopWaitIsReportedAndWaitedFor) {
    auto release = MakeSimpleEvent();
    std::atomic<bool> finished{false};
    WindowsThread slow([&](void*) -> std::uint32_t {
        release->Wait();
        finished = true;
        return 0;
    }, 240, false);
    slow.StartThread(nullptr);
    // Terminate blocks until the procedure ends, and the procedure waits for release, which this
    // thread sets. Calling it here directly would never return.
    std::thread stopper([&] { slow.Terminate(); });
    // Released only once the stop has reported it: the stop must still wait.
    ASSERT_TRUE(WaitUntil([&] { return !Traces().empty(); }));
    EXPECT_FALSE(finished.load());
    release->Set();
    stopper.join();
    // finished is set before the procedure returns, so it must be true once Terminate is through.
    // A false here would mean that the stop gave up on the thread.
    EXPECT_TRUE(finished.load());
    EXPECT_EQ(TraceShapes(), (std::vector<std::string>{"WindowsThread::Terminate:N - \"Thread wait for exit failed "
                                                       "(thread priority 240) : event 258\"\r\n"}));
}

TEST_F(StagehandThreadFactoryTest, ASimpleEventWakesItsWaiterOnce) {
    auto event = MakeSimpleEvent();
    std::atomic<int> woken{0};
    std::thread waiter([&] {
        EXPECT_TRUE(event->Wait());
        ++woken;
    });
    // The waiter may or may not have reached Wait by now. Either order must wake it, since a set
    // is kept until a wait takes it.
    event->Set();
    waiter.join();
    EXPECT_EQ(woken.load(), 1);
    // A set before the wait is kept for it.
    event->Set();
    // No other thread sets the event now, so a set that was not remembered would leave this call
    // blocked.
    EXPECT_TRUE(event->Wait());
}

}  // namespace thread_factory_test
