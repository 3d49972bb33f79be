#pragma once

#include <cctype>
#include <memory>
#include <string>

#include "engine/input/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/MainLoopFixture.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"
#include "ui/UIComponents.h"

namespace dova::test {

/// A world on the main loop (manual clock, 30 frames a second, a 1334 x 750 screen) with the
/// window framework's components registered and window templates served from memory.
class UiFixture : public MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        RegisterUiComponents(ComponentRegistry::Default());
        Screen::SetSize(1334, 750);
        world = std::make_unique<World>();
        UIWindowController::ResetShared();
        UIWindowController::SetWindowLoader(
            [this](std::string_view name) { return windows.Find(name); });
        world->Scenes().Templates().AddText("Lobby", kScene);
        world->Scenes().Templates().AddText("Table", kScene);
    }
    void TearDown() override {
        world.reset();
        UIWindowController::ResetShared();
        MainLoopFixture::TearDown();
    }

    /// Loads a scene with a canvas and a window controller ("Canvas/Windows").
    Scene& LoadScene(const std::string& name = "Lobby") {
        std::string error;
        EXPECT_TRUE(world->Scenes().LoadScene(name, LoadSceneMode::Single, &error)) << error;
        return *world->Scenes().ActiveScene();
    }
    Node* Windows() const { return world->Find("Canvas/Windows"); }

    /// A window template: a root with a canvas group and a window, and a child "Panel".
    void AddWindow(const std::string& name, const std::string& windowFields = "") {
        std::string fields = windowFields.empty() ? "" : ", " + windowFields;
        windows.AddText(
            name,
            R"({"name":")" + name +
                R"(","components":[{"type":"RectTransform"},{"type":"CanvasGroup"},)"
                R"({"type":"UIWindow","Container":"Panel")" +
                fields +
                R"(}],"children":[{"name":"Panel","components":[{"type":"RectTransform"}]}]})");
    }

    /// Serves the window template kept in assets/ under its bundle folder.
    void AddAssetWindow(const std::string& name) {
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        windows.AddFile(name, std::string(DOVA_SOURCE_DIR) + "/assets/bundles/window/" + lower +
                                  "/" + name + ".json");
    }

    static constexpr const char* kScene = R"({"nodes":[{"name":"Canvas","components":[
        {"type":"RectTransform"},{"type":"Canvas"}],"children":[
        {"name":"Windows","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
        "sizeDelta":[0,0]},{"type":"UIWindowController"}]}]}]})";

    std::unique_ptr<World> world;
    TemplateLibrary windows;
};

}  // namespace dova::test
