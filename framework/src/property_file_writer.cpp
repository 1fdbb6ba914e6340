/*
 * Writes settings lines on a thread of its own, so that whoever changes a property does not wait
 * for the disk. QueueLine adds a line and wakes the thread, and Run applies the queue file by
 * file. Two running counts, queued_ and written_, let Flush tell when the lines it waits for are
 * done. Apart from that, the class parks loaded values whose property is not registered yet.
 */
#include "framework/property_file_writer.h"

#include <iterator>
#include <vector>

#include "framework/settings_file.h"
#include "platform/debug_output.h"
#include "platform/text.h"

namespace {
constexpr std::uint32_t kLinesQueued = 1;
constexpr std::uint32_t kStop = 2;
}  // namespace

PropertyFileWriter::PropertyFileWriter(const std::shared_ptr<ThreadFactory>& factory, std::uint32_t priority,
                                       std::function<void(const std::string&)> report)
    : report_(std::move(report)), event_(MakeAnyEvent(true)), handled_(MakeAnyEvent(false)) {
    thread_ = factory->NewThread([this](void*) { return ThreadProc(); }, priority);
    // Started in the body, when the members the thread uses have been built.
    thread_->StartThread(this);
}

PropertyFileWriter::~PropertyFileWriter() {
    event_->Set(kStop);
    thread_.reset();  // waits for the thread, which writes what is queued first
}

void PropertyFileWriter::QueueLine(const std::string& keyWithDescription, const std::string& value,
                                   const std::wstring& fileName) {
    {
        KorvelLock lock(queueLock_);
        queue_.push_back({keyWithDescription, keyWithDescription + "=" + value, fileName});
        ++queued_;
    }
    event_->Set(kLinesQueued);
}

// Waits for the lines queued before the call, not for later ones: with 5 queued and 3 written it
// returns at 5. It must not be called on the writer's thread, and so not from the report callback,
// as it would wait for itself.
void PropertyFileWriter::Flush() {
    std::uint64_t target;
    {
        KorvelLock lock(queueLock_);
        target = queued_;
    }
    for (;;) {
        {
            KorvelLock lock(queueLock_);
            if (written_ >= target) return;
            // Cleared under the lock that Run holds when it sets the event, so a pass ending after
            // the check above is not missed.
            handled_->Clear(1);
        }
        // Wakes the writer on each round, because Run may have put lines back after a file it
        // could not read.
        event_->Set(kLinesQueued);
        handled_->Wait(1);
    }
}

void PropertyFileWriter::KeepValue(const std::string& key, const std::string& valueText) {
    KorvelLock lock(storedLock_);
    stored_[key] = valueText;
}

// Hands a value out once and forgets it; valueText is untouched when there is none.
bool PropertyFileWriter::TakeValue(const std::string& key, std::string& valueText) {
    KorvelLock lock(storedLock_);
    auto it = stored_.find(key);
    if (it == stored_.end()) return false;
    valueText = std::move(it->second);
    stored_.erase(it);
    return true;
}

std::uint32_t PropertyFileWriter::ThreadProc() {
    for (;;) {
        const std::uint32_t flags = event_->Wait(kLinesQueued | kStop);
        // Before the stop test, so a stop still gets a pass over the queue.
        Run();
        if (flags & kStop) return 0;
    }
}

void PropertyFileWriter::Run() {
    std::deque<Item> items;
    {
        KorvelLock lock(queueLock_);
        // Taking the whole queue leaves the lock free during the disk work.
        items.swap(queue_);
    }
    // Consecutive lines for one file are applied to one read of it and
    // written with one replacement; the result is that of writing them one
    // by one, in queue order.
    while (!items.empty()) {
        const std::wstring fileName = items.front().fileName;
        const auto path = SettingsHostPath(fileName);
        std::string text;
        if (!ReadSettingsText(path, text)) {
            // Only the line being written is lost; the others wait for the
            // next wake-up, ahead of any queued since.
            const Item lost = std::move(items.front());
            items.pop_front();
            Report("PropertyFileWriter: cannot read " + platform::WideToUtf8(fileName) + "; the line of " +
                   lost.keyWithDescription + " is not written");
            KorvelLock lock(queueLock_);
            // A lost line counts as written too, or Flush would wait for it forever.
            ++written_;
            queue_.insert(queue_.begin(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
            break;
        }
        std::vector<Item> batch;
        // Only neighbours are joined: lines for files x, x, y, x make three batches, which keeps
        // the queue order.
        while (!items.empty() && items.front().fileName == fileName) {
            batch.push_back(std::move(items.front()));
            items.pop_front();
        }
        for (const Item& item : batch) text = ReplaceSettingsLine(text, item.keyWithDescription, item.line);
        if (!WriteSettingsFile(path, text)) Report("PropertyFileWriter: cannot write " + platform::WideToUtf8(fileName));
        KorvelLock lock(queueLock_);
        // Counted after the attempt to write, whether or not it succeeded.
        written_ += batch.size();
    }
    {
        KorvelLock lock(queueLock_);
        handled_->Set(1);
    }
}

void PropertyFileWriter::Report(const std::string& text) const {
    if (report_) report_(text);
    else platform::DebugOutput(text + "\r\n");
}
