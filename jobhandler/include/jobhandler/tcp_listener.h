#pragma once
// The TCP intake: a listening socket on every local IPv4 address, and the
// sockets library session through which TCP listeners are made.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "framework/event.h"
#include "jobhandler/listener.h"

namespace platform {
class IoHandle;
}

class TcpListener : public Listener {
public:
    // Port 0 asks for any free port; BoundPort then tells which one.
    TcpListener(std::uint16_t port, int backlog);
    ~TcpListener() override;

    // Accepted connections as SocketStream objects; null once closed or on
    // failure.
    std::shared_ptr<ByteStream> Accept() override;
    // Makes a new listening socket (address reuse on), bound to the port.
    // When bind or listen fails the listener stays without one, and Accept
    // returns null.
    void Open() override;
    // Closes the listening socket; a waiting Accept returns null.
    void Close() override;

    // The port the last successful Open bound, 0 before.
    std::uint16_t BoundPort() const;
    // Called with the bound port after every successful Open.
    void SetBoundCallback(std::function<void(std::uint16_t)> callback);
    // Called with the reason when Open cannot bind or listen.
    void SetOpenFailedCallback(std::function<void(const std::string&)> callback);
    // Connections accepted from now on are closed once a read or a write of
    // theirs has waited this long (0, the start value: never).
    void SetIdleTimeout(std::uint32_t milliseconds);

protected:
    // The stream for an accepted connection.
    virtual std::shared_ptr<ByteStream> MakeStream(std::shared_ptr<platform::IoHandle> socket);

private:
    const std::uint16_t port_;
    const int backlog_;
    mutable std::mutex lock_;
    std::shared_ptr<platform::IoHandle> socket_;
    bool closed_ = true;
    std::uint16_t boundPort_ = 0;
    std::uint32_t idleTimeoutMs_ = 0;
    std::function<void(std::uint16_t)> onBound_;
    std::function<void(const std::string&)> onOpenFailed_;
};

// A TCP listener whose connections consult a read context (the storage gate)
// before every read.
class ContextTcpListener : public TcpListener {
public:
    ContextTcpListener(std::shared_ptr<ReadContext> context, std::uint16_t port, int backlog);

protected:
    std::shared_ptr<ByteStream> MakeStream(std::shared_ptr<platform::IoHandle> socket) override;

private:
    std::shared_ptr<ReadContext> context_;
};

// Stands in for a TCP listener when no port is served: Accept waits until
// Close and then returns null.
class SignalGate : public Listener {
public:
    SignalGate();
    ~SignalGate() override;
    std::shared_ptr<ByteStream> Accept() override;
    void Open() override;
    void Close() override;

private:
    std::mutex lock_;
    bool closed_ = false;
    std::unique_ptr<SimpleEvent> event_;
};

// The sockets library of the platform. On this system it needs no start-up;
// the session is kept so that listeners are made the one way they always are.
class WinsockSession {
public:
    // The port that means "no TCP intake".
    static constexpr std::uint16_t kNoTcpPort = 65534;

    WinsockSession();
    bool IsStarted() const { return started_; }

    // A SignalGate for port 65534, else a ContextTcpListener with the context.
    std::shared_ptr<Listener> MakeTcpListener(std::shared_ptr<ReadContext> context, std::uint16_t port, int backlog);

private:
    bool started_;
};
