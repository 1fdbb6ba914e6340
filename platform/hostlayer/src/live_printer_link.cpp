#include "hostlayer/live_printer_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "app/clock.h"
#include "framework/file_stream.h"
#include "framework/property.h"
#include "framework/property_file_component.h"
#include "framework/property_session.h"
#include "framework/property_vocabulary.h"
#include "framework/thread_factory.h"
#include "host_job_watch.h"
#include "hostlayer/ini_document.h"
#include "hostlayer/printer_events.h"
#include "platform/debug_output.h"
#include "platform/device_root.h"
#include "platform/local_socket.h"
#include "platform/text.h"
#include "qpx/qpx.h"

namespace hostlayer {
namespace {

namespace ep = vocabulary::engine_properties;

constexpr std::uint32_t kFactoryPriority = 250;
constexpr std::uint32_t kPublishingPriority = 249;
constexpr std::uint32_t kRemovalPriority = 251;
constexpr std::uint32_t kRequestTimeoutMs = 2000;
constexpr auto kReconnectPause = std::chrono::milliseconds(250);
constexpr int kQueryTimeoutMs = 5000;
constexpr char kNoPage[] = "NO PAGE";
constexpr std::size_t kEarlyEndsKept = 64;

const char* Engine() { return vocabulary::components::FirmwareDriver.identifier; }

// Bits of the sensor word.
constexpr std::int64_t kTapeThere = 0x01;
constexpr std::int64_t kDieCutGap = 0x02;
constexpr std::int64_t kLeadingEdgeCovered = 0x04;
constexpr std::int64_t kRibbonMoves = 0x08;
constexpr std::int64_t kCutterHome = 0x20;
constexpr std::int64_t kWiperDisengaged = 0x40;

// What the sensors of a working printer read with its supply in: the
// engine reports no sensor of its own, and no fault of it names one. The
// door is shut, the ribbon moves, the tape covers the tape-out and leading
// edge sensors, the die-cut sensor sees the gaps of a die-cut supply, the
// cutter (when there is one) rests at home and the wiper is out of the way.
std::int64_t WorkingSensorWord(const PrinterState& state) {
    std::int64_t word = kTapeThere | kLeadingEdgeCovered | kRibbonMoves | kWiperDisengaged;
    if (state.supplyDieCut) word |= kDieCutGap;
    if (state.cutter) word |= kCutterHome;
    return word;
}

// Everything the link follows on the engine: the event table's properties,
// the head width and the job folders.
std::vector<const VocabularyProperty*> Followed() {
    auto followed = FollowedProperties();
    for (const VocabularyProperty* p :
         {&ep::PageWidthInDots, &ep::JobFolderToPrint, &ep::JobFolderToRemove, &ep::JobFolderCutOff})
        followed.push_back(p);
    return followed;
}

std::weak_ptr<Property> Proxy(const std::shared_ptr<PropertySession>& session, const VocabularyProperty& p) {
    const char* group = p.group.identifier;
    switch (p.kind) {
        case PropertyKind::UInt: return PropertyClient::GetUIntProperty(session, Engine(), group, p.identifier, kRequestTimeoutMs);
        case PropertyKind::Bool:
        case PropertyKind::Action: return PropertyClient::GetBoolProperty(session, Engine(), group, p.identifier, kRequestTimeoutMs);
        case PropertyKind::String: return PropertyClient::GetStringProperty(session, Engine(), group, p.identifier, kRequestTimeoutMs);
        case PropertyKind::Color: return PropertyClient::GetColorProperty(session, Engine(), group, p.identifier, kRequestTimeoutMs);
    }
    return {};
}

// Where print data and the printer query go: "PRN1:" (any device name) or
// "tcp:<port>" on this machine.
std::string PrintPort(const std::filesystem::path& stateFile) {
    IniDocument ini;
    ini.Load(stateFile);
    return ini.Get("Link", "PrintPort").value_or("PRN1:");
}

int ConnectPort(const std::string& port) {
    if (port.rfind("tcp:", 0) == 0) {
        const int number = std::atoi(port.c_str() + 4);
        if (number <= 0 || number > 65535) return -1;
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(number));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
        ::close(fd);
        return -1;
    }
    if (!platform::IsDeviceName(port)) return -1;
    return platform::ConnectDeviceDescriptor(port);
}

bool SendAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads exactly `count` bytes unless the peer hangs up or the time runs out.
std::optional<std::vector<std::uint8_t>> ReceiveExactly(int fd, std::size_t count, int timeoutMs) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t done = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (done < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        const ssize_t n = ::recv(fd, bytes.data() + done, count - done, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

}  // namespace

LivePrinterLink::LivePrinterLink(std::filesystem::path stateFile) : stateFile_(std::move(stateFile)) {}

LivePrinterLink::~LivePrinterLink() {
    SetJobListener(nullptr);
    Stop();
    CloseStream();
}

void LivePrinterLink::Start(PrinterEventSink sink) {
    {
        std::lock_guard hold(sinkLock_);
        sink_ = std::move(sink);
    }
    std::lock_guard hold(lock_);
    if (thread_.joinable()) return;
    stopping_ = false;
    // The first try to join counts as work of the program on its clock, so
    // a scripted screen on a simulated clock takes its next step once the
    // link has joined the hub and told the supply, or found no hub.
    joining_ = app::CurrentClock();
    joining_->WorkerStarted();
    thread_ = std::thread([this] { Run(); });
}

void LivePrinterLink::FirstJoinSettled() {
    std::shared_ptr<app::Clock> clock;
    {
        std::lock_guard hold(lock_);
        clock = std::move(joining_);
    }
    if (clock) clock->WorkerEnded();
}

void LivePrinterLink::Stop() {
    std::thread thread;
    {
        std::lock_guard hold(lock_);
        stopping_ = true;
        if (hub_) std::static_pointer_cast<FileStream>(hub_)->Close();
        changed_.notify_all();
        thread = std::move(thread_);
    }
    if (thread.joinable()) thread.join();
    std::lock_guard hold(sinkLock_);
    sink_ = nullptr;
}

void LivePrinterLink::Run() {
    for (;;) {
        Follow();
        FirstJoinSettled();
        std::unique_lock hold(lock_);
        if (changed_.wait_for(hold, kReconnectPause, [&] { return stopping_; })) return;
    }
}

void LivePrinterLink::Follow() {
    auto threads = std::make_shared<ThreadFactory>(kFactoryPriority);
    auto registry = std::make_shared<PropertyFileComponent>(threads, kRemovalPriority, kRemovalPriority,
                                                            L"/Store/EditorProperties.ini",
                                                            L"/Store/EditorOverrideProperties.ini");
    const auto& editor = vocabulary::components::Editor;
    auto entry = MakeStringProperty(editor.name, editor.identifier, editor.name,
                                    vocabulary::groups::Components.identifier, vocabulary::groups::Components.name);
    registry->Register(entry);
    auto session = MakePropertySession(registry, threads, kPublishingPriority, entry);
    registry->AttachSession(session);
    auto hub = std::make_shared<FileStream>(L"PRN0:", 0);
    if (!hub->IsOpen()) return;
    {
        std::lock_guard hold(lock_);
        if (stopping_) return;
        hub_ = hub;
        session_ = session;
        engineJobs_.clear();
        finishedEarly_.clear();
        cutOff_.clear();
    }
    session->Connect(hub);
    session->StartPublishing();
    std::atomic<bool> ended{false};
    std::thread reader([&] {
        while (session->HandleStream(hub) == 1) {
        }
        ended.store(true);
        std::lock_guard hold(lock_);
        changed_.notify_all();
    });

    // The engine's properties, each followed through its proxy.
    std::vector<std::shared_ptr<Property>> proxies;
    for (const VocabularyProperty* p : Followed()) {
        auto proxy = Proxy(session, *p).lock();
        if (!proxy) break;
        const std::string identifier = p->identifier;
        {
            std::lock_guard hold(lock_);
            values_[identifier] = proxy->GetValueText();
        }
        proxy->Subscribe([this, identifier](const std::shared_ptr<Property>& changed) {
            OnChange(identifier, changed->GetValueText());
        });
        proxies.push_back(std::move(proxy));
    }
    if (proxies.size() == Followed().size()) {
        {
            std::lock_guard hold(lock_);
            pageWidth_.store(static_cast<std::uint32_t>(std::atoll(values_[ep::PageWidthInDots.identifier].c_str())));
            errorNumber_.store(std::atoll(values_[ep::PrinterErrorNumber.identifier].c_str()));
        }
        connected_.store(true);
        // Until now the program read no supply at all: a program that
        // started before the printer answered learns it as a supply change.
        {
            std::lock_guard hold(sinkLock_);
            if (sink_) sink_(kEventSupplyChange);
        }
        supplyAnnounced_.store(true);
        FirstJoinSettled();
        std::unique_lock hold(lock_);
        changed_.wait(hold, [&] { return stopping_ || ended.load(); });
    }
    connected_.store(false);
    hub->Close();
    reader.join();
    std::lock_guard hold(lock_);
    hub_.reset();
    session_.reset();
}

void LivePrinterLink::SetJobListener(JobListener listener) {
    const bool listening = listener != nullptr;
    {
        std::lock_guard hold(sinkLock_);
        jobListener_ = std::move(listener);
    }
    // The watch tells under the listener's lock, so it stops outside it.
    std::lock_guard hold(watchLock_);
    if (!listening) {
        hostJobs_.reset();
    } else if (!hostJobs_) {
        hostJobs_ = std::make_unique<HostJobWatch>([this](JobEvent event, JobSource source) {
            std::lock_guard hold(sinkLock_);
            if (jobListener_) jobListener_(event, source);
        });
    }
}

void LivePrinterLink::OnChange(const std::string& identifier, const std::string& value) {
    const bool handed = identifier == ep::JobFolderToPrint.identifier && !value.empty() && value != kNoPage;
    const bool finished = identifier == ep::JobFolderToRemove.identifier && !value.empty();
    const bool cutOff = identifier == ep::JobFolderCutOff.identifier && !value.empty();
    std::string before;
    bool released = false;
    bool jobsChanged = false;
    bool cutShort = false;
    {
        std::lock_guard hold(lock_);
        before = std::exchange(values_[identifier], value);
        // The engine names a job cut off ahead of naming it for removal, but
        // within one publishing period maybe ahead of its hand-over too.
        if (cutOff) {
            if (cutOff_.size() >= kEarlyEndsKept) cutOff_.clear();
            cutOff_.insert(value);
        }
        cutShort = cutOff_.count(value) > 0;
        // A job printed within one publishing period can come back named
        // for removal ahead of its hand-over in the same message.
        if (handed && finishedEarly_.erase(value)) {
            released = true;
        } else if (handed && std::find(engineJobs_.begin(), engineJobs_.end(), value) == engineJobs_.end()) {
            engineJobs_.push_back(value);
            jobsChanged = true;
        }
        if (finished) {
            const auto held = std::find(engineJobs_.begin(), engineJobs_.end(), value);
            released = held != engineJobs_.end();
            if (released) engineJobs_.erase(held);
            jobsChanged = jobsChanged || released;
            // Folders handed over before this session began are never
            // seen handed; a bounded memory forgets them.
            if (!released && finishedEarly_.size() >= kEarlyEndsKept) finishedEarly_.clear();
            if (!released) finishedEarly_.insert(value);
        }
    }
    if (identifier == ep::PageWidthInDots.identifier) pageWidth_.store(static_cast<std::uint32_t>(std::atoll(value.c_str())));
    if (identifier == ep::PrinterErrorNumber.identifier) errorNumber_.store(std::atoll(value.c_str()));
    bool drop = false;
    if (handed || finished || cutOff) {
        std::lock_guard hold(jobLock_);
        if (handed && awaitingFolder_) {
            awaitingFolder_ = false;
            jobFolder_ = value;
            drop = cancelled_;
        }
        if (value == jobFolder_) {
            // Cut off is known before done.
            cutShort_ = cutShort_ || cutShort;
            if (finished || released) jobDone_ = true;
        }
    }
    if (drop && !released) AskEngineToDrop(value);

    const int event = jobsChanged ? kEventJobsChanged : EventForChange(identifier, before, value);
    std::lock_guard hold(sinkLock_);
    if (event >= 0 && sink_) sink_(event);
}

std::optional<PrinterState> LivePrinterLink::State() {
    if (!connected_.load()) return std::nullopt;
    PrinterState state = LoadPrinterState(stateFile_);
    // The engine's own values stand over the file's. The spooler queues
    // the jobs sent and the engine prints each after its sender is done
    // with it: the printer has a print queue, so a job is cancelled there.
    state.printQueue = 1;
    state.rasterWidth = pageWidth_.load();
    state.errorNumber = errorNumber_.load();
    KeepInRange(state, "as the print engine gives it");
    state.sensorWord = WorkingSensorWord(state);
    {
        std::lock_guard hold(lock_);
        state.activeJobs = static_cast<std::int64_t>(engineJobs_.size());
    }
    std::lock_guard hold(jobLock_);
    if (stream_ >= 0 && (jobFolder_.empty() || !state.activeJobs)) ++state.activeJobs;
    return state;
}

bool LivePrinterLink::Command(const std::string&, const std::string&, const std::function<void(PrinterState&)>& change) {
    if (!connected_.load()) return false;
    if (!change) return true;
    return UpdatePrinterState(change, stateFile_);
}

std::optional<std::vector<std::uint8_t>> LivePrinterLink::ParameterBlock() {
    if (!connected_.load()) return std::nullopt;
    const int fd = ConnectPort(PrintPort(stateFile_));
    if (fd < 0) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> block;
    if (SendAll(fd, std::string{qpx::kEscape, qpx::kQueryParameters}))
        block = ReceiveExactly(fd, qpx::kParameterBlockSize, kQueryTimeoutMs);
    ::close(fd);
    return block;
}

bool LivePrinterLink::OpenStream() {
    std::lock_guard hold(jobLock_);
    // The rest of a cancelled job must not open a new job of its own.
    if (dataRefused_) return false;
    if (stream_ >= 0) return true;
    stream_ = ConnectPort(PrintPort(stateFile_));
    if (stream_ < 0) return false;
    rasterStarted_ = false;
    awaitingFolder_ = true;
    jobFolder_.clear();
    jobDone_ = false;
    cutShort_ = false;
    cancelled_ = false;
    return true;
}

bool LivePrinterLink::Write(std::string_view bytes) {
    std::lock_guard hold(jobLock_);
    return stream_ >= 0 && SendAll(stream_, bytes);
}

void LivePrinterLink::CloseStream() {
    std::lock_guard hold(jobLock_);
    if (stream_ >= 0) ::close(stream_);
    stream_ = -1;
}

bool LivePrinterLink::BeginJob() {
    std::lock_guard hold(jobLock_);
    dataRefused_ = false;
    return connected_.load();
}

bool LivePrinterLink::SendRasterLine(const std::vector<std::uint8_t>& line) {
    if (!connected_.load() || !OpenStream()) return false;
    bool first;
    {
        std::lock_guard hold(jobLock_);
        first = !std::exchange(rasterStarted_, true);
    }
    if (first) {
        // Each page is a job of its own (EndPage ends it), so the cut after
        // every label is the cut after the job's one label.
        std::string start;
        qpx::AppendCommand(start, qpx::kCutMode);
        start += {qpx::kCutAfterEveryLabel, 0};
        if (!Write(start)) return false;
    }
    std::string row;
    qpx::AppendRawRow(row, line.data(), line.size());
    return Write(row);
}

bool LivePrinterLink::SendPrintData(std::string_view bytes) {
    if (!connected_.load() || !OpenStream()) return false;
    return Write(bytes);
}

bool LivePrinterLink::EndPage() {
    bool raster;
    {
        std::lock_guard hold(jobLock_);
        raster = stream_ >= 0 && rasterStarted_;
    }
    if (!raster) return connected_.load();
    std::string end;
    qpx::AppendCommand(end, qpx::kEndLabel);
    qpx::AppendCommand(end, qpx::kEndJob);
    const bool sent = Write(end);
    CloseStream();
    return sent;
}

bool LivePrinterLink::EndJob() {
    CloseStream();
    return connected_.load();
}

bool LivePrinterLink::JobDone() {
    if (!connected_.load()) return false;
    std::lock_guard hold(jobLock_);
    return jobDone_ || cancelled_;
}

bool LivePrinterLink::JobCutShort() {
    std::lock_guard hold(jobLock_);
    return cutShort_;
}

void LivePrinterLink::CancelJob() {
    std::string drop;  // the folder of the job the engine is to give up
    bool ownJob;
    {
        std::lock_guard hold(jobLock_);
        ownJob = stream_ >= 0 || awaitingFolder_ || (!jobFolder_.empty() && !jobDone_);
        cancelled_ = true;
        dataRefused_ = true;
        if (stream_ >= 0) {
            // The job handler logs the job as stopped rather than as data
            // cut off. Never waited on: a job handler that takes no data
            // now (its store full) logs it as cut off instead.
            const char stop[] = {qpx::kEscape, qpx::kStopJob};
            (void)::send(stream_, stop, sizeof stop, MSG_DONTWAIT | MSG_NOSIGNAL);
            ::close(stream_);
        }
        stream_ = -1;
        // A job of this link's own that the engine has not been handed yet
        // is dropped once it is.
        if (ownJob && !jobDone_) drop = jobFolder_;
    }
    if (!ownJob) {
        // Without one, the job the engine prints goes: the first of those
        // it holds, as it prints them in the order they were handed over.
        // Named, so that a stop that comes after that job is done stops
        // no other.
        std::lock_guard hold(lock_);
        if (!engineJobs_.empty()) drop = engineJobs_.front();
    }
    if (!drop.empty()) AskEngineToDrop(drop);
}

void LivePrinterLink::AskEngineToDrop(const std::string& folder) {
    std::shared_ptr<PropertySession> session;
    {
        std::lock_guard hold(lock_);
        session = session_;
    }
    if (session)
        session->SendSetRequest(Engine(), ep::JobFolderToDrop.group.identifier, ep::JobFolderToDrop.identifier, folder);
}

}  // namespace hostlayer
