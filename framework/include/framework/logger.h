#pragma once
// A component's log: a text file to which any thread appends lines without
// waiting for the file. Each line is the local time in asctime form without
// its line feed, ",", the text and CR LF, written by a thread of its own.
// The file's path is published as "Error Log File Name". A file grows to
// kMostLogFileBytes; the line that would take it further first turns it into
// the earlier log (its name with ".old" added, replacing the one before), so
// that a peer that makes a line on every connection never fills the store.
// When the file cannot become the earlier log, it stays at its bound and
// later lines are dropped, said once on the debug output. Only a regular
// file is a log: a FIFO or a device in its place is refused, never waited on.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/byte_stream.h"
#include "framework/event.h"
#include "framework/korvel_mutex.h"
#include "framework/property.h"
#include "framework/subscription_registry.h"
#include "framework/thread.h"
#include "framework/thread_factory.h"

inline constexpr std::uintmax_t kMostLogFileBytes = 1u << 20;

// The line for a text: time stamp, ",", text, CR LF.
std::string LogLine(const std::string& text);

class LogFileSink {
public:
    // Starts the writer thread at the priority.
    LogFileSink(std::unique_ptr<ByteStream> file, const std::shared_ptr<ThreadFactory>& factory,
                std::uint32_t priority);
    LogFileSink(const LogFileSink&) = delete;
    LogFileSink& operator=(const LogFileSink&) = delete;
    // Writes the lines still queued, then ends the writer thread.
    virtual ~LogFileSink();

    // Stamps the text and queues its line.
    void Write(const std::string& text);
    // Asks the writer thread to write what is queued and end.
    void Stop();

private:
    std::uint32_t WriterLoop();

    std::atomic<bool> running_{true};
    std::unique_ptr<ByteStream> file_;
    KorvelMutex queueLock_;
    std::deque<std::string> queue_;
    std::unique_ptr<Event> wake_;  // bit 1: stop; bit 2: lines queued
    std::unique_ptr<SimpleEvent> exited_;
    std::unique_ptr<Thread> thread_;
};

class Logger {
public:
    // Makes "Error Log File Name" with the path and registers it; opens the
    // file (a device path such as L"/Store/JobwardenLogFileName.txt") for
    // appending, creating it when missing. Without the file nothing is
    // logged, and the property still reports the path. When the registry is
    // a settings store, its refusals of values go into this log too.
    Logger(const std::shared_ptr<SubscriptionRegistry>& registry, const std::shared_ptr<ThreadFactory>& factory,
           std::uint32_t priority, const std::wstring& path);
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;
    ~Logger();

    // Passes the text to every sink; returns at once, never fails.
    void Broadcast(const std::string& text);

    bool HasSink() const { return !sinks_.empty(); }
    std::shared_ptr<StringProperty> LogFileProperty() const { return logFile_; }

private:
    struct Gate;

    std::shared_ptr<StringProperty> logFile_;
    std::vector<std::unique_ptr<LogFileSink>> sinks_;
    std::atomic<bool> stopped_{false};
    std::shared_ptr<Gate> gate_;
};
