/*
 * Carries progress to Refitview and messages back through one shared block. Senders write under
 * the named mutex, let it go and then set the user-interface event; the monitor thread waits for
 * the other event, reads the message byte and calls the handlers. The block has its own mutex and
 * the handler list another, and neither is held while handlers run. The constructor starts the
 * monitor last, and the destructor ends it before releasing what it uses.
 */
#include <algorithm>
#include <cstring>

#include "platform/named_objects.h"
#include "platform/processes.h"
#include "platform/text.h"
#include "trace.h"
#include "upgrade_block.h"
#include "upgrade_progress.h"

namespace stagehand {

using platform::named::INFINITE;
using platform::named::NamedEvent;
using platform::named::NamedMutex;
using platform::named::SharedMemory;
using platform::named::WAIT_ABANDONED;
using platform::named::WAIT_FAILED;
using platform::named::WAIT_OBJECT_0;
namespace Block = UpgradeBlock;

namespace {

// How long destruction waits for the monitor to report its end before it
// waits for the thread itself.
constexpr std::uint32_t kMonitorExitWaitMs = 100;

}  // namespace

// Both ends count, so 1 and 37 are known; 0 and 38 are not.
bool IsKnownMessage(std::uint8_t code) { return code >= Block::kFirstMessage && code <= Block::kLastMessage; }

// Remembers the result of the wait, because only a wait that gave ownership may be followed by a
// release.
class WindowsUpgradeProgress::BlockLock {
public:
    explicit BlockLock(WindowsUpgradeProgress& progress) : progress_(progress), result_(progress.LockShmemMutex()) {}
    ~BlockLock() {
        // An abandoned mutex, whose last owner ended without releasing it, belongs to the waiter
        // too and must be released.
        if (result_ == WAIT_OBJECT_0 || result_ == WAIT_ABANDONED) progress_.shmemMutex_->Release();
    }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;

private:
    WindowsUpgradeProgress& progress_;
    std::uint32_t result_;
};

// The thread object is only created in the initializer list. It starts in the last statement,
// since the monitor uses the events, block and mutex set up in between.
WindowsUpgradeProgress::WindowsUpgradeProgress(std::wstring programPath, ThreadFactory& factory)
    : monitorExited_(MakeAnyEvent(true)),
      monitorThread_(factory.CreateThread(MessageMonitorThreadBootStrap, kMonitorPriority, false)),
      programPath_(std::move(programPath)) {
    uiEvent_ = NamedEvent::Create(kRefitviewEvent, false, false);
    comEvent_ = NamedEvent::Create(kUpgradeComEvent, false, false);
    exitEvent_ = NamedEvent::Create("", false, false);
    shmemHandle_ = SharedMemory::Create(kUpgradeSharedMemory, Block::kSize);
    // A block of another size, left by an older program, is not used.
    if (shmemHandle_ && shmemHandle_->Size() >= Block::kSize) shmemUpgradeData_ = shmemHandle_->Data();
    shmemMutex_ = NamedMutex::Create(kUpgradeMutex, false);

    // KORVEL_ASSERT writes its expression as text, so the names of these locals are what appears
    // in the trace line.
    const NamedEvent* uiEvent = uiEvent_.get();
    const NamedEvent* comEvent = comEvent_.get();
    const NamedEvent* exitEvent = exitEvent_.get();
    const SharedMemory* shmemHandle = shmemHandle_.get();
    const std::byte* shmemUpgradeData = shmemUpgradeData_;
    const NamedMutex* shmemMutex = shmemMutex_.get();
    KORVEL_ASSERT(uiEvent != NULL && "uiEvent creation failed");
    KORVEL_ASSERT(comEvent != NULL && "comEvent creation failed");
    KORVEL_ASSERT(exitEvent != NULL && "exitEvent creation failed");
    KORVEL_ASSERT(shmemHandle != NULL && "shared memory creation failed");
    KORVEL_ASSERT(shmemUpgradeData != NULL && "shared memory mapping failed");
    KORVEL_ASSERT(shmemMutex != NULL && "shared memory mutex creation failed");

    {
        BlockLock hold(*this);
        // The 326 bytes are the index (1), the ring (25) and the six texts (300). The numbers and
        // the message byte behind them keep what they held.
        if (shmemUpgradeData_) std::memset(shmemUpgradeData_, 0, Block::kClearedBytes);
    }
    monitorThread_->StartThread(this);
}

WindowsUpgradeProgress::~WindowsUpgradeProgress() {
    // Wakes the monitor from its endless wait; a handler that is running finishes first.
    if (exitEvent_) exitEvent_->Set();
    // The result is not needed: resetting the thread object below waits for the thread's real end
    // either way.
    monitorExited_->WaitFor(1, kMonitorExitWaitMs);
    // The monitor uses the block, the mutex and the handlers: it must have
    // ended before they go.
    monitorThread_.reset();
    uiEvent_.reset();
    comEvent_.reset();
    exitEvent_.reset();
    // Dropped before the mapping it points into.
    shmemUpgradeData_ = nullptr;
    shmemHandle_.reset();
    shmemMutex_.reset();
}

std::uint32_t WindowsUpgradeProgress::LockShmemMutex() {
    // Waits without limit, so a holder that never lets go stops the caller. A missing mutex counts
    // as a failed wait.
    const std::uint32_t result = shmemMutex_ ? shmemMutex_->Wait(INFINITE) : WAIT_FAILED;
    // An abandoned mutex also writes this line, although the caller then owns it.
    KORVEL_ASSERT(result == WAIT_OBJECT_0 && "shared memory mutex lock failed");
    return result;
}

void WindowsUpgradeProgress::AddMessageHandler(MessageHandler handler) {
    // Handlers may be added while the monitor runs; one added during a message is first called for
    // the next.
    KorvelLock hold(handlerMutex_);
    handlers_.push_back(std::move(handler));
}

bool WindowsUpgradeProgress::LaunchRefitview() {
    const std::string program = platform::WideToUtf8(programPath_);
    // The comparison covers the whole string and is case-sensitive.
    for (const auto& running : platform::processes::Snapshot()) {
        // Already there: it needs no second start.
        if (platform::Utf8ToWide(running.imageName) == programPath_) return true;
    }
    if (!platform::processes::Process::Start(program, "")) {
        TRACE_ERROR("CreateProcess failed for: %s", program.c_str());
        return false;
    }
    return true;
}

void WindowsUpgradeProgress::SendUpgradeProgress(std::uint8_t code) {
    {
        BlockLock hold(*this);
        if (shmemUpgradeData_) {
            // With index 24 the code goes to byte 25 and the stored index becomes 0. Nothing
            // checks whether a slot has been read, so a 26th unread code overwrites the first.
            auto index = static_cast<std::size_t>(shmemUpgradeData_[Block::kWriteIndex]);
            // An index that is out of the ring restarts it.
            if (index >= Block::kRingLength) index = 0;
            shmemUpgradeData_[Block::kRing + index] = std::byte{code};
            shmemUpgradeData_[Block::kWriteIndex] = std::byte(static_cast<std::uint8_t>((index + 1) % Block::kRingLength));
        }
    }
    // Set after the lock is gone, so that the woken reader does not run straight into a held
    // mutex. It is set even when there is no block.
    if (!uiEvent_ || !uiEvent_->Set()) TRACE_ERROR("SetEvent failed");
}

void WindowsUpgradeProgress::WriteTexts(std::size_t offset, std::string_view t1, std::string_view t2,
                                        std::string_view t3) {
    BlockLock hold(*this);
    if (!shmemUpgradeData_) return;
    const std::string_view texts[] = {t1, t2, t3};
    for (std::size_t i = 0; i < 3; ++i) {
        // For the first group, offset 26, the second text starts at byte 76.
        std::byte* field = shmemUpgradeData_ + offset + i * Block::kTextField;
        const std::size_t length = std::min(texts[i].size(), Block::kTextMax);
        // Clearing the whole field removes the rest of a longer earlier text and supplies the
        // ending zero, as at most 49 of the 50 bytes are filled.
        std::memset(field, 0, Block::kTextField);
        std::memcpy(field, texts[i].data(), length);
    }
}

// Takes no lock itself; callers hold a BlockLock. The lowest byte goes first whatever the
// processor's order: 0x01020304 is stored as 04 03 02 01.
void WindowsUpgradeProgress::WriteNumber(std::size_t offset, std::uint32_t value) {
    if (!shmemUpgradeData_) return;
    for (std::size_t i = 0; i < 4; ++i)
        shmemUpgradeData_[offset + i] = std::byte(static_cast<std::uint8_t>(value >> (8 * i)));
}

void WindowsUpgradeProgress::SetTextsA(std::string_view t1, std::string_view t2, std::string_view t3) {
    WriteTexts(Block::kTextsA, t1, t2, t3);
    SendUpgradeProgress(Block::kCodeTextsA);
}

void WindowsUpgradeProgress::SetValue1(std::uint32_t value) {
    // Unlike the other setters, this one sends no progress code, so the value waits in the block
    // without an announcement.
    BlockLock hold(*this);
    WriteNumber(Block::kValue1, value);
}

void WindowsUpgradeProgress::SetTextsB(std::string_view t1, std::string_view t2, std::string_view t3) {
    WriteTexts(Block::kTextsB, t1, t2, t3);
    SendUpgradeProgress(Block::kCodeTextsB);
}

std::wstring WindowsUpgradeProgress::GetProgramPath() const { return programPath_; }

void WindowsUpgradeProgress::SetValueList(std::span<const std::uint32_t> values) {
    // Thirty values become 25, the last of them filling bytes 440 to 443, the end of the block.
    const std::size_t count = std::min(values.size(), Block::kValueListMax);
    {
        BlockLock hold(*this);
        // Count and values are written under one lock, so a reader that takes the mutex never sees
        // a new count with old values. An empty list writes only the count 0.
        WriteNumber(Block::kValueCount, static_cast<std::uint32_t>(count));
        for (std::size_t i = 0; i < count; ++i) WriteNumber(Block::kValueList + 4 * i, values[i]);
    }
    // Sent outside the scope above, so the values are complete and the mutex is free before the
    // code is announced.
    SendUpgradeProgress(Block::kCodeValueList);
}

void WindowsUpgradeProgress::SetValue2(std::uint32_t value) {
    {
        BlockLock hold(*this);
        WriteNumber(Block::kValue2, value);
    }
    SendUpgradeProgress(Block::kCodeValue2);
}

std::uint32_t WindowsUpgradeProgress::MessageMonitorThreadBootStrap(void* progress) {
    TRACE_THREAD("Thread started");
    // The pointer is the object that the constructor passed to StartThread; its destructor waits
    // for this thread, so it stays valid here.
    static_cast<WindowsUpgradeProgress*>(progress)->MessageMonitorThread();
    TRACE_THREAD("Thread exiting");
    return 0;
}

void WindowsUpgradeProgress::MessageMonitorThread() {
    // The message event stands first, so only its signal gives WAIT_OBJECT_0; the exit event gives
    // another result and ends the loop.
    NamedEvent* const events[] = {comEvent_.get(), exitEvent_.get()};
    for (;;) {
        // Without its events the monitor has nothing to wait for.
        if (platform::named::WaitForAnyEvent(events, INFINITE) != WAIT_OBJECT_0) break;
        // Stays 0 when there is no block, which is then turned away as an unknown message.
        std::uint8_t code = 0;
        {
            BlockLock hold(*this);
            if (shmemUpgradeData_) code = static_cast<std::uint8_t>(shmemUpgradeData_[Block::kMessage]);
        }
        if (!IsKnownMessage(code)) {
            TRACE_INFO("Unknown data:%u from Refitview", static_cast<unsigned>(code));
            continue;
        }
        // Calling from a copy leaves both locks free, so a handler may send progress or add
        // another handler.
        std::vector<MessageHandler> handlers;
        {
            KorvelLock hold(handlerMutex_);
            handlers = handlers_;
        }
        for (const auto& handler : handlers) handler(code);
        // Runs after the handlers, so progress codes they queued for this message are cleared as
        // well. The 26 bytes are the index and the ring; the texts stay.
        if (code == Block::kMessageClearsRing) {
            BlockLock hold(*this);
            if (shmemUpgradeData_) std::memset(shmemUpgradeData_, 0, Block::kRing + Block::kRingLength);
        }
    }
    // Reached however the loop ends, so the destructor's short wait can finish early.
    monitorExited_->Set(1);
}

}  // namespace stagehand
