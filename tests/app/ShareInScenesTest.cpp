// The scenes that share hold the share controller: "ShowShare" opens their share panel over
// the windows and "HideShare" closes it.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "app/ShellComponents.h"
#include "core/Store.h"
#include "engine/input/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "social/UIShareController.h"
#include "social/UISharePanel.h"
#include "tests/support/MainLoopFixture.h"
#include "ui/UIComponents.h"

namespace dova {
namespace {

// Each test runs once per scene name, in a World of its own that holds just that scene.
class ShareInScenesTest : public test::MainLoopFixture,
                          public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterShellComponents(ComponentRegistry::Default());
        Screen::SetSize(1334, 750);
        world = std::make_unique<World>();
        std::string scene = GetParam(), lower;
        // The folder is the scene name in lower case while the file keeps its capitals:
        // "CardLobby" gives cardlobby/CardLobby.scene. The cast to unsigned char is needed because
        // tolower is undefined for a negative char.
        for (char c : scene) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        world->Scenes().Templates().AddFile(scene, std::string(DOVA_SOURCE_DIR) +
                                                       "/assets/bundles/scenes/" + lower + "/" +
                                                       scene + ".scene");
        std::string error;
        ASSERT_TRUE(world->Scenes().LoadScene(scene, LoadSceneMode::Single, &error)) << error;
        RunFrames(2);
    }
    void TearDown() override {
        // The observer registered by the test body captures a local counter by reference, and that
        // local is gone by now. Unregistering before the world is destroyed keeps a late event
        // from writing to it.
        Store::Root().Unregister(this);
        world.reset();
        MainLoopFixture::TearDown();
    }
    std::unique_ptr<World> world;
};

TEST_P(ShareInScenesTest, ShowShareOpensThePanelAndHideShareClosesIt) {
    Node* share = world->Find("Canvas/Share");
    ASSERT_NE(share, nullptr);
    ASSERT_NE(share->GetComponent<UIShareController>(), nullptr);
    Node* panel = world->Find("Canvas/Share/Panel");
    ASSERT_NE(panel, nullptr);
    // The panel must start closed, or the check after "ShowShare" would prove nothing.
    EXPECT_FALSE(panel->ActiveSelf());
    int finished = 0;
    Store::Root().Register(this, "OnHideShareFinished",
                           [&](Store*, ObserverCallbackEventArgs&) { ++finished; });
    auto picture = JsonObject::Create();
    picture->Set("type", "imagePath");
    picture->Set("path", "/x/Result.jpg");
    Store::Root().Do("ShowShare", Value(picture));
    // No frame runs between the event and this check, so the panel has to open within the Do call
    // itself.
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(panel->GetComponent<UISharePanel>()->CurData(), picture);
    EXPECT_EQ(panel->GetComponent<UISharePanel>()->Platforms.size(), 4u);
    Store::Root().Do("HideShare");
    // Closing is not checked at once: the manual clock moves 0.3 seconds and two frames run, so a
    // timed close can finish. The count of exactly 1 also rules out a finish event raised twice.
    clock->Advance(0.3);
    RunFrames(2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(finished, 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShareInScenesTest, ::testing::Values("CardLobby", "GameTable"));

}  // namespace
}  // namespace dova
