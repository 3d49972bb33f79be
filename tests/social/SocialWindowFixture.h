/*
 * Adds a scene with a window controller to the live server fixture, so that tests can open real
 * windows from asset templates. Set-up registers the component types, prepares the window loader
 * and then loads the scene; a test next adds the templates it needs and opens them by name. Server
 * commands are recorded instead of carried out. Tear-down runs the other way round, with the world
 * destroyed before the network is detached.
 */
#pragma once

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "market/MarketComponents.h"
#include "social/SocialComponents.h"
#include "tests/social/SocialLiveFixture.h"
#include "ui/UIComponents.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova::test {

/// The live stand-in fixture with a lobby-like scene whose window controller opens the social
/// windows from their templates in assets/, and the server commands that ran, in order.
class SocialWindowFixture : public SocialLiveFixture {
protected:
    void SetUp() override {
        SocialLiveFixture::SetUp();
        // The scene and the window templates name components by type, so the types must be
        // registered before either is loaded.
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterMarketComponents(ComponentRegistry::Default());  // the item rows of mails
        RegisterSocialComponents(ComponentRegistry::Default());
        Screen::SetSize(1334, 750);
        world = std::make_unique<World>();
        // Clears shared window state before the scene below brings in its own controller.
        UIWindowController::ResetShared();
        UIWindowController::SetWindowLoader(
            [this](std::string_view name) { return windows.Find(name); });
        world->Scenes().Templates().AddText("Lobby", kScene);
        std::string error;
        ASSERT_TRUE(world->Scenes().LoadScene("Lobby", LoadSceneMode::Single, &error)) << error;
        // Installed after the base set-up, which resets the processor to null.
        CommandController::Instance().Processor = [this](const Value& command) {
            commands.push_back(command);
        };
    }
    void BeforeServerStops() override {
        // The processor captures this fixture, so it is removed before the teardown goes on.
        CommandController::Instance().Processor = nullptr;
        // Windows and rows are destroyed while the network controller still exists; the base call
        // below removes it.
        world.reset();
        UIWindowController::ResetShared();
        SocialLiveFixture::BeforeServerStops();
    }
    /// Serves the window template kept in assets/ under its bundle folder.
    void AddAssetWindow(const std::string& name) {
        // Only the folder is lower-cased: TaskWindow is read from
        // window/taskwindow/TaskWindow.json. The cast to unsigned char is needed because tolower
        // is undefined for negative values.
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        windows.AddFile(name, std::string(DOVA_SOURCE_DIR) + "/assets/bundles/window/" + lower +
                                  "/" + name + ".json");
    }
    template <class T>
    T* Open(const std::string& name, const Value& data = {}) {
        // The result is null both when no window is created and when its node has no component of
        // type T.
        UIWindow* window = UIWindowController::CreateWindow(name, UIWindowState::Show, data);
        return window ? window->GetNode().template GetComponent<T>() : nullptr;
    }

    static constexpr const char* kScene = R"({"nodes":[{"name":"Canvas","components":[
        {"type":"RectTransform"},{"type":"Canvas"}],"children":[
        {"name":"Windows","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
        "sizeDelta":[0,0]},{"type":"UIWindowController"}]}]}]})";

    std::unique_ptr<World> world;
    TemplateLibrary windows;
    std::vector<Value> commands;
};

}  // namespace dova::test
