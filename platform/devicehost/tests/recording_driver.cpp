// A stream driver for testing the device host: every open echoes what is
// written to it, and every entry call is recorded, one line each, in the
// file named by DEVICEHOST_TEST_LOG, together with how many other entry
// calls were running at that moment.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

// The echo becomes readable a moment after the write, as the answer of a
// real handler would: an open that is closed before then gets no answer.
constexpr auto kAnswerDelay = std::chrono::milliseconds(100);

struct Open {
    std::deque<std::uint8_t> echo;
    std::chrono::steady_clock::time_point answerAt;
    bool closed = false;
};

std::mutex lock;
std::condition_variable changed;
std::map<std::uint32_t, Open> opens;
std::uint32_t lastHandle = 0;
std::atomic<int> inFlight{0};

void Record(const std::string& line) {
    const char* file = std::getenv("DEVICEHOST_TEST_LOG");
    if (!file) return;
    static std::mutex fileLock;
    std::lock_guard hold(fileLock);
    if (FILE* f = std::fopen(file, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

// Counts an entry call for as long as it runs.
struct InFlight {
    InFlight() { ++inFlight; }
    ~InFlight() { --inFlight; }
};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::uint32_t PRN_Init(const wchar_t*, const void*) {
    Record("Init begin others=" + std::to_string(inFlight.load()));
    // Long enough for an early open to be waiting in the backlog.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Record("Init end others=" + std::to_string(inFlight.load()));
    return 1;
}

__attribute__((visibility("default"))) std::int32_t PRN_Deinit(std::uint32_t) {
    std::size_t stillOpen = 0;
    {
        std::lock_guard hold(lock);
        for (const auto& [handle, open] : opens) stillOpen += open.closed ? 0 : 1;
    }
    Record("Deinit others=" + std::to_string(inFlight.load()) + " open=" + std::to_string(stillOpen));
    return 0;
}

__attribute__((visibility("default"))) std::uint32_t PRN_Open(std::uint32_t, std::uint32_t, std::uint32_t) {
    InFlight counted;
    std::lock_guard hold(lock);
    const std::uint32_t handle = ++lastHandle;
    opens[handle];
    Record("Open " + std::to_string(handle));
    return handle;
}

__attribute__((visibility("default"))) std::int32_t PRN_Close(std::uint32_t handle) {
    InFlight counted;
    std::lock_guard hold(lock);
    auto it = opens.find(handle);
    if (it == opens.end() || it->second.closed) return 0;
    it->second.closed = true;
    changed.notify_all();
    Record("Close " + std::to_string(handle));
    return 1;
}

__attribute__((visibility("default"))) std::uint32_t PRN_Read(std::uint32_t handle, void* buffer, std::uint32_t count) {
    InFlight counted;
    std::unique_lock hold(lock);
    auto it = opens.find(handle);
    if (it == opens.end()) return 0xFFFFFFFFu;
    Open& open = it->second;
    changed.wait(hold, [&] { return open.closed || !open.echo.empty(); });
    while (!open.closed && std::chrono::steady_clock::now() < open.answerAt) changed.wait_until(hold, open.answerAt);
    if (open.closed) return 0xFFFFFFFFu;
    std::uint32_t n = 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (n < count && !open.echo.empty()) {
        out[n++] = open.echo.front();
        open.echo.pop_front();
    }
    return n;
}

__attribute__((visibility("default"))) std::uint32_t PRN_Write(std::uint32_t handle, const void* buffer, std::uint32_t count) {
    InFlight counted;
    std::lock_guard hold(lock);
    auto it = opens.find(handle);
    if (it == opens.end() || it->second.closed) return 0xFFFFFFFFu;
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    it->second.echo.insert(it->second.echo.end(), in, in + count);
    it->second.answerAt = std::chrono::steady_clock::now() + kAnswerDelay;
    changed.notify_all();
    Record("Write " + std::to_string(handle) + " " + std::to_string(count));
    return count;
}

__attribute__((visibility("default"))) std::int32_t PRN_IOControl(std::uint32_t, std::uint32_t, const std::uint8_t*, std::uint32_t,
                                                                   std::uint8_t*, std::uint32_t, std::uint32_t*) {
    return 0;
}
}
