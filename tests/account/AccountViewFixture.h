/*
 * Sets up the surroundings for tests of the account's windows: an emptied cache, a clock held in
 * `utcTicks`, a small scene with a window controller, and a user controller working over a network
 * controller. SetUp hooks the fixture into process-wide state such as the store root, the clock,
 * the window loader and the command processor, and BeforeServerStops unhooks it again while the
 * server still runs. Connect and GuestLogin take a test as far as a link or a session; Open then
 * builds a window from its asset file. Store callbacks collect toasts and count phone tokens for
 * the test to read.
 */
#pragma once

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "account/AccountLink.h"
#include "account/UserController.h"
#include "core/Cache.h"
#include "core/DateTime.h"
#include "core/GameToastData.h"
#include "engine/input/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "lobby/LobbyComponents.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "tests/net/NetTestFixture.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"
#include "ui/UIComponents.h"

namespace dova::test {

/// The account's windows from assets/ in a scene with a window controller, beside the stand-in,
/// with a connected link of their own, a device clock the test moves (`MoveClock`), and the
/// toasts they pop.
class AccountViewFixture : public NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        Cache::ClearCache();
        // The lambda reads `utcTicks` at the time of the call, so MoveClock takes effect at once.
        // It holds `this`, which is why teardown has to clear the clock.
        DateTime::SetClock([this] { return utcTicks; });
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterLobbyComponents(ComponentRegistry::Default());
        Screen::SetSize(1334, 750);
        // A processor that ignores its commands takes the place of the real interpreter. A test
        // that wants the real one sets this back to nullptr.
        CommandController::Instance().Processor = [](const Value&) {};
        // AccountLink and the user controller both get a raw pointer to this object, so it is made
        // before them and released after them.
        network = std::make_unique<NetworkController>();
        AccountLink::UseNetwork(network.get());
        user = std::make_unique<UserController>(network.get());
        world = std::make_unique<World>();
        UIWindowController::ResetShared();
        // Names resolve through `windows`, which starts empty: a window is found once Open has
        // added its file.
        UIWindowController::SetWindowLoader(
            [this](std::string_view name) { return windows.Find(name); });
        world->Scenes().Templates().AddText("Lobby", kScene);
        std::string error;
        EXPECT_TRUE(world->Scenes().LoadScene("Lobby", LoadSceneMode::Single, &error)) << error;
        // Registered under `this`, so the single Unregister(this) at teardown drops it. A context
        // that holds no GameToastData is passed over.
        Store::Root().Register(this, "toast.pop", [this](Store*, ObserverCallbackEventArgs& e) {
            if (auto toast = e.Context.AsRecord<GameToastData>()) toasts.push_back(toast->Content);
        });
        Store::Root().Register(this, "got.phoneLogin.token",
                               [this](Store*, ObserverCallbackEventArgs&) { ++phoneTokens; },
                               1);
    }
    void BeforeServerStops() override {
        // Callbacks go first, so that nothing raised while the world closes reaches the fixture.
        Store::Root().Unregister(this);
        // The world goes while the user and network controllers still exist, since its components
        // may point at them.
        world.reset();
        UIWindowController::ResetShared();
        UIWindowController::SetWindowLoader(nullptr);
        user.reset();
        AccountLink::UseNetwork(nullptr);
        network.reset();
        CommandController::Instance().Processor = nullptr;
        DateTime::SetClock(nullptr);
        UserController::SetUser(nullptr);
    }

    // An ASSERT in a void helper returns from that helper alone: the calling test runs on with the
    // failure recorded.
    void Connect() {
        network->ConnectWithGate(server->GateUrl());
        ASSERT_TRUE(PumpUntil([this] { return network->State() == NetworkState::Connected; }));
    }
    void GuestLogin() {
        Connect();
        user->Login(LoginType::Guest);
        ASSERT_TRUE(PumpUntil([] { return UserController::Logined(); }));
    }
    // The product is taken in double and then cut to whole ticks, so fractions of a second count:
    // 1.5 adds one and a half times TicksPerSecond. A negative value moves the clock back.
    void MoveClock(double seconds) {
        utcTicks += static_cast<std::int64_t>(seconds * DateTime::TicksPerSecond);
    }

    /// Opens a window of assets/ and returns its component of type T.
    template <class T>
    T* Open(const std::string& name, const Value& data) {
        // The folder is in lower case while the file keeps its case: "PhoneWindow" would be read
        // from window/phonewindow/PhoneWindow.json. The cast to unsigned char is needed because
        // tolower is undefined for negative values.
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // A second Open of the same name reuses the template added by the first.
        if (!windows.Find(name))
            windows.AddFile(name, std::string(DOVA_SOURCE_DIR) + "/assets/bundles/window/" +
                                      lower + "/" + name + ".json");
        UIWindow* window = UIWindowController::CreateWindow(name, UIWindowState::Show, data);
        EXPECT_NE(window, nullptr);
        Loop().Tick();
        // EXPECT_NE records a failure without stopping, so a null window still gets here and is
        // passed on as null.
        return window ? window->GetComponent<T>() : nullptr;
    }
    /// Lets the hide fade end.
    void Settle() {
        // Twenty steps of 0.05 s make 1 s, in small frames rather than one jump.
        for (int i = 0; i < 20; ++i) Advance(0.05);
    }

    // Anchors from 0,0 to 1,1 with a zero sizeDelta stretch the Windows node over its whole
    // parent.
    static constexpr const char* kScene = R"({"nodes":[{"name":"Canvas","components":[
        {"type":"RectTransform"},{"type":"Canvas"}],"children":[
        {"name":"Windows","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],
        "sizeDelta":[0,0]},{"type":"UIWindowController"}]}]}]})";

    // 2026-12-30 10:00:00 UTC.
    std::int64_t utcTicks = DateTime(2026, 12, 30, 10, 0, 0).Ticks();
    // Members are destroyed in reverse order of declaration, so even without the explicit resets
    // the world would go before the user controller, and that before the network.
    std::unique_ptr<NetworkController> network;
    std::unique_ptr<UserController> user;
    std::unique_ptr<World> world;
    TemplateLibrary windows;
    std::vector<std::string> toasts;
    int phoneTokens = 0;
};

}  // namespace dova::test
