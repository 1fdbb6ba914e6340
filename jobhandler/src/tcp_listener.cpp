#include "jobhandler/tcp_listener.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/event.h"
#include "jobhandler/socket_stream.h"
#include "platform/io_handle.h"
#include "platform/last_error.h"
#include "platform/tcp_socket.h"

namespace {

// A listening IPv4 socket on every local address: its descriptor and bound
// port, or -1 with the reason.
int ListeningSocket(std::uint16_t port, int backlog, std::uint16_t& bound, std::string& failure) {
    const int fd = platform::ListenTcp(port, backlog, bound);
    if (fd < 0) {
        failure = std::strerror(errno);
        platform::SetLastErrorFromErrno();
    }
    return fd;
}

}  // namespace

TcpListener::TcpListener(std::uint16_t port, int backlog) : port_(port), backlog_(backlog) {}

TcpListener::~TcpListener() { Close(); }

void TcpListener::Open() {
    std::shared_ptr<platform::IoHandle> previous;
    std::function<void(std::uint16_t)> onBound;
    std::function<void(const std::string&)> onFailed;
    std::string failure;
    std::uint16_t bound = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Opening again replaces the socket; the old one is moved out here and closed once the
        // lock is free.
        previous = std::move(socket_);
        const int fd = ListeningSocket(port_, backlog_, bound, failure);
        if (fd >= 0) {
            socket_ = platform::IoHandle::Adopt(fd);
            closed_ = false;
            boundPort_ = bound;
            // Copied under the lock, as a setter may replace the callback at any time.
            onBound = onBound_;
        } else {
            onFailed = onOpenFailed_;
        }
    }
    if (previous) previous->Close();
    // The callbacks run without the lock, so they may call BoundPort or Close; the mutex is not
    // recursive and would otherwise deadlock. Just one of the two is picked per Open.
    if (onFailed) onFailed(failure);
    if (onBound) onBound(bound);
}

std::shared_ptr<ByteStream> TcpListener::Accept() {
    std::shared_ptr<platform::IoHandle> listening;
    std::uint32_t idleTimeoutMs;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (closed_) return nullptr;
        listening = socket_;
        idleTimeoutMs = idleTimeoutMs_;
    }
    if (!listening) return nullptr;
    // This wait holds no lock, or Close could not get in to end it. The local reference keeps the
    // handle alive after Close has moved socket_ out.
    auto accepted = listening->Accept();
    if (!accepted) return nullptr;
    // Zero sets no limit. The value was read before the wait, so a change made meanwhile applies
    // from the next Accept.
    if (idleTimeoutMs != 0) accepted->SetWaitLimit(idleTimeoutMs);
    return MakeStream(std::move(accepted));
}

void TcpListener::Close() {
    std::shared_ptr<platform::IoHandle> listening;
    {
        std::lock_guard<std::mutex> hold(lock_);
        closed_ = true;
        // Moving the socket out means a second Close finds nothing left to close.
        listening = std::move(socket_);
    }
    if (listening) listening->Close();
}

std::uint16_t TcpListener::BoundPort() const {
    std::lock_guard<std::mutex> hold(lock_);
    // Keeps the last bound port after Close or a failed Open.
    return boundPort_;
}

void TcpListener::SetBoundCallback(std::function<void(std::uint16_t)> callback) {
    std::lock_guard<std::mutex> hold(lock_);
    onBound_ = std::move(callback);
}

void TcpListener::SetOpenFailedCallback(std::function<void(const std::string&)> callback) {
    std::lock_guard<std::mutex> hold(lock_);
    onOpenFailed_ = std::move(callback);
}

void TcpListener::SetIdleTimeout(std::uint32_t milliseconds) {
    std::lock_guard<std::mutex> hold(lock_);
    idleTimeoutMs_ = milliseconds;
}

std::shared_ptr<ByteStream> TcpListener::MakeStream(std::shared_ptr<platform::IoHandle> socket) {
    return std::make_shared<SocketStream>(std::move(socket));
}

ContextTcpListener::ContextTcpListener(std::shared_ptr<ReadContext> context, std::uint16_t port, int backlog)
    : TcpListener(port, backlog), context_(std::move(context)) {}

std::shared_ptr<ByteStream> ContextTcpListener::MakeStream(std::shared_ptr<platform::IoHandle> socket) {
    return std::make_shared<ContextSocketStream>(std::move(socket), context_);
}

// Never yields a connection: Accept waits until Close signals and then returns null.
SignalGate::SignalGate() : event_(MakeSimpleEvent(false)) {}

SignalGate::~SignalGate() { Close(); }

std::shared_ptr<ByteStream> SignalGate::Accept() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (closed_) return nullptr;
    }
    // Waits outside the lock, which Close needs in order to signal.
    event_->WaitSignal();
    return nullptr;
}

void SignalGate::Open() {
    std::lock_guard<std::mutex> hold(lock_);
    closed_ = false;
}

void SignalGate::Close() {
    std::lock_guard<std::mutex> hold(lock_);
    // Repeated calls signal only once until Open is called again.
    if (closed_) return;
    closed_ = true;
    event_->Signal();
}

WinsockSession::WinsockSession() : started_(true) {}

std::shared_ptr<Listener> WinsockSession::MakeTcpListener(std::shared_ptr<ReadContext> context, std::uint16_t port,
                                                          int backlog) {
    if (!started_) return nullptr;
    // Without a port the caller still gets a listener whose Accept blocks, so its accept loop
    // needs no special case.
    if (port == kNoTcpPort) return std::make_shared<SignalGate>();
    return std::make_shared<ContextTcpListener>(std::move(context), port, backlog);
}
