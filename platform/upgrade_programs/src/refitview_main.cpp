// Refitview: the upgrade user interface. It steps aside when the setup
// library asks it to close, comes back when the library confirms its start,
// and reads the progress that the library writes into the shared block.
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/named_objects.h"
#include "platform/command_line.h"
#include "stand_in.h"

namespace {

using namespace platform::named;
using platform::upgrade_programs::MillisecondsSince;
using platform::upgrade_programs::StandIn;

// The shared block as this program reads it.
constexpr std::size_t kBlockSize = 444;
// Byte offsets into the block. The index is byte 0 and the ring fills bytes 1 to 25, so the first
// three 50-byte texts start at 26 and the next three at 176. Those end at 326, and the four-byte
// numbers start at the next multiple of four, 328. The list of 25 numbers at 344 ends at 444,
// which is kBlockSize.
constexpr std::size_t kIndexAt = 0;
constexpr std::size_t kRingAt = 1;
constexpr std::size_t kRingLength = 25;
constexpr std::size_t kTextsAAt = 26;
constexpr std::size_t kTextsBAt = 176;
constexpr std::size_t kTextLength = 50;
constexpr std::size_t kValue1At = 328;
constexpr std::size_t kMessageAt = 332;
constexpr std::size_t kCountAt = 336;
constexpr std::size_t kValue2At = 340;
constexpr std::size_t kListAt = 344;
constexpr std::size_t kListLength = 25;

// The program's side of the progress exchange. It only opens the four objects and never creates
// them, so Describe and SendMessage, which use them unchecked, may be called only after Open has
// returned true.
class Progress {
public:
    // True once every object of the library's progress exchange is open.
    bool Open() {
        // Main calls this on each pass until it succeeds. Objects found earlier are kept, so they
        // may appear in any order and at different times.
        if (ui_ && com_ && mutex_ && block_) return true;
        if (!ui_) ui_ = NamedEvent::Open("Global\\REFITVIEW_EVENT");
        if (!com_) com_ = NamedEvent::Open("Global\\UPGRADE_COM_EVENT");
        if (!mutex_) mutex_ = NamedMutex::Open("Global\\UPGRADE_SHMEM_MUTEX");
        if (!block_) block_ = SharedMemory::Open("Global\\UPGRADE_SHARED_MEMORY");
        // The offsets above reach up to byte 444, so a smaller block is dropped rather than read
        // past its end; the next call tries to open it again.
        if (block_ && block_->Size() < kBlockSize) block_.reset();
        return ui_ && com_ && mutex_ && block_;
    }
    NamedEvent* Announcements() const { return ui_.get(); }

    // One line that tells what the block holds after a progress code.
    std::string Describe() {
        Hold hold(*mutex_);
        const auto* data = reinterpret_cast<const unsigned char*>(block_->Data());
        const unsigned index = data[kIndexAt];
        // The newest code sits one slot before the index. Adding 25 before the modulo keeps the
        // unsigned arithmetic from wrapping below zero: index 3 gives slot 2, and index 0 gives
        // slot 24, the last one.
        const unsigned last = data[kRingAt + (index + kRingLength - 1) % kRingLength];
        std::string line = "progress index=" + std::to_string(index) + " code=" + std::to_string(last) + " ring=";
        for (std::size_t i = 0; i < kRingLength; ++i) line += (i ? "," : "") + std::to_string(data[kRingAt + i]);
        if (last == 32 || last == 33) {
            const std::size_t at = last == 32 ? kTextsAAt : kTextsBAt;
            line += " texts=";
            for (std::size_t i = 0; i < 3; ++i) line += (i ? "|" : "") + Text(data + at + i * kTextLength);
        } else if (last == 13) {
            // The count is logged as it stands in the block, but the loop stops at the list's 25
            // entries: a count of 40 prints "values=40:" and 25 numbers.
            const std::uint32_t count = Number(data + kCountAt);
            line += " values=" + std::to_string(count) + ":";
            for (std::size_t i = 0; i < count && i < kListLength; ++i)
                line += (i ? "," : "") + std::to_string(Number(data + kListAt + 4 * i));
        } else if (last == 14) {
            line += " value1=" + std::to_string(Number(data + kValue1At)) +
                    " value2=" + std::to_string(Number(data + kValue2At));
        }
        // Kept for LastCode, so an echo answers the code that was just logged even if the block
        // has changed since.
        lastCode_ = static_cast<std::uint8_t>(last);
        return line;
    }
    std::uint8_t LastCode() const { return lastCode_; }

    void SendMessage(std::uint8_t code) {
        {
            Hold hold(*mutex_);
            // The message field is four bytes wide with the low byte first, so the upper three are
            // cleared and the code goes into the first.
            std::memset(block_->Data() + kMessageAt, 0, 4);
            block_->Data()[kMessageAt] = std::byte{code};
        }
        // Set after the inner scope has released the mutex, so a reader woken by it need not wait
        // for this program.
        com_->Set();
    }

private:
    struct Hold {
        // Takes the mutex for a scope. Any result but WAIT_FAILED counts as ownership, including a
        // mutex abandoned by its former owner, and only an owned mutex is released.
        explicit Hold(NamedMutex& mutex) : mutex(mutex), owned(mutex.Wait(INFINITE) != WAIT_FAILED) {}
        ~Hold() {
            if (owned) mutex.Release();
        }
        NamedMutex& mutex;
        bool owned;
    };
    // A text that fills all 50 bytes has no terminator, so the length is bounded by the field as
    // well as by a null.
    static std::string Text(const unsigned char* field) {
        std::size_t length = 0;
        while (length < kTextLength && field[length]) ++length;
        return std::string(reinterpret_cast<const char*>(field), length);
    }
    // Puts the number together low byte first, whatever the host's byte order or the field's
    // alignment: bytes 16, 39, 0, 0 give 16 + 39 * 256 = 10000.
    static std::uint32_t Number(const unsigned char* at) {
        return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
    }

    std::unique_ptr<NamedEvent> ui_;
    std::unique_ptr<NamedEvent> com_;
    std::unique_ptr<NamedMutex> mutex_;
    std::unique_ptr<SharedMemory> block_;
    std::uint8_t lastCode_ = 0;
};

// Running listens for a close request. SteppedAside listens for neither request nor confirmation
// until its own confirmation has been taken, and AwaitingStart listens for the library's.
enum class State { Running, SteppedAside, AwaitingStart };

constexpr char kUsage[] =
    "usage: refitview\n"
    "  Stands in for the upgrade user interface: it steps aside when the setup\n"
    "  library asks it to close, comes back when the library confirms its start,\n"
    "  and logs the progress that the library reports; with nothing to do it ends\n"
    "  after a minute. Its settings are \"\\StandIns\\Refitview.conf\" under the\n"
    "  device root ($PRINTER_DEVICE_ROOT); what it did goes to\n"
    "  \"\\StandIns\\Refitview.log\" and standard error. The setup library starts\n"
    "  it; it takes no arguments.\n";

}  // namespace

// A single loop drives everything: each pass tries to open the progress objects, advances the
// state, waits up to 20 ms on the events that matter in that state, and handles at most one of
// them.
int main(int argc, char** argv) {
    if (const auto status = platform::CheckCommandLine(
            "refitview", argc, argv, kUsage, platform::NoArguments))
        return *status;
    const StandIn ui("Refitview");
    const std::string onClose = ui.Setting("close", "stay");
    const bool acknowledge = ui.Setting("ack", "yes") == "yes";
    const bool echo = ui.Setting("messages", "none") == "echo";
    const long linger = ui.Number("linger_ms", 60000);

    auto requestClose = NamedEvent::Create("Global\\DLL_REQUEST_CLOSE", false, false);
    auto startConfirm = NamedEvent::Create("Global\\DLL_UI_START_CONFIRM", false, false);
    auto acknowledged = NamedEvent::Create("Global\\REFITVIEW_ACK", false, false);
    if (!requestClose || !startConfirm || !acknowledged) {
        ui.Log("cannot create its events");
        return 1;
    }
    // Logged only once all three events exist, so whoever sees this line can open them.
    ui.Log("ready");

    Progress progress;
    bool progressOpen = false;
    State state = State::Running;
    auto lastActivity = std::chrono::steady_clock::now();
    for (;;) {
        if (!progressOpen && progress.Open()) {
            progressOpen = true;
            ui.Log("progress objects opened");
        }
        // Its own confirmation must be taken by the library before this
        // program waits on the same event for the library's.
        if (state == State::SteppedAside && !startConfirm->IsSet()) {
            state = State::AwaitingStart;
            ui.Log("waiting for the start confirmation");
        }

        std::vector<NamedEvent*> events;
        if (state == State::Running) events.push_back(requestClose.get());
        if (state == State::AwaitingStart) events.push_back(startConfirm.get());
        if (progressOpen) events.push_back(progress.Announcements());
        // Stays a timeout when there is nothing to wait on, which happens while stepped aside
        // without progress objects, so the idle check below covers that case too.
        std::uint32_t result = WAIT_TIMEOUT;
        if (events.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        else
            result = WaitForAnyEvent(events, 20);
        if (result == WAIT_TIMEOUT || result == WAIT_FAILED) {
            // Idle time counts from the last signalled event, not from the start; opening the
            // progress objects or changing state does not extend it.
            if (MillisecondsSince(lastActivity) > linger) {
                ui.Log("ending: nothing to do");
                return 0;
            }
            continue;
        }
        lastActivity = std::chrono::steady_clock::now();
        // The position of an event in the list depends on the state: progress is second while
        // running but first while stepped aside. The result is therefore turned back into a
        // pointer and compared.
        NamedEvent* signalled = events[result - WAIT_OBJECT_0];
        if (signalled == requestClose.get()) {
            ui.Log("close requested");
            // A refusal leaves the state at Running, so later requests are heard and refused too.
            // Any setting other than "refuse" or "exit" acts as "stay".
            if (onClose == "refuse") {
                ui.Log("refused");
            } else if (onClose == "exit") {
                startConfirm->Set();
                ui.Log("confirmed; ending");
                return 0;
            } else {
                startConfirm->Set();
                ui.Log("confirmed; stepped aside");
                state = State::SteppedAside;
            }
        } else if (signalled == startConfirm.get()) {
            ui.Log("start confirmed");
            if (acknowledge) {
                acknowledged->Set();
                ui.Log("acknowledged");
            } else {
                ui.Log("not acknowledging");
            }
            return 0;
        } else {
            // Describe has to come before LastCode, since it is what stores the code that the echo
            // sends.
            ui.Log(progress.Describe());
            if (echo) {
                progress.SendMessage(progress.LastCode());
                ui.Log("message " + std::to_string(progress.LastCode()));
            }
        }
    }
}
