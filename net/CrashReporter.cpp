/*
 * Writes a text report when the process dies on a fatal signal or an uncaught exception, and hands
 * back the reports of earlier runs at the next start. Init, SetUserId and SetDebugMode store their
 * values in globals of fixed size, so the signal path needs no heap for them. InstallHandler
 * routes signals to OnFatalSignal and uncaught exceptions to OnTerminate; both call WriteReport
 * and then let the process end. Init must come first, because WriteReport and CollectReports
 * return at once while the folder name is empty.
 */
#include "net/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

#include "core/DataUtil.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace fs = std::filesystem;

namespace {

// Everything the handler needs is prepared here, outside the signal.
char gDirectory[1024] = {};
char gAppId[128] = {};
char gUserId[256] = {};
bool gDebug = false;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// A separate stack for the handler: after a stack overflow the normal one has no room left to run
// it.
alignas(16) char gAltStack[64 * 1024];

// Cuts text longer than size - 1 bytes. strncpy writes no terminator in that case, so the last
// byte is set by hand.
void Copy(char* target, std::size_t size, const std::string& text) {
    std::strncpy(target, text.c_str(), size - 1);
    target[size - 1] = '\0';
}

// write may take only part of the text, so the loop goes on from where it stopped; an error ends
// the text early instead of looping forever.
void WriteText(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Decimal digits without allocation.
void WriteNumber(int fd, long long value) {
    char digits[24];
    int i = sizeof digits;
    digits[--i] = '\0';
    const bool negative = value < 0;
    // Negating as unsigned also works for the smallest long long, whose positive value does not
    // fit the signed type.
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value)
                                    : static_cast<unsigned long long>(value);
    do {
        digits[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && i > 1);
    if (negative) digits[--i] = '-';
    WriteText(fd, digits + i);
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGILL:
            return "SIGILL";
        case SIGFPE:
            return "SIGFPE";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

void WriteReport(const char* reason) {
    if (!gDirectory[0]) return;
    char path[1200];
    // crash-<seconds>-<pid>.txt, built by hand.
    char stamp[64];
    {
        char* p = stamp;
        // Gathers digits lowest first and copies them out in reverse: 305 is collected as 5, 0, 3
        // and written as "305".
        auto put = [&p, &stamp](long long v) {
            char digits[24];
            int i = 0;
            if (v == 0) digits[i++] = '0';
            while (v > 0 && i < 23) {
                digits[i++] = static_cast<char>('0' + v % 10);
                v /= 10;
            }
            while (i > 0 && p < stamp + sizeof stamp - 2) *p++ = digits[--i];
        };
        put(static_cast<long long>(::time(nullptr)));
        *p++ = '-';
        put(static_cast<long long>(::getpid()));
        *p = '\0';
    }
    std::size_t used = 0;
    const char* parts[] = {gDirectory, "/crash-", stamp, ".txt"};
    for (const char* part : parts) {
        std::size_t n = std::strlen(part);
        // The >= keeps one byte for the terminator. A path that does not fit means no report, not
        // a cut name.
        if (used + n >= sizeof path) return;
        std::memcpy(path + used, part, n);
        used += n;
    }
    path[used] = '\0';
    // Mode 0600 limits the report, which names the user, to its owner.
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    WriteText(fd, "reason: ");
    WriteText(fd, reason);
    WriteText(fd, "\napp: ");
    WriteText(fd, gAppId);
    WriteText(fd, "\nuser: ");
    WriteText(fd, gUserId);
    WriteText(fd, "\npid: ");
    WriteNumber(fd, ::getpid());
    WriteText(fd, "\nstack:\n");
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
    if (gDebug) WriteText(2, "crash report written\n");
}

// The signal stays blocked while its handler runs. The one raised at the end is therefore
// delivered on return and, with the default action restored, ends the process with the original
// signal.
void OnFatalSignal(int signal) {
    WriteReport(SignalName(signal));
    // Die as the signal would have made us.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void OnTerminate() {
    // Without this the abort below would enter OnFatalSignal and write again, and within the same
    // second that report would have the same name and replace this one.
    std::signal(SIGABRT, SIG_DFL);
    const char* what = "uncaught exception";
    WriteReport(what);
    std::abort();
}

}  // namespace

fs::path CrashReporter::DefaultDirectory() {
    const char* state = std::getenv("XDG_STATE_HOME");
    fs::path base;
    // An empty variable counts as unset.
    if (state && *state) {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home ? home : ".") / ".local" / "state";
    }
    return base / "dova" / "crash";
}

void CrashReporter::Init(const std::string& appId, fs::path directory) {
    std::error_code error;
    fs::create_directories(directory, error);
    // Not fatal: the folder name is still stored, and WriteReport gives up quietly when it cannot
    // open its file.
    if (error) Log::Warning("crash reports cannot be kept in " + directory.string());
    Copy(gDirectory, sizeof gDirectory, directory.string());
    Copy(gAppId, sizeof gAppId, appId);
    // Loads the unwinder now: the first backtrace may allocate, which a handler must not.
    void* frames[2];
    ::backtrace(frames, 2);
}

void CrashReporter::SetDebugMode(bool on) {
    gDebug = on;
}

void CrashReporter::SetUserId(const std::string& userId) {
    Copy(gUserId, sizeof gUserId, userId);
}

void CrashReporter::InstallHandler() {
    stack_t stack{};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof gAltStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    // SA_ONSTACK selects the stack set above. SA_RESETHAND restores the default action on entry,
    // so the same fault inside the handler ends the process instead of entering it again.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
    std::set_terminate(OnTerminate);
}

std::vector<fs::path> CrashReporter::CollectReports() {
    std::vector<fs::path> found;
    if (!gDirectory[0]) return found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(gDirectory, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("crash-") || entry.path().extension() != ".txt") continue;
        found.push_back(entry.path());
    }
    // Names begin with the time in seconds, so stamps of equal length sort oldest first. Renaming
    // waits until the folder walk is over, since changing a folder during iteration leaves open
    // which entries are seen.
    std::sort(found.begin(), found.end());
    for (const auto& report : found) {
        Log::Warning("crash report found: " + report.string());
        fs::rename(report, fs::path(report).replace_extension(".seen"), error);
    }
    return found;
}

void CrashReportStart::Start() {
#ifdef __ANDROID__
    CrashReporter::Init(androidAppId);
#else
    CrashReporter::Init(iOSAppId);
#endif
    // Needs the folder set by Init, and runs before the handler is installed, so it meets only
    // reports that were there before.
    CrashReporter::CollectReports();
    CrashReporter::SetDebugMode(true);
    CrashReporter::InstallHandler();
    CrashReporter::SetUserId(DataUtil::GetDeviceId());
}

}  // namespace dova
