#pragma once
// Follows the job handler's job folders for the jobs of hosts. A job is a
// host's when its MetaData names a host (and the way it came) as its
// creator, which the job handler writes as the job's first file. The job is
// told as started as soon as its folder holds that MetaData, while its data
// still arrives; each of its pages as the page arrives whole; as incomplete
// once the job handler has marked it cut off; and as ended
// once its folder is gone: the print engine is done with it and the job
// handler has removed it. So a host's job is seen however fast it prints:
// the engine's own reports come a publishing period apart, and a job
// printed within one is never named to its followers as handed over.
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "hostlayer/printer_link.h"
#include "platform/wait.h"

namespace hostlayer {

class HostJobWatch {
public:
    using Tell = std::function<void(JobEvent event, JobSource source)>;
    // Watches the jobs folder of the device root (it may appear later).
    explicit HostJobWatch(Tell tell);
    // Nothing is told once it has returned.
    ~HostJobWatch();
    HostJobWatch(const HostJobWatch&) = delete;
    HostJobWatch& operator=(const HostJobWatch&) = delete;

    // Where the job in the folder came from, by its MetaData; nullopt while
    // the MetaData cannot be read yet.
    static std::optional<JobSource> SourceOf(const std::filesystem::path& folder);

private:
    struct Job {
        JobSource source;
        int pages;  // told so far
        bool incomplete = false;  // told so
    };
    void Run();

    const Tell tell_;
    platform::WaitableEvent stop_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace hostlayer
