#pragma once

#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "market/MarketComponents.h"
#include "match/MatchTableComponents.h"
#include "results/ResultsComponents.h"
#include "tests/support/TableSceneFixture.h"
#include "ui/UIWindow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "json/JsonLite.h"

namespace dova::test {

/// The competition table scene and the competition windows on a stand-in table: windows open
/// from their templates on "window.show", and the board's configuration can be set by hand.
class MatchTableFixture : public TableSceneFixture {
protected:
    void SetUp() override {
        TableSceneFixture::SetUp();
        RegisterMarketComponents(ComponentRegistry::Default());
        RegisterResultsComponents(ComponentRegistry::Default());
        RegisterMatchTableComponents(ComponentRegistry::Default());
        for (const char* name : {"CompetitionWaitingPanel", "CompetitionRankAwardWindow"}) {
            std::string folder = name;
            for (auto& c : folder) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            windows.AddFile(name, std::string(DOVA_SOURCE_DIR) + "/assets/bundles/window/" + folder +
                                      "/" + name + ".json");
        }
        UIWindowController::SetWindowLoader([this](std::string_view n) { return windows.Find(n); });
        Store::Root().Register(&shownWindows, "window.show", [this](Store*, ObserverCallbackEventArgs& e) {
            const std::string name = JsonUtil::GetString(e.Context, "name").value_or("");
            shownWindows.push_back(name);
            if (windows.Find(name))
                UIWindowController::CreateWindow(name, UIWindowState::Show,
                                                 JsonUtil::GetObject(e.Context, "context"));
        }, 1000);
        Store::Root().Register(&shownWindows, "window.hide", [this](Store*, ObserverCallbackEventArgs& e) {
            hiddenWindows.push_back(JsonUtil::GetString(e.Context, "name").value_or(""));
        }, 1000);
    }
    void TearDown() override {
        Store::Root().Unregister(&shownWindows);
        TableSceneFixture::TearDown();
    }

    void LoadCompetitionScene() {
        world->Scenes().Templates().AddFile(
            "GameTableCompetition", std::string(DOVA_SOURCE_DIR) +
                                        "/assets/bundles/scenes/gametablecompetition/GameTableCompetition.scene");
        std::string error;
        ASSERT_TRUE(world->Scenes().LoadScene("GameTableCompetition", LoadSceneMode::Single, &error))
            << error;
    }

    /// A plain scene holding only a window host, for the windows alone.
    void LoadWindowHost() {
        world->Scenes().Templates().AddText("WindowHost", R"({"nodes": [{"name": "Canvas",
            "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
            {"name": "Windows", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
              "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "UIWindowController"}]}]}]})");
        std::string error;
        ASSERT_TRUE(world->Scenes().LoadScene("WindowHost", LoadSceneMode::Single, &error)) << error;
    }

    /// Sets "board.config" (and the other board paths given) from JSON text.
    static void SetBoard(const std::string& json) {
        const JsonObjectPtr parsed = Parse(json);
        for (const auto& [key, value] : *parsed) Store::Root().Set("board." + key, value);
    }

    template <class T>
    static T* WindowOf() {
        for (UIWindow* w : UIWindowController::RunningWindows())
            if (auto* view = w->GetComponent<T>(); view && w->GetNode().ActiveInHierarchy()) return view;
        return nullptr;
    }
    static std::string TextOf(const ComponentRef<Text>& text) {
        return text.Get() ? text.Get()->GetText() : "<none>";
    }
    static bool Shown(const NodeHandle& node) { return node.Get() && node.Get()->ActiveInHierarchy(); }
    template <class T>
    static bool Shown(const ComponentRef<T>& ref) {
        return ref.Get() && ref.Get()->GetNode().ActiveInHierarchy();
    }
    std::string Logs() const {
        std::string out;
        for (const auto& l : logLines) out += l.Text + "\n";
        return out;
    }

    TemplateLibrary windows;
    std::vector<std::string> shownWindows;
    std::vector<std::string> hiddenWindows;
};

}  // namespace dova::test
