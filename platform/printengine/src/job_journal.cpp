/*
 * Keeps a small text file that says which job folder is being printed and which are printed but
 * not yet gone, so that a restarted engine can take up where it ended. The members mirror the
 * file, and each change rewrites it whole while lock_ is held. Load has to come first: a Begin or
 * Finish before it would replace the stored journal with an almost empty one. After that, each job
 * goes through Begin, Finish and, once its folder is removed, ForgetGone.
 */
#include "printengine/job_journal.h"

#include <algorithm>
#include <fstream>

namespace printengine {
namespace {

// The blank at the end is part of each head. Read cuts the head off by its sizeof less one, for
// the terminating zero.
constexpr char kPrinting[] = "printing ";
constexpr char kPrinted[] = "printed ";

bool StartsWith(const std::string& line, const std::string& head) { return line.rfind(head, 0) == 0; }

}  // namespace

// Makes "/Jobs/3/" and "/Jobs/3" compare equal. A lone "/" stays as it is.
std::string JobFolderKey(const std::string& devicePath) {
    std::string key = devicePath;
    while (key.size() > 1 && (key.back() == '/' || key.back() == '\\')) key.pop_back();
    return key;
}

JobJournal::JobJournal(std::filesystem::path file) : file_(std::move(file)) {}

// Only the printed folders are checked with exists; the one cut off while printing is kept for the
// caller to judge.
void JobJournal::Load(const std::function<bool(const std::string&)>& exists) {
    std::lock_guard hold(lock_);
    Read();
    ForgetGoneLocked(exists);
}

std::string JobJournal::Printing() const {
    std::lock_guard hold(lock_);
    return printing_;
}

std::vector<std::string> JobJournal::Printed() const {
    std::lock_guard hold(lock_);
    return printed_;
}

bool JobJournal::WasPrinted(const std::string& folder) const {
    std::lock_guard hold(lock_);
    const std::string key = JobFolderKey(folder);
    return std::any_of(printed_.begin(), printed_.end(),
                       [&](const std::string& done) { return JobFolderKey(done) == key; });
}

void JobJournal::Begin(const std::string& folder) {
    std::lock_guard hold(lock_);
    printing_ = folder;
    Write();
}

void JobJournal::Finish(const std::string& folder) {
    std::lock_guard hold(lock_);
    // Another folder noted as printing stays noted.
    if (JobFolderKey(printing_) == JobFolderKey(folder)) printing_.clear();
    printed_.push_back(folder);
    Write();
}

void JobJournal::ForgetGone(const std::function<bool(const std::string&)>& exists) {
    std::lock_guard hold(lock_);
    ForgetGoneLocked(exists);
}

// Expects lock_ to be held, which is why Load calls this and not ForgetGone.
void JobJournal::ForgetGoneLocked(const std::function<bool(const std::string&)>& exists) {
    std::erase_if(printed_, [&](const std::string& folder) { return !exists(folder); });
    Write();
}

void JobJournal::Read() {
    printing_.clear();
    printed_.clear();
    // A journal that cannot be opened reads as an empty one, and lines with neither head are
    // skipped.
    std::ifstream in(file_);
    for (std::string line; std::getline(in, line);) {
        if (StartsWith(line, kPrinting))
            printing_ = line.substr(sizeof kPrinting - 1);
        else if (StartsWith(line, kPrinted))
            printed_.push_back(line.substr(sizeof kPrinted - 1));
    }
}

void JobJournal::Write() const {
    // Written beside and renamed over: a kill leaves the old journal or the
    // new one, never half of one.
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::filesystem::path temporary = file_.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!printing_.empty()) out << kPrinting << printing_ << '\n';
        for (const std::string& folder : printed_) out << kPrinted << folder << '\n';
        // Leaves before the rename when the text could not be written, so the old journal stays in
        // place.
        if (!out.flush()) return;
    }
    std::filesystem::rename(temporary, file_, ec);
}

}  // namespace printengine
