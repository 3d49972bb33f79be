/*
 * Tests loading and unloading scenes from templates given as JSON text. An asynchronous load moves
 * on as frames run: it builds the scene, holds until activation is allowed, then activates it, and
 * in Single mode the old scene goes. The tests follow this through the operation's progress and
 * through static counters that a component raises on Start and OnDestroy. Nodes marked as
 * persistent and loads that fail are checked for leaving the rest of the world intact.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

/// Counts how often scene logic started, as the scene's "Main" component would.
class StartCounter : public Component {
public:
    // Static because the scenes create the component instances and the tests hold no pointer to
    // them. The values carry over from test to test, so the fixture's constructor resets them.
    static inline int starts = 0;
    static inline int destroyed = 0;

protected:
    void Start() override { ++starts; }
    void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public test::WorldFixture {
protected:
    SceneManagerTest() {
        ComponentRegistry::Default().Register<StartCounter>("StartCounter");
        StartCounter::starts = StartCounter::destroyed = 0;
        auto& t = world.Scenes().Templates();
        t.AddText("Main", R"({"nodes": [{"name": "Splash", "components": [{"type": "StartCounter"}]}]})");
        t.AddText("Init", R"({"nodes": [{"name": "Canvas", "children": [{"name": "Status"}]},
                                        {"name": "Logic", "components": [{"type": "StartCounter"}]}]})");
        // Uses a component type that this fixture does not register, so the text is valid JSON but
        // the scene cannot be built.
        t.AddText("Broken", R"({"nodes": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    }
};

TEST_F(SceneManagerTest, ProgressHoldsAtNineTenthsUntilActivation) {
    std::string error;
    ASSERT_TRUE(world.Scenes().LoadScene("Main", LoadSceneMode::Single, &error)) << error;
    RunFrames(1);
    EXPECT_EQ(StartCounter::starts, 1);

    auto op = world.Scenes().LoadSceneAsync("Init");
    // The load only advances with frames, so there is still time to forbid activation on the next
    // line before the scene can go live.
    op->allowSceneActivation = false;
    int completions = 0;
    op->completed.Subscribe([&](AsyncOperation&) { ++completions; });
    RunFrames(5);
    // Five frames are more than the build needs, so progress is held at 0.9 by the flag and not by
    // unfinished work.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    // Built but not running: the old scene is still the active one.
    ASSERT_NE(world.FindScene("Init"), nullptr);
    EXPECT_FALSE(world.FindScene("Init")->IsActivated());
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Main");
    EXPECT_EQ(StartCounter::starts, 1);

    op->allowSceneActivation = true;
    // A single frame activates Init, completes the operation and destroys Main. The new scene's
    // Start is not counted yet; it takes the next frame to bring `starts` to 2.
    RunFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Init");
    EXPECT_EQ(world.FindScene("Main"), nullptr);
    EXPECT_EQ(StartCounter::destroyed, 1);
    RunFrames(1);
    EXPECT_EQ(StartCounter::starts, 2);
    EXPECT_NE(world.Find("Canvas/Status"), nullptr);
}

TEST_F(SceneManagerTest, PersistentNodesSurviveSceneLoads) {
    std::string error;
    ASSERT_TRUE(world.Scenes().LoadScene("Main", LoadSceneMode::Single, &error));
    Node* keeper = world.Scenes().ActiveScene()->CreateNode("Listener");
    Node* child = keeper->CreateChild("Inner");
    world.DontDestroyOnLoad(child);  // moves the top-level node above it
    NodeHandle handle(keeper);
    // Replaces Main, where the keeper was created. Splash goes with that scene, while the keeper
    // lives on in the persistent scene under the same address.
    ASSERT_TRUE(world.Scenes().LoadScene("Init", LoadSceneMode::Single, &error));
    RunFrames(1);
    EXPECT_TRUE(handle.IsAlive());
    EXPECT_EQ(keeper->GetScene(), &world.Persistent());
    EXPECT_TRUE(keeper->ActiveInHierarchy());
    EXPECT_EQ(world.Find("Listener/Inner"), child);
    EXPECT_EQ(world.Find("Splash"), nullptr);
}

TEST_F(SceneManagerTest, AFailedLoadLeavesTheScenesAsTheyWere) {
    std::string error;
    ASSERT_TRUE(world.Scenes().LoadScene("Main", LoadSceneMode::Single, &error));
    // Two ways to fail: one template cannot be built and the other does not exist. Both operations
    // must still finish, so that a caller waiting on IsDone is not stuck, and both stop short of
    // the 0.9 that marks a built scene.
    for (const char* name : {"Broken", "Missing"}) {
        auto op = world.Scenes().LoadSceneAsync(name);
        RunFrames(3);
        EXPECT_TRUE(op->IsDone());
        EXPECT_TRUE(op->Failed());
        EXPECT_LT(op->Progress(), 0.9f);
    }
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Main");
    EXPECT_NE(world.Find("Splash"), nullptr);
    EXPECT_EQ(world.SceneCount(), 1u);
}

TEST_F(SceneManagerTest, AdditiveLoadAndUnload) {
    std::string error;
    ASSERT_TRUE(world.Scenes().LoadScene("Main", LoadSceneMode::Single, &error));
    auto load = world.Scenes().LoadSceneAsync("Init", LoadSceneMode::Additive);
    // Requested right after the load and handled after it. Two frames in, both scenes exist, and
    // the third frame removes Main, so the world is not left without a scene in between.
    auto unload = world.Scenes().UnloadSceneAsync("Main");
    std::vector<std::string> unloaded;
    // Subscribing after the request is early enough, since the unload takes effect only as frames
    // run.
    world.Scenes().sceneUnloaded.Subscribe([&](const std::string& n) { unloaded.push_back(n); });
    RunFrames(2);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(world.SceneCount(), 2u);
    RunFrames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(world.SceneCount(), 1u);
    EXPECT_EQ(unloaded, std::vector<std::string>{"Main"});
}

}  // namespace
}  // namespace dova
