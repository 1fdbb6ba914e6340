#pragma once
// Accepts connections from a listener on a thread of its own (priority 249)
// and hands each one, wrapped in a peek stream, to the data handler
// manager. A listener whose Accept fails is closed and, after a pause that
// doubles up to five seconds, opened again: intake never stops for good.
#include <atomic>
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

    // Opens the listener and starts accepting.
    ListenerJobSource(std::shared_ptr<Listener> listener, std::shared_ptr<DataHandlerManager> manager,
                      const std::shared_ptr<ThreadFactory>& factory);
    ListenerJobSource(const ListenerJobSource&) = delete;
    ListenerJobSource& operator=(const ListenerJobSource&) = delete;
    // Stops accepting and waits for the accept thread.
    virtual ~ListenerJobSource();

    // Wraps an accepted connection in a peek stream and submits it.
    virtual void Submit(std::shared_ptr<ByteStream> accepted);

    const std::shared_ptr<Listener>& GetListener() const { return listener_; }

private:
    static constexpr std::uint32_t kWakeBit = 1;
    static constexpr std::uint32_t kExitBit = 1;

    static std::uint32_t AcceptProcedure(void* source);
    void AcceptLoop();

    std::atomic<bool> running_{true};
    std::unique_ptr<Thread> acceptThread_;
    std::shared_ptr<Listener> listener_;
    std::unique_ptr<Event> exit_;
    std::shared_ptr<DataHandlerManager> manager_;
    std::unique_ptr<Event> wake_;
    bool listening_ = false;
    // Open and Close of the listener never overlap, so a Close from the
    // destructor cannot be undone by an Open of the accept thread.
    std::mutex openLock_;
};
