/*
 * Plays a printer without a device: state lives in a file, and what a job sends is kept in memory
 * for reading back. Calls such as State, Command and the job steps first pass Enter, which runs
 * the gate and may refuse them, and then work under lock_. BeginJob opens a job, raster lines
 * gather into a page, EndPage files it, and CancelJob refuses further data until the next
 * BeginJob. Events go out under sinkLock_, taken only after lock_ is released.
 */
#include "hostlayer/scripted_printer_link.h"

#include "hostlayer/printer_events.h"
#include "printengine/png_writer.h"

namespace hostlayer {
namespace {

constexpr std::size_t kParameterBlockSize = 207;

// The result has kParameterBlockSize bytes whatever the text's length: missing digits leave zeros,
// surplus ones are ignored and an odd last digit is dropped. "1aF" gives 0x1A and then zeros.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes(kParameterBlockSize, 0);
    for (std::size_t i = 0; i < kParameterBlockSize && 2 * i + 1 < hex.size(); ++i) {
        const auto nibble = [](char c) { return c >= 'a' ? (c - 'a' + 10) & 15 : c >= 'A' ? (c - 'A' + 10) & 15 : (c - '0') & 15; };
        bytes[i] = static_cast<std::uint8_t>(nibble(hex[2 * i]) * 16 + nibble(hex[2 * i + 1]));
    }
    return bytes;
}

}  // namespace

ScriptedPrinterLink::ScriptedPrinterLink(std::filesystem::path stateFile) : stateFile_(std::move(stateFile)) {}

// The listener hears only a change between no jobs and some: activeJobs going 0 to 2 sends
// kStarted, 2 to 1 nothing, 1 to 0 kEnded.
void ScriptedPrinterLink::SetValues(const std::function<void(PrinterState&)>& change) {
    bool hostJobBefore = false, hostJobAfter = false;
    {
        std::lock_guard hold(lock_);
        UpdatePrinterState(
            [&](PrinterState& state) {
                hostJobBefore = state.activeJobs > 0;
                change(state);
                hostJobAfter = state.activeJobs > 0;
            },
            stateFile_);
    }
    // With lock_ released by now, the listener can ask this link for its state without a deadlock.
    std::lock_guard hold(sinkLock_);
    if (jobListener_ && hostJobBefore != hostJobAfter)
        jobListener_(hostJobAfter ? JobEvent::kStarted : JobEvent::kEnded, JobSource::kUsbHost);
}

void ScriptedPrinterLink::PostEvent(int event) {
    // Under its own lock, so that Stop waits for an event on its way.
    std::lock_guard hold(sinkLock_);
    if (sink_) sink_(event);
}

// Replaces what is left of an earlier count; zero ends the failures.
void ScriptedPrinterLink::FailNextCalls(int count) {
    std::lock_guard hold(lock_);
    failures_ = count;
}

void ScriptedPrinterLink::SetDown(bool down) {
    std::lock_guard hold(lock_);
    down_ = down;
}

void ScriptedPrinterLink::FinishAfterPolls(int polls) {
    std::lock_guard hold(lock_);
    pollsToFinish_ = polls;
}

void ScriptedPrinterLink::CutJobsShort(bool cut) {
    std::lock_guard hold(lock_);
    cutShort_ = cut;
}

void ScriptedPrinterLink::SetCallGate(std::function<void(const std::string&)> gate) {
    std::lock_guard hold(lock_);
    gate_ = std::move(gate);
}

void ScriptedPrinterLink::CapturePagesTo(std::filesystem::path folder) {
    std::lock_guard hold(lock_);
    captureFolder_ = std::move(folder);
}

std::vector<std::string> ScriptedPrinterLink::Commands() const {
    std::lock_guard hold(lock_);
    return commands_;
}

std::vector<std::vector<std::vector<std::uint8_t>>> ScriptedPrinterLink::Pages() const {
    std::lock_guard hold(lock_);
    return pages_;
}

std::string ScriptedPrinterLink::PrintData() const {
    std::lock_guard hold(lock_);
    return printData_;
}

int ScriptedPrinterLink::JobsBegun() const {
    std::lock_guard hold(lock_);
    return jobsBegun_;
}

int ScriptedPrinterLink::JobsCancelled() const {
    std::lock_guard hold(lock_);
    return jobsCancelled_;
}

bool ScriptedPrinterLink::Enter(const std::string& call) {
    std::function<void(const std::string&)> gate;
    {
        std::lock_guard hold(lock_);
        gate = gate_;
    }
    // No lock is held here, so a gate may block or call the setters. What it sets, FailNextCalls
    // for one, already applies to this call.
    if (gate) gate(call);
    std::lock_guard hold(lock_);
    // Tested before the count, so calls refused while down use up none of the planned failures.
    if (down_) return false;
    if (failures_ > 0) {
        --failures_;
        return false;
    }
    return true;
}

void ScriptedPrinterLink::Start(PrinterEventSink sink) {
    std::int64_t fault = 0;
    {
        std::lock_guard hold(lock_);
        fault = LoadPrinterState(stateFile_).errorNumber;
    }
    std::lock_guard hold(sinkLock_);
    sink_ = std::move(sink);
    // A fault already in the file is told to the new sink at once; numbers below kFirstErrorEvent
    // are not passed on.
    if (fault >= kFirstErrorEvent && sink_) sink_(static_cast<int>(fault));
}

void ScriptedPrinterLink::SetJobListener(JobListener listener) {
    bool hostJob = false;
    {
        std::lock_guard hold(lock_);
        hostJob = LoadPrinterState(stateFile_).activeJobs > 0;
    }
    std::lock_guard hold(sinkLock_);
    jobListener_ = std::move(listener);
    // A listener set while jobs are active missed the change that SetValues reports, so it gets
    // kStarted now.
    if (jobListener_ && hostJob) jobListener_(JobEvent::kStarted, JobSource::kUsbHost);
}

void ScriptedPrinterLink::Stop() {
    std::lock_guard hold(sinkLock_);
    // The job listener stays set; only printer events end here.
    sink_ = nullptr;
}

std::optional<PrinterState> ScriptedPrinterLink::State() {
    if (!Enter("State")) return std::nullopt;
    std::lock_guard hold(lock_);
    return LoadPrinterState(stateFile_);
}

bool ScriptedPrinterLink::Command(const std::string& name, const std::string& arguments,
                                  const std::function<void(PrinterState&)>& change) {
    if (!Enter(name)) return false;
    std::lock_guard hold(lock_);
    // Noted before the change is made, so a command whose state cannot be saved is still listed,
    // while one refused by Enter is not.
    commands_.push_back(arguments.empty() ? name : name + " " + arguments);
    return !change || UpdatePrinterState(change, stateFile_);
}

std::optional<std::vector<std::uint8_t>> ScriptedPrinterLink::ParameterBlock() {
    if (!Enter("ParameterBlock")) return std::nullopt;
    std::lock_guard hold(lock_);
    return FromHex(LoadPrinterState(stateFile_).parameterBlock);
}

bool ScriptedPrinterLink::BeginJob() {
    if (!Enter("BeginJob")) return false;
    std::lock_guard hold(lock_);
    ++jobsBegun_;
    // Lifts the refusal CancelJob left; without this the new job's data would be turned away too.
    dataRefused_ = false;
    polls_ = 0;
    page_.clear();
    return true;
}

bool ScriptedPrinterLink::SendRasterLine(const std::vector<std::uint8_t>& line) {
    if (!Enter("SendRasterLine")) return false;
    std::lock_guard hold(lock_);
    if (dataRefused_) return false;  // the rest of a cancelled job
    page_.push_back(line);
    return true;
}

bool ScriptedPrinterLink::SendPrintData(std::string_view bytes) {
    if (!Enter("SendPrintData")) return false;
    std::lock_guard hold(lock_);
    if (dataRefused_) return false;  // the rest of a cancelled job
    printData_.append(bytes);
    return true;
}

bool ScriptedPrinterLink::EndPage() {
    if (!Enter("EndPage")) return false;
    std::lock_guard hold(lock_);
    if (!captureFolder_.empty() && !page_.empty()) {
        printengine::MonoBitmap picture;
        picture.stride = static_cast<std::uint32_t>(page_.front().size());
        // Eight dots to a byte: a first line of 90 bytes makes a picture 720 dots wide.
        picture.width = picture.stride * 8;
        picture.height = static_cast<std::uint32_t>(page_.size());
        for (auto line : page_) {
            // Rows must all have the first line's length. The loop's copy is padded or cut, so the
            // recorded page keeps its lines as sent.
            line.resize(picture.stride, 0);
            picture.dots.insert(picture.dots.end(), line.begin(), line.end());
        }
        std::string error;
        // Named by the pages filed before it, over all jobs: the first is 0.png. An empty page
        // gets no picture but still takes a number.
        printengine::WritePng(picture, captureFolder_ / (std::to_string(pages_.size()) + ".png"),
                              static_cast<std::uint32_t>(LoadPrinterState(stateFile_).dpi), error);
    }
    pages_.push_back(std::move(page_));
    // A moved-from vector has no promised content, so it is emptied before the next page.
    page_.clear();
    return true;
}

bool ScriptedPrinterLink::EndJob() { return Enter("EndJob"); }

bool ScriptedPrinterLink::JobDone() {
    if (!Enter("JobDone")) return false;
    std::lock_guard hold(lock_);
    ++polls_;
    // A negative pollsToFinish_ means the job is not reported done. With 3, the first two polls
    // since BeginJob give false and the third true; polls refused by Enter do not count.
    return pollsToFinish_ >= 0 && polls_ >= pollsToFinish_;
}

bool ScriptedPrinterLink::JobCutShort() {
    if (!Enter("JobCutShort")) return false;
    std::lock_guard hold(lock_);
    return cutShort_;
}

// Does not pass Enter, so a job can be cancelled while the link is down. Pages already ended stay
// recorded; only the unfinished one is dropped.
void ScriptedPrinterLink::CancelJob() {
    std::lock_guard hold(lock_);
    ++jobsCancelled_;
    dataRefused_ = true;
    page_.clear();
}

}  // namespace hostlayer
