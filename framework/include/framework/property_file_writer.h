#pragma once
// Writes the lines of a component's settings files on a thread of its own,
// so that the thread that changed a value never waits for the file, and
// keeps the values read from the files for properties not added yet.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/event.h"
#include "framework/korvel_mutex.h"
#include "framework/thread.h"
#include "framework/thread_factory.h"

class PropertyFileWriter {
public:
    // Starts the writer thread at the priority. A line that cannot be
    // written is reported through `report` (on the writer thread), or on
    // the debug output without one.
    PropertyFileWriter(const std::shared_ptr<ThreadFactory>& factory, std::uint32_t priority,
                       std::function<void(const std::string&)> report = {});
    PropertyFileWriter(const PropertyFileWriter&) = delete;
    PropertyFileWriter& operator=(const PropertyFileWriter&) = delete;
    // Writes every line still queued, then ends the thread.
    ~PropertyFileWriter();

    // Queues "keyWithDescription=value" for the file: it replaces the file's
    // first line that begins with keyWithDescription, or is appended. When
    // the file is there but cannot be read, that line is lost and the lines
    // queued after it wait for the next wake-up.
    void QueueLine(const std::string& keyWithDescription, const std::string& value, const std::wstring& fileName);

    // Returns once every line queued before the call is written (or could
    // not be written).
    void Flush();

    // Values read from a settings file for keys no property has claimed yet;
    // a later load replaces a kept value.
    void KeepValue(const std::string& key, const std::string& valueText);
    // Hands out the kept value of the key once.
    bool TakeValue(const std::string& key, std::string& valueText);
    // Held by whoever looks at kept values and registrations together.
    KorvelMutex& StoredValuesLock() { return storedLock_; }

private:
    struct Item {
        std::string keyWithDescription;
        std::string line;
        std::wstring fileName;
    };

    std::uint32_t ThreadProc();
    // Writes everything queued; one read and one replacement per file.
    void Run();
    void Report(const std::string& text) const;

    const std::function<void(const std::string&)> report_;
    KorvelMutex storedLock_;
    std::map<std::string, std::string> stored_;

    KorvelMutex queueLock_;
    std::deque<Item> queue_;
    std::uint64_t queued_ = 0;   // items queued so far
    std::uint64_t written_ = 0;  // items taken off the queue and handled
    std::unique_ptr<Event> event_;    // bit 1: lines queued; bit 2: stop
    std::unique_ptr<Event> handled_;  // bit 1: a pass has ended
    std::unique_ptr<Thread> thread_;
};
