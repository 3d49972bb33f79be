/*
 * Turns each logging call into one line, echoes it to standard error and hands it to the
 * registered hooks on the calling thread. The calls for single kinds all end in Write, which works
 * on one process-wide state. The hook list is replaced as a whole on every change, so a delivery
 * keeps to the snapshot it took and holds no lock while hooks run.
 */
#include "engine/runtime/Log.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace dova {
namespace {

struct HookEntry {
    Log::HookId Id;
    Log::Hook Call;
};

struct LogState {
    std::shared_mutex hooksLock;  // writers replace the list; readers copy the pointer
    std::shared_ptr<const std::vector<HookEntry>> hooks =
        std::make_shared<std::vector<HookEntry>>();
    std::atomic<Log::HookId> nextId{1};
    std::atomic<bool> echo{true};
    std::mutex echoLock;
};

LogState& State() {
    // Never destroyed: threads may still log while the process exits.
    static LogState* state = new LogState();
    return *state;
}

// Set while this thread runs hooks. Being per thread, it does not hold back lines that other
// threads write meanwhile.
thread_local bool deliveringLine = false;

std::string CaptureStack() {
    // Deeper stacks are cut: with the first two frames skipped, at most 46 lines remain.
    void* frames[48];
    int count = ::backtrace(frames, 48);
    char** names = ::backtrace_symbols(frames, count);
    std::string text;
    // Frame 0 is this function and 1 is Log::Write; the caller's frames follow.
    for (int i = 2; i < count; ++i) {
        if (names) text += names[i];
        text += '\n';
    }
    // The names share one allocated block, so a single free releases them all; free also accepts
    // null.
    std::free(names);
    return text;
}

}  // namespace

const char* Log::KindName(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
            return "Error";
        case LogKind::Assert:
            return "Assert";
        case LogKind::Warning:
            return "Warning";
        case LogKind::Information:
            return "Information";
        case LogKind::Exception:
            return "Exception";
    }
    // Reached only by a number cast to LogKind that matches none of its names.
    return "Unknown";
}

void Log::Information(std::string_view text) {
    Write(LogKind::Information, text);
}
void Log::Warning(std::string_view text) {
    Write(LogKind::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogKind::Error, text);
}
void Log::Assert(std::string_view text) {
    Write(LogKind::Assert, text);
}

void Log::Exception(const std::exception& error) {
    Write(LogKind::Exception, error.what());
}

void Log::Exception(std::exception_ptr error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        Write(LogKind::Exception, "unknown exception");
    }
}

void Log::Write(LogKind kind, std::string_view text, std::string stackTrace) {
    auto& state = State();
    bool withStack =
        kind == LogKind::Error || kind == LogKind::Assert || kind == LogKind::Exception;
    if (withStack && stackTrace.empty()) stackTrace = CaptureStack();
    LogLine line{std::string(text), std::move(stackTrace), kind};

    if (state.echo.load(std::memory_order_relaxed)) {
        std::lock_guard lock(state.echoLock);
        std::fprintf(stderr, "[%s] %s\n", KindName(kind), line.Text.c_str());
    }
    // Tested after the echo, so a line written by a hook still reaches standard error, but it goes
    // to none of the hooks.
    if (deliveringLine) return;
    std::shared_ptr<const std::vector<HookEntry>> hooks;
    {
        std::shared_lock lock(state.hooksLock);
        // Only the pointer is copied under the lock. A hook may therefore call AddHook or
        // RemoveHook, which would deadlock if this thread still held the lock.
        hooks = state.hooks;
    }
    if (hooks->empty()) return;
    deliveringLine = true;
    for (const auto& hook : *hooks) {
        try {
            hook.Call(line);
        } catch (...) {
            // A failing hook must not take the logging thread down with it.
        }
    }
    deliveringLine = false;
}

Log::HookId Log::AddHook(Hook hook) {
    auto& state = State();
    HookId id = state.nextId.fetch_add(1);
    std::unique_lock lock(state.hooksLock);
    // Changes a copy, since a delivery on another thread may still be walking the old list.
    auto next = std::make_shared<std::vector<HookEntry>>(*state.hooks);
    next->push_back({id, std::move(hook)});
    state.hooks = std::move(next);
    return id;
}

void Log::RemoveHook(HookId id) {
    auto& state = State();
    std::unique_lock lock(state.hooksLock);
    auto next = std::make_shared<std::vector<HookEntry>>();
    for (const auto& hook : *state.hooks) {
        if (hook.Id != id) next->push_back(hook);
    }
    state.hooks = std::move(next);
}

void Log::SetEcho(bool echo) {
    State().echo.store(echo, std::memory_order_relaxed);
}

}  // namespace dova
