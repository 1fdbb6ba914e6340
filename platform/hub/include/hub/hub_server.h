#pragma once
// The property hub on a local socket: every connection is one peer with a
// reader thread and a writer thread of its own, so a slow or stuck peer never
// holds up the frames for the others.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "hub/hub_router.h"

namespace hub {

struct HubOptions {
    std::filesystem::path socketPath;
    // Receives one line per routed frame ("<- peer 2 {...}", "-> peer 1 {...}")
    // and per connection event; empty: nothing is logged.
    std::function<void(std::string_view line)> log;
    // A peer that lets more than this much wait unread is disconnected.
    std::size_t maxQueuedBytes = std::size_t{64} << 20;
};

class HubServer {
public:
    explicit HubServer(HubOptions options);
    ~HubServer();
    HubServer(const HubServer&) = delete;
    HubServer& operator=(const HubServer&) = delete;

    // Binds the socket and starts accepting. Throws std::runtime_error with a
    // readable reason (path in use by a running hub, not a socket, ...).
    void Start();
    // Disconnects every peer, stops accepting and removes the socket file.
    void Stop();

    const std::filesystem::path& SocketPath() const { return options_.socketPath; }

private:
    struct Peer;

    void AcceptLoop();
    void AcceptOne();
    void ReadLoop(const std::shared_ptr<Peer>& peer);
    static void WriteLoop(const std::shared_ptr<Peer>& peer);
    void Deliver(const RouteResult& result);  // routerLock_ held
    void ReapFinished();
    void Wake();
    void Log(const std::string& line);

    HubOptions options_;
    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    bool started_ = false;
    std::thread acceptThread_;

    std::mutex routerLock_;
    HubRouter router_;

    std::mutex peersLock_;
    std::map<PeerId, std::shared_ptr<Peer>> peers_;
    PeerId nextPeer_ = 1;

    std::mutex logLock_;
};

}  // namespace hub
