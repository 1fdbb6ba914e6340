// The TCP intake of the job handler, run as the printer runs it: the
// property hub and the device host (with the job handler) as programs under
// a private device root. Connections are opened, sent a short job or
// nothing, and closed, one after another and 50 at a time; reported are
// connections a second, connections refused and connects that took a second
// or more (a listen backlog that overflowed makes the host try again after
// a second). Then 1000 connections are opened and left idle, and the
// resident memory and the threads of the device host are read. The device
// host serves up to 2000 connections at once here, so that all 1000 idle
// ones are held (the default cap is lower).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/thread_factory.h"
#include "testsupport/built_programs.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testsupport::BinDir;
using testsupport::ChildProcess;

bool Smoke() { return std::getenv("PRINTER_BENCH_SMOKE") != nullptr; }

// A one-page QPX job of one row.
const std::string kShortJob = std::string("\x1bG\x04\xC3\x3C\x00\xFF", 7) + "\x1b" "E" "\x1b" "D";

// The hub and the device host under a device root of their own.
class Intake {
public:
    Intake() : root_("bench-intake") {
        // Every idle connection is a descriptor here and one in the device host.
        rlimit files{};
        if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
            files.rlim_cur = files.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &files);
        }
        const testsupport::Environment env = {{"PRINTER_DEVICE_ROOT", root_.path().string()},
                                              {"PRINTER_TCP_PORT", "0"},
                                              {"PRINTER_TCP_CONNECTIONS", "2000"}};
        hub_ = std::make_unique<ChildProcess>(BinDir() / "property-hub", std::vector<std::string>{}, env);
        if (!hub_->WaitForOutput("listening")) return;
        host_ = std::make_unique<ChildProcess>(BinDir() / "device-host", std::vector<std::string>{}, env);
        if (!host_->WaitForOutput("device-host: ready", std::chrono::minutes(2))) return;
        testsupport::WaitUntil([&] {
            std::ifstream in(root_.path() / "run" / "tcp-port");
            return static_cast<bool>(in >> port_) && port_ != 0;
        });
        startThreads_ = Status("Threads");
    }
    ~Intake() {
        if (host_) host_->Signal(SIGTERM);
        if (host_) host_->Wait();
        if (hub_) hub_->Signal(SIGTERM);
    }
    bool Ready() const { return port_ != 0; }
    // The device host's threads once it had started.
    long StartThreads() const { return startThreads_; }
    std::uint16_t Port() const { return port_; }
    // A field of the device host's /proc status ("Threads", "VmRSS").
    long Status(const std::string& field) const {
        std::ifstream status("/proc/" + std::to_string(host_->pid()) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
        return -1;
    }

private:
    testsupport::TempFolder root_;
    std::unique_ptr<ChildProcess> hub_, host_;
    std::uint16_t port_ = 0;
    long startThreads_ = 0;
};

Intake& TheIntake() {
    static Intake intake;
    return intake;
}

// A connected socket, or -1 when the connection was refused.
int Connect(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct Tally {
    std::atomic<long> refused{0};
    std::atomic<long> slow{0};  // connects of a second or more
};

void OpenSendClose(std::uint16_t port, const std::string& bytes, Tally& tally) {
    const auto start = Clock::now();
    const int fd = Connect(port);
    if (Clock::now() - start >= std::chrono::milliseconds(900)) ++tally.slow;
    if (fd < 0) {
        ++tally.refused;
        return;
    }
    if (!bytes.empty()) ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ::close(fd);
}

// state.range(0): connections open at a time; state.range(1): 1 for a short job.
void BM_OpenAndClose(benchmark::State& state) {
    Intake& intake = TheIntake();
    if (!intake.Ready()) {
        state.SkipWithError("the device host did not start");
        return;
    }
    const int atATime = static_cast<int>(state.range(0));
    const std::string bytes = state.range(1) ? kShortJob : std::string();
    const int perIteration = Smoke() ? 100 : 1000;
    Tally tally;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::vector<std::thread> clients;
        for (int c = 0; c < atATime; ++c)
            clients.emplace_back([&, c] {
                for (int i = c; i < perIteration; i += atATime) OpenSendClose(intake.Port(), bytes, tally);
            });
        for (auto& client : clients) client.join();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double connections = static_cast<double>(perIteration) * static_cast<double>(state.iterations());
    state.counters["connections_per_s"] = benchmark::Counter(connections, benchmark::Counter::kIsRate);
    state.counters["refused"] = static_cast<double>(tally.refused.load());
    state.counters["connects_of_1s"] = static_cast<double>(tally.slow.load());
}
BENCHMARK(BM_OpenAndClose)
    ->ArgNames({"at_a_time", "short_job"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({50, 0})
    ->Args({50, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_IdleConnections(benchmark::State& state) {
    Intake& intake = TheIntake();
    if (!intake.Ready()) {
        state.SkipWithError("the device host did not start");
        return;
    }
    const int idle = Smoke() ? 50 : static_cast<int>(state.range(0));
    // The connections of earlier runs have ended; the job writers their
    // jobs had stay parked for the next jobs.
    testsupport::WaitUntil(
        [&] { return intake.Status("Threads") <= intake.StartThreads() + long(ThreadFactory::kMostParked); },
        std::chrono::minutes(2));
    const long threadsBefore = intake.Status("Threads");
    const long rssBefore = intake.Status("VmRSS");
    for (auto _ : state) {
        std::vector<int> open;
        for (int i = 0; i < idle; ++i) open.push_back(Connect(intake.Port()));
        // Each connection held has a worker thread of its own.
        const bool held =
            testsupport::WaitUntil([&] { return intake.Status("Threads") >= threadsBefore + idle; }, std::chrono::minutes(2));
        state.counters["threads"] = static_cast<double>(intake.Status("Threads"));
        state.counters["rss_kB"] = static_cast<double>(intake.Status("VmRSS"));
        state.counters["kB_per_connection"] =
            static_cast<double>(intake.Status("VmRSS") - rssBefore) / static_cast<double>(idle);
        long refused = 0;
        for (int fd : open) {
            if (fd < 0) ++refused;
            else ::close(fd);
        }
        state.counters["refused"] = static_cast<double>(refused);
        if (!held) state.SkipWithError("not every idle connection was taken");
    }
    state.counters["threads_before"] = static_cast<double>(threadsBefore);
    state.counters["rss_kB_before"] = static_cast<double>(rssBefore);
}
BENCHMARK(BM_IdleConnections)->ArgName("idle")->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
