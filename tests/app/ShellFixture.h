#pragma once

#include <memory>
#include <string>

#include "app/App.h"
#include "app/Init.h"
#include "app/Main.h"
#include "app/ShellComponents.h"
#include "engine/input/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "tests/net/NetTestFixture.h"
#include "ui/Navigation.h"
#include "ui/UIComponents.h"

namespace dova::test {

/// A world on the manual-clock main loop, the shell's scenes from the asset sources, and the
/// stand-in server as the gate of the application object.
class ShellFixture : public NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        Screen::SetSize(1334, 750);
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterShellComponents(ComponentRegistry::Default());
        Main::ResetStatics();
        Init::FirstLoad = true;
        Navigation::Instance().Reset();
        App::GateUrlOverride = server->GateUrl();
        world = std::make_unique<World>(&Loop());
    }

    void BeforeServerStops() override {
        if (App::Exists()) App::Destroy();
        world.reset();
        App::GateUrlOverride.reset();
    }

    /// Adds a scene of the asset sources ("main/Main.scene") under its name.
    void AddSourceScene(const std::string& name, const std::string& file) {
        world->Scenes().Templates().AddFile(
            name, std::string(DOVA_SOURCE_DIR) + "/assets/bundles/scenes/" + file);
    }

    /// Loads a scene at once and runs one frame so that it starts.
    Scene& Load(const std::string& name) {
        std::string error;
        EXPECT_TRUE(world->Scenes().LoadScene(name, LoadSceneMode::Single, &error)) << error;
        RunFrames(1);
        return *world->Scenes().ActiveScene();
    }

    std::unique_ptr<World> world;
};

}  // namespace dova::test
