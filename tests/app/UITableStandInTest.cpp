#include "table/UITableStandIn.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/Store.h"
#include "app/ShellComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "tests/support/MainLoopFixture.h"
#include "ui/UIComponents.h"

namespace dova {
namespace {

class UITableStandInTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterShellComponents(ComponentRegistry::Default());
        world = std::make_unique<World>();
        // Registered before any scene is loaded, because the view raises its refresh during
        // LoadScene and the test counts it without running a frame.
        Store::Root().Register(this, "board.refresh",
                               [this](Store*, ObserverCallbackEventArgs&) { ++refreshes; });
    }
    void TearDown() override {
        Store::Root().Unregister(this);
        world.reset();
        MainLoopFixture::TearDown();
    }
    // True only if the event had an observer and its completion callback ran before Do returned.
    // The && matters: it makes sure done is read after the call.
    static bool Completes(const char* key) {
        bool done = false;
        return Store::Root().Do(key, {}, [&] { done = true; }) && done;
    }

    std::unique_ptr<World> world;
    int refreshes = 0;
};

TEST_F(UITableStandInTest, TheTableSceneCompletesEveryBoardEventWhileItIsShown) {
    world->Scenes().Templates().AddFile(
        "GameTable",
        std::string(DOVA_SOURCE_DIR) + "/assets/bundles/scenes/gametable/GameTable.scene");
    std::string error;
    ASSERT_TRUE(world->Scenes().LoadScene("GameTable", LoadSceneMode::Single, &error)) << error;
    Node* holder = world->Find("GameTable");
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->GetComponent<UITableStandIn>(), nullptr);
    EXPECT_EQ(refreshes, 1) << "a board paused before the scene came is asked to go on";
    // The event list ends with a null pointer, which stops the loop.
    for (const char* const* key = UITableStandIn::kBoardEvents; *key; ++key)
        EXPECT_TRUE(Completes(*key)) << *key;

    holder->SetActive(false);
    for (const char* const* key = UITableStandIn::kBoardEvents; *key; ++key)
        EXPECT_FALSE(Store::Root().Do(*key)) << *key << " still observed by a hidden view";
    // Showing the view again must ask for one more refresh, so the count goes from 1 to 2.
    holder->SetActive(true);
    EXPECT_TRUE(Completes("board.finished"));
    EXPECT_EQ(refreshes, 2);
}

}  // namespace
}  // namespace dova
