#include "printengine/print_engine.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/file_stream.h"
#include "framework/job_folder_layout.h"
#include "framework/property_vocabulary.h"
#include "framework/protocol_frame.h"
#include "framework/property_file_component.h"
#include "framework/property_session.h"
#include "framework/steady_clock.h"
#include "framework/thread_factory.h"
#include "hostlayer/printer_state.h"
#include "platform/device_root.h"
#include "platform/text.h"
#include "printengine/job_journal.h"
#include "printengine/page_file.h"
#include "printengine/png_writer.h"
#include "publication_watch.h"

namespace printengine {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kFactoryPriority = 253;
constexpr std::uint32_t kPublishingPriority = 249;
constexpr auto kPagePoll = std::chrono::milliseconds(20);
constexpr char kNoPage[] = "NO PAGE";

// The page numbers of the folder's finished page files, ascending.
std::vector<std::uint32_t> PageNumbers(const fs::path& folder) {
    std::vector<std::uint32_t> numbers;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) continue;
        numbers.push_back(static_cast<std::uint32_t>(std::stoul(name)));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool FolderExists(const std::string& devicePath) {
    std::error_code ec;
    try {
        return fs::is_directory(platform::ResolveDevicePath(devicePath), ec);
    } catch (const std::exception&) {
        return false;
    }
}

// The job handler marks a job cut off in its folder before it makes its
// "TransferDone", and removes the folder only once the engine names it.
bool MarkedCutOff(const std::string& devicePath) {
    std::error_code ec;
    try {
        return fs::exists(platform::ResolveDevicePath(devicePath) / kIncompleteJobFileName, ec);
    } catch (const std::exception&) {
        return false;
    }
}

std::string FolderName(const std::string& devicePath) {
    std::string path = devicePath;
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The spooler's name of the job in a folder ("Job 3") from its MetaData;
// empty when it has none that can be read.
std::string SpoolerJobName(const fs::path& folder) {
    std::ifstream in(folder / "MetaData", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() <= kFrameHeaderSize) return {};
    const auto metaData = nlohmann::json::parse(bytes.substr(kFrameHeaderSize), nullptr, false);
    if (!metaData.is_object()) return {};
    const auto name = metaData.find(vocabulary::metadata_keys::InternalJobName);
    return name != metaData.end() && name->is_string() ? name->get<std::string>() : std::string();
}

}  // namespace

PrintEngine::PrintEngine(EngineSettings settings)
    : settings_(std::move(settings)), properties_(MakeEngineProperties(settings_)) {}

PrintEngine::~PrintEngine() { Stop(); }

bool PrintEngine::Start(std::uint32_t patienceMs, std::string& error) {
    threads_ = std::make_shared<ThreadFactory>(kFactoryPriority);
    registry_ = std::make_shared<PropertyFileComponent>(threads_, 251, 251, L"/Store/PrintEngineProperties.ini",
                                                        L"/Store/PrintEngineOverrideProperties.ini");
    // Values come from the start settings only: registered, never stored.
    for (const auto& property : properties_.all) registry_->Register(property);
    session_ = MakePropertySession(registry_, threads_, kPublishingPriority, properties_.componentEntry);
    registry_->AttachSession(session_);
    registry_->StartRemovalThread();

    std::shared_ptr<FileStream> hub;
    const std::int64_t deadline = SteadyNow() + std::int64_t{patienceMs} * 1'000'000;
    for (;;) {
        hub = std::make_shared<FileStream>(L"PRN0:", 0);
        if (hub->IsOpen() || SteadyNow() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!hub->IsOpen()) {
        error = "the property hub (PRN0:) cannot be reached";
        return false;
    }
    TakeUpJournal();
    link_ = std::make_shared<PublicationWatch>(hub, [this] {
        std::lock_guard hold(lock_);
        changed_.notify_all();
    });

    properties_.jobFolderToPrint->Subscribe([this](const std::shared_ptr<Property>& p) { OnJobPath(p->GetValueText()); });
    properties_.jobFolderToDrop->Subscribe([this](const std::shared_ptr<Property>&) { OnDropJob(); });
    properties_.jobFolderToRemove->Subscribe([this](const std::shared_ptr<Property>&) {
        std::lock_guard hold(lock_);
        changed_.notify_all();
    });

    session_->Connect(link_);
    session_->StartPublishing();
    reader_ = std::thread([this] {
        while (!hubEnded_.load() && session_->HandleStream(link_) == 1) {
        }
        hubEnded_.store(true);
        std::lock_guard hold(lock_);
        changed_.notify_all();
    });
    printer_ = std::thread([this] { PrintLoop(); });
    remover_ = std::thread([this] { RemovalLoop(); });
    Say("print-engine: ready (page width " + std::to_string(properties_.pageWidthInDots->GetValue()) + " dots)");
    return true;
}

void PrintEngine::Stop() {
    {
        std::lock_guard hold(lock_);
        if (stopping_) return;
        stopping_ = true;
        changed_.notify_all();
    }
    if (printer_.joinable()) printer_.join();
    if (remover_.joinable()) remover_.join();
    if (link_) {
        hubEnded_.store(true);
        link_->Close();
    }
    if (reader_.joinable()) reader_.join();
    session_.reset();
    registry_.reset();
    threads_.reset();
}

void PrintEngine::TakeUpJournal() {
    journal_ = std::make_unique<JobJournal>(platform::ResolveDevicePath(JobJournal::kDevicePath));
    journal_->Load(FolderExists);
    std::lock_guard hold(lock_);
    // Cut off by the engine's end: printed again whole, before any other job,
    // and the engine does not ask for a job meanwhile.
    const std::string cutOff = journal_->Printing();
    if (!cutOff.empty() && FolderExists(cutOff)) {
        jobs_.push_back(cutOff);
        properties_.readyForNextJob->SetValue(false);
        Say("print-engine: printing " + cutOff + " again from its first page");
    }
    for (const std::string& folder : journal_->Printed()) toRemove_.push_back({folder, false});
}

void PrintEngine::OnJobPath(const std::string& value) {
    if (value.empty() || value == kNoPage) return;
    std::lock_guard hold(lock_);
    jobs_.push_back(value);
    changed_.notify_all();
}

void PrintEngine::OnDropJob() {
    const std::string folder = properties_.jobFolderToDrop->GetValue();
    if (folder.empty()) return;
    {
        std::lock_guard hold(lock_);
        toDrop_ = folder;
        changed_.notify_all();
    }
    properties_.jobFolderToDrop->SetValue("");
}

void PrintEngine::PrintLoop() {
    for (;;) {
        std::string job;
        {
            std::unique_lock hold(lock_);
            changed_.wait(hold, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = jobs_.front();
            jobs_.pop_front();
        }
        const std::uint64_t falseBefore = link_->FalsePublications();
        const bool wasReady = properties_.readyForNextJob->GetValue();
        properties_.readyForNextJob->SetValue(false);

        // A folder handed over again (by a spooler that started again) is
        // not printed twice; the engine still asks for the next job.
        if (journal_->WasPrinted(job)) {
            Say("print-engine: " + job + " was printed already");
        } else {
            journal_->Begin(job);
            PrintJob(job);
            const bool cutOff = MarkedCutOff(job);
            std::lock_guard hold(lock_);
            // Stopped halfway: the journal keeps it as cut off.
            if (stopping_) return;
            journal_->Finish(job);
            toRemove_.push_back({job, cutOff});
            changed_.notify_all();
        }
        if (!settings_.asksForJobs) continue;
        std::unique_lock hold(lock_);
        // A job request set back to true before "false" went out would look
        // to its followers as if it had never changed.
        if (wasReady) {
            changed_.wait(hold, [&] {
                return stopping_ || hubEnded_.load() || link_->FalsePublications() > falseBefore;
            });
        }
        if (stopping_) return;
        if (jobs_.empty()) {
            hold.unlock();
            properties_.readyForNextJob->SetValue(true);
        }
    }
}

void PrintEngine::RemovalLoop() {
    std::string named;  // set back to empty text by the job handler once removed
    for (;;) {
        std::string removed;
        Done done;
        {
            std::unique_lock hold(lock_);
            changed_.wait(hold, [&] {
                return stopping_ ||
                       (properties_.jobFolderToRemove->GetValue().empty() && (!named.empty() || !toRemove_.empty()));
            });
            if (stopping_) return;
            removed.swap(named);
            if (!toRemove_.empty()) {
                done = toRemove_.front();
                toRemove_.pop_front();
            }
        }
        // The job handler resets the text once it has taken the folder, which
        // may be before the folder is gone.
        if (!removed.empty()) journal_->ForgetGone(FolderExists);
        const std::string& folder = done.folder;
        if (folder.empty()) continue;
        if (!FolderExists(folder)) {
            journal_->ForgetGone(FolderExists);
            continue;
        }
        if (done.cutOff) {
            // Out on the hub before the folder is named: a follower knows
            // the job as cut off by the time it learns the job is done.
            properties_.jobFolderCutOff->SetValue(folder);
            std::unique_lock hold(lock_);
            changed_.wait(hold, [&] { return stopping_ || hubEnded_.load() || link_->CutOffPublished() == folder; });
            if (stopping_) return;
        }
        named = folder;
        properties_.jobFolderToRemove->SetValue(folder);
        Say("print-engine: done with " + platform::ShownPath(folder));
    }
}

std::uint32_t PrintEngine::PrintJob(const std::string& folder) {
    fs::path source;
    fs::path output;
    try {
        source = platform::ResolveDevicePath(folder);
        output = platform::ResolveDevicePath(settings_.outputFolder + "/" + FolderName(folder));
    } catch (const std::exception& e) {
        Say("print-engine: cannot print " + folder + ": " + e.what());
        return 0;
    }
    std::uint32_t printed = 0;
    std::uint32_t next = 0;
    // The resolution the pages were made at, the printer's.
    const auto dotsPerInch = static_cast<std::uint32_t>(hostlayer::LoadPrinterState().dpi);
    auto printPage = [&](std::uint32_t number) {
        std::string error;
        const auto page = ReadPageFile(source / std::to_string(number), error);
        const fs::path picture = output / (std::to_string(number) + ".png");
        const MonoBitmap printedPage = page ? ComposePage(*page) : MonoBitmap{};
        if (!page || !WritePng(printedPage, picture, dotsPerInch, error)) {
            Say("print-engine: page " + std::to_string(number) + " of " + folder + " not printed: " + error);
            return;
        }
        const auto& operations = page->postPrintOperations;
        CountLifetimeUsage(printedPage.height, std::count(operations.begin(), operations.end(), "Cut"));
        ++printed;
        Say("print-engine: printed " + picture.string());
    };
    std::error_code ec;
    for (;;) {
        {
            std::lock_guard hold(lock_);
            if (stopping_) return printed;
            if (toDrop_ == folder) {
                toDrop_.clear();
                Say("print-engine: dropped " + folder);
                break;
            }
        }
        if (fs::exists(source / std::to_string(next), ec)) {
            printPage(next++);
            continue;
        }
        if (fs::exists(source / "TransferDone", ec)) {
            // Pages after a missing one are still printed, in order.
            for (std::uint32_t number : PageNumbers(source))
                if (number >= next) printPage(number);
            break;
        }
        if (!fs::is_directory(source, ec)) {
            Say("print-engine: the job folder " + folder + " is gone");
            break;
        }
        std::unique_lock hold(lock_);
        changed_.wait_for(hold, kPagePoll, [&] { return stopping_ || toDrop_ == folder; });
    }
    if (settings_.keepMetaData && fs::exists(source / "MetaData", ec)) {
        fs::create_directories(output, ec);
        fs::copy_file(source / "MetaData", output / "MetaData", fs::copy_options::overwrite_existing, ec);
    }
    const std::string name = SpoolerJobName(source);
    Say("print-engine: " + (name.empty() ? folder : name) + ": printed " + std::to_string(printed) +
        (printed == 1 ? " page" : " pages") + " to " + output.string());
    return printed;
}

void PrintEngine::CountLifetimeUsage(std::int64_t rows, std::int64_t cuts) {
    // The printer's counters, whoever sent the job: the head and the cutter
    // wear the same for a host's job as for one from the screen. While the
    // state file cannot be written the counts wait in the counter.
    lifetime_.Add(static_cast<std::uint64_t>(std::max<std::int64_t>(rows, 0)),
                  static_cast<std::uint64_t>(std::max<std::int64_t>(cuts, 0)));
}

void PrintEngine::Say(const std::string& line) {
    static std::mutex outputLock;
    std::lock_guard hold(outputLock);
    std::cout << line << std::endl;
}

}  // namespace printengine
