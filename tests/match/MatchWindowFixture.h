#pragma once

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "core/Store.h"
#include "engine/input/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "match/MatchComponents.h"
#include "match/MatchController.h"
#include "tests/social/SocialLiveFixture.h"
#include "ui/UIComponents.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova::test {

/// The live stand-in fixture with a lobby-like scene whose window controller opens the
/// competition windows from their templates in assets/.
class MatchWindowFixture : public SocialLiveFixture {
protected:
    void SetUp() override {
        SocialLiveFixture::SetUp();
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterMatchComponents(ComponentRegistry::Default());
        Screen::SetSize(1334, 750);
        world = std::make_unique<World>();
        UIWindowController::ResetShared();
        UIWindowController::SetWindowLoader([this](std::string_view name) { return windows.Find(name); });
        for (const char* name : {"CompetitionWindow", "CompetitionDetailWindow", "SignUpInfoWindow",
                                 "ShowTicketInfoWindow", "MatchRuleWindow", "CompetitionRankWindow",
                                 "BeforeRankWindow", "RealTimeRankingWindow"})
            AddAssetWindow(name);
        world->Scenes().Templates().AddText("Lobby", kScene);
        std::string error;
        ASSERT_TRUE(world->Scenes().LoadScene("Lobby", LoadSceneMode::Single, &error)) << error;
        MatchController::Instance();
        Store::Root().Set("resource.match", Value(Json(R"({"types": [{"type": 1, "name": "热门赛事"},
            {"type": 2, "name": "千元大赛"}], "refreshTime": 10})")));
        Store::Root().Set("resource.itemCfg", Value(Json(R"({"ticket": {"key": "ticket", "name": "参赛券",
            "icon": "ticket"}, "cash": {"key": "cash", "name": "金币", "icon": "cash"}})")));
    }
    void BeforeServerStops() override {
        world.reset();
        UIWindowController::ResetShared();
        Store::Root().Unset("resource");
        Store::Root().Unset("user");
        SocialLiveFixture::BeforeServerStops();
    }
    void AddAssetWindow(const std::string& name) {
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        windows.AddFile(name, std::string(DOVA_SOURCE_DIR) + "/assets/bundles/window/" + lower + "/" + name + ".json");
    }
    template <class T>
    T* Open(const std::string& name, const Value& data = {}) {
        UIWindow* window = UIWindowController::CreateWindow(name, UIWindowState::Show, data);
        return window ? window->GetNode().template GetComponent<T>() : nullptr;
    }

    static constexpr const char* kScene = R"({"nodes":[{"name":"Canvas","components":[
        {"type":"RectTransform"},{"type":"Canvas"}],"children":[
        {"name":"Windows","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
        "sizeDelta":[0,0]},{"type":"UIWindowController"}]}]}]})";

    std::unique_ptr<World> world;
    TemplateLibrary windows;
};

}  // namespace dova::test
