#include "host_job_watch.h"

#include <array>
#include <map>
#include <memory>
#include <string>

#include "framework/file_stream.h"
#include "framework/job_folder_layout.h"
#include "framework/job_media_info.h"
#include "framework/property_vocabulary.h"
#include "framework/protocol_message.h"
#include "platform/change_notification.h"
#include "platform/device_root.h"
#include "platform/text.h"

namespace hostlayer {
namespace {

namespace fs = std::filesystem;

// A folder that cannot be watched yet (the job handler has not made it) is
// tried again after this; and the folder is listed again after it even
// without a change, should a change go unnoticed.
constexpr int kRescanMs = 1000;

// The pages that arrived whole in a job folder.
int PagesIn(const fs::path& folder) {
    int pages = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (IsPageFileName(it->path().filename().string())) ++pages;
    return pages;
}

}  // namespace

std::optional<JobSource> HostJobWatch::SourceOf(const fs::path& folder) {
    FileStream file(platform::Utf8ToWide((folder / kMetaDataFileName).string()), 0);
    ProtocolMessage message;
    if (!file.IsOpen() || !message.Parse(file)) return std::nullopt;
    const JsonValue* creator = FindMember(message.Object(), vocabulary::metadata_keys::JobCreator);
    if (!creator || creator->GetKind() != JsonValue::STRING) return JobSource::kPrinter;
    if (creator->GetString() == kNetworkHostJobCreator) return JobSource::kNetworkHost;
    if (creator->GetString() == kUsbHostJobCreator) return JobSource::kUsbHost;
    return JobSource::kPrinter;
}

HostJobWatch::HostJobWatch(Tell tell) : tell_(std::move(tell)), thread_([this] { Run(); }) {}

HostJobWatch::~HostJobWatch() {
    stopping_.store(true);
    stop_.Set();
    thread_.join();
}

void HostJobWatch::Run() {
    const fs::path jobs = platform::ResolveDevicePath(InternalJobsFolder());
    std::unique_ptr<platform::ChangeNotification> changes;
    std::map<std::string, Job> known;  // job folders by name, with their MetaData read
    while (!stopping_.load()) {
        if (!changes)
            changes = platform::ChangeNotification::Open(jobs, true, platform::ChangeNotification::kFileNames |
                                                                         platform::ChangeNotification::kFolderNames);
        // Listed after the watch is in place, so nothing made between the
        // listing and the watch goes unnoticed.
        std::map<std::string, Job> present;
        std::error_code error;
        for (fs::directory_iterator it(jobs, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (const auto old = known.find(name); old != known.end()) present.insert(*old);
            else if (const auto source = SourceOf(it->path())) present.emplace(name, Job{*source, 0});
        }
        for (const auto& [name, job] : known)
            if (!present.count(name) && job.source != JobSource::kPrinter) tell_(JobEvent::kEnded, job.source);
        for (auto& [name, job] : present) {
            if (job.source == JobSource::kPrinter) continue;
            if (!known.count(name)) tell_(JobEvent::kStarted, job.source);
            for (const int arrived = PagesIn(jobs / name); job.pages < arrived; ++job.pages)
                tell_(JobEvent::kPage, job.source);
            if (!job.incomplete && fs::exists(jobs / name / kIncompleteJobFileName, error)) {
                job.incomplete = true;
                tell_(JobEvent::kIncomplete, job.source);
            }
        }
        known = std::move(present);

        std::array<int, 2> handles{stop_.Handle(), changes ? changes->Handle() : stop_.Handle()};
        if (platform::WaitForAny(handles, kRescanMs) == 1) changes->TakeChanges();
    }
}

}  // namespace hostlayer
