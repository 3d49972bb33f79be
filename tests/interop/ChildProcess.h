#pragma once

#include <sys/types.h>
#include <filesystem>
#include <string>
#include <vector>

namespace dova::test {

/// A child process started without a shell, in a process group of its own, so that it and
/// everything it starts end together. Its output goes to a file.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Starts `argv[0]` (an absolute path) with `argv`; stdout goes to `output`, stderr to
    /// `errors` (or to `output` too when empty).
    [[nodiscard]] bool Start(const std::vector<std::string>& argv,
                             const std::filesystem::path& output, std::string* error = nullptr,
                             const std::filesystem::path& errors = {});
    /// True while the child has not exited.
    bool Running();
    /// Waits for the child to exit; its exit code, or -1 when it was killed or never ran.
    int Wait();
    /// Ends the whole process group: SIGTERM, then SIGKILL after a short grace.
    void Stop();

    /// Runs a program to its end and returns its exit code; its stdout lands in `out`, its
    /// stderr in `scratch`/run-errors.txt.
    static int Run(const std::vector<std::string>& argv, const std::filesystem::path& scratch,
                   std::string& out);

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

}  // namespace dova::test
