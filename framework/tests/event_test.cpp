/*
 * Exercises events, the live counters, the copyable mutex and the steady clock through the calls
 * their users make, with real threads where blocking matters. An event holds a 32-bit flag word:
 * setters add bits to it, a wait looks for a bit pattern or a predicate, and an auto-reset event
 * takes bits away when a wait succeeds. The immediate cases pin down that arithmetic with a
 * time-out of 0. The threaded tests then show who is released and who stays blocked. Counter tests
 * compare against a baseline taken first, because the counts are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "framework/event.h"
#include "framework/korvel_mutex.h"
#include "framework/live_counts.h"
#include "framework/steady_clock.h"
#include "testsupport/waiting.h"

namespace {

using testsupport::WaitUntil;

// Selects which wait a table row goes through: WaitFor, WaitForAllFor or WaitUntilFor.
enum class Kind { Any, All, Pred };

// One row: the event starts with setBits, is waited on once, and is then read back. Any rows
// compare the returned word with expectWord, while All and Pred rows compare the returned bool
// with expectHolds. expectAfter is compared for all three kinds, so a failed wait is also shown to
// leave the word untouched.
struct ImmediateCase {
    const char* name;
    bool autoReset;
    std::uint32_t setBits;
    Kind kind;
    std::uint32_t waitBits;
    bool expectHolds;
    std::uint32_t expectWord;   // result of WaitFor (0 when it fails)
    std::uint32_t expectAfter;  // flag word after the wait
};

// Every wait below has a time-out of 0, so it must answer from the word it finds.
const ImmediateCase kImmediateCases[] = {
    {"any bit set, manual", false, 0b110, Kind::Any, 0b011, true, 0b110, 0b110},
    {"any bit set, auto clears waited bits", true, 0b110, Kind::Any, 0b011, true, 0b110, 0b100},
    {"bit 2 of mask 3 gives word 2", true, 0b010, Kind::Any, 0b011, true, 0b010, 0b000},
    {"no bit set fails, nothing consumed", true, 0b100, Kind::Any, 0b011, false, 0, 0b100},
    {"no bits asked never holds", false, 0xFFFFFFFF, Kind::Any, 0, false, 0, 0xFFFFFFFF},
    {"all bits set, auto clears them", true, 0b111, Kind::All, 0b101, true, 0, 0b010},
    {"not all bits set fails", true, 0b001, Kind::All, 0b101, false, 0, 0b001},
    {"all of no bits holds at once", true, 0, Kind::All, 0, true, 0, 0},
    {"predicate holds, auto clears whole word", true, 0b1011, Kind::Pred, 0b1000, true, 0, 0},
    {"predicate holds, manual keeps word", false, 0b1011, Kind::Pred, 0b1000, true, 0, 0b1011},
    {"predicate fails, nothing consumed", true, 0b0011, Kind::Pred, 0b1000, false, 0, 0b0011},
};

TEST(EventTest, ImmediateWaitsAnswerFromTheCurrentWord) {
    for (const auto& c : kImmediateCases) {
        SCOPED_TRACE(c.name);
        // A fresh event for each row, so bits left by one case cannot satisfy the next.
        auto event = MakeAnyEvent(c.autoReset);
        event->Set(c.setBits);
        switch (c.kind) {
        case Kind::Any:
            // The result is the whole word found, not just its overlap with the mask. Word 0b110
            // waited on with 0b011 gives 0b110, and auto-reset then clears the waited bits,
            // leaving 0b100.
            EXPECT_EQ(event->WaitFor(c.waitBits, 0), c.expectWord);
            break;
        case Kind::All:
            EXPECT_EQ(event->WaitForAllFor(c.waitBits, 0), c.expectHolds);
            break;
        case Kind::Pred: {
            // For Pred rows waitBits serves as the mask of the predicate. The event sees just a
            // function, so on success an auto-reset event clears the whole word: 0b1011 becomes 0,
            // not 0b0011.
            const std::uint32_t mask = c.waitBits;
            EXPECT_EQ(event->WaitUntilFor([mask](std::uint32_t f) { return (f & mask) != 0; }, 0), c.expectHolds);
            break;
        }
        }
        EXPECT_EQ(event->Flags(), c.expectAfter);
    }
}

TEST(EventTest, UntimedWaitsReturnTheWordBeforeConsuming) {
    auto event = MakeAnyEvent(true);
    event->Set(0b1010);
    // The word is captured before the waited bit is taken out: 0b1010 is returned and 0b1000 stays
    // behind.
    EXPECT_EQ(event->Wait(0b0010), 0b1010u);
    EXPECT_EQ(event->Flags(), 0b1000u);
    // Setting adds to what is left: 0b1000 with 0b0001 gives the 0b1001 that the predicate
    // compares for.
    event->Set(0b0001);
    EXPECT_EQ(event->WaitUntil([](std::uint32_t f) { return f == 0b1001; }), 0b1001u);
    EXPECT_EQ(event->Flags(), 0u);
    event->Set(0b0110);
    EXPECT_TRUE(event->WaitForAll(0b0110));
    EXPECT_EQ(event->Flags(), 0u);
}

TEST(EventTest, TimedWaitWithNothingSetEndsAtItsDeadline) {
    auto event = MakeAnyEvent(false);
    // SteadyNow counts in nanoseconds. Three waits of 30 ms run one after another, so together
    // they take at least 90 ms, which is the 90'000'000 compared below.
    const std::int64_t before = SteadyNow();
    EXPECT_EQ(event->WaitFor(1, 30), 0u);
    EXPECT_FALSE(event->WaitForAllFor(3, 30));
    EXPECT_FALSE(event->WaitUntilFor([](std::uint32_t) { return false; }, 30));
    // A wait never ends before its deadline (spurious wake-ups are waited out).
    EXPECT_GE(SteadyNow() - before, 90'000'000);
}

TEST(EventTest, LargestTimeOutIsAnOrdinaryDeadline) {
    auto event = MakeAnyEvent(false);
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        event->Set(4);
    });
    // 4294967295 is the largest 32-bit value, about 49.7 days in milliseconds. If it were taken as
    // -1, or overflowed when added to the current time, the wait would end at once with 0 instead
    // of seeing the bit set 20 ms later.
    EXPECT_EQ(event->WaitFor(4, 4294967295u), 4u);
    setter.join();
}

TEST(EventTest, SetFromAnotherThreadReleasesABlockedWaiter) {
    auto event = MakeAnyEvent(false);
    std::atomic<std::uint32_t> got{0};
    // The waiter may reach Wait before, between or after the two Set calls. The outcome is the
    // same, because a manual event keeps its bits.
    std::thread waiter([&] { got = event->Wait(8); });
    event->Set(2);  // not what it waits for: it must keep waiting
    event->Set(8);
    waiter.join();
    // Only bit 8 is checked, since the returned word also carries bit 2 from the earlier Set.
    EXPECT_EQ(got.load() & 8u, 8u);
}

TEST(EventTest, AutoResetSetReleasesExactlyOneOfTwoWaiters) {
    auto event = MakeAnyEvent(true);
    std::atomic<int> returned{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i) waiters.emplace_back([&] {
        event->Wait(1);
        ++returned;
    });
    // Let both block, then set once.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The result does not depend on both threads being blocked by now: a bit set early stays in
    // the word until one waiter consumes it.
    event->Set(1);
    // Waiting for the first return makes sure the bit has been consumed before the word is read.
    ASSERT_TRUE(WaitUntil([&] { return returned.load() >= 1; }));
    // The one that returned consumed the bit: the other has nothing to see.
    EXPECT_EQ(event->Flags(), 0u);
    // Gives a wrongly released second waiter time to show itself before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(returned.load(), 1);
    // Frees the waiter that is still blocked; without this the joins below would never end.
    event->Set(1);
    for (auto& t : waiters) t.join();
    EXPECT_EQ(returned.load(), 2);
}

TEST(EventTest, ManualEventReleasesEveryWaiterUntilCleared) {
    auto event = MakeAnyEvent(false);
    std::atomic<int> returned{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i) waiters.emplace_back([&] {
        event->Wait(1);
        ++returned;
    });
    // No pause is needed first: a thread that reaches Wait after this still finds the bit, as
    // nothing consumes it.
    event->Set(1);
    for (auto& t : waiters) t.join();
    EXPECT_EQ(returned.load(), 4);
    EXPECT_EQ(event->WaitFor(1, 0), 1u);  // a later waiter too
    event->Clear(1);
    EXPECT_EQ(event->WaitFor(1, 0), 0u);
}

TEST(EventTest, SimpleEventSignalsOneBit) {
    // Auto-reset: one Signal satisfies one wait.
    auto simple = MakeSimpleEvent(true);
    EXPECT_FALSE(simple->WaitSignalFor(0));
    simple->Signal();
    EXPECT_TRUE(simple->WaitSignalFor(0));
    EXPECT_FALSE(simple->WaitSignalFor(0));  // consumed

    // Manual reset: one Signal satisfies both waits below and lasts until ClearSignal.
    auto shared = MakeSharedSimpleEvent(false);
    shared->Signal();
    EXPECT_TRUE(shared->WaitSignal());
    EXPECT_TRUE(shared->WaitSignalFor(0));
    shared->ClearSignal();
    EXPECT_FALSE(shared->WaitSignalFor(0));
    std::thread signaller([shared] { shared->Signal(); });
    // The signal is bit 0 of the flag word, so a signalled simple event reads as exactly 1.
    EXPECT_EQ(shared->WaitUntil([](std::uint32_t f) { return f == 1; }), 1u);
    signaller.join();
}

TEST(LiveCountTest, EventsCountThemselvesWhileTheyExist) {
    // Taken as a baseline, because events made elsewhere in the process may be alive too.
    const std::uint32_t before = LiveEventCount();
    {
        std::vector<std::unique_ptr<Event>> events;
        for (int i = 0; i < 10; ++i) events.push_back(MakeAnyEvent(i % 2 == 0));
        auto simple = MakeSimpleEvent(true);
        auto shared = MakeSharedSimpleEvent(false);
        // Ten plain events plus the simple and the shared one make 12. The end of the block
        // destroys them and must bring the count back.
        EXPECT_EQ(LiveEventCount(), before + 12);
    }
    EXPECT_EQ(LiveEventCount(), before);
}

TEST(LiveCountTest, CountersFollowCopiesAndStayApart) {
    const std::uint32_t threads = LiveThreadCount(), properties = LivePropertyCount();
    {
        LiveCounter a(LiveKind::Property);
        LiveCounter b(a);
        // Assignment creates no object. The constructed and the copied counter make 2, and this
        // line must not add a third or drop one.
        b = a;
        EXPECT_EQ(LivePropertyCount(), properties + 2);
        EXPECT_EQ(LiveThreadCount(), threads);
    }
    EXPECT_EQ(LivePropertyCount(), properties);
}

TEST(KorvelMutexTest, CopiesExcludeTheSameThreadsAndOutliveTheOriginal) {
    auto original = std::make_unique<KorvelMutex>();
    KorvelMutex copy = *original;
    KorvelMutex other;
    EXPECT_TRUE(copy.SharesLockWith(*original));
    EXPECT_FALSE(other.SharesLockWith(*original));

    original->Enter();
    original->Enter();  // recursive for its holder
    // The calling thread already holds the lock, so entering through the copy succeeds as one more
    // recursion level. The Leave below takes that level off again.
    EXPECT_TRUE(copy.TryEnter());
    copy.Leave();
    bool takenElsewhere = true, otherTaken = false;
    // A second thread is needed because a recursive lock would let its holder in. Joining at once
    // makes the captured results readable below.
    std::thread([&] {
        takenElsewhere = copy.TryEnter();
        otherTaken = other.TryEnter();
        if (otherTaken) other.Leave();
    }).join();
    EXPECT_FALSE(takenElsewhere);
    EXPECT_TRUE(otherTaken);
    // One Leave for each Enter: the lock is free for other threads only after the second.
    original->Leave();
    original->Leave();

    original.reset();  // the copy keeps the lock alive
    bool takenAfter = false;
    std::thread([&] {
        takenAfter = copy.TryEnter();
        if (takenAfter) copy.Leave();
    }).join();
    EXPECT_TRUE(takenAfter);
}

TEST(SteadyClockTest, NeverGoesBackAndAdvances) {
    std::int64_t last = SteadyNow();
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t now = SteadyNow();
        ASSERT_GE(now, last);
        last = now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // last was read before the sleep, so at least 5 ms, or 5'000'000 ns, must lie in between.
    EXPECT_GE(SteadyNow() - last, 5'000'000);
}

}  // namespace
