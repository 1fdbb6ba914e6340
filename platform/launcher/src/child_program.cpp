/*
 * Starts a program with its output and errors joined in one pipe, then lets the owner poll for
 * lines and for the exit status without blocking. The process id doubles as the id of its process
 * group, which is how signals reach the programs it started in turn. The pipe and the exit status
 * end independently: a descendant can hold the pipe open after the program is gone, so the owner
 * watches both.
 */
#include "launcher/child_program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace launcher {

std::unique_ptr<ChildProgram> ChildProgram::Start(const std::string& name, const std::filesystem::path& program,
                                                  const std::vector<std::string>& args,
                                                  const std::vector<std::string>& environment, std::string& error) {
    // Everything the new process needs is made before the fork: after it,
    // only calls that are safe in a forked child run.
    std::vector<std::string> argStore{program.string()};
    argStore.insert(argStore.end(), args.begin(), args.end());
    // These pointers reach into argStore, so argStore must not change from here on; execve needs
    // the null at the end. The environment below is built the same way.
    std::vector<char*> argv;
    for (auto& arg : argStore) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = environment;
    std::vector<char*> envp;
    for (auto& entry : envStore) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2];
    // Close-on-exec keeps both ends out of other programs started later, which would otherwise
    // hold the pipe open. The copies dup2 makes in the child lack the flag and so survive execve.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return nullptr;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("cannot start a process: ") + std::strerror(errno);
        ::close(out[0]);
        ::close(out[1]);
        return nullptr;
    }
    if (pid == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The death signal covers only a parent that dies after prctl; one that died between fork
        // and prctl shows here as a changed parent id.
        if (::getppid() != parent) ::_exit(126);  // the launcher is gone already
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        // execve keeps the signal mask, and the launcher blocks SIGTERM among others. Without the
        // empty mask the program would start with those signals blocked too.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. Standard error is the pipe by now, so the text arrives
        // through TakeLines and the failure shows as exit code 127, while Start has returned an
        // object.
        static const char kFailed[] = "the program cannot be run\n";
        [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, kFailed, sizeof kFailed - 1);
        ::_exit(127);
    }
    // Also from this side, so a signal sent at once finds the group.
    ::setpgid(pid, pid);
    ::close(out[1]);
    ::fcntl(out[0], F_SETFL, ::fcntl(out[0], F_GETFL) | O_NONBLOCK);
    return std::unique_ptr<ChildProgram>(new ChildProgram(name, pid, out[0]));
}

// Closes the pipe only: the process is neither signalled nor collected here, so the owner stops
// and reaps it first.
ChildProgram::~ChildProgram() {
    if (outFd_ >= 0) ::close(outFd_);
}

// Reads until the pipe is empty or ended, then cuts at line feeds. After "ab\ncd" it returns "ab"
// and keeps "cd" in partial_, where the next read continues it.
std::vector<std::string> ChildProgram::TakeLines() {
    std::vector<std::string> lines;
    if (outFd_ < 0) return lines;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(outFd_, buffer, sizeof buffer);
        if (n > 0) {
            partial_.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) {  // the program and everything it started closed the pipe
            ::close(outFd_);
            outFd_ = -1;
        }
        // An empty pipe also lands here, as its end is non-blocking and read fails with EAGAIN.
        break;
    }
    std::size_t start = 0;
    for (std::size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(partial_.substr(start, end - start));
    partial_.erase(0, start);
    if (outFd_ < 0 && !partial_.empty()) {
        lines.push_back(partial_);
        partial_.clear();
    }
    return lines;
}

bool ChildProgram::Reap() {
    // A process can be collected only once, so the first result is kept and later calls answer
    // from it.
    if (exitCode_) return true;
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done != pid_) return false;
    // For example, an end by SIGTERM (15) gives 143.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

void ChildProgram::Signal(int signal) {
    // Once collected, the process id may belong to another process.
    if (!exitCode_) ::kill(pid_, signal);
}

// A negative id addresses the whole group, which can outlive its first process.
void ChildProgram::SignalGroup(int signal) { ::kill(-pid_, signal); }

}  // namespace launcher
