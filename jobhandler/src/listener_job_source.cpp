#include "jobhandler/listener_job_source.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <list>
#include <optional>
#include <vector>

#include "framework/thread_factory.h"
#include "jobhandler/data_handler_manager.h"
#include "jobhandler/listener.h"
#include "jobhandler/peek_stream.h"

using Clock = std::chrono::steady_clock;

// The accepted connections on their way to the manager and the held ones,
// shared with the streams, which may outlive the source.
struct ListenerJobSource::Slots {
    std::mutex lock;
    std::condition_variable changed;
    std::uint32_t held = 0;
    std::list<std::weak_ptr<HeldStream>> streams;      // the held ones, in the order they came
    std::deque<std::shared_ptr<ByteStream>> accepted;  // not yet handed over
    bool stopping = false;
};

// An accepted connection as it is handed on: counted as held until its last
// holder lets it go, and known by when its host was last heard from.
class ListenerJobSource::HeldStream : public ByteStream {
public:
    HeldStream(std::shared_ptr<ByteStream> connection, std::shared_ptr<Slots> slots)
        : ByteStream(IdentityOf(*connection)),
          connection_(std::move(connection)),
          slots_(std::move(slots)) {}
    ~HeldStream() override {
        connection_.reset();
        {
            std::lock_guard<std::mutex> hold(slots_->lock);
            --slots_->held;
        }
        slots_->changed.notify_all();
    }

    std::int32_t Read(void* buffer, std::int32_t count) override {
        const std::int32_t n = connection_->Read(buffer, count);
        if (n > 0) {
            lastHeard_ = Clock::now().time_since_epoch().count();
            read_ += std::uint64_t(n);
        }
        return n;
    }
    std::int32_t Write(const void* data, std::int32_t count) override { return connection_->Write(data, count); }
    std::int32_t WriteVector(const std::vector<std::uint8_t>& bytes) override {
        return connection_->WriteVector(bytes);
    }
    void Close() override {
        closed_ = true;
        connection_->Close();
    }
    std::uint32_t IsConnected() const override { return connection_->IsConnected(); }
    std::size_t BytesWaiting() const override { return connection_->BytesWaiting(); }

    // When its host was last heard from: the last byte read, or the
    // connection's start before any.
    Clock::time_point LastHeard() const { return Clock::time_point(Clock::duration(lastHeard_.load())); }
    // Still open, nothing read since `then` and nothing waiting to be read:
    // its host has sent nothing since (a reader busy elsewhere, or held at
    // the storage gate, leaves what came waiting, and so keeps its place).
    bool QuietSince(Clock::time_point then) const {
        return !closed_ && LastHeard() <= then && connection_->BytesWaiting() == 0;
    }
    // The bytes read from it so far.
    std::uint64_t BytesRead() const { return read_; }
    // The stream its data handlers read, once it is handed over.
    void Watch(const std::shared_ptr<PeekStream>& peeked) {
        std::lock_guard<std::mutex> hold(watchLock_);
        peeked_ = peeked;
    }
    // Still open and handed over, and no data handler has taken its bytes
    // since `then`: whatever its host sends, it is no job.
    bool NoJobSince(Clock::time_point then) const {
        std::shared_ptr<PeekStream> peeked;
        {
            std::lock_guard<std::mutex> hold(watchLock_);
            peeked = peeked_.lock();
        }
        if (closed_ || !peeked) return false;
        const std::optional<Clock::time_point> since = peeked->UnhandledSince();
        return since && *since <= then;
    }
    // Still open with nothing waiting to be read: what it sent is all read,
    // so what was read since a moment is what its host sent since.
    bool AllRead() const { return !closed_ && connection_->BytesWaiting() == 0; }

private:
    std::shared_ptr<ByteStream> connection_;
    const std::shared_ptr<Slots> slots_;
    std::atomic<Clock::rep> lastHeard_{Clock::now().time_since_epoch().count()};
    std::atomic<bool> closed_{false};
    std::atomic<std::uint64_t> read_{0};
    mutable std::mutex watchLock_;
    std::weak_ptr<PeekStream> peeked_;
};

ListenerJobSource::ListenerJobSource(std::shared_ptr<Listener> listener, std::shared_ptr<DataHandlerManager> manager,
                                     const std::shared_ptr<ThreadFactory>& factory, std::uint32_t connectionLimit)
    : connectionLimit_(connectionLimit),
      slots_(std::make_shared<Slots>()),
      acceptThread_(factory->NewThread(&ListenerJobSource::AcceptProcedure, kAcceptPriority)),
      handOverThread_(factory->NewThread(&ListenerJobSource::HandOverProcedure, kAcceptPriority)),
      listener_(std::move(listener)),
      exit_(MakeAnyEvent(false)),
      manager_(std::move(manager)),
      wake_(MakeAnyEvent(true)) {
    {
        std::lock_guard<std::mutex> hold(openLock_);
        listening_ = true;
        listener_->Open();
    }
    handOverThread_->StartThread(this);
    acceptThread_->StartThread(this);
}

ListenerJobSource::~ListenerJobSource() {
    running_ = false;
    wake_->Set(kWakeBit);
    {
        std::lock_guard<std::mutex> hold(slots_->lock);
        slots_->stopping = true;
    }
    slots_->changed.notify_all();
    {
        std::lock_guard<std::mutex> hold(openLock_);
        listener_->Close();
    }
    exit_->Wait(kExitBit);
    acceptThread_.reset();
    handOverThread_.reset();
    std::deque<std::shared_ptr<ByteStream>> unsubmitted;
    {
        std::lock_guard<std::mutex> hold(slots_->lock);
        unsubmitted.swap(slots_->accepted);
    }
    unsubmitted.clear();
    listener_.reset();
    manager_.reset();
}

void ListenerJobSource::Submit(std::shared_ptr<ByteStream> accepted) {
    auto peeked = std::make_shared<PeekStream>(accepted);
    if (auto held = std::dynamic_pointer_cast<HeldStream>(accepted)) held->Watch(peeked);
    manager_->Submit(std::move(peeked));
}

std::uint32_t ListenerJobSource::AcceptProcedure(void* source) {
    static_cast<ListenerJobSource*>(source)->AcceptLoop();
    return 0;
}

std::uint32_t ListenerJobSource::HandOverProcedure(void* source) {
    static_cast<ListenerJobSource*>(source)->HandOverLoop();
    return 0;
}

void ListenerJobSource::HandOverLoop() {
    for (;;) {
        std::shared_ptr<ByteStream> next;
        {
            std::unique_lock<std::mutex> hold(slots_->lock);
            slots_->changed.wait(hold, [this] { return slots_->stopping || !slots_->accepted.empty(); });
            if (slots_->stopping) return;
            next = std::move(slots_->accepted.front());
            slots_->accepted.pop_front();
        }
        Submit(std::move(next));
    }
}

std::uint32_t ListenerJobSource::HeldConnections() const {
    std::lock_guard<std::mutex> hold(slots_->lock);
    return slots_->held;
}

bool ListenerJobSource::MakeRoom() {
    // What each held connection had read when this wait began, or when the
    // last one gave way: a host that sends less than kLeastBytesPerSecond
    // from then on, while this connection waits, sends no job.
    std::vector<std::pair<std::weak_ptr<HeldStream>, std::uint64_t>> measured;
    Clock::time_point measuredAt;
    std::unique_lock<std::mutex> hold(slots_->lock);
    for (;;) {
        if (slots_->stopping) return false;
        if (connectionLimit_ == 0 || slots_->held < connectionLimit_) return true;
        // The held streams, pinned: one whose last holder lets it go meanwhile
        // is destroyed here, after the lock is given up.
        std::vector<std::shared_ptr<HeldStream>> pinned;
        for (const auto& stream : slots_->streams)
            if (auto alive = stream.lock()) pinned.push_back(std::move(alive));
        hold.unlock();
        const Clock::time_point now = Clock::now();
        const auto grace = std::chrono::milliseconds(kSilentGraceMs);
        // The one whose host has been quiet longest, once it has been quiet
        // for the grace.
        std::shared_ptr<HeldStream> givesWay;
        for (const auto& stream : pinned)
            if ((!givesWay || stream->LastHeard() < givesWay->LastHeard()) && stream->QuietSince(now - grace))
                givesWay = stream;
        // Else the earliest come of those whose bytes no data handler has
        // taken for the grace: they bring no job, however fast they send.
        if (!givesWay) {
            const auto noJob = std::find_if(pinned.begin(), pinned.end(),
                                            [&](const auto& stream) { return stream->NoJobSince(now - grace); });
            if (noJob != pinned.end()) givesWay = *noJob;
        }
        // Else the slowest of those sending less than the least rate since
        // they were measured, once the grace has passed.
        if (!givesWay && !measured.empty() && now - measuredAt >= grace) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - measuredAt);
            const std::uint64_t least = kLeastBytesPerSecond * std::uint64_t(elapsed.count()) / 1000;
            std::uint64_t slowest = least;
            for (const auto& [stream, before] : measured) {
                const auto alive = stream.lock();
                if (!alive || !alive->AllRead()) continue;
                const std::uint64_t sent = alive->BytesRead() - before;
                if (sent < slowest) {
                    slowest = sent;
                    givesWay = alive;
                }
            }
        }
        // Its reader sees the connection end and lets it go.
        if (givesWay) {
            givesWay->Close();
            measured.clear();
        }
        if (measured.empty()) {
            measuredAt = now;
            for (const auto& stream : pinned) measured.emplace_back(stream, stream->BytesRead());
        }
        givesWay.reset();
        pinned.clear();
        hold.lock();
        // Wait for the place to come free, or for a quiet one to come of age.
        slots_->changed.wait_for(hold, std::chrono::milliseconds(kSilentGraceMs / 4), [this] {
            return slots_->stopping || slots_->held < connectionLimit_;
        });
    }
}

std::shared_ptr<ByteStream> ListenerJobSource::Counted(std::shared_ptr<ByteStream> accepted) {
    auto held = std::make_shared<HeldStream>(std::move(accepted), slots_);
    std::lock_guard<std::mutex> hold(slots_->lock);
    ++slots_->held;
    if (connectionLimit_ != 0) {
        // Only the limit needs to know them; the ones let go are dropped on
        // the way, as a weak pointer keeps its stream's memory.
        slots_->streams.remove_if([](const std::weak_ptr<HeldStream>& stream) { return stream.expired(); });
        slots_->streams.push_back(held);
    }
    return held;
}

void ListenerJobSource::AcceptLoop() {
    std::uint32_t retryMs = kFirstRetryMs;
    while (running_) {
        if (listening_) {
            if (std::shared_ptr<ByteStream> accepted = listener_->Accept()) {
                if (!MakeRoom()) break;
                // Only accepted here: starting the connection's worker takes
                // far longer than a connection takes to arrive, and the
                // listen backlog is short.
                std::shared_ptr<ByteStream> counted = Counted(std::move(accepted));
                {
                    std::lock_guard<std::mutex> hold(slots_->lock);
                    slots_->accepted.push_back(std::move(counted));
                }
                slots_->changed.notify_all();
                retryMs = kFirstRetryMs;
                continue;
            }
            std::lock_guard<std::mutex> hold(openLock_);
            if (!running_) break;
            listening_ = false;
            listener_->Close();
        } else {
            wake_->WaitFor(kWakeBit, retryMs);
            std::lock_guard<std::mutex> hold(openLock_);
            if (!running_) break;
            listener_->Open();
            listening_ = true;
            retryMs = std::min(retryMs * 2, kLongestRetryMs);
        }
    }
    exit_->Set(kExitBit);
}
