// The order in which one thread's queue hands out its messages, its timers
// on the simulated clock, and calls sent to it from other threads; driven
// without windows or a screen.
#include "app/message_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace app {
namespace {

HWND Window(std::uintptr_t id) { return reinterpret_cast<HWND>(id); }
const HWND kA = Window(1);
const HWND kB = Window(2);

// Takes every message that is ready now, as "message@window".
std::vector<std::string> Drain(MessageQueue& queue, HWND hwnd = nullptr, UINT first = 0, UINT last = 0) {
    std::vector<std::string> taken;
    MSG msg;
    while (queue.Peek(msg, hwnd, first, last, true)) {
        taken.push_back(std::to_string(msg.message) + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(msg.hwnd)) +
                        (msg.message == WM_TIMER ? "#" + std::to_string(msg.wParam) : ""));
        if (msg.message == WM_PAINT) break;  // stays until painted
    }
    return taken;
}

std::string M(UINT message, HWND hwnd, int timer = -1) {
    return std::to_string(message) + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(hwnd)) +
           (timer >= 0 ? "#" + std::to_string(timer) : "");
}

class MessageQueueTest : public ::testing::Test {
protected:
    // Queues that threads make for themselves take the process clock.
    MessageQueueTest() { UseClock(clock); }
    ~MessageQueueTest() override { UseClock(nullptr); }
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    MessageQueue queue{clock};
};

TEST_F(MessageQueueTest, HandsOutPostedThenInputThenQuitThenPaintThenTimers) {
    // Whatever order they arrive in, each kind waits for the ones before it.
    struct Case {
        const char* name;
        std::function<void(MessageQueue&)> fill;
        bool dirty;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"input before posted in time",
         [](MessageQueue& q) {
             q.PostInput({kA, WM_LBUTTONDOWN});
             q.Post({kB, WM_USER + 1});
             q.PostInput({kA, WM_LBUTTONUP});
             q.Post({kA, WM_USER + 2});
         },
         false,
         {M(WM_USER + 1, kB), M(WM_USER + 2, kA), M(WM_LBUTTONDOWN, kA), M(WM_LBUTTONUP, kA)}},
        {"quit after posted and input, before paint and timers",
         [](MessageQueue& q) {
             q.SetTimer(kA, 7, 10);
             q.PostQuit(3);
             q.PostInput({kA, WM_KEYDOWN, VK_SPACE});
             q.Post({kB, WM_CLOSE});
         },
         true,
         {M(WM_CLOSE, kB), M(WM_KEYDOWN, kA), M(WM_QUIT, nullptr), M(WM_PAINT, kB)}},
        {"timer only when nothing else waits",
         [](MessageQueue& q) {
             q.SetTimer(kA, 7, 10);
             q.Post({kB, WM_USER});
         },
         false,
         {M(WM_USER, kB), M(WM_TIMER, kA, 7)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto caseClock = std::make_shared<SimulatedClock>();
        MessageQueue q(caseClock);
        bool dirty = c.dirty;
        q.SetPaintSource([&]() -> HWND { return dirty ? kB : nullptr; });
        c.fill(q);
        caseClock->Advance(10);
        EXPECT_EQ(Drain(q), c.expected);
    }
}

TEST_F(MessageQueueTest, PaintStaysUntilTheWindowIsPaintedAndTimersWaitBehindIt) {
    HWND dirty = kA;
    queue.SetPaintSource([&] { return dirty; });
    queue.SetTimer(kB, 1, 5);
    clock->Advance(5);
    MSG msg;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(queue.Peek(msg, nullptr, 0, 0, true));
        EXPECT_EQ(msg.message, WM_PAINT);
    }
    dirty = nullptr;
    ASSERT_TRUE(queue.Peek(msg, nullptr, 0, 0, true));
    EXPECT_EQ(msg.message, WM_TIMER);
}

TEST_F(MessageQueueTest, FiltersByWindowAndRangeLeaveTheRestInOrder) {
    queue.Post({kA, WM_USER + 1});
    queue.Post({kB, WM_USER + 2});
    queue.PostInput({kA, WM_MOUSEMOVE});
    queue.Post({kA, WM_USER + 3});
    EXPECT_EQ(Drain(queue, kA, WM_USER, WM_USER + 10), (std::vector<std::string>{M(WM_USER + 1, kA), M(WM_USER + 3, kA)}));
    MSG msg;
    ASSERT_TRUE(queue.Peek(msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, false));
    EXPECT_EQ(msg.message, WM_MOUSEMOVE);
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{M(WM_USER + 2, kB), M(WM_MOUSEMOVE, kA)}));
}

TEST_F(MessageQueueTest, FlushDropsPostedAndInputMessagesOfTheRangeOnly) {
    queue.Post({kA, WM_USER + 1});
    queue.PostInput({kA, WM_LBUTTONDOWN});
    queue.Post({kA, WM_USER + 5});
    queue.PostInput({kA, WM_KEYDOWN});
    queue.Post({kA, WM_USER + 9});
    queue.Flush(WM_USER + 1, WM_USER + 5);
    queue.Flush(WM_MOUSEFIRST, WM_MOUSELAST);
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{M(WM_USER + 9, kA), M(WM_KEYDOWN, kA)}));
}

TEST_F(MessageQueueTest, TimersFireOncePerDueTimeHoweverManyPeriodsWereMissed) {
    queue.SetTimer(kA, 1, 100);
    queue.SetTimer(kB, 2, 30);
    EXPECT_TRUE(Drain(queue).empty());
    clock->Advance(99);
    // Only B's period has come (three times over): one message for it.
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{M(WM_TIMER, kB, 2)}));
    clock->Advance(1);
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{M(WM_TIMER, kA, 1)}));
    // Both due: the one due longer goes first; each restarts from the take.
    clock->Advance(1000);
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{M(WM_TIMER, kB, 2), M(WM_TIMER, kA, 1)}));
    EXPECT_EQ(queue.NextTimerDue(), clock->Now() + 30);
}

TEST_F(MessageQueueTest, KilledTimersNeverFireEvenWhenAlreadyDue) {
    queue.SetTimer(kA, 1, 10);
    queue.SetTimer(kA, 2, 10);
    queue.SetTimer(kB, 1, 10);
    clock->Advance(50);
    EXPECT_TRUE(queue.KillTimer(kA, 1));
    EXPECT_FALSE(queue.KillTimer(kA, 1));
    queue.KillTimers(kB);
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{M(WM_TIMER, kA, 2)}));
    queue.KillTimer(kA, 2);
    clock->Advance(1000);
    EXPECT_TRUE(Drain(queue).empty());
    EXPECT_FALSE(queue.NextTimerDue().has_value());
}

TEST_F(MessageQueueTest, ResettingATimerRestartsItsPeriod) {
    queue.SetTimer(kA, 4, 500);
    clock->Advance(400);
    queue.SetTimer(kA, 4, 500);
    clock->Advance(400);
    EXPECT_TRUE(Drain(queue).empty());
    clock->Advance(100);
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{M(WM_TIMER, kA, 4)}));
}

TEST_F(MessageQueueTest, GetWaitsOnTheSimulatedClockForTheNextTimer) {
    queue.SetTimer(kA, 1, 200);
    std::atomic<bool> got{false};
    std::thread owner([&] {
        MSG msg;
        queue.Get(msg, nullptr, 0, 0);
        got = msg.message == WM_TIMER;
    });
    // The owner waits on the clock until time reaches its timer.
    while (clock->NextWakeup() != 200) std::this_thread::yield();
    clock->Advance(199);
    EXPECT_FALSE(got);
    clock->Advance(1);
    owner.join();
    EXPECT_TRUE(got);
}

// The thread that drives the simulated clock through its idle hook (a
// scripted screen's) moves the clock on when it sleeps itself; any other
// sleeper waits for the clock to be moved.
TEST_F(MessageQueueTest, ASleepOfTheThreadThatDrivesTheClockMovesItOn) {
    queue.SetIdleHook([] { return false; });
    queue.SleepFor(500);
    EXPECT_EQ(clock->Now(), 500);
    queue.SetIdleHook(nullptr);
    std::atomic<bool> woke{false};
    std::thread sleeper([&] {
        queue.SleepFor(100);
        woke = true;
    });
    while (clock->NextWakeup() != 600) std::this_thread::yield();
    EXPECT_FALSE(woke);
    clock->Advance(100);
    sleeper.join();
    EXPECT_TRUE(woke);
}

// A thread that owns a queue and serves it until told to quit.
class Owner {
public:
    explicit Owner(std::shared_ptr<Clock> clock) {
        thread_ = std::thread([this, clock] {
            auto& q = ThisThreadQueue();
            q.SetSentHandler([this](const MSG& m) -> LRESULT {
                served.push_back(m.message);
                return LRESULT(m.wParam * 2);
            });
            queue = &q;
            ready.store(true);
            MSG msg;
            while (q.Get(msg, nullptr, 0, 0)) posted.push_back(msg.message);
        });
        while (!ready) std::this_thread::yield();
    }
    ~Owner() { thread_.join(); }
    MessageQueue* queue = nullptr;
    std::vector<UINT> served;
    std::vector<UINT> posted;

private:
    std::atomic<bool> ready{false};
    std::thread thread_;
};

TEST_F(MessageQueueTest, ACallSentFromAnotherThreadIsServedByTheOwnerWhileItWaits) {
    std::vector<UINT> served;
    {
        Owner owner(clock);
        EXPECT_EQ(owner.queue->SendFrom(ThisThreadQueue(), {kA, WM_USER + 1, 21}), 42);
        EXPECT_EQ(owner.queue->SendFrom(ThisThreadQueue(), {kA, WM_USER + 2, 5}), 10);
        owner.queue->Post({kA, WM_USER + 3});
        owner.queue->PostQuit(0);
        served = owner.served;
    }
    EXPECT_EQ(served, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
}

TEST_F(MessageQueueTest, SentCallsAreServedBeforePostedMessages) {
    // The owner's handler is installed before anything arrives; a post made
    // before a send is still handed out after the send is served.
    std::vector<std::string> order;
    std::atomic<bool> sent{false};
    queue.SetSentHandler([&](const MSG& m) -> LRESULT {
        order.push_back("sent " + std::to_string(m.message));
        return 1;
    });
    queue.Post({kA, WM_USER + 1});
    std::thread sender([&] {
        queue.SendFrom(ThisThreadQueue(), {kA, WM_USER + 2});
        sent = true;
    });
    // Looking for messages of a window nobody posted to serves the call.
    while (order.empty()) {
        MSG none;
        EXPECT_FALSE(queue.Peek(none, kB, 0, 0, false));
        std::this_thread::yield();
    }
    MSG msg;
    ASSERT_TRUE(queue.Peek(msg, nullptr, 0, 0, true));
    order.push_back("posted " + std::to_string(msg.message));
    sender.join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(order, (std::vector<std::string>{"sent " + std::to_string(WM_USER + 2), "posted " + std::to_string(WM_USER + 1)}));
}

TEST_F(MessageQueueTest, ASenderWaitingOnOneQueueServesCallsSentToItsOwn) {
    // A sends to B; B's handler sends back to A. A must serve that inner call
    // while it waits, or the two threads would wait for each other forever.
    auto& mine = ThisThreadQueue();
    mine.SetSentHandler([](const MSG& m) -> LRESULT { return 1000 + LRESULT(m.wParam); });
    std::shared_ptr<MessageQueue> other;
    std::atomic<bool> ready{false};
    std::thread b([&] {
        auto& q = ThisThreadQueue();
        q.SetSentHandler([&](const MSG& m) -> LRESULT { return mine.SendFrom(q, {kA, WM_USER, m.wParam + 1}); });
        other = QueueOfThread(q.ThreadId());
        ready = true;
        MSG msg;
        while (q.Get(msg, nullptr, 0, 0)) {
        }
    });
    while (!ready) std::this_thread::yield();
    EXPECT_EQ(other->SendFrom(mine, {kB, WM_USER, 1}), 1002);
    other->PostQuit(0);
    b.join();
    InstallWindowHooks(mine);  // this thread's windows answer what is sent to them again
}

TEST_F(MessageQueueTest, ASendToAQueueThatClosesIsAnsweredWithZero) {
    auto closing = std::make_shared<MessageQueue>(clock);
    std::atomic<LRESULT> answer{-1};
    std::thread sender([&] { answer = closing->SendFrom(ThisThreadQueue(), {kA, WM_USER, 1}); });
    while (!closing->HasQueued()) std::this_thread::yield();
    closing->Close();
    sender.join();
    EXPECT_EQ(answer, 0);
    // Later sends return at once.
    EXPECT_EQ(closing->SendFrom(ThisThreadQueue(), {kA, WM_USER, 1}), 0);
}

TEST_F(MessageQueueTest, WorkersCountAsBusyUntilTheyWaitOnTheClock) {
    auto& mine = ThisThreadQueue();
    std::vector<int> woke;
    std::mutex wokeMutex;
    clock->WorkerStarted();
    std::thread worker([&] {
        SetCountedWorker(true);
        for (int i = 1; i <= 2; ++i) {
            SleepOnClock(100);
            std::lock_guard guard(wokeMutex);
            woke.push_back(int(clock->Now()));
        }
        clock->WorkerEnded();
    });
    mine.AwaitWorkers();  // the worker sleeps now
    EXPECT_EQ(clock->NextWakeup(), 100);
    clock->Advance(100);
    mine.AwaitWorkers();  // it woke, noted the time and sleeps again
    {
        std::lock_guard guard(wokeMutex);
        EXPECT_EQ(woke, (std::vector<int>{100}));
    }
    clock->Advance(250);
    mine.AwaitWorkers();
    worker.join();
    EXPECT_EQ(woke, (std::vector<int>{100, 350}));
}

}  // namespace
}  // namespace app
