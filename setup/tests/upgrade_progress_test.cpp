// The progress exchange with a stand-in Refitview in a process of its own,
// over the real named events, mutex and shared block.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "platform/named_objects.h"
#include "stagehand_fixture.h"
#include "upgrade_block.h"
#include "upgrade_progress.h"

namespace upgrade_progress_test {

using namespace stagehandtest;
using namespace platform::named;
using stagehand::ThreadFactory;
using stagehand::WindowsUpgradeProgress;

class UpgradeProgressTest : public StagehandFixture {
protected:
    void SetUp() override {
        StagehandFixture::SetUp();
        factory_ = std::make_unique<ThreadFactory>(240);
    }
    void TearDown() override {
        // The progress object was built on *factory_, so it must be gone before the factory is.
        progress_.reset();
        factory_.reset();
        StagehandFixture::TearDown();
    }
    // Built on the first call, not in SetUp, so that a test can first create the block itself or
    // occupy the names. Later calls return the same object until progress_ is reset.
    WindowsUpgradeProgress& Progress() {
        if (!progress_) progress_ = std::make_unique<WindowsUpgradeProgress>(L"/boot/Refitview.exe", *factory_);
        return *progress_;
    }
    // The test's own view of the block.
    std::unique_ptr<SharedMemory> OwnView() { return SharedMemory::Open("Global\\UPGRADE_SHARED_MEMORY"); }
    // A Refitview that has opened the exchange's objects.
    std::unique_ptr<SpawnedProgram> ConnectedRefitview(const std::string& settings) {
        Configure("Refitview", settings);
        // Builds the exchange before the program starts, so the named objects already exist when
        // Refitview opens them.
        Progress();
        auto ui = StartRefitview();
        EXPECT_TRUE(StandInLogHas("Refitview", "progress objects opened"));
        return ui;
    }
    // Searches from the end because other lines, such as "message 5", are mixed in. The line
    // "progress objects opened" has the same prefix, so a result does not by itself prove that a
    // code was read.
    std::string LastProgressLine() {
        const auto log = StandInLog("Refitview");
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->starts_with("progress ")) return *it;
        return {};
    }
    // Sends a code and waits until Refitview has read it.
    std::string SendAndRead(std::uint8_t code) {
        // The length of the log before sending. Only lines from this position on count, so neither
        // an earlier code nor the connection line can end the wait too soon.
        const auto seen = StandInLog("Refitview").size();
        Progress().SendUpgradeProgress(code);
        EXPECT_TRUE(WaitUntil([&] {
            const auto log = StandInLog("Refitview");
            for (std::size_t i = seen; i < log.size(); ++i)
                if (log[i].starts_with("progress ")) return true;
            return false;
        }));
        return LastProgressLine();
    }

    std::unique_ptr<ThreadFactory> factory_;
    std::unique_ptr<WindowsUpgradeProgress> progress_;
};

// The block exists and is filled with 0xAB before the constructor runs, so the constructor has to
// clear its part itself and cannot rely on fresh memory being zero. Bytes 0 to 325 become zero:
// the index, 25 ring slots and six texts of 50 bytes, 1 + 25 + 300 = 326. From byte 326 on the old
// content must survive.
TEST_F(UpgradeProgressTest, BuildingClearsTheExchangeFieldsAndKeepsTheRest) {
    auto block = SharedMemory::Create("Global\\UPGRADE_SHARED_MEMORY", 444);
    ASSERT_NE(block, nullptr);
    std::memset(block->Data(), 0xAB, 444);
    Progress();
    for (std::size_t i = 0; i < 444; ++i)
        ASSERT_EQ(block->Data()[i], i < 326 ? std::byte{0} : std::byte{0xAB}) << i;
    EXPECT_EQ(Progress().GetProgramPath(), L"/boot/Refitview.exe");
    for (const auto& line : Traces()) EXPECT_EQ(line.find("KORVEL_ASSERT"), std::string::npos) << line;
}

TEST_F(UpgradeProgressTest, TheRingOfProgressCodesWrapsAfterTwentyFive) {
    auto ui = ConnectedRefitview("close=refuse\n");
    // Each code is read before the next is sent, so every step has its own line. The logged index
    // is the one after the write: code 1 gives index 1, code 24 gives 24, and code 25 fills the
    // last slot and brings the index back to 0.
    for (int code = 1; code <= 25; ++code) {
        const std::string line = SendAndRead(static_cast<std::uint8_t>(code));
        EXPECT_EQ(line.rfind("progress index=" + std::to_string(code % 25) + " code=" + std::to_string(code) + " ", 0),
                  0u) << line;
    }
    EXPECT_EQ(LastProgressLine(),
              "progress index=0 code=25 ring=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25");
    // With the index at 0 again, code 26 replaces code 1 in the first slot and the other 24 slots
    // keep their codes.
    EXPECT_EQ(SendAndRead(26),
              "progress index=1 code=26 ring=26,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25");
}

TEST_F(UpgradeProgressTest, AWriteIndexOutsideTheRingRestartsIt) {
    Progress();
    auto view = OwnView();
    ASSERT_NE(view, nullptr);
    // Valid indexes are 0 to 24, so 25 is the first one outside. Each of these must be treated as
    // 0: code 9 lands in the first slot, byte 1, and the index becomes 1.
    for (std::uint8_t stored : {25, 26, 200, 255}) {
        view->Data()[0] = std::byte{stored};
        Progress().SendUpgradeProgress(9);
        EXPECT_EQ(view->Data()[0], std::byte{1}) << int(stored);
        EXPECT_EQ(view->Data()[1], std::byte{9}) << int(stored);
        // Empties the slot so that the next round cannot pass on the 9 left by this one.
        view->Data()[1] = std::byte{0};
    }
    // Nothing was written outside the ring.
    for (std::size_t i = 26; i < 444; ++i) ASSERT_EQ(view->Data()[i], std::byte{0}) << i;
}

TEST_F(UpgradeProgressTest, TextsAndValuesReachRefitviewCutToTheirFields) {
    auto ui = ConnectedRefitview("close=refuse\n");
    // A text field has 50 bytes including the closing zero, so 80 characters are cut to 49. Below,
    // 49 characters fit whole and 50 lose their last one.
    const std::string longText(80, 'x');
    Progress().SetTextsA(longText, "", "Upgrade 2.1");
    EXPECT_TRUE(WaitUntil([&] {
        // SetTextsA announces itself with code 32 in the ring, and SetTextsB below with 33 in the
        // next slot. The progress line is matched by its start and its end because the middle
        // holds the rest of the ring.
        return LastProgressLine().starts_with("progress index=1 code=32 ring=32,0,") &&
               LastProgressLine().ends_with(" texts=" + std::string(49, 'x') + "||Upgrade 2.1");
    })) << LastProgressLine();
    Progress().SetTextsB("a", std::string(49, 'y'), std::string(50, 'z'));
    EXPECT_TRUE(WaitUntil([&] {
        return LastProgressLine().starts_with("progress index=2 code=33 ring=32,33,0,") &&
               LastProgressLine().ends_with(" texts=a|" + std::string(49, 'y') + "|" + std::string(49, 'z'));
    })) << LastProgressLine();

    std::vector<std::uint32_t> values;
    // Thirty values for a list that holds 25: 7, 1007 and so on up to 24007 must arrive with the
    // count 25, and the last five are dropped.
    for (std::uint32_t v = 0; v < 30; ++v) values.push_back(v * 1000 + 7);
    Progress().SetValueList(values);
    std::string expected = " values=25:";
    for (std::uint32_t v = 0; v < 25; ++v) expected += (v ? "," : "") + std::to_string(v * 1000 + 7);
    EXPECT_TRUE(WaitUntil([&] { return LastProgressLine().ends_with(expected); })) << LastProgressLine();

    // The largest 32-bit value and one above 65535 show that neither is narrowed or read as
    // signed. The wait comes after both calls, since the values stay in the block and the later
    // line shows them together.
    Progress().SetValue1(0xFFFFFFFF);
    Progress().SetValue2(70000);
    EXPECT_TRUE(WaitUntil([&] { return LastProgressLine().ends_with(" value1=4294967295 value2=70000"); }))
        << LastProgressLine();
    // The cut texts end with their zero byte inside their fields.
    auto view = OwnView();
    // Bytes 26 and 276 begin the first and the last of the six text fields. These two held the 80
    // and the 50 character texts, so each was cut and its zero sits in the field's last byte.
    EXPECT_EQ(view->Data()[26 + 49], std::byte{0});
    EXPECT_EQ(view->Data()[276 + 49], std::byte{0});
}

TEST_F(UpgradeProgressTest, MessageCodesFromRefitviewReachTheHandlersInOrder) {
    auto ui = ConnectedRefitview("close=refuse\nmessages=echo\n");
    std::mutex lock;
    std::vector<std::string> calls;
    Progress().AddMessageHandler([&](std::uint8_t code) {
        std::lock_guard<std::mutex> hold(lock);
        calls.push_back("first " + std::to_string(code));
    });
    Progress().AddMessageHandler([&](std::uint8_t code) {
        std::lock_guard<std::mutex> hold(lock);
        calls.push_back("second " + std::to_string(code));
    });
    // Waits for a total number of calls, counted over both handlers: every accepted code adds two.
    // The lock is needed because the handlers append on another thread.
    auto handled = [&](std::size_t count) {
        return WaitUntil([&] {
            std::lock_guard<std::mutex> hold(lock);
            return calls.size() >= count;
        });
    };
    // Refitview answers each progress code with the same message code.
    Progress().SendUpgradeProgress(5);
    ASSERT_TRUE(handled(2));
    // Codes just outside 1 to 37, and one far outside. Waiting for the "message" line shows that
    // Refitview did answer, so their absence from the final list means they were dropped on this
    // side.
    for (std::uint8_t ignored : {0, 38, 200}) {
        Progress().SendUpgradeProgress(ignored);
        ASSERT_TRUE(StandInLogHas("Refitview", "message " + std::to_string(ignored)));
    }
    Progress().SendUpgradeProgress(37);
    ASSERT_TRUE(handled(4));
    Progress().SendUpgradeProgress(36);
    ASSERT_TRUE(handled(6));
    {
        std::lock_guard<std::mutex> hold(lock);
        EXPECT_EQ(calls, (std::vector<std::string>{"first 5", "second 5", "first 37", "second 37", "first 36",
                                                   "second 36"}));
    }
    // Code 36 then clears the ring and its index.
    auto view = OwnView();
    // Polled, because the clearing follows the handlers and may still be under way when handled(6)
    // returns.
    EXPECT_TRUE(WaitUntil([&] {
        for (std::size_t i = 0; i < 26; ++i)
            if (view->Data()[i] != std::byte{0}) return false;
        return true;
    }));
}

TEST_F(UpgradeProgressTest, OnlyCodesOneToThirtySevenAreMessages) {
    // The counter is an int because a std::uint8_t could never reach 256 and the loop would not
    // end.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(stagehand::IsKnownMessage(static_cast<std::uint8_t>(code)), code >= 1 && code <= 37) << code;
}

TEST_F(UpgradeProgressTest, DestructionWaitsForAHandlerThatIsStillRunning) {
    auto ui = ConnectedRefitview("close=refuse\nmessages=echo\n");
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> release{false};
    Progress().AddMessageHandler([&](std::uint8_t) {
        entered = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        finished = true;
    });
    Progress().SendUpgradeProgress(7);
    // Without this wait the destructor could run before the handler was entered, and the test
    // would show nothing about waiting for it.
    ASSERT_TRUE(WaitUntil([&] { return entered.load(); }));
    // reset() blocks this thread until the handler returns, so the release has to come from
    // another thread started beforehand. Had the destructor not waited, finished would still be
    // false after it.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        release = true;
    });
    progress_.reset();
    EXPECT_TRUE(finished.load());
    releaser.join();
    EXPECT_TRUE(Contains(TraceShapes(),
                         "WindowsUpgradeProgress::MessageMonitorThreadBootStrap:N - \"Thread exiting\"\r\n"));
}

TEST_F(UpgradeProgressTest, ARunningRefitviewCountsAsLaunched) {
    auto ui = StartRefitview();
    // Refitview already runs, so the call succeeds without starting a second one: the snapshot
    // still holds one process.
    EXPECT_TRUE(Progress().LaunchRefitview());
    EXPECT_EQ(platform::processes::Snapshot().size(), 1u);
}

// The stand-in stays until the test ends it, so it is still there when the
// running programs are listed, however slowly that comes.
TEST_F(UpgradeProgressTest, RefitviewIsStartedFromItsDevicePath) {
    EXPECT_TRUE(Progress().LaunchRefitview());
    ASSERT_TRUE(StandInLogHas("Refitview", "ready"));
    const auto running = platform::processes::Snapshot();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].imageName, "/boot/Refitview.exe");
}

TEST_F(UpgradeProgressTest, ARefitviewThatCannotStartIsTraced) {
    fs::remove(root_.path() / "boot" / "Refitview.exe");
    EXPECT_FALSE(Progress().LaunchRefitview());
    EXPECT_TRUE(Contains(TraceShapes(), "WindowsUpgradeProgress::LaunchRefitview:N - \"CreateProcess failed for: "
                                        "/boot/Refitview.exe\"\r\n"));
}

TEST_F(UpgradeProgressTest, AnAbandonedBlockMutexIsTracedAndTheCodeStillLands) {
    // Opens the mutex before the probe uses it. The probe then locks it and dies without
    // unlocking, which leaves it abandoned.
    Progress();
    SpawnedProgram probe(BinDir() / "named-objects-probe",
                         {"mutex", "Global\\UPGRADE_SHMEM_MUTEX", "lock", "Global\\UPGRADE_SHMEM_MUTEX", "die"},
                         root_.path() / "probe.out", {{"PRINTER_DEVICE_ROOT", root_.path().string()}});
    ASSERT_EQ(probe.Wait(), 0);
    ASSERT_NE(probe.Output().find("locked"), std::string::npos) << probe.Output();
    Progress().SendUpgradeProgress(11);
    // The wait on an abandoned mutex grants ownership but does not return WAIT_OBJECT_0, so the
    // assertion is traced while the write still goes ahead under the lock.
    EXPECT_TRUE(Contains(TraceShapes(), "WindowsUpgradeProgress::LockShmemMutex:N - KORVEL_ASSERT(result == "
                                        "WAIT_OBJECT_0 && \"shared memory mutex lock failed\")\r\n"));
    auto view = OwnView();
    EXPECT_EQ(view->Data()[1], std::byte{11});
    // The mutex was taken over and given back: the next access is clean.
    const auto asserted = Traces().size();
    Progress().SendUpgradeProgress(12);
    EXPECT_EQ(Traces().size(), asserted);
}

TEST_F(UpgradeProgressTest, ObjectsThatCannotBeMadeAreTracedAndNothingBreaks) {
    // Other kinds of objects hold the names.
    auto notAnEvent = SharedMemory::Create("Global\\REFITVIEW_EVENT", 4);
    auto notABlock = NamedEvent::Create("Global\\UPGRADE_SHARED_MEMORY", false, false);
    auto notAMutex = NamedEvent::Create("Global\\UPGRADE_SHMEM_MUTEX", false, false);
    // The constructor runs here, with three of its names held by objects of the wrong kind. The
    // calls that follow must cope with a missing event, block and mutex.
    Progress().SendUpgradeProgress(1);
    Progress().SetTextsA("a", "b", "c");
    Progress().SetValueList(std::vector<std::uint32_t>{1, 2});
    // Destroyed before the traces are read, so that tearing down a half-built exchange is
    // exercised too.
    progress_.reset();
    const auto lines = TraceShapes();
    for (const std::string expected :
         {"WindowsUpgradeProgress::WindowsUpgradeProgress:N - KORVEL_ASSERT(uiEvent != NULL && \"uiEvent creation "
          "failed\")\r\n",
          "WindowsUpgradeProgress::WindowsUpgradeProgress:N - KORVEL_ASSERT(shmemHandle != NULL && \"shared memory "
          "creation failed\")\r\n",
          "WindowsUpgradeProgress::WindowsUpgradeProgress:N - KORVEL_ASSERT(shmemUpgradeData != NULL && \"shared "
          "memory mapping failed\")\r\n",
          "WindowsUpgradeProgress::WindowsUpgradeProgress:N - KORVEL_ASSERT(shmemMutex != NULL && \"shared memory "
          "mutex creation failed\")\r\n",
          "WindowsUpgradeProgress::SendUpgradeProgress:N - \"SetEvent failed\"\r\n"})
        EXPECT_TRUE(Contains(lines, expected)) << expected;
    // The name of comEvent was left free, so its creation must not be reported as failed.
    EXPECT_FALSE(Contains(lines, "WindowsUpgradeProgress::WindowsUpgradeProgress:N - KORVEL_ASSERT(comEvent != NULL "
                                 "&& \"comEvent creation failed\")\r\n"));
}

}  // namespace upgrade_progress_test
