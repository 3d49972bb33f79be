#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Screen.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"

namespace dova::test {

/// A world on its own frame loop with a manual clock at 30 frames a second, on a 1334 x 750
/// screen.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() : clock(std::make_shared<ManualClock>()), loop(clock), world(&loop) {
        loop.SetTargetFrameRate(30);
        Screen::SetSize(1334, 750);
    }
    ~WorldFixture() override { Screen::SetSize(1334, 750); }

    void CloseAllScenes() {
        while (world.SceneCount() > 0) world.CloseScene(world.SceneAt(world.SceneCount() - 1));
        world.Persistent().DestroyAll();
        world.FreeDestroyed();
    }
    void RunFrames(int frames) { loop.RunFrames(frames); }
    void RunFor(double seconds) { loop.RunFor(seconds); }

    std::shared_ptr<ManualClock> clock;
    FrameLoop loop;
    World world;
};

}  // namespace dova::test
