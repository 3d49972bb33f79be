#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Loom.h"
#include "core/Store.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"

namespace dova::test {

/// Runs a test on the main loop with a manual clock and a fresh main-thread queue, and leaves
/// the root store empty and without this test's observers afterwards. `RunFrames` and
/// `RunFor` pump frames at 30 per second without waiting.
class MainLoopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Loom::Destroy();
        clock = std::make_shared<ManualClock>();
        FrameLoop::Main().Reset(clock);
        FrameLoop::Main().SetTargetFrameRate(FrameLoop::kDefaultFrameRate);
        Loom::Instance();
        Store::Root().GetData()->Clear();
    }

    void TearDown() override {
        Store::Root().Unregister(this);
        Store::Root().Unregister(static_cast<const void*>(&Store::Root()));
        Store::Root().GetData()->Clear();
        Loom::Destroy();
        StopCapturingLog();
    }

    void RunFrames(int frames) { FrameLoop::Main().RunFrames(frames); }
    void RunFor(double seconds) { FrameLoop::Main().RunFor(seconds); }
    FrameLoop& Loop() { return FrameLoop::Main(); }

    /// Collects later log lines in `logLines` and stops echoing them.
    void CaptureLog() {
        if (hook_) return;
        Log::SetEcho(false);
        hook_ = Log::AddHook([this](const LogLine& line) { logLines.push_back(line); });
    }
    void StopCapturingLog() {
        if (!hook_) return;
        Log::RemoveHook(hook_);
        hook_ = 0;
        Log::SetEcho(true);
    }

    std::shared_ptr<ManualClock> clock;
    std::vector<LogLine> logLines;

private:
    Log::HookId hook_ = 0;
};

}  // namespace dova::test
