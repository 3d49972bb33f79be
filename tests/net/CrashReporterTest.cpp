/*
 * Plays a crash and the following start as two processes. A forked child installs the handler and
 * dies of a signal, then the parent collects the report the child left in their common folder.
 */
#include "net/CrashReporter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "engine/runtime/Log.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Kept out of line so that the crash happens in a function of its own.
__attribute__((noinline)) void CrashHere() {
    std::raise(SIGSEGV);
}

TEST(CrashReporterTest, AFatalSignalLeavesAReportThatTheNextStartFinds) {
    // Built before the fork, so the child uses the same path although its own pid differs.
    const fs::path dir = fs::temp_directory_path() / ("dova-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CrashReporter::Init("a0b1c2d3e4", dir);
        CrashReporter::SetUserId("device-1");
        CrashReporter::InstallHandler();
        CrashHere();
        ::_exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));  // the process still dies of its signal
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    std::vector<LogLine> lines;
    // The hook writes into a local vector by reference, so it must be removed before the test
    // ends.
    Log::SetEcho(false);
    auto hook = Log::AddHook([&](const LogLine& line) { lines.push_back(line); });
    // The child's Init did not touch the parent's memory, so the parent needs its own.
    CrashReporter::Init("a0b1c2d3e4", dir);
    auto reports = CrashReporter::CollectReports();
    Log::RemoveHook(hook);
    Log::SetEcho(true);
    ASSERT_EQ(reports.size(), 1u);
    // CollectReports returns the original path, but by now the file carries the extension .seen.
    const std::string report = Read(fs::path(reports[0]).replace_extension(".seen"));
    EXPECT_NE(report.find("reason: SIGSEGV"), std::string::npos);
    EXPECT_NE(report.find("user: device-1"), std::string::npos);
    EXPECT_NE(report.find("stack:\n"), std::string::npos);
    EXPECT_GT(std::count(report.begin(), report.end(), '\n'), 6);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, "crash report found: " + reports[0].string());
    // Told once.
    EXPECT_TRUE(CrashReporter::CollectReports().empty());
    fs::remove_all(dir);
}

TEST(CrashReporterTest, DefaultFolderFollowsXdgState) {
    // The test environment has to set this variable; the assertion stops before a null pointer
    // reaches fs::path.
    const char* state = std::getenv("XDG_STATE_HOME");
    ASSERT_TRUE(state);
    EXPECT_EQ(CrashReporter::DefaultDirectory(), fs::path(state) / "dova" / "crash");
}

}  // namespace
}  // namespace dova
