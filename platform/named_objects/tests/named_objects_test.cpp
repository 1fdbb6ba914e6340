// Named events, mutexes and shared memory, within one process and between
// processes (through named-objects-probe).
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/device_root.h"
#include "platform/last_error.h"
#include "platform/named_objects.h"
#include "testsupport/built_programs.h"
#include "testsupport/spawned_program.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace named_objects_test {

using namespace testsupport;
using namespace platform::named;

// Runs the test process and its probes on one device root: root_ is passed on in
// PRINTER_DEVICE_ROOT, so a name means the same object on both sides.
class NamedObjectsTest : public ::testing::Test {
protected:
    // The counter gives each probe of a test its own output file, probe1.out, then probe2.out, so
    // that a later probe does not write over an earlier one's output.
    std::unique_ptr<SpawnedProgram> Probe(const std::vector<std::string>& steps) {
        return std::make_unique<SpawnedProgram>(
            BinDir() / "named-objects-probe", steps, root_.path() / ("probe" + std::to_string(++probes_) + ".out"),
            std::vector<std::pair<std::string, std::string>>{{"PRINTER_DEVICE_ROOT", root_.path().string()}});
    }
    // Flag files lie directly under the device root, outside the object folder, so they cannot be
    // mistaken for objects.
    fs::path Flag(const std::string& name) const { return root_.path() / name; }
    // The temporary stream closes at the end of the statement. The probe's await-file step checks
    // only that the file exists, so the text in it does not matter.
    static void Touch(const fs::path& path) { std::ofstream(path) << "go"; }

    DeviceRootFolder root_{"named-objects"};
    int probes_ = 0;
};

TEST_F(NamedObjectsTest, AnObjectLivesOnlyWhileSomeProcessHoldsIt) {
    EXPECT_EQ(NamedEvent::Open("Global\\HELD"), nullptr);
    EXPECT_EQ(platform::GetLastError(), platform::kErrorFileNotFound);

    // "ready" is printed after the event step, so seeing it proves that the event exists. The
    // probe then holds it until the flag file appears, which leaves time to open it here.
    auto probe = Probe({"event", "Global\\HELD", "print", "ready", "await-file", Flag("go").string()});
    ASSERT_TRUE(probe->WaitForOutput("ready"));
    auto held = NamedEvent::Open("Global\\HELD");
    ASSERT_NE(held, nullptr);

    Touch(Flag("go"));
    ASSERT_EQ(probe->Wait(), 0);
    // This process still holds it.
    EXPECT_NE(NamedEvent::Open("Global\\HELD"), nullptr);
    // The handle opened in the check above was a temporary and is already gone, so this drops the
    // last holder.
    held.reset();
    EXPECT_EQ(NamedEvent::Open("Global\\HELD"), nullptr);
    EXPECT_EQ(platform::GetLastError(), platform::kErrorFileNotFound);
}

// The die step ends the probe with _exit, which runs no destructors. The objects can only go
// because the system closes the dead process's files and so drops its locks.
TEST_F(NamedObjectsTest, AHolderThatDiesLetsTheObjectGo) {
    auto probe = Probe({"event", "Global\\DIES", "memory", "Global\\BLOCK", "16", "die"});
    ASSERT_EQ(probe->Wait(), 0);
    EXPECT_EQ(NamedEvent::Open("Global\\DIES"), nullptr);
    EXPECT_EQ(SharedMemory::Open("Global\\BLOCK"), nullptr);
}

TEST_F(NamedObjectsTest, ASetInOneProcessWakesAWaiterInAnother) {
    auto event = NamedEvent::Create("Global\\WAKE", false, false);
    ASSERT_NE(event, nullptr);
    // "waiting" is printed before the wait step starts, so Set may come first. That is harmless,
    // because an auto-reset event stays set until a wait takes it. The long time-out turns a lost
    // wake-up into a "timeout" output instead of a hang.
    auto probe = Probe({"open-event", "Global\\WAKE", "print", "waiting", "wait", "Global\\WAKE", "120000"});
    ASSERT_TRUE(probe->WaitForOutput("waiting"));
    event->Set();
    ASSERT_EQ(probe->Wait(), 0);
    EXPECT_NE(probe->Output().find("signalled"), std::string::npos) << probe->Output();
    // The probe's wait took the signal of the auto-reset event.
    EXPECT_FALSE(event->IsSet());
}

TEST_F(NamedObjectsTest, ASetInAnotherProcessWakesAWaitForAnyOfSeveral) {
    auto first = NamedEvent::Create("Global\\FIRST", false, false);
    auto second = NamedEvent::Create("Global\\SECOND", false, false);
    // Both events must exist before the probe starts: open-event does not create one, and the set
    // step skips an event that is missing, which would leave the endless wait below asleep.
    auto probe = Probe({"open-event", "Global\\SECOND", "await-file", Flag("go").string(), "set", "Global\\SECOND"});
    // The delay makes it likely that the main thread is already asleep when the probe sets the
    // event. The result does not depend on it, since the signal stays until it is taken.
    std::thread release([&] {
        std::this_thread::sleep_for(100ms);
        Touch(Flag("go"));
    });
    NamedEvent* both[] = {first.get(), second.get()};
    EXPECT_EQ(WaitForAnyEvent(both, INFINITE), WAIT_OBJECT_0 + 1);
    release.join();
    EXPECT_EQ(probe->Wait(), 0);
}

TEST_F(NamedObjectsTest, ResetKindsAndWaitsForAny) {
    auto autoReset = NamedEvent::Create("", false, true);
    auto manual = NamedEvent::Create("", true, true);
    auto idle = NamedEvent::Create("", false, false);
    ASSERT_TRUE(autoReset && manual && idle);

    // A successful wait takes the signal of an auto-reset event, so the second wait times out. The
    // manual-reset event satisfies wait after wait until Reset.
    EXPECT_EQ(autoReset->Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(autoReset->Wait(0), WAIT_TIMEOUT);
    EXPECT_EQ(manual->Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(manual->Wait(0), WAIT_OBJECT_0);
    manual->Reset();
    EXPECT_EQ(manual->Wait(0), WAIT_TIMEOUT);

    // The lowest set index wins and only that event is consumed.
    idle->Set();
    autoReset->Set();
    // The manual event at index 0 was reset above, so index 1 is the lowest set one. The event at
    // index 2 was set earlier, which shows that position decides and not the time of setting. The
    // next call then takes index 2, and the third finds nothing left.
    NamedEvent* list[] = {manual.get(), autoReset.get(), idle.get()};
    EXPECT_EQ(WaitForAnyEvent(list, 0), WAIT_OBJECT_0 + 1);
    EXPECT_TRUE(idle->IsSet());
    EXPECT_EQ(WaitForAnyEvent(list, 0), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitForAnyEvent(list, 20), WAIT_TIMEOUT);

    // A null entry makes the whole call fail instead of being skipped, and so does an empty list.
    NamedEvent* withNull[] = {idle.get(), nullptr};
    EXPECT_EQ(WaitForAnyEvent(withNull, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForAnyEvent({}, 0), WAIT_FAILED);
}

TEST_F(NamedObjectsTest, CreatingAnExistingEventOpensItAndKeepsItsState) {
    auto created = NamedEvent::Create("Global\\TWICE", false, true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(platform::GetLastError(), platform::kErrorSuccess);
    // Asks for a manual-reset event that starts unset, the opposite of the first call on both
    // points. Neither argument may change the existing event.
    auto again = NamedEvent::Create("Global\\TWICE", true, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(platform::GetLastError(), platform::kErrorAlreadyExists);
    // Still the auto-reset event that was created set.
    EXPECT_EQ(again->Wait(0), WAIT_OBJECT_0);
    // The wait through the other handle took the one signal they share. Had the second Create
    // turned the event into a manual-reset one, this wait would succeed as well.
    EXPECT_EQ(created->Wait(0), WAIT_TIMEOUT);
}

TEST_F(NamedObjectsTest, UnnamedEventsAreSeparateObjects) {
    auto a = NamedEvent::Create("", false, false);
    auto b = NamedEvent::Create("", false, false);
    a->Set();
    EXPECT_EQ(b->Wait(0), WAIT_TIMEOUT);
    EXPECT_EQ(a->Wait(0), WAIT_OBJECT_0);
    EXPECT_EQ(NamedEvent::Open(""), nullptr);
}

// The event stays held throughout, so each call with another kind finds the name in use and
// reports an invalid handle rather than a missing object.
TEST_F(NamedObjectsTest, EventsMutexesAndMemoryShareOneNameSpace) {
    auto event = NamedEvent::Create("Global\\SHARED_NAME", false, false);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(NamedMutex::Create("Global\\SHARED_NAME", false), nullptr);
    EXPECT_EQ(platform::GetLastError(), platform::kErrorInvalidHandle);
    EXPECT_EQ(SharedMemory::Open("Global\\SHARED_NAME"), nullptr);
    EXPECT_EQ(platform::GetLastError(), platform::kErrorInvalidHandle);
    EXPECT_EQ(NamedMutex::Open("Global\\SHARED_NAME"), nullptr);
}

TEST_F(NamedObjectsTest, NamesAreKeptApartExactlyAndNeverLeaveTheObjectFolder) {
    // The names are chosen to collide or escape if the encoding were loose. For example, "%2E"
    // becomes "%252E" because the percent sign is itself encoded, so it cannot meet a name whose
    // leading dot was encoded.
    const std::vector<std::string> names = {
        "Global\\UPGRADE", "global\\upgrade", "Global/UPGRADE", "..", "../../escape", "..\\..\\escape",
        ".hidden", "%2E", "a b", "Global\\UPGRADE%", "\xC3\xA9t\xC3\xA9", std::string(150, 'x')};
    // Keeps all the events held at once. If two names led to the same file, the later Create would
    // find a held object and report that it already exists.
    std::vector<std::unique_ptr<NamedEvent>> events;
    for (const auto& name : names) {
        events.push_back(NamedEvent::Create(name, false, false));
        ASSERT_NE(events.back(), nullptr) << name;
        EXPECT_EQ(platform::GetLastError(), platform::kErrorSuccess) << name << " taken by another name";
    }
    // Each name reaches its own event and no other.
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto opened = NamedEvent::Open(names[i]);
        ASSERT_NE(opened, nullptr) << names[i];
        opened->Set();
        for (std::size_t j = 0; j < names.size(); ++j)
            EXPECT_EQ(events[j]->IsSet(), i == j) << names[i] << " reached " << names[j];
        // Clears the signal before the next round, which relies on starting with no event set.
        events[i]->Reset();
    }
    // Nothing was made outside the object folder.
    const fs::path folder = platform::ResolveDevicePath("\\System\\NamedObjects");
    for (const auto& entry : fs::recursive_directory_iterator(root_.path())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(entry.path().parent_path(), folder) << entry.path();
        }
    }
    // Letters are not encoded, so this name stays 300 characters long, too long for a file name,
    // and Create refuses it.
    EXPECT_EQ(NamedEvent::Create(std::string(300, 'y'), false, false), nullptr);
    EXPECT_EQ(platform::GetLastError(), platform::kErrorInvalidParameter);
}

TEST_F(NamedObjectsTest, ObjectsArePrivateToTheirOwner) {
    // Held to the end of the test, so that the object folder exists and has at least this event's
    // file in it.
    auto event = NamedEvent::Create("Global\\PRIVATE", false, false);
    const fs::path folder = platform::ResolveDevicePath("\\System\\NamedObjects");
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    for (const auto& entry : fs::directory_iterator(folder)) {
        ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
        // Looks only at the group and other bits, so the owner's bits may differ from file to
        // file. The folder itself must be exactly 0700.
        EXPECT_EQ(info.st_mode & 0077, 0u) << entry.path();
    }
}

TEST_F(NamedObjectsTest, EachDeviceRootHasItsOwnObjects) {
    auto here = NamedEvent::Create("Global\\ROOTED", false, false);
    TempFolder other("named-objects-other");
    // Changes the folder in which later calls look names up. The event behind `here` stays tied to
    // the folder it was created in, so setting its namesake leaves it unset.
    platform::SetDeviceRoot(other.path());
    EXPECT_EQ(NamedEvent::Open("Global\\ROOTED"), nullptr);
    auto there = NamedEvent::Create("Global\\ROOTED", false, false);
    EXPECT_EQ(platform::GetLastError(), platform::kErrorSuccess);
    there->Set();
    EXPECT_FALSE(here->IsSet());
    there.reset();
    platform::SetDeviceRoot(root_.path());
}

TEST_F(NamedObjectsTest, AMutexWhoseOwnerProcessDiedPassesOnAsAbandoned) {
    auto probe = Probe({"mutex", "Global\\MUTEX", "lock", "Global\\MUTEX", "print", "owner", "await-file",
                        Flag("go").string(), "die"});
    ASSERT_TRUE(probe->WaitForOutput("owner"));
    // Must be opened before the flag is touched: this handle keeps the mutex in being once the
    // probe, its only other holder, has died.
    auto mutex = NamedMutex::Open("Global\\MUTEX");
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(mutex->Wait(10), WAIT_TIMEOUT);
    Touch(Flag("go"));
    // An abandoned result still makes the caller the owner, which is why Release succeeds next.
    // The state is reported once, and the wait after that release is an ordinary one.
    EXPECT_EQ(mutex->Wait(INFINITE), WAIT_ABANDONED);
    EXPECT_TRUE(mutex->Release());
    EXPECT_EQ(mutex->Wait(INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(mutex->Release());
    EXPECT_EQ(probe->Wait(), 0);
}

TEST_F(NamedObjectsTest, AMutexPassesBetweenProcessesWhenReleased) {
    // Created already owned by this thread, so the probe cannot get the lock before the Release
    // below.
    auto mutex = NamedMutex::Create("Global\\TURNS", true);
    ASSERT_NE(mutex, nullptr);
    auto probe = Probe({"mutex", "Global\\TURNS", "print", "waiting", "lock", "Global\\TURNS", "unlock",
                        "Global\\TURNS"});
    ASSERT_TRUE(probe->WaitForOutput("waiting"));
    EXPECT_TRUE(mutex->Release());
    ASSERT_EQ(probe->Wait(), 0);
    // "locked" shows a regular hand-over; a mutex left by a dead owner would have printed
    // "abandoned".
    EXPECT_NE(probe->Output().find("locked\nunlocked"), std::string::npos) << probe->Output();
}

TEST_F(NamedObjectsTest, AMutexIsRecursiveAndOwnedByAThread) {
    auto mutex = NamedMutex::Create("", false);
    ASSERT_NE(mutex, nullptr);
    EXPECT_FALSE(mutex->Release());
    EXPECT_EQ(platform::GetLastError(), kErrorNotOwner);
    EXPECT_EQ(mutex->Wait(INFINITE), WAIT_OBJECT_0);
    // The owner may wait again without blocking, and each wait counts. Two waits need the two
    // releases at the end, and a third release fails.
    EXPECT_EQ(mutex->Wait(0), WAIT_OBJECT_0);

    std::uint32_t otherThread = 0;
    // Starts as true so that the false expected below can only come from Release. The thread uses
    // the same handle, which shows that ownership belongs to the thread and not to the handle.
    bool otherReleased = true;
    std::thread([&] {
        otherThread = mutex->Wait(0);
        otherReleased = mutex->Release();
    }).join();
    EXPECT_EQ(otherThread, WAIT_TIMEOUT);
    EXPECT_FALSE(otherReleased);

    EXPECT_TRUE(mutex->Release());
    EXPECT_TRUE(mutex->Release());
    EXPECT_FALSE(mutex->Release());
}

TEST_F(NamedObjectsTest, AMutexWhoseOwnerThreadEndedPassesOnAsAbandoned) {
    auto mutex = NamedMutex::Create("Global\\THREAD_OWNED", false);
    // The thread ends while it owns the mutex, and join makes sure of that before the next wait.
    // The handle stays open, so it is the end of the thread that abandons the mutex.
    std::thread([&] { EXPECT_EQ(mutex->Wait(INFINITE), WAIT_OBJECT_0); }).join();
    EXPECT_EQ(mutex->Wait(INFINITE), WAIT_ABANDONED);
    EXPECT_TRUE(mutex->Release());
}

TEST_F(NamedObjectsTest, SharedMemoryIsOneBlockForEveryProcess) {
    auto block = SharedMemory::Create("Global\\MEMORY", 444);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->Size(), 444u);
    for (std::size_t i = 0; i < block->Size(); ++i) ASSERT_EQ(block->Data()[i], std::byte{0}) << i;
    // Thirteen characters and the zero byte make 14, filling offsets 26 to 39. The probe's read
    // step stops at that zero byte.
    std::memcpy(block->Data() + 26, "from the test", 14);

    // Both offsets lie beyond the 8 bytes asked for, so they work only on the existing block. The
    // write step checks 400 + 14 = 414 against 444; with a block of 8 bytes it would write
    // nothing.
    auto probe = Probe({"memory", "Global\\MEMORY", "8", "read", "Global\\MEMORY", "26", "write", "Global\\MEMORY",
                        "400", "from the probe"});
    ASSERT_EQ(probe->Wait(), 0);
    // The probe asked for 8 bytes and got the existing 444.
    EXPECT_NE(probe->Output().find("read from the test"), std::string::npos) << probe->Output();
    EXPECT_STREQ(reinterpret_cast<const char*>(block->Data() + 400), "from the probe");

    EXPECT_EQ(SharedMemory::Create("Global\\EMPTY", 0), nullptr);
    EXPECT_EQ(platform::GetLastError(), platform::kErrorInvalidParameter);
}

TEST_F(NamedObjectsTest, AGoneBlockComesBackZeroed) {
    auto block = SharedMemory::Create("Global\\AGAIN", 32);
    // Fills the block with a non-zero value, so that bytes surviving from the old object would
    // show up in the check for zeros.
    std::memset(block->Data(), 0x5A, 32);
    block.reset();
    // The new size differs from the old one, so reopening the left-over block would show as 32
    // bytes and as an "already exists" error.
    block = SharedMemory::Create("Global\\AGAIN", 64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(platform::GetLastError(), platform::kErrorSuccess);
    ASSERT_EQ(block->Size(), 64u);
    for (std::size_t i = 0; i < 64; ++i) ASSERT_EQ(block->Data()[i], std::byte{0}) << i;
}

TEST_F(NamedObjectsTest, ManyThreadsSettingAndWaitingLoseNoSignal) {
    // Each set of the auto-reset event is taken by exactly one wait, when
    // every set waits until the previous signal is gone.
    auto event = NamedEvent::Create("Global\\COUNTED", false, false);
    constexpr int kSignals = 200;
    std::atomic<int> taken{0};
    std::vector<std::thread> waiters;
    for (int w = 0; w < 4; ++w)
        waiters.emplace_back([&] {
            // Each waiter has a handle of its own. Open finds the event because the main thread
            // holds it until the waiters are joined.
            auto mine = NamedEvent::Open("Global\\COUNTED");
            // The short time-out lets a waiter look at the count again, so the ones that miss the
            // last signal still finish.
            while (taken.load() < kSignals)
                if (mine->Wait(50) == WAIT_OBJECT_0) ++taken;
        });
    for (int i = 0; i < kSignals; ++i) {
        // Setting an event that is already set would merge two signals into one, and the count
        // would stop short of 200. So each round waits until the previous signal has been taken.
        ASSERT_TRUE(WaitUntil([&] { return !event->IsSet(); }));
        event->Set();
    }
    for (auto& t : waiters) t.join();
    EXPECT_EQ(taken.load(), kSignals);
}

}  // namespace named_objects_test
