#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dova {

/// The crash-report service on Linux: on a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
/// SIGABRT) or an uncaught exception it writes a report with the signal, the application and
/// user identifiers and the stack to "crash-*.txt" in its folder ($XDG_STATE_HOME/dova/crash),
/// then lets the process die as it would have. At the next start `CollectReports` finds the
/// reports not yet seen. The handler only uses calls that are safe inside a signal handler.
class CrashReporter {
public:
    /// "$XDG_STATE_HOME/dova/crash" (or "~/.local/state/dova/crash").
    static std::filesystem::path DefaultDirectory();

    /// Sets the application identifier and the folder (made when missing).
    static void Init(const std::string& appId,
                     std::filesystem::path directory = DefaultDirectory());
    static void SetDebugMode(bool on);
    static void SetUserId(const std::string& userId);
    /// Installs the handlers of fatal signals and of uncaught exceptions.
    static void InstallHandler();

    /// Reports written by an earlier run and not yet collected: each is logged as a warning
    /// ("crash report found: {path}") and renamed to ".seen" so it is told once.
    static std::vector<std::filesystem::path> CollectReports();
};

/// Starts the crash-report service: the application identifier for the running platform, debug
/// mode on, the handler installed, and the device identifier as user.
class CrashReportStart {
public:
    /// Identifier of the application with the service on Android, and on other platforms
    /// (deployment settings of the service).
    static inline std::string androidAppId = "1000000000";
    static inline std::string iOSAppId = "a0b1c2d3e4";

    /// The four steps of the component's start; reports of an earlier crash are logged first.
    static void Start();
};

}  // namespace dova
