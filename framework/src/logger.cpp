#include "framework/logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "framework/property_file.h"
#include "framework/property_vocabulary.h"
#include "platform/debug_output.h"
#include "platform/device_clock.h"
#include "platform/device_root.h"
#include "platform/text.h"

namespace {

constexpr std::uint32_t kStop = 1;
constexpr std::uint32_t kLinesQueued = 2;

// Only a regular file is a log: a FIFO or a device in its place would hold
// the program in the open or in a write, so it is opened without waiting and
// refused.
int OpenForAppending(const std::filesystem::path& host) {
    const int fd = ::open(host.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return fd;
    struct stat status{};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A log file opened for appending: every write lands at its end. A line that
// would take the file past kMostLogFileBytes first makes it the earlier log
// (the name with ".old" added, in place of the one before) and starts a new
// file, so that the log keeps every line whole and never fills the store.
class AppendFileStream final : public ByteStream {
public:
    AppendFileStream(std::filesystem::path host, int fd) : host_(std::move(host)), fd_(fd) { size_ = SizeOf(fd_); }
    ~AppendFileStream() override { Close(); }

    std::int32_t Read(void*, std::int32_t) override { return kStreamFailed; }
    std::int32_t Write(const void* data, std::int32_t count) override {
        if (count < 0) return kStreamFailed;
        if (size_ > 0 && size_ + static_cast<std::uintmax_t>(count) > kMostLogFileBytes && !RollOver())
            return kStreamFailed;
        if (fd_ < 0) return kStreamFailed;
        const char* bytes = static_cast<const char*>(data);
        std::int32_t done = 0;
        while (done < count) {
            const ssize_t n = ::write(fd_, bytes + done, static_cast<std::size_t>(count - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return kStreamFailed;
            done += static_cast<std::int32_t>(n);
            size_ += static_cast<std::uintmax_t>(n);
        }
        return done;
    }
    void Close() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    static std::uintmax_t SizeOf(int fd) {
        struct stat status{};
        return fd >= 0 && ::fstat(fd, &status) == 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
    }

    // False when the file cannot become the earlier log (a folder holds
    // that name, the store is read-only): the file then stays at its bound
    // and later lines are dropped, said once, until a roll-over succeeds.
    bool RollOver() {
        std::error_code error;
        std::filesystem::path old = host_;
        old += ".old";
        std::filesystem::rename(host_, old, error);
        if (error) {
            if (!saidFull_)
                platform::DebugOutput("log " + host_.string() + " is full and cannot become " + old.string() + " (" +
                                      error.message() + "); new lines are dropped\n");
            saidFull_ = true;
            return false;
        }
        saidFull_ = false;
        Close();
        fd_ = OpenForAppending(host_);
        size_ = SizeOf(fd_);
        return true;
    }

    const std::filesystem::path host_;
    int fd_;
    std::uintmax_t size_ = 0;
    bool saidFull_ = false;
};

std::unique_ptr<ByteStream> OpenLogFile(const std::wstring& path) {
    try {
        std::filesystem::path host = platform::ResolveDevicePath(platform::WideToUtf8(path));
        std::error_code ec;
        std::filesystem::create_directories(host.parent_path(), ec);
        const int fd = OpenForAppending(host);
        if (fd < 0) {
            platform::DebugOutput("log " + host.string() + " is no regular file that can be written; nothing is logged\n");
            return nullptr;
        }
        return std::make_unique<AppendFileStream>(std::move(host), fd);
    } catch (const platform::DevicePathError&) {
        return nullptr;
    }
}

}  // namespace

std::string LogLine(const std::string& text) {
    // Stamped with the printer's clock, which may differ from the host's.
    const std::time_t now = std::chrono::system_clock::to_time_t(platform::DeviceClockNow());
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[64] = {};
    ::asctime_r(&local, stamp);
    std::string line(stamp);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    line += ',';
    line += text;
    line += "\r\n";
    return line;
}

LogFileSink::LogFileSink(std::unique_ptr<ByteStream> file, const std::shared_ptr<ThreadFactory>& factory,
                         std::uint32_t priority)
    : file_(std::move(file)), wake_(MakeAnyEvent(false)), exited_(MakeSimpleEvent(true)) {
    thread_ = factory->NewThread([this](void*) { return WriterLoop(); }, priority);
    thread_->StartThread(this);
}

LogFileSink::~LogFileSink() {
    Stop();
    exited_->WaitSignalFor(Thread::kStopWaitMs);
    thread_.reset();
    file_.reset();
}

void LogFileSink::Write(const std::string& text) {
    std::string line = LogLine(text);
    {
        KorvelLock lock(queueLock_);
        queue_.push_back(std::move(line));
    }
    wake_->Set(kLinesQueued);
}

void LogFileSink::Stop() {
    running_ = false;
    wake_->Set(kStop);
}

std::uint32_t LogFileSink::WriterLoop() {
    bool stopping = false;
    while (!stopping) {
        const std::uint32_t flags = wake_->Wait(kStop | kLinesQueued);
        stopping = (flags & kStop) != 0;
        std::deque<std::string> lines;
        {
            // Callers wait for the lock only while the queue is handed over,
            // never while the file is written.
            KorvelLock lock(queueLock_);
            wake_->Clear(kLinesQueued);
            lines.swap(queue_);
        }
        // One write per line; a line that cannot be written is lost.
        for (const std::string& line : lines) file_->Write(line.data(), static_cast<std::int32_t>(line.size()));
    }
    running_ = false;
    exited_->Signal();
    return 0;
}

// Lets the settings store log into this logger for as long as it lives.
struct Logger::Gate {
    std::mutex lock;
    Logger* logger = nullptr;
};

Logger::Logger(const std::shared_ptr<SubscriptionRegistry>& registry, const std::shared_ptr<ThreadFactory>& factory,
               std::uint32_t priority, const std::wstring& path)
    : gate_(std::make_shared<Gate>()) {
    logFile_ = MakeStringProperty(vocabulary::properties::ErrorLogFileName, platform::WideToUtf8(path));
    registry->Register(logFile_);
    if (auto file = OpenLogFile(path)) sinks_.push_back(std::make_unique<LogFileSink>(std::move(file), factory, priority));
    gate_->logger = this;
    if (auto store = std::dynamic_pointer_cast<PropertyFile>(registry)) {
        std::weak_ptr<Gate> gate = gate_;
        store->SetLog([gate](const std::string& text) {
            if (auto open = gate.lock()) {
                std::lock_guard<std::mutex> lock(open->lock);
                if (open->logger) open->logger->Broadcast(text);
            }
        });
    }
}

Logger::~Logger() {
    {
        std::lock_guard<std::mutex> lock(gate_->lock);
        gate_->logger = nullptr;
    }
    stopped_ = true;
    for (auto& sink : sinks_) sink->Stop();
    sinks_.clear();
}

void Logger::Broadcast(const std::string& text) {
    if (stopped_) return;
    for (auto& sink : sinks_) sink->Write(text);
}
