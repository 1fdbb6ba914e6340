#pragma once
// The data handler that stores one job as one job folder: it creates the
// folder at once, runs the job's conversion on a writer thread (one of the
// thread factory's parked workers, so a job starts no platform thread),
// writes each page file when the following page starts, and ends with
// "TransferDone". Its read side gives the property peer one end-of-job frame
// once the job has ended, so the connection's worker waits for the job.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event.h"
#include "framework/memory_pipe.h"
#include "framework/thread.h"
#include "framework/thread_factory.h"
#include "jobhandler/forwarding_stream.h"
#include "jobhandler/job_folder.h"
#include "jobhandler/raster_page.h"

class Logger;
class StringProperty;

class JobStoreWriter : public ForwardingStream {
public:
    static constexpr std::uint32_t kWriterPriority = 252;
    static constexpr std::uint32_t kJobEndedBit = 1;

    // Creates the job folder under the value of "Path to Jobs" (and that
    // folder when it is missing) and the writer thread, not yet started.
    JobStoreWriter(std::shared_ptr<ByteStream> connection, std::shared_ptr<ThreadFactory> threads,
                   std::shared_ptr<StringProperty> pathToJobs, std::shared_ptr<Logger> log);
    ~JobStoreWriter() override;

    // Starts the writer thread, which runs Convert once.
    void Start();

    // Waits until the job has ended, then delivers end-of-job frames.
    std::int32_t Read(void* buffer, std::int32_t count) override;

    // Writes "MetaData" under a temporary name and renames it into place.
    bool WriteMetaData(const JobMediaInfo& info);

    const std::string& JobGuid() const { return guid_; }
    // The job folder on this machine; empty when it could not be named.
    const std::filesystem::path& JobFolder() const { return folder_; }
    bool JobEnded() const { return jobEnded_.load(); }

protected:
    // The job's conversion, run once on the writer thread.
    virtual void Convert() = 0;
    // Marks the pending page as the job's last and writes it, creates
    // "TransferDone" and signals the job end.
    virtual void EndJob();
    // Ends the job as cut off (its data ended before the job did): marks it
    // so, then EndJob.
    void EndJobCutOff();
    // Starts the next page; a pending page is written now.
    virtual void NewPage();
    // The current page becomes the pending page.
    virtual void EndPage();

    bool WritePage(PrintPage& page);
    // Logs a failed step of the job store with the job and the file.
    void ReportFailure(std::string_view what, std::string_view file, std::string_view reason);
    void Log(const std::string& text);

    // The most derived destructor calls this first: the writer thread may
    // still be returning through derived code.
    void JoinWriterThread();

    std::unique_ptr<PrintPage> currentPage_;
    std::unique_ptr<PrintPage> pendingPage_;
    std::uint32_t pageCounter_ = 0;

private:
    static std::uint32_t WriterThreadProc(void* self);
    void RunConversion();
    void CreateFolders(const std::string& root);
    // Writes the bytes under a temporary name, then renames into place.
    bool WriteAndRename(const std::string& name, const std::string& temporaryName, std::span<const std::uint8_t> bytes);
    // Writes a file of the job folder, through the folder's descriptor.
    bool WriteFile(const std::string& name, std::span<const std::uint8_t> bytes, std::string& error);

    std::shared_ptr<StringProperty> pathToJobs_;
    std::shared_ptr<Logger> log_;
    std::shared_ptr<ThreadFactory> threads_;
    std::string guid_;
    std::filesystem::path folder_;
    // The job folder held open, so that each file is named within it rather
    // than looked up along the whole path again; -1 when it could not be
    // opened, and then the whole path is used.
    int folderFd_ = -1;
    // The frame of the page being written, its room kept for the next page.
    std::string frame_;
    std::atomic<bool> jobEnded_{false};
    std::unique_ptr<Event> jobEnd_;
    std::shared_ptr<MemoryPipeStream> readSide_;
    std::unique_ptr<Thread> thread_;
};

// A job store writer that builds pages out of one-bit raster rows.
class RasterJobWriter : public JobStoreWriter {
public:
    static constexpr std::size_t kRowBufferReserve = 79872;

    RasterJobWriter(std::shared_ptr<ByteStream> connection, std::shared_ptr<ThreadFactory> threads,
                    std::shared_ptr<StringProperty> pathToJobs, std::shared_ptr<Logger> log, std::uint32_t cutMode);

protected:
    // In cut mode 0 a "Cut"; the current layer is finished; then the page
    // becomes the pending page.
    void EndPage() override;

    // Makes sure a page and an unfinished layer take the next rows.
    void BeginLayer(std::uint32_t width, std::int32_t height) {
        if (!currentPage_ || !currentLayer_ || currentLayer_->finished) StartLayer(width, height);
    }
    // Adds the row buffer as one row of the current layer.
    void AddRow();
    void AddBlankRows(std::uint32_t count);
    void AddCut();
    void AddSeparator();
    void RemoveFirstSeparator();

    std::vector<std::uint8_t> rowBuffer_;
    std::shared_ptr<RasterLayer> currentLayer_;
    // Rows of the last finished layer: a job's pages are mostly alike, so a
    // new layer makes room for as many at once. A job's first layer takes
    // the rows of the layer any job finished last, as the jobs that follow
    // each other are mostly alike too.
    std::uint32_t lastLayerRows_;
    std::uint32_t cutMode_;
    RgbColour layerColour_{0, 0, 0};

private:
    // BeginLayer's work when the rows need a new page or layer.
    void StartLayer(std::uint32_t width, std::int32_t height);
};
