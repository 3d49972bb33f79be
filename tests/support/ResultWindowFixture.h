#pragma once

#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "json/JsonLite.h"
#include "overlay/OverlayComponents.h"
#include "results/ResultsComponents.h"
#include "tests/ui/UIFixture.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova::test {

/// A window world for the result windows: their components registered, templates served from
/// assets/, and the store actions they raise recorded in order (key and context).
class ResultWindowFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterOverlayComponents(ComponentRegistry::Default());
        RegisterResultsComponents(ComponentRegistry::Default());
        // The windows' art by name, so tests can read which sprite an image shows.
        auto atlas = std::make_shared<SpriteAtlas>("ResultAtlas", Texture::Solid("result", 8, 8, ~0u));
        // Every name maps to the same 4x4 rectangle of one 8x8 texture, so sprites can be told
        // apart by name but not by pixels.
        for (const char* name : {"winBG", "loseBG", "finalWinBG", "finalLoseBG", "zimo", "dianpao",
                                 "zimo_c", "dianpao_c", "win_gold", "lose_gold", "starFG", "starBG",
                                 "peace", "lose", "win", "1st", "2nd", "2nd_2", "3rd", "4th",
                                 "text_CXBM", "text_JX", "text_FHDT", "text_CD", "text_LK", "hunt_s",
                                 "coinIcon", "title_xzdd", "title_xlmj", "title_dztdh", "text_WT",
                                 "text_JBH", "text_QYS", "text_PPH", "text_QP", "text_HZ", "text_QD",
                                 "text_ZM_Y", "text_ZM_G", "winOrder1", "winOrder2", "0", "1", "2",
                                 "3", "4", "5", "6", "7", "8"})
            atlas->Add(name, {0, 0, 4, 4});
        SpriteAtlas::Register(atlas);
        LoadScene();
        // Only the keys listed here are recorded: `Raised` gives 0 for any other key, however
        // often it was raised. The observers go on after `LoadScene`, so actions raised while the
        // scene loads are not in the lists.
        for (const char* key : {"window.show", "window.hide", "board.join.room", "ShowHuOrder",
                                "OnShowShootEffect", "OnShowMask", "badge.get.count",
                                "resultWindow.positionTask.show", "updateGameRound",
                                "room_config_change", "competition.waitingPanel.setState",
                                "competition.totalScore.setData", "showResultInfo",
                                "showNextButton", "chip.increased", "board.leave", "toast.pop",
                                "messageBox.showed"})
            Store::Root().Register(this, key, [this, key](Store*, ObserverCallbackEventArgs& e) {
                // Both lists grow together, once per action, so that index i in one belongs to
                // index i in the other.
                raised.push_back(key);
                contexts.push_back(e.Context);
            }, 10000);
    }
    // The observers capture `this`, so they must leave the root store before the fixture is
    // destroyed.
    void TearDown() override {
        Store::Root().Unregister(this);
        SpriteAtlas::Unregister("ResultAtlas");
        UiFixture::TearDown();
    }
    static Value Parse(const std::string& text) { return JsonLite::DeserializeObject(text); }
    template <class T>
    T* Open(const std::string& name, const std::string& data) {
        // Runs one frame before looking for the view. The search goes by component type and not by
        // `name`: the first running window that holds a `T` wins, and null means none does.
        AddAssetWindow(name);
        UIWindowController::CreateWindow(name, UIWindowState::Show, Parse(data));
        RunFrames(1);
        for (UIWindow* w : UIWindowController::RunningWindows())
            if (auto* view = w->GetComponent<T>()) return view;
        return nullptr;
    }
    /// How often the key was raised.
    [[nodiscard]] int Raised(const std::string& key) const {
        int n = 0;
        for (const auto& k : raised) n += k == key;
        return n;
    }
    /// The contexts the key was raised with, in order.
    [[nodiscard]] std::vector<Value> ContextsOf(const std::string& key) const {
        std::vector<Value> found;
        // With `raised` holding "window.hide", "toast.pop", "window.hide", asking for
        // "window.hide" returns contexts 0 and 2.
        for (std::size_t i = 0; i < raised.size(); ++i)
            if (raised[i] == key) found.push_back(contexts[i]);
        return found;
    }
    /// The names of the windows "window.hide" was raised for, in order.
    [[nodiscard]] std::vector<std::string> Hidden() const {
        std::vector<std::string> names;
        // A context without a name still adds an empty string, so the result has one entry per
        // "window.hide".
        for (const auto& c : ContextsOf("window.hide"))
            names.push_back(JsonUtil::GetString(c, "name").value_or(""));
        return names;
    }

    /// The sprite an image shows ("" for none).
    template <class T>
    static std::string Sprite(const ComponentRef<T>& image) {
        // An unset reference and an image without a sprite both give "", so a test can't tell them
        // apart by this.
        auto* i = image.Get();
        return i && i->GetSprite() ? i->GetSprite()->name : "";
    }

    std::vector<std::string> raised;
    std::vector<Value> contexts;
};

}  // namespace dova::test
