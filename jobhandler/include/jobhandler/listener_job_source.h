#pragma once
// Accepts connections from a listener on a thread of its own (priority 249)
// and hands each one, wrapped in a peek stream, to the data handler manager
// from a second thread, so that accepting never waits for a worker to
// start. A listener whose Accept fails is closed and, after a pause that
// doubles up to five seconds, opened again: intake never stops for good.
// With a connection limit, at most that many of its connections are held.
// A connection that arrives at the limit takes the place of the held one
// whose host has sent nothing for the longest time, once that one has been
// silent for kSilentGraceMs (whether it sent nothing at all or stalled after
// a few bytes); failing that, the place of the earliest held one whose bytes
// no data handler has taken for kSilentGraceMs (data that is no job, however
// fast it comes); failing that, after kSilentGraceMs of waiting, the place
// of the one whose host sent least in that time, when that is under
// kLeastBytesPerSecond. While every held connection brings a job whose host
// sends at least that, or has data not yet read, it waits for one to end
// (and further ones wait in the listen backlog). So clients that connect and
// only wait, send a byte now and then, or send what is no job cannot hold a
// real job up for more than a few seconds, while jobs still arriving faster
// than that are never cut off.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/event.h"
#include "framework/thread.h"

class ByteStream;
class DataHandlerManager;
class Listener;
class ThreadFactory;

class ListenerJobSource {
public:
    static constexpr std::uint32_t kAcceptPriority = 249;
    static constexpr std::uint32_t kFirstRetryMs = 100;
    static constexpr std::uint32_t kLongestRetryMs = 5000;
    // How long a connection whose host sends nothing keeps its place at the
    // limit (a host that connects sends its job at once and without pause).
    static constexpr std::uint32_t kSilentGraceMs = 2000;
    // The least a host sends while another connection waits for its place;
    // far below what a job's host sends, far above a byte now and then.
    static constexpr std::uint64_t kLeastBytesPerSecond = 128;

    // Opens the listener and starts accepting; a connection limit of 0
    // means no limit.
    ListenerJobSource(std::shared_ptr<Listener> listener, std::shared_ptr<DataHandlerManager> manager,
                      const std::shared_ptr<ThreadFactory>& factory, std::uint32_t connectionLimit = 0);
    ListenerJobSource(const ListenerJobSource&) = delete;
    ListenerJobSource& operator=(const ListenerJobSource&) = delete;
    // Stops accepting and waits for the accept thread.
    virtual ~ListenerJobSource();

    // Wraps an accepted connection in a peek stream and submits it.
    virtual void Submit(std::shared_ptr<ByteStream> accepted);

    const std::shared_ptr<Listener>& GetListener() const { return listener_; }

    // Accepted connections not yet let go by whoever holds them.
    std::uint32_t HeldConnections() const;

private:
    struct Slots;
    class HeldStream;

    static constexpr std::uint32_t kWakeBit = 1;
    static constexpr std::uint32_t kExitBit = 1;

    static std::uint32_t AcceptProcedure(void* source);
    void AcceptLoop();
    static std::uint32_t HandOverProcedure(void* source);
    void HandOverLoop();
    // Waits until the accepted connection may be held, making room at the
    // limit by closing the connection silent longest; false when stopping.
    bool MakeRoom();
    // The stream, counted as held until its last holder lets it go.
    std::shared_ptr<ByteStream> Counted(std::shared_ptr<ByteStream> accepted);

    std::atomic<bool> running_{true};
    const std::uint32_t connectionLimit_;
    const std::shared_ptr<Slots> slots_;
    std::unique_ptr<Thread> acceptThread_;
    std::unique_ptr<Thread> handOverThread_;
    std::shared_ptr<Listener> listener_;
    std::unique_ptr<Event> exit_;
    std::shared_ptr<DataHandlerManager> manager_;
    std::unique_ptr<Event> wake_;
    bool listening_ = false;
    // Open and Close of the listener never overlap, so a Close from the
    // destructor cannot be undone by an Open of the accept thread.
    std::mutex openLock_;
};
