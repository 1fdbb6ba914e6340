/*
 * Starts child processes with chosen arguments, environment and standard streams, and collects
 * their exit codes. Spawn returns the pid, or -1 on failure; AwaitExit polls for the end of that
 * pid and reaps it.
 */
#include "testsupport/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace testsupport {

pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& args, const Environment& env,
            const ChildStreams& streams) {
    std::vector<std::string> argStore{program.string()};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argStore, which must not grow from here on: moving its strings could
    // leave them dangling.
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // Including the "=" keeps an override of PATH from also dropping a variable such as
        // PATH_EXTRA.
        for (const auto& [k, v] : env) replaced |= entry.rfind(k + "=", 0) == 0;
        if (!replaced) envStore.push_back(entry);
    }
    for (const auto& [k, v] : env) envStore.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (streams.inputFromNull) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The duplicate on 1 or 2 stays open across exec even when the original descriptor is
    // close-on-exec.
    if (streams.output >= 0) posix_spawn_file_actions_adddup2(&actions, streams.output, 1);
    if (streams.errors >= 0) posix_spawn_file_actions_adddup2(&actions, streams.errors, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

std::optional<int> AwaitExit(pid_t pid, std::chrono::milliseconds patience) {
    std::optional<int> exitCode;
    if (pid <= 0) return exitCode;
    WaitUntil([&] {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) != pid) return false;
        // A death by signal is reported the way shells do it: SIGKILL, 9, gives 137.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }, patience);
    return exitCode;
}

}  // namespace testsupport
