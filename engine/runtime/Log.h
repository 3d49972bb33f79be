#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace dova {

/// Kind of a log line; the numbers are those the remote log upload sends.
enum class LogKind : std::int32_t {
    Error = 0,
    Assert = 1,
    Warning = 2,
    Information = 3,
    Exception = 4,
};

/// One line of the process log as the hooks receive it.
struct LogLine {
    std::string Text;
    /// The stack of the logging call for errors, asserts and exceptions; empty for the others.
    std::string StackTrace;
    LogKind Kind = LogKind::Information;
};

/// The platform log. Any thread may write; every line goes to standard error (unless echo is
/// off) and to every hook, on the thread that wrote it. A hook that writes a line itself does not
/// get that line again, so a hook that reports its own failures cannot loop.
class Log {
public:
    using Hook = std::function<void(const LogLine&)>;
    using HookId = std::uint64_t;

    static void Information(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Assert(std::string_view text);
    /// Logs an error that was caught: its message (or "unknown exception") as kind Exception.
    static void Exception(const std::exception& error);
    static void Exception(std::exception_ptr error);
    /// Writes a line of any kind; an empty stack trace is filled in for errors, asserts and
    /// exceptions.
    static void Write(LogKind kind, std::string_view text, std::string stackTrace = {});

    /// Adds a hook that receives every later line; the id removes it again.
    static HookId AddHook(Hook hook);
    /// Removes a hook: lines written after this returns do not reach it (a line that another
    /// thread is delivering at that moment still may).
    static void RemoveHook(HookId id);
    /// Whether lines are also written to standard error (on by default).
    static void SetEcho(bool echo);

    /// Name of a kind ("Error", "Assert", ...).
    static const char* KindName(LogKind kind);
};

}  // namespace dova
