/*
 * Checks that lines written through the static Log reach a registered hook with their kind, text
 * and stack trace, both from the test's own thread and from workers. The fixture mutes the echo
 * and adds a hook that copies each line into a vector, which the tests then read. Log's state
 * outlives a test, so TearDown has to remove the hook, which captures the fixture, and turn the
 * echo back on.
 */
#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace dova {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        hook = Log::AddHook([this](const LogLine& line) {
            // Workers call the hook at the same time, so the vector is guarded here. Tests read it
            // without the lock, which holds only because the workers are joined first.
            std::lock_guard guard(lock);
            lines.push_back(line);
        });
    }
    void TearDown() override {
        Log::RemoveHook(hook);
        Log::SetEcho(true);
    }
    std::mutex lock;
    std::vector<LogLine> lines;
    Log::HookId hook = 0;
};

TEST_F(LogTest, EveryKindReachesTheHookWithItsNumber) {
    Log::Error("e");
    Log::Assert("a");
    Log::Warning("w");
    Log::Information("i");
    Log::Exception(std::runtime_error("x"));
    ASSERT_EQ(lines.size(), 5u);
    const LogKind kinds[] = {LogKind::Error, LogKind::Assert, LogKind::Warning,
                             LogKind::Information, LogKind::Exception};
    // Pins the numeric values of LogKind as well as the names: Error is 0 and Exception is 4.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<int>(lines[i].Kind), i);
        EXPECT_EQ(lines[i].Kind, kinds[i]);
    }
    EXPECT_EQ(lines[4].Text, "x");
    EXPECT_FALSE(lines[0].StackTrace.empty());
    EXPECT_TRUE(lines[3].StackTrace.empty());
    Log::Write(LogKind::Error, "given", "my stack");
    EXPECT_EQ(lines.back().StackTrace, "my stack");
}

TEST_F(LogTest, LinesFromWorkerThreadsReachTheHook) {
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([] {
            for (int i = 0; i < 50; ++i) Log::Warning("from worker");
        });
    }
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(lines.size(), 200u);
}

TEST_F(LogTest, AHookThatLogsDoesNotHearItselfAndARemovedHookHearsNothing) {
    int calls = 0;
    auto echoing = Log::AddHook([&](const LogLine&) {
        ++calls;
        Log::Error("upload failed");
    });
    Log::Information("line");
    // Still 1: the Error written inside the hook did not call that hook again, which would
    // otherwise recurse without end.
    EXPECT_EQ(calls, 1);
    Log::RemoveHook(echoing);
    Log::Information("after");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lines.back().Text, "after");
}

TEST_F(LogTest, UnknownErrorsAreLoggedToo) {
    try {
        // An int has no what() to read, so a fixed text stands in for the message.
        throw 42;
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Text, "unknown exception");
}

}  // namespace
}  // namespace dova
