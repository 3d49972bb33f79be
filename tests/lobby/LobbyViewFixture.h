/*
 * Prepares a scene in which lobby views can be built from JSON. SetUp registers the components,
 * adds the window templates, loads the scene and stores the item table, in that order; a test then
 * calls Open with a window name and its data.
 */
#pragma once

#include "core/Store.h"
#include "engine/scene/Node.h"
#include "json/JsonLite.h"
#include "lobby/LobbyComponents.h"
#include "market/MarketComponents.h"
#include "social/SocialComponents.h"
#include "tests/ui/UIFixture.h"

namespace dova::test {

/// A lobby scene with the lobby's, the items' and the social components and the lobby's window templates
/// from assets/.
class LobbyViewFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterMarketComponents(ComponentRegistry::Default());
        RegisterSocialComponents(ComponentRegistry::Default());
        RegisterLobbyComponents(ComponentRegistry::Default());
        for (const char* name : {"ShowRoomsWindow", "ShowRoomsWindow_xzdd", "GoldJoinWindow",
                                 "HuntJoinWindow"})
            AddAssetWindow(name);
        LoadScene();
        // Item names and units in shown texts come from here, such as 个 and 金币 in 5万个金币.
        Store::Root().Set("resource.itemCfg", JsonLite::DeserializeObject(R"({
            "cash": {"key": "cash", "name": "金币", "icon": "cash", "unit": "个", "order": 1},
            "luckCard": {"key": "luckCard", "name": "幸运卡", "icon": "luckCard", "unit": "张"}})"));
    }
    template <class T>
    T* Open(const std::string& name, const std::string& data) {
        UIWindow* window = UIWindowController::CreateWindow(name, UIWindowState::Show,
                                                            JsonLite::DeserializeObject(data));
        // The window gets three frames before its component is looked up. Null means either that
        // no window was made or that it holds no T.
        RunFrames(3);
        return window ? window->GetNode().GetComponentInChildren<T>() : nullptr;
    }
};

}  // namespace dova::test
