/*
 * Spawns a program with its standard streams redirected and follows it through two fields: `pid_`
 * is positive only while a child is still to be reaped, and `status_` keeps the raw wait status.
 * Running and Wait both reap and then clear `pid_`, so whichever sees the exit first leaves the
 * code for a later Wait.
 */
#include "tests/interop/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include "tests/support/TestData.h"

extern char** environ;

namespace dova::test {

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::filesystem::path& output,
                         std::string* error, const std::filesystem::path& errors) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the arguments by this null; the other pointers borrow from
    // `argv`.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errors.empty()) {
        // File actions run in the order they were added, so stderr copies a stdout that already
        // points at `output`.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    // Group 0 gives the child a new group whose id is its own pid, which lets Stop signal `-pid`.
    posix_spawnattr_setpgroup(&attr, 0);
    const int rc = posix_spawn(&pid_, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        pid_ = -1;
        if (error) *error = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return false;
    }
    return true;
}

bool ChildProcess::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    if (r == pid_) status_ = status;
    pid_ = -1;
    return false;
}

int ChildProcess::Wait() {
    if (pid_ > 0) {
        int status = 0;
        if (::waitpid(pid_, &status, 0) == pid_) status_ = status;
        pid_ = -1;
    }
    return status_ >= 0 && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

void ChildProcess::Stop() {
    if (pid_ <= 0) return;
    // Reaping resets `pid_` to -1, so the group id is saved for the last SIGKILL.
    const pid_t group = pid_;
    ::kill(-group, SIGTERM);
    // At most 300 polls of 10 ms, about three seconds.
    for (int i = 0; i < 300 && Running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Children of the group may outlive the leader; end them all.
    ::kill(-group, SIGKILL);
    if (pid_ > 0) Wait();
}

int ChildProcess::Run(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                      std::string& out) {
    ChildProcess child;
    const auto output = scratch / "run-output.txt";
    if (!child.Start(argv, output, nullptr, scratch / "run-errors.txt")) return -1;
    const int code = child.Wait();
    out = ReadFile(output);
    return code;
}

}  // namespace dova::test
