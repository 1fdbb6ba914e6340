/*
 * Runs a program as a child and gathers what it writes while the test goes on. The constructor
 * makes the pipes, spawns the program and starts a reader thread per pipe; the threads append
 * under lock_, and Output and Errors copy the text under the same lock. Once Wait has stored an
 * exit code, neither Signal nor the destructor signals that pid again.
 */
#include "testsupport/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace testsupport {

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                           const Environment& env, ErrorStream errors) {
    int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return;
    if (errors == ErrorStream::Apart && ::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return;
    }
    ChildStreams streams;
    streams.output = outPipe[1];
    streams.errors = errors == ErrorStream::Apart ? errPipe[1] : outPipe[1];
    pid_ = Spawn(program, args, env, streams);
    ::close(outPipe[1]);
    // With the parent's write end closed above, the reader meets end of file once the last process
    // holding the pipe lets go.
    StartReader(output_, outPipe[0]);
    if (errors == ErrorStream::Apart) {
        ::close(errPipe[1]);
        StartReader(errors_, errPipe[0]);
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !exitCode_) {
        ::kill(pid_, SIGKILL);
        exitCode_ = AwaitExit(pid_);
    }
    // The descriptor is closed only after the join, since the reader thread still reads from it
    // until then.
    for (Capture* capture : {&output_, &errors_}) {
        if (capture->reader.joinable()) capture->reader.join();
        if (capture->fd >= 0) ::close(capture->fd);
    }
}

void ChildProcess::StartReader(Capture& capture, int fd) {
    capture.fd = fd;
    capture.reader = std::thread([this, &capture] {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(capture.fd, buffer, sizeof buffer);
            if (n <= 0) break;
            // Taken after the read returns, so a reader blocked on a quiet program does not hold
            // up Output.
            std::lock_guard hold(lock_);
            capture.text.append(buffer, static_cast<std::size_t>(n));
        }
        // Set after the last append, so the text is complete when ReadersEnded sees it.
        capture.ended = true;
    });
}

std::string ChildProcess::TextOf(const Capture& capture) {
    std::lock_guard hold(lock_);
    return capture.text;
}

bool ChildProcess::ReadersEnded() const {
    return (output_.fd < 0 || output_.ended) && (errors_.fd < 0 || errors_.ended);
}

void ChildProcess::Signal(int signal) {
    if (pid_ > 0 && !exitCode_) ::kill(pid_, signal);
}

std::string ChildProcess::Output() { return TextOf(output_); }

std::string ChildProcess::Errors() { return TextOf(errors_); }

// Searches everything written so far, so text that came before the call counts at once.
bool ChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds patience) {
    return WaitUntil([&] { return Output().find(text) != std::string::npos; }, patience);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds patience) {
    if (exitCode_ || pid_ <= 0) return exitCode_;
    exitCode_ = AwaitExit(pid_, patience);
    // What it wrote last is still on its way through the pipes (programs it
    // started and left running may hold them open: those are not waited for
    // long).
    if (exitCode_) WaitUntil([&] { return ReadersEnded(); }, std::chrono::seconds(10));
    return exitCode_;
}

}  // namespace testsupport
