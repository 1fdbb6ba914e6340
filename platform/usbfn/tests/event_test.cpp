/*
 * Pins down which event a wait picks, when it uses that event up, and how long a named event
 * exists. Timeouts of 0 turn the waits into polls, so wrong answers fail at once instead of
 * hanging.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/usbfn/event.h"

using namespace platform::usbfn;

TEST(UsbEvents, FirstSignalledInListOrderWinsAndOnlyItIsConsumed) {
    Event a(true), b(true), manual(false);
    b.Set();
    manual.Set();
    // a is unset, so index 1 wins although manual is set too.
    EXPECT_EQ(WaitForAny({&a, &b, &manual}, 0), 1);
    EXPECT_FALSE(b.IsSignalled());
    EXPECT_TRUE(manual.IsSignalled());
    EXPECT_EQ(WaitForAny({&a, &b, &manual}, 0), 2);
    EXPECT_EQ(WaitForAny({&manual}, 0), 0) << "a manual-reset event stays set";
    manual.Reset();
    EXPECT_EQ(WaitForAny({&a, &b, &manual}, 0), kWaitTimedOut);
}

TEST(UsbEvents, MissingEventMakesTheWaitFail) {
    Event a(true, true);
    // The set event at index 0 does not hide the null one, and stays set.
    EXPECT_EQ(WaitForAny({&a, nullptr}, kInfinite), kWaitFailed);
    EXPECT_TRUE(a.IsSignalled());
}

TEST(UsbEvents, SetFromAnotherThreadReleasesAWaiter) {
    Event stop(true);
    std::atomic<int> result{-5};
    std::thread waiter([&] { result = WaitForAny({&stop}); });
    // Set may run before the waiter waits; the event keeps the signal, so either order gives 0.
    stop.Set();
    waiter.join();
    EXPECT_EQ(result.load(), 0);
}

TEST(UsbEvents, NamedEventsLiveWhileSomebodyHoldsThem) {
    EXPECT_FALSE(OpenNamedEvent("Global\\TEST_EVENT"));
    auto created = CreateNamedEvent("Global\\TEST_EVENT", true);
    auto opened = OpenNamedEvent("Global\\TEST_EVENT");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened, created);
    EXPECT_EQ(CreateNamedEvent("Global\\TEST_EVENT", true), created);
    EXPECT_FALSE(OpenNamedEvent("global\\test_event")) << "names compare exactly";
    created.reset();
    opened.reset();
    EXPECT_FALSE(OpenNamedEvent("Global\\TEST_EVENT"));
}
