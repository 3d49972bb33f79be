#pragma once

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account/UserController.h"
#include "core/Cache.h"
#include "core/DataUtil.h"
#include "core/GameToastData.h"
#include "core/MessageBox.h"
#include "devserver/DevEnvironment.h"
#include "devserver/DevPlayers.h"
#include "engine/input/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "market/ItemController.h"
#include "market/MarketComponents.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "net/NetworkSeam.h"
#include "tests/net/NetTestFixture.h"
#include "ui/UIComponents.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova::test {

/// A guest logged in on a stand-in that serves the default environment, with a lobby scene
/// whose window controller opens the item windows from assets/; the item controller's requests
/// go through this test's link. `toasts` collects "toast.pop" contents.
class ItemStandInFixture : public NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        // The server started by the base fixture runs with other options, so it is stopped and a
        // new one takes its place.
        server->Stop();
        DevServerOptions options;
        // Port 0 lets the system pick a free port; the real address is asked from GateUrl() once
        // the server runs.
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        options.Env = DevEnvironment::Load(DevEnvironment::DefaultFile());
        ASSERT_TRUE(options.Env);
        server = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;

        // The cache and the time offset are static and would carry values over from an earlier
        // test.
        Cache::ClearCache();
        DataUtil::DateTimeOffset = {};
        network = std::make_unique<NetworkController>();
        NetworkSeam::UseNetworkController(*network);
        // The item controller is a shared instance and gets a plain pointer, so this link has to
        // be taken back before `network` is destroyed.
        ItemController::Instance().UseNetwork(network.get());
        auto& root = Store::Root();
        root.Register(this, "user.logined", [this](Store*, ObserverCallbackEventArgs& e) {
            // Other states of the login operation are not counted, so the wait below cannot end on
            // a failed login.
            if (e.Context.AsRecord<Operation>()->State() == OperationState::Successful) ++logins;
        });
        root.Register(this, "toast.pop", [this](Store*, ObserverCallbackEventArgs& e) {
            if (auto toast = e.Context.AsRecord<GameToastData>()) toasts.push_back(toast->Content);
        });
        for (const char* key : {"ShowMask", "HideMask"})
            root.Register(this, key, [this](Store*, ObserverCallbackEventArgs& e) {
                auto route = JsonUtil::GetString(e.Context, "key").value_or("");
                (e.Key == "ShowMask" ? maskShows : maskHides)[route]++;
            });
        // Registered before the login, so changes that come with it are counted too. Tests
        // therefore compare with a value taken beforehand and not with 0.
        root.Register(
            this, ItemController::ITEM_CHANGED,
            [this](Store*, ObserverCallbackEventArgs&) { ++changes; }, 100);

        // The scene text and the window files name their components by type, so the types must be
        // registered before the scene is loaded.
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterMarketComponents(ComponentRegistry::Default());
        Screen::SetSize(1334, 750);
        world = std::make_unique<World>();
        UIWindowController::ResetShared();
        // A window file is read on first use and then served from `windows`. The folder is in
        // lower case while the file keeps its name: "BagWindow" is read from
        // assets/bundles/window/bagwindow/BagWindow.json.
        UIWindowController::SetWindowLoader([this](std::string_view name) {
            if (!windows.Find(name)) {
                std::string lower;
                for (char c : name) lower += static_cast<char>(std::tolower(c));
                windows.AddFile(std::string(name), std::string(DOVA_SOURCE_DIR) +
                                                       "/assets/bundles/window/" + lower + "/" +
                                                       std::string(name) + ".json");
            }
            return windows.Find(name);
        });
        world->Scenes().Templates().AddText("Lobby", kScene);
        ASSERT_TRUE(world->Scenes().LoadScene("Lobby", LoadSceneMode::Single, &error)) << error;

        user = std::make_unique<UserController>(network.get(), AccountServices::Default());
        network->ConnectWithGate(server->GateUrl());
        bool connected = PumpUntil([this] { return network->State() == NetworkState::Connected; });
        // The collected log is added to the failure first, because the assertion after it leaves
        // SetUp.
        if (!connected)
            for (const auto& line : logLines) ADD_FAILURE() << line.Text;
        ASSERT_TRUE(connected);
        user->Login(LoginType::Guest);
        ASSERT_TRUE(PumpUntil([this] { return logins > 0; }));
        uid = UserController::Id();
        ASSERT_GT(uid, 0);
    }
    void BeforeServerStops() override {
        // The order matters. The world goes first, while its windows still have their templates
        // and the network. The shared objects then let go of `network`, `user` is destroyed
        // because it holds a pointer to it, and `network` itself goes last.
        world.reset();
        UIWindowController::ResetShared();
        ItemController::Instance().UseNetwork(nullptr);
        NetworkSeam::Detach();
        user.reset();
        network.reset();
    }

    /// Gives the player an item batch on the server (`expiresAt` in Unix seconds, 0: never).
    void Grant(std::int64_t who, const std::string& key, std::int64_t amount,
               std::int64_t expiresAt = 0) {
        DevMove move;
        move.Key = key;
        move.Delta = amount;
        // These three keys are kept as plain amounts and others as item batches. Tests read the
        // first kind with Amount() and the second with ItemAmount(); a wrong flag would book the
        // grant where the test does not look.
        move.Item = key != "cash" && key != "kCoin" && key != "luckCard";
        move.ExpiresAt = expiresAt;
        // A failed ASSERT in a helper leaves the helper, not the test, which runs on with the
        // failure recorded.
        ASSERT_TRUE(server->Players().Apply(who, {move}).Ok);
    }
    /// Refreshes the client's items from the server and waits for the "item_changed" call.
    void Refresh() {
        // Taken before the request, so an earlier "item_changed" cannot end the wait.
        int before = changes;
        Store::Root().Do(ItemController::ITEM_REFRESH);
        bool changed = PumpUntil([&] { return changes > before; });
        if (!changed)
            for (const auto& line : logLines) ADD_FAILURE() << line.Text;
        ASSERT_TRUE(changed);
    }
    /// The first bag batch of an item key.
    static JsonObjectPtr Batch(const std::string& key) {
        // Reads the client's bag, so a fresh grant is found after Refresh(). The result is null
        // when the bag shows no batch of the key.
        auto bag = ItemController::GetBagItems();
        for (const Value& batch : *bag)
            if (JsonUtil::GetString(batch, "key") == key) return batch.AsObject();
        return nullptr;
    }
    template <class T>
    T* Open(const std::string& name, const Value& data) {
        UIWindow* window = UIWindowController::CreateWindow(name, UIWindowState::Show, data);
        // Two frames let the new window start up before the test touches its fields.
        RunFrames(2);
        return window ? window->GetComponent<T>() : nullptr;
    }
    static bool Shown(const Component* view) {
        // The alive check comes first, so a destroyed view counts as not shown before its node is
        // asked for.
        return view && view->IsAlive() && view->GetNode().ActiveInHierarchy() &&
               view->GetComponent<UIWindow>()->CurrentWindowState() == UIWindowState::Show;
    }
    static void Type(const ComponentRef<InputField>& field, const std::string& text) {
        field.Get()->SetText(text);
    }
    /// The last toast's content; empty when none came.
    std::string LastToast() const { return toasts.empty() ? std::string() : toasts.back(); }
    std::size_t SentCount(const std::string& route) const {
        std::size_t n = 0;
        // Counts what reached the server, so a click that the window itself refused leaves the
        // number unchanged.
        for (const auto& r : server->Connector().Received()) n += r.Route == route;
        return n;
    }
    // In order of arrival, so at(0) is the first request and back() the latest. The objects are
    // passed on without copying.
    std::vector<JsonObjectPtr> Sent(const std::string& route) const {
        std::vector<JsonObjectPtr> found;
        for (const auto& r : server->Connector().Received())
            if (r.Route == route) found.push_back(r.Message);
        return found;
    }

    // The "Windows" node is stretched over the whole canvas: anchors from 0 to 1 and no size
    // difference.
    static constexpr const char* kScene = R"({"nodes":[{"name":"Canvas","components":[
        {"type":"RectTransform"},{"type":"Canvas"}],"children":[
        {"name":"Windows","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
        "sizeDelta":[0,0]},{"type":"UIWindowController"}]}]}]})";

    std::unique_ptr<NetworkController> network;
    std::unique_ptr<UserController> user;
    std::unique_ptr<World> world;
    TemplateLibrary windows;
    std::int64_t uid = 0;
    int logins = 0;
    int changes = 0;
    std::vector<std::string> toasts;
    /// Wait-mask shows and hides by key.
    std::map<std::string, int> maskShows, maskHides;
};

}  // namespace dova::test
