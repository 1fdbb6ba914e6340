/*
 * Runs the hub on a local stream socket, with one accepting thread and a reader and a writer
 * thread for each peer. A reader parses a frame, routes it under routerLock_ and queues the
 * results for the destination peers, whose writers send them, so a slow peer does not hold up the
 * others. When a connection ends, its reader cleans up and wakes the accepting thread, which joins
 * it and closes the descriptor. Where locks nest, routerLock_ is taken first; peersLock_ and a
 * peer's own lock are not held together.
 */
#include "hub/hub_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <vector>

#include "hub/frame_io.h"

namespace fs = std::filesystem;

namespace hub {

// State shared by the peer's two threads and by readers delivering to it. The mutex guards the
// queue, its byte count and the closing flag. The reader joins the writer, and the accepting
// thread or Stop joins the reader before closing the descriptor, so neither thread can use a
// number that was given out again.
struct HubServer::Peer {
    PeerId id = 0;
    int fd = -1;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::string> frames;
    std::size_t queuedBytes = 0;
    bool closing = false;
    std::thread reader;
    std::thread writer;
    std::atomic<bool> finished{false};
};

namespace {

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

sockaddr_un AddressOf(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The comparison leaves room for the final NUL: Linux has 108 bytes here, so a path may have
    // 107.
    if (text.empty() || text.size() >= sizeof address.sun_path)
        throw std::runtime_error("socket path is empty or too long for a local socket: " + text);
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// True when a hub already answers on the path.
bool SomeoneListens(const sockaddr_un& address) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A socket file whose process has ended refuses the connection. A running hub sees this probe
    // as a peer that connects and hangs up.
    bool listening = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return listening;
}

// A frame text on one log line.
std::string OneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

}  // namespace

HubServer::HubServer(HubOptions options) : options_(std::move(options)) {}

HubServer::~HubServer() { Stop(); }

void HubServer::Start() {
    if (started_) return;
    sockaddr_un address = AddressOf(options_.socketPath);
    std::error_code ec;
    // An error is not reported here; bind then fails and its message names the path.
    fs::create_directories(options_.socketPath.parent_path(), ec);
    struct stat info{};
    // lstat does not follow a symbolic link, so a link at this path is rejected as not being a
    // socket.
    if (::lstat(address.sun_path, &info) == 0) {
        if (!S_ISSOCK(info.st_mode))
            throw std::runtime_error(options_.socketPath.string() + " exists and is not a socket");
        if (SomeoneListens(address))
            throw std::runtime_error("a property hub already listens on " + options_.socketPath.string());
        ::unlink(address.sun_path);  // left behind by a hub that ended without cleaning up
    }
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error(SystemError("cannot create the hub socket"));
    // The mode is narrowed before listen, so nobody can connect while the file still has its
    // default permissions.
    if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(listenFd_, 64) != 0) {
        // The text is built before close, which may change errno.
        std::string reason = SystemError("cannot listen on " + options_.socketPath.string());
        ::close(listenFd_);
        listenFd_ = -1;
        throw std::runtime_error(reason);
    }
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        std::string reason = SystemError("cannot create the hub's wake pipe");
        ::close(listenFd_);
        listenFd_ = -1;
        ::unlink(address.sun_path);
        throw std::runtime_error(reason);
    }
    // Set only when everything is in place, so Stop does nothing after a failed start.
    started_ = true;
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

void HubServer::Stop() {
    if (!started_) return;
    started_ = false;
    // Must be set before Wake, or the accepting thread could wake, see no reason to end and wait
    // again.
    stopping_ = true;
    Wake();
    acceptThread_.join();

    std::vector<std::shared_ptr<Peer>> peers;
    {
        std::lock_guard<std::mutex> lock(peersLock_);
        // The list is complete, as the thread that adds peers has ended. It is copied because the
        // readers take peersLock_ while they finish; joining them with the lock held would
        // deadlock.
        for (auto& [id, peer] : peers_) peers.push_back(peer);
    }
    // Each reader sees the end of its connection, tells the others and ends.
    for (auto& peer : peers) ::shutdown(peer->fd, SHUT_RDWR);
    for (auto& peer : peers) {
        if (peer->reader.joinable()) peer->reader.join();
        ::close(peer->fd);
    }
    {
        std::lock_guard<std::mutex> lock(peersLock_);
        peers_.clear();
    }
    ::close(listenFd_);
    listenFd_ = -1;
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
    wakePipe_[0] = wakePipe_[1] = -1;
    ::unlink(options_.socketPath.c_str());
}

void HubServer::Wake() {
    // The value has no meaning; the byte only makes poll return.
    char byte = 1;
    while (::write(wakePipe_[1], &byte, 1) < 0 && errno == EINTR) {
    }
}

void HubServer::Log(const std::string& line) {
    if (!options_.log) return;
    std::lock_guard<std::mutex> lock(logLock_);
    options_.log(line);
}

void HubServer::AcceptLoop() {
    while (!stopping_) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        // There is no timeout, so a finished peer or a stop is noticed only through the pipe.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            Log(SystemError("-- hub cannot wait for peers"));
            return;
        }
        if (fds[1].revents) {
            char buffer[64];
            while (::read(wakePipe_[0], buffer, sizeof buffer) < 0 && errno == EINTR) {
            }
            // The pipe is drained before the scan: a peer that finishes after the scan writes a
            // new byte and is found next time. One scan serves any number of bytes.
            ReapFinished();
        }
        if (!stopping_ && (fds[0].revents & POLLIN)) AcceptOne();
    }
}

void HubServer::AcceptOne() {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        // Out of descriptors: the connection stays queued; do not spin on it.
        if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return;
    }
    // Only processes of the user who runs this printer may join it.
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // The kernel supplies these credentials, and the check comes before the connection gets an
    // entry or a thread.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || credentials.uid != ::geteuid()) {
        Log("-- refused a connection from user " + std::to_string(credentials.uid));
        ::close(fd);
        return;
    }
    auto peer = std::make_shared<Peer>();
    peer->fd = fd;
    {
        std::lock_guard<std::mutex> lock(peersLock_);
        peer->id = nextPeer_++;
        // Entered before the threads start, so answers to the first frame find their peer.
        peers_[peer->id] = peer;
    }
    Log("-- peer " + std::to_string(peer->id) + " connected");
    // The writer comes first, because the reader joins it at its end and must find it assigned.
    peer->writer = std::thread([peer] { WriteLoop(peer); });
    peer->reader = std::thread([this, peer] { ReadLoop(peer); });
}

void HubServer::ReadLoop(const std::shared_ptr<Peer>& peer) {
    const std::string name = "peer " + std::to_string(peer->id);
    std::string text;
    for (;;) {
        FrameRead read = ReadFrame(peer->fd, text);
        if (read == FrameRead::Closed) {
            Log("-- " + name + " hung up");
            break;
        }
        std::optional<HubMessage> message;
        if (read == FrameRead::Frame) message = ParseHubMessage(text);
        if (!message) {
            Log("-- " + name + " sent a malformed frame; its connection ends");
            break;
        }
        // Held through delivery, so frames are queued in the order they were routed. Otherwise an
        // older value could overtake a newer one.
        std::lock_guard<std::mutex> lock(routerLock_);
        Log("<- " + name + " " + OneLine(text));
        Deliver(router_.Route(peer->id, *message));
    }
    {
        std::lock_guard<std::mutex> lock(routerLock_);
        // Runs for every ended connection, whether or not the peer said goodbye.
        Deliver(router_.ForgetPeer(peer->id));
    }
    {
        std::lock_guard<std::mutex> lock(peer->lock);
        // The writer gives up what is still queued, and the shutdown below frees it if it is
        // blocked in a send.
        peer->closing = true;
        peer->frames.clear();
    }
    peer->wake.notify_all();
    ::shutdown(peer->fd, SHUT_RDWR);
    peer->writer.join();
    // Set before Wake, so the scan that follows the wake-up sees it. Stop keeps the pipe open
    // until the readers are joined, which makes the late Wake possible.
    peer->finished = true;
    Wake();
}

void HubServer::WriteLoop(const std::shared_ptr<Peer>& peer) {
    for (;;) {
        std::string frame;
        {
            std::unique_lock<std::mutex> lock(peer->lock);
            peer->wake.wait(lock, [&] { return peer->closing || !peer->frames.empty(); });
            if (peer->closing) return;
            frame = std::move(peer->frames.front());
            peer->frames.pop_front();
            // The frame being sent no longer counts towards the limit.
            peer->queuedBytes -= frame.size();
        }
        // One write per frame: a reader never finds two frames interleaved.
        if (!WriteAll(peer->fd, frame)) {
            ::shutdown(peer->fd, SHUT_RDWR);
            // Cleaning up is left to the reader, whose read ends after the shutdown.
            return;
        }
    }
}

void HubServer::Deliver(const RouteResult& result) {
    for (const std::string& note : result.notes) Log("-- " + note);
    for (const Routed& routed : result.messages) {
        std::shared_ptr<Peer> peer;
        {
            std::lock_guard<std::mutex> lock(peersLock_);
            auto it = peers_.find(routed.peer);
            // The copied pointer keeps the peer alive after the lock is released, even if it is
            // reaped meanwhile.
            if (it != peers_.end()) peer = it->second;
        }
        if (!peer) continue;
        std::string text = WriteHubMessage(routed.message);
        Log("-> peer " + std::to_string(routed.peer) + " " + text);
        bool overflow = false;
        {
            std::lock_guard<std::mutex> lock(peer->lock);
            if (peer->closing) continue;
            std::string frame = EncodeFrame(text);
            peer->queuedBytes += frame.size();
            peer->frames.push_back(std::move(frame));
            // Measured after adding: with a limit of 100 and 90 bytes queued, a frame of 20 makes
            // 110 and ends the connection. Waiting for room instead would stall every peer, as
            // routerLock_ is held here.
            overflow = peer->queuedBytes > options_.maxQueuedBytes;
        }
        peer->wake.notify_one();
        if (overflow) {
            Log("-- peer " + std::to_string(routed.peer) + " reads too slowly; its connection ends");
            ::shutdown(peer->fd, SHUT_RDWR);
        }
    }
}

void HubServer::ReapFinished() {
    std::vector<std::shared_ptr<Peer>> done;
    {
        std::lock_guard<std::mutex> lock(peersLock_);
        for (auto it = peers_.begin(); it != peers_.end();) {
            if (it->second->finished) {
                // Joined after the lock is released, so other threads can go on looking up peers.
                done.push_back(it->second);
                it = peers_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& peer : done) {
        peer->reader.join();
        ::close(peer->fd);
    }
}

}  // namespace hub
