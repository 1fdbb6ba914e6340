#pragma once
// What the print engine has to remember across its own restarts: the job
// folder it is printing, and the folders it has printed whole but whose
// removal the job handler has not yet carried out. Kept in a small text
// file, replaced whole on every change, so that an engine killed at any
// moment starts again knowing which job to print again from its first page,
// which folders still to name for removal, and which folders it must not
// print a second time when they are handed over again.
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace printengine {

class JobJournal {
public:
    // The device path of the journal kept by the engine.
    static constexpr char kDevicePath[] = "/Store/PrintEngineJobs.txt";

    // `file` is a host path; nothing is read before Load.
    explicit JobJournal(std::filesystem::path file);

    // Reads the file (a missing or unreadable one is an empty journal).
    // `exists` tells whether a job folder (a device path) is still there:
    // printed folders that are gone are forgotten.
    void Load(const std::function<bool(const std::string&)>& exists);

    // The folder whose printing was under way ("" when none).
    std::string Printing() const;
    // The folders printed whole and not yet removed, oldest first.
    std::vector<std::string> Printed() const;
    bool WasPrinted(const std::string& folder) const;

    // The folder's printing starts (or starts again).
    void Begin(const std::string& folder);
    // The folder is printed whole: it waits for its removal.
    void Finish(const std::string& folder);
    // Printed folders that are gone are forgotten. One the job handler has
    // taken for removal but not yet removed is kept: handed over again
    // meanwhile, it must not be printed a second time.
    void ForgetGone(const std::function<bool(const std::string&)>& exists);

private:
    void ForgetGoneLocked(const std::function<bool(const std::string&)>& exists);
    void Read();
    void Write() const;

    const std::filesystem::path file_;
    mutable std::mutex lock_;
    std::string printing_;
    std::vector<std::string> printed_;
};

// The same job folder however its device path ends ("/A/{x}/" and "/A/{x}").
std::string JobFolderKey(const std::string& devicePath);

}  // namespace printengine
