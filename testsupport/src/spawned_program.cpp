/*
 * Runs a program with its output and errors going to one file, which can be read while it runs and
 * after it ends. The destructor kills a program that has not been waited for to its end, and reaps
 * it.
 */
#include "testsupport/spawned_program.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "testsupport/files.h"

namespace testsupport {

SpawnedProgram::SpawnedProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                               const std::filesystem::path& outputFile, const Environment& env)
    : outputFile_(outputFile) {
    // Append mode puts each write at the file's end, so output and errors don't overwrite each
    // other.
    const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0) return;
    ChildStreams streams;
    streams.inputFromNull = true;
    streams.output = out;
    streams.errors = out;
    pid_ = Spawn(program, args, env, streams);
    ::close(out);
}

SpawnedProgram::~SpawnedProgram() {
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        Wait();
    }
}

std::string SpawnedProgram::Output() const { return ReadFile(outputFile_); }

bool SpawnedProgram::WaitForOutput(const std::string& text, std::chrono::milliseconds patience) const {
    return WaitUntil([&] { return Output().find(text) != std::string::npos; }, patience);
}

std::optional<int> SpawnedProgram::Wait(std::chrono::milliseconds patience) {
    // A process can be reaped only once, so later calls return the stored status.
    if (status_ || pid_ <= 0) return status_;
    status_ = AwaitExit(pid_, patience);
    return status_;
}

}  // namespace testsupport
