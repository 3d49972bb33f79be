// The node dump of tests/support on a scene of the asset sources: what view tests assert on.
#include "tests/support/NodeDump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/ShellComponents.h"
#include "core/Store.h"
#include "engine/input/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "tests/support/MainLoopFixture.h"
#include "ui/UIComponents.h"

namespace dova {
namespace {

// Loads the real login scene without the rest of the app, so the dump shows just what the template
// and the store settings produce.
class NodeDumpTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        // The expected positions and sizes below hold for this screen size only.
        Screen::SetSize(1334, 750);
        // Component types have to be registered before the scene loads, since the template refers
        // to them by name.
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterShellComponents(ComponentRegistry::Default());
        world = std::make_unique<World>();
        // Set before loading, so the guest button is already shown in the first dump.
        Store::Root().Set("resource.enables.guestLogin", true);
        world->Scenes().Templates().AddFile(
            "Login", std::string(DOVA_SOURCE_DIR) + "/assets/bundles/scenes/login/Login.scene");
        std::string error;
        ASSERT_TRUE(world->Scenes().LoadScene("Login", LoadSceneMode::Single, &error)) << error;
        RunFrames(1);
    }
    void TearDown() override {
        // The world goes first, so no component of the scene is left to react when the setting is
        // removed.
        world.reset();
        Store::Root().Unset("resource.enables");
        MainLoopFixture::TearDown();
    }
    std::unique_ptr<World> world;
};

TEST_F(NodeDumpTest, TheLoginSceneShowsItsGuestButtonWhereAThumbReachesIt) {
    Node* canvas = world->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // The scene's own nodes come first; its window, toast and mask hosts follow them.
    auto dump = test::DumpNodes(*canvas);
    EXPECT_THAT(dump, ::testing::StartsWith("Canvas at 0,0 size 1334x750\n"
                                            "  Background at 0,0 size 1334x750 #1B3A2B\n"));
    // The button is centred across the screen: 517 + 300 / 2 = 667, half of 1334. Each level of
    // depth indents a line by two more spaces.
    EXPECT_THAT(dump, ::testing::HasSubstr(
                          "    GuestButton at 517,107 size 300x96 #E8A33C\n"
                          "      Label at 517,107 size 300x96 text \"游客登录\"\n"));
    EXPECT_LT(dump.find("Buttons"), dump.find("  Windows at 0,0 size 1334x750\n"));
    EXPECT_THAT(test::ShownTexts(*canvas), ::testing::Contains("游客登录"));

    // The configuration takes the guest login away.
    Store::Root().Set("resource.enables.guestLogin", false);
    // With inactive nodes included, "off" marks the button and also its label, which is hidden
    // through its parent. Leaving positions out keeps this check independent of the layout.
    EXPECT_THAT(test::DumpNodes(*canvas, {.includeInactive = true, .positions = false}),
                ::testing::HasSubstr("    GuestButton off #E8A33C\n"
                                     "      Label off text \"游客登录\"\n"));
    // Without inactive nodes the button must vanish from the dump altogether.
    for (const auto& line : test::DumpNodeLines(*canvas, {.includeInactive = false}))
        EXPECT_EQ(line.find("GuestButton"), std::string::npos) << line;
    EXPECT_THAT(test::ShownTexts(*canvas), ::testing::Not(::testing::Contains("游客登录")));
}

}  // namespace
}  // namespace dova
