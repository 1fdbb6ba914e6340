#include "jobhandler/job_store_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>

#include "framework/logger.h"
#include "framework/property.h"
#include "platform/device_root.h"

namespace {

// Rows of the layer that a job finished last, of any job.
std::atomic<std::uint32_t> recentLayerRows{0};

// The jobs folder as last resolved, with the "Path to Jobs" value and the
// device root it was resolved from: while both stay, a job costs no look-up
// of the jobs folder. A jobs folder that went away since fails the making
// of the job folder, and is then resolved afresh. (A device root given
// relative to the working folder is resolved for every job.)
struct ResolvedJobsFolder {
    std::string pathToJobs;
    std::filesystem::path deviceRoot;
    std::filesystem::path folder;
};
std::mutex resolvedLock;
ResolvedJobsFolder resolved;

std::filesystem::path ResolveJobsFolder(const std::string& pathToJobs, bool afresh) {
    std::filesystem::path deviceRoot = platform::DeviceRootSetting();
    {
        std::lock_guard<std::mutex> hold(resolvedLock);
        if (!afresh && deviceRoot.is_absolute() && resolved.pathToJobs == pathToJobs &&
            resolved.deviceRoot == deviceRoot && !resolved.folder.empty())
            return resolved.folder;
    }
    std::filesystem::path folder = platform::ResolveDevicePath(pathToJobs);
    std::lock_guard<std::mutex> hold(resolvedLock);
    resolved = {pathToJobs, std::move(deviceRoot), folder};
    return folder;
}

}  // namespace

JobStoreWriter::JobStoreWriter(std::shared_ptr<ByteStream> connection, std::shared_ptr<ThreadFactory> threads,
                               std::shared_ptr<StringProperty> pathToJobs, std::shared_ptr<Logger> log)
    : ForwardingStream(std::move(connection)),
      pathToJobs_(std::move(pathToJobs)),
      log_(std::move(log)),
      threads_(std::move(threads)),
      jobEnd_(MakeAnyEvent(false)),
      readSide_(std::make_shared<MemoryPipeStream>()) {
    thread_ = threads_->NewParkedThread(&JobStoreWriter::WriterThreadProc, kWriterPriority);
    guid_ = MakeGuidString();
    CreateFolders(pathToJobs_ ? pathToJobs_->GetValue() : std::string());
}

JobStoreWriter::~JobStoreWriter() {
    JoinWriterThread();
    if (folderFd_ >= 0) ::close(folderFd_);
}

void JobStoreWriter::JoinWriterThread() { thread_.reset(); }

void JobStoreWriter::Start() {
    if (thread_) thread_->StartThread(this);
}

void JobStoreWriter::CreateFolders(const std::string& root) {
    std::error_code ec;
    std::filesystem::path rootFolder;
    // A new GUID names no existing entry, in any case: no look-up of it.
    const auto place = [&](bool afresh) {
        try {
            rootFolder = ResolveJobsFolder(root, afresh);
            folder_ = rootFolder / guid_;
            return true;
        } catch (const std::exception& e) {
            ReportFailure("cannot place the job folder", root, e.what());
            folder_.clear();
            return false;
        }
    };
    if (!place(false)) return;
    // Made at once: an existing folder of that name is no error. The jobs
    // folder is looked up again and made only when it is missing, so a job
    // costs no look-up of it.
    int made = ::mkdir(folder_.c_str(), 0777);
    if (made != 0 && errno == ENOENT) {
        if (!place(true)) return;
        std::filesystem::create_directory(rootFolder, ec);
        if (ec) ReportFailure("cannot create the jobs folder", root, ec.message());
        made = ::mkdir(folder_.c_str(), 0777);
    }
    if (made != 0 && errno != EEXIST)
        ReportFailure("cannot create the job folder", folder_.string(), std::strerror(errno));
    folderFd_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

std::uint32_t JobStoreWriter::WriterThreadProc(void* self) {
    static_cast<JobStoreWriter*>(self)->RunConversion();
    return 0;
}

void JobStoreWriter::RunConversion() {
    try {
        Convert();
    } catch (const std::exception& e) {
        Log("Job store: job " + guid_ + " stopped by an error: " + e.what());
    } catch (...) {
        Log("Job store: job " + guid_ + " stopped by an unknown error");
    }
    if (jobEnded_.load()) return;
    // Whatever went wrong, the job is closed so its folder is released and
    // the connection's worker does not wait for ever; and marked as cut
    // off, since its data was not read to the job's end.
    try {
        EndJobCutOff();
    } catch (...) {
    }
    if (!jobEnded_.load()) {
        try {
            std::string error;
            if (!folder_.empty() && !WriteFile(kTransferDoneFileName, {}, error))
                ReportFailure("cannot create", kTransferDoneFileName, error);
        } catch (...) {
        }
        jobEnded_.store(true);
        jobEnd_->Set(kJobEndedBit);
    }
}

std::int32_t JobStoreWriter::Read(void* buffer, std::int32_t count) {
    jobEnd_->Wait(kJobEndedBit);
    PrintPage endOfJob;
    endOfJob.endOfJob = true;
    const std::vector<std::uint8_t> frame = FrameBytes(BuildPageDocument(endOfJob));
    readSide_->Write(frame.data(), static_cast<std::int32_t>(frame.size()));
    return readSide_->Read(buffer, count);
}

bool JobStoreWriter::WriteMetaData(const JobMediaInfo& info) {
    return WriteAndRename(kMetaDataFileName, std::string("_") + kMetaDataFileName, FrameBytes(info.ToJson()));
}

bool JobStoreWriter::WritePage(PrintPage& page) {
    const std::string name = PageFileName(page.pageNumber);
    frame_.clear();
    AppendFrame(frame_, BuildPageDocument(page));
    return WriteAndRename(name, name + kPartialPageMark,
                          {reinterpret_cast<const std::uint8_t*>(frame_.data()), frame_.size()});
}

bool JobStoreWriter::WriteFile(const std::string& name, std::span<const std::uint8_t> bytes, std::string& error) {
    if (folderFd_ >= 0) return WriteWholeFileAt(folderFd_, name.c_str(), bytes, error);
    return WriteWholeFile(folder_ / name, bytes, error);
}

bool JobStoreWriter::WriteAndRename(const std::string& name, const std::string& temporaryName,
                                    std::span<const std::uint8_t> bytes) {
    if (folder_.empty()) return false;
    std::string error;
    std::error_code ec;
    if (!WriteFile(temporaryName, bytes, error)) {
        // A file that is not whole never gets its final name.
        ReportFailure("cannot write", temporaryName, error);
        std::filesystem::remove(folder_ / temporaryName, ec);
        return false;
    }
    const int renamed = folderFd_ >= 0
                            ? ::renameat(folderFd_, temporaryName.c_str(), folderFd_, name.c_str())
                            : ::rename((folder_ / temporaryName).c_str(), (folder_ / name).c_str());
    if (renamed != 0) {
        ReportFailure("cannot rename " + temporaryName + " to", name, std::strerror(errno));
        return false;
    }
    return true;
}

void JobStoreWriter::NewPage() {
    auto page = std::make_unique<PrintPage>();
    page->printFileName = guid_;
    page->pageNumber = pageCounter_++;
    currentPage_ = std::move(page);
    if (pendingPage_) {
        WritePage(*pendingPage_);
        pendingPage_.reset();
    }
}

void JobStoreWriter::EndPage() {
    if (!currentPage_) return;
    if (pendingPage_) WritePage(*pendingPage_);  // never drop a finished page
    pendingPage_ = std::move(currentPage_);
}

void JobStoreWriter::EndJobCutOff() {
    // The mark comes first: "TransferDone" says the folder is complete.
    std::string error;
    if (!folder_.empty() && !WriteFile(kIncompleteJobFileName, {}, error))
        ReportFailure("cannot create", kIncompleteJobFileName, error);
    EndJob();
}

void JobStoreWriter::EndJob() {
    if (pendingPage_) {
        pendingPage_->endOfJob = true;
        WritePage(*pendingPage_);
        pendingPage_.reset();
    }
    if (!folder_.empty()) {
        std::string error;
        if (!WriteFile(kTransferDoneFileName, {}, error))
            ReportFailure("cannot create", kTransferDoneFileName, error);
    }
    jobEnded_.store(true);
    jobEnd_->Set(kJobEndedBit);
}

void JobStoreWriter::ReportFailure(std::string_view what, std::string_view file, std::string_view reason) {
    Log("Job store: job " + guid_ + ": " + std::string(what) + " " + std::string(file) + ": " + std::string(reason));
}

void JobStoreWriter::Log(const std::string& text) {
    if (log_) log_->Broadcast(text);
}

RasterJobWriter::RasterJobWriter(std::shared_ptr<ByteStream> connection, std::shared_ptr<ThreadFactory> threads,
                                 std::shared_ptr<StringProperty> pathToJobs, std::shared_ptr<Logger> log,
                                 std::uint32_t cutMode)
    : JobStoreWriter(std::move(connection), std::move(threads), std::move(pathToJobs), std::move(log)),
      lastLayerRows_(recentLayerRows.load(std::memory_order_relaxed)),
      cutMode_(cutMode) {
    rowBuffer_.reserve(kRowBufferReserve);
}

void RasterJobWriter::EndPage() {
    if (cutMode_ == 0) AddCut();
    if (currentLayer_) {
        currentLayer_->Finish();
        recentLayerRows.store(currentLayer_->bitmap.Rows(), std::memory_order_relaxed);
    }
    JobStoreWriter::EndPage();
}

void RasterJobWriter::StartLayer(std::uint32_t width, std::int32_t height) {
    if (!currentPage_) {
        NewPage();
        if (currentLayer_) currentLayer_->Finish();
    }
    if (currentLayer_ && !currentLayer_->finished) return;
    if (!currentPage_) JobStoreWriter::NewPage();
    if (currentLayer_) lastLayerRows_ = currentLayer_->bitmap.Rows();
    currentLayer_ = std::make_shared<RasterLayer>(width, height, layerColour_);
    currentLayer_->bitmap.Reserve(lastLayerRows_);
    currentPage_->layers.push_back(currentLayer_);
}

void RasterJobWriter::AddRow() {
    if (currentLayer_) currentLayer_->bitmap.AddRow(rowBuffer_.data(), rowBuffer_.size());
}

void RasterJobWriter::AddBlankRows(std::uint32_t count) {
    if (currentLayer_) currentLayer_->bitmap.AddBlankRows(count);
}

void RasterJobWriter::AddCut() {
    if (!currentPage_) NewPage();
    if (currentPage_) currentPage_->postPrintOperations.push_back(kOperationCut);
}

void RasterJobWriter::AddSeparator() {
    if (currentPage_) currentPage_->postPrintOperations.push_back(kOperationSeparator);
}

void RasterJobWriter::RemoveFirstSeparator() {
    if (!currentPage_) return;
    auto& ops = currentPage_->postPrintOperations;
    const auto it = std::find(ops.begin(), ops.end(), kOperationSeparator);
    if (it != ops.end()) ops.erase(it);
}
