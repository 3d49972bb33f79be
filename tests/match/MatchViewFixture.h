#pragma once

#include <cctype>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/Store.h"
#include "engine/input/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "json/JsonLite.h"
#include "match/MatchComponents.h"
#include "match/MatchController.h"
#include "net/CommandController.h"
#include "net/NetworkSeam.h"
#include "tests/support/MainLoopFixture.h"
#include "ui/UIComponents.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova::test {

/// The competition windows from their templates in assets/, on the manual clock, with the
/// requests caught instead of sent: a test answers them (`Reply`) or lets them time out.
class MatchViewFixture : public MainLoopFixture {
protected:
    struct Sent {
        std::string route;
        JsonObjectPtr message;
        NetworkSeam::Responded respond;
    };

    void SetUp() override {
        MainLoopFixture::SetUp();
        CaptureLog();
        NetworkSeam::RequestImpl = [this](const std::string& route, const JsonObjectPtr& message,
                                          NetworkSeam::Responded respond, bool, bool, bool) {
            sent.push_back({route, message, std::move(respond)});
        };
        CommandController::Instance().Processor = [](const Value&) {};
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterMatchComponents(ComponentRegistry::Default());
        Screen::SetSize(1334, 750);
        world = std::make_unique<World>();
        UIWindowController::ResetShared();
        UIWindowController::SetWindowLoader([this](std::string_view name) { return windows.Find(name); });
        for (const char* name : {"CompetitionWindow", "CompetitionDetailWindow", "SignUpInfoWindow",
                                 "ShowTicketInfoWindow", "MatchRuleWindow", "CompetitionRankWindow",
                                 "BeforeRankWindow", "RealTimeRankingWindow"}) {
            std::string lower;
            for (const char* c = name; *c; ++c) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
            windows.AddFile(name, std::string(DOVA_SOURCE_DIR) + "/assets/bundles/window/" + lower + "/" + name + ".json");
        }
        world->Scenes().Templates().AddText("Lobby", kScene);
        std::string error;
        ASSERT_TRUE(world->Scenes().LoadScene("Lobby", LoadSceneMode::Single, &error)) << error;
        MatchController::Instance();
        Store::Root().Set("resource", Value(Json(R"({
            "match": {"types": [{"type": 1, "name": "热门赛事"}, {"type": 2, "name": "千元大赛"}], "refreshTime": 10},
            "itemCfg": {"ticket": {"key": "ticket", "name": "参赛券", "icon": "ticket", "unit": "张", "sourceDesc": "活动获得"},
                        "cash": {"key": "cash", "name": "金币", "icon": "cash"},
                        "phoneCard": {"key": "phoneCard", "name": "话费", "icon": "phoneCard", "unit": "元"}}})")));
    }
    void TearDown() override {
        world.reset();
        UIWindowController::ResetShared();
        NetworkSeam::RequestImpl = nullptr;
        CommandController::Instance().Processor = nullptr;
        MainLoopFixture::TearDown();
    }
    static JsonObjectPtr Json(const char* text) { return JsonLite::DeserializeObject(text).AsObject(); }
    template <class T>
    T* Open(const std::string& name, const Value& data = {}) {
        UIWindow* window = UIWindowController::CreateWindow(name, UIWindowState::Show, data);
        RunFrames(1);
        return window ? window->GetNode().template GetComponent<T>() : nullptr;
    }
    /// The requests of a route sent so far.
    std::vector<Sent*> Of(const std::string& route) {
        std::vector<Sent*> found;
        for (Sent& s : sent)
            if (s.route == route) found.push_back(&s);
        return found;
    }
    /// Answers the last request of the route.
    void Reply(const std::string& route, const char* reply) {
        auto list = Of(route);
        ASSERT_FALSE(list.empty()) << route;
        list.back()->respond(Json(reply));
        RunFrames(1);
    }
    template <class T>
    static std::vector<T*> All(Node& root) {
        std::vector<T*> out;
        root.GetComponentsInChildren(out, false);
        return out;
    }

    static constexpr const char* kScene = R"({"nodes":[{"name":"Canvas","components":[
        {"type":"RectTransform"},{"type":"Canvas"}],"children":[
        {"name":"Windows","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
        "sizeDelta":[0,0]},{"type":"UIWindowController"}]}]}]})";

    std::unique_ptr<World> world;
    TemplateLibrary windows;
    std::deque<Sent> sent;
};

}  // namespace dova::test
