// Every scene the user reaches hosts windows, toasts and the wait mask: a message box and a
// toast raised through the store appear over the scene, drawn offscreen.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Store.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleAtlas.h"
#include "engine/ui/Sprite.h"
#include "app/ShellComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/input/Screen.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/FontMetrics.h"
#include "tests/support/MainLoopFixture.h"
#include "core/MessageBox.h"
#include "ui/UIGameToastController.h"
#include "ui/UIMask.h"
#include "ui/UIWindowController.h"
#include "ui/UIGameEventListenerAcrossScenes.h"
#include "ui/UIComponents.h"

namespace dova {
namespace {

std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Repeats its tests for each scene named at the end of the file. The renderer stays null until a
// test creates one, so the tests that draw nothing need neither a font nor SDL.
class SceneHostsTest : public test::MainLoopFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterShellComponents(ComponentRegistry::Default());
        Screen::SetSize(1334, 750);
        world = std::make_unique<World>();
        // The window controller keeps shared state between tests; it is cleared before the scene
        // brings its own controller, and again at the end.
        UIWindowController::ResetShared();
        for (const char* name : {"MessageBox", "SyMessageBox"})
            windows.AddFile(name, std::string(DOVA_SOURCE_DIR) + "/assets/bundles/window/" +
                                      Lower(name) + "/" + name + ".json");
        UIWindowController::SetWindowLoader(
            [this](std::string_view name) { return windows.Find(name); });
        const std::string scene = GetParam();
        world->Scenes().Templates().AddFile(scene, std::string(DOVA_SOURCE_DIR) +
                                                       "/assets/bundles/scenes/" + Lower(scene) +
                                                       "/" + scene + ".scene");
        std::string error;
        ASSERT_TRUE(world->Scenes().LoadScene(scene, LoadSceneMode::Single, &error)) << error;
        // The listener that answers the store's window actions lives in the first scene.
        world->Persistent().CreateNode("Listener")->AddComponent<UIGameEventListenerAcrossScenes>();
        RunFrames(2);
    }
    void TearDown() override {
        // The renderer goes before the world, and the static font-metrics pointer is cleared
        // because it would otherwise outlive this test.
        renderer.reset();
        FontMetrics::SetCurrent(nullptr);
        world.reset();
        UIWindowController::ResetShared();
        MainLoopFixture::TearDown();
    }
    // Counts the pixels of a rectangle whose largest difference in any colour channel is within
    // the tolerance. For 0xF4E9D2 a pixel 0xF0E0D0 differs by 4, 9 and 2, so d is 9 and it counts.
    // Bits above the lower 24 are ignored. The renderer must exist and have drawn a frame.
    int Count(int x0, int y0, int w, int h, std::uint32_t rgb, int tolerance = 24) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                std::uint32_t p = renderer->PixelAt(x, y);
                int d = 0;
                for (int s = 0; s < 24; s += 8)
                    d = std::max(d, std::abs(static_cast<int>((p >> s) & 0xff) -
                                             static_cast<int>((rgb >> s) & 0xff)));
                if (d <= tolerance) ++n;
            }
        return n;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<SdlRenderer> renderer;
    TemplateLibrary windows;
};

TEST_P(SceneHostsTest, HoldsOneWindowControllerToastStackAndMask) {
    EXPECT_TRUE(UIWindowController::Check());
    // Exactly one: a second toast stack in a scene would fail here.
    EXPECT_EQ(UIGameToastController::Active().size(), 1u);
    Node* mask = world->Find("Canvas/Mask");
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(mask->GetComponent<UIMask>(), nullptr);

    // The same key goes to both actions, so the hide matches the show. Only the inner Mask node is
    // switched; the outer one, which holds the component, is looked up beforehand.
    auto key = std::make_shared<JsonObject>();
    key->Set("key", "route.a");
    Store::Root().Do("ShowMask", Value(key));
    EXPECT_TRUE(world->Find("Canvas/Mask/Mask")->ActiveSelf());
    Store::Root().Do("HideMask", Value(key));
    EXPECT_FALSE(world->Find("Canvas/Mask/Mask")->ActiveSelf());
}

TEST_P(SceneHostsTest, MessageBoxAndToastShowOverTheScene) {
    if (!std::filesystem::exists(kDefaultFontPath)) GTEST_SKIP() << "font not installed";
    SdlRenderer::Options options;
    options.offscreen = true;
    std::string error;
    renderer = SdlRenderer::Create(options, &error);
    if (!renderer) GTEST_SKIP() << "no SDL renderer: " << error;

    // The windows' button faces as the client loads them from the packed set.
    auto common = Bundle::Open(std::filesystem::path(DOVA_PACKED_SET) / "atlas" / "common");
    ASSERT_TRUE(common) << common.error;
    // The atlas is registered before the box opens, so its button face can be found, and it is
    // unregistered by name at the end because the registry outlasts the test.
    ASSERT_TRUE(BundleAtlas::Register(*common.bundle));

    Store::Root().Do("messageBox.showed",
                     Value(MessageBox::Create("确认是否退出登录？", true,
                                              {ButtonData::Create("确 定", 1)})));
    auto toast = std::make_shared<JsonObject>();
    toast->Set("content", "领取成功");
    toast->Set("duration", 3);
    Store::Root().Do("toast.pop", Value(toast));
    // Long enough for both to appear, yet well below the toast's duration of 3, so it is still up
    // when the frame is drawn.
    RunFor(0.8);
    renderer->Render(*world);
    // If the variable names a folder, the frame is kept there for viewing, as scene-login.png for
    // "Login".
    if (const char* keep = std::getenv("DOVA_UI_SHOTS")) {
        std::filesystem::create_directories(keep);
        ASSERT_TRUE(renderer->SavePng(std::string(keep) + "/scene-" + Lower(GetParam()) + ".png",
                                      &error))
            << error;
    }
    // The message box panel (720 x 420, centred) with its header band.
    EXPECT_GT(Count(330, 320, 60, 60, 0xF4E9D2), 3400);
    // The panel spans x 307 to 1027 and y 165 to 585, so this patch lies in its top band. It holds
    // 100 * 36 = 3600 pixels, and the limit of 3400 leaves room for a few that differ.
    EXPECT_GT(Count(330, 172, 100, 36, 0xC8873A), 3400);
    // The toast bar (640 x 80, 120 above the centre) darkens the box under it, white text in it.
    EXPECT_GT(Count(360, 240, 100, 50, 0x4B4841), 4800);
    // The bar covers rows 215 to 295, and this strip is centred on x = 667. The wider tolerance
    // also takes in the softer edges of the glyphs.
    EXPECT_GT(Count(500, 215, 334, 80, 0xFFFFFF, 40), 100);
    // The one button (level 1) wears the atlas's blue face: flat blue inside, a darker rim.
    EXPECT_GT(Count(566, 495, 50, 40, 0x3A7BC8), 1900);
    // The whole button is searched for the rim colour. The flat blue differs from it by up to 73
    // in one channel, far beyond the tolerance of 16, so the face cannot be counted as rim.
    EXPECT_GT(Count(557, 469, 220, 80, 0x26507F, 16), 300);
    SpriteAtlas::Unregister("common");
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneHostsTest,
                         ::testing::Values("Login", "CardLobby", "GameTable"));

}  // namespace
}  // namespace dova
