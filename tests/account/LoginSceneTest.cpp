#include "account/UILogin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/Cache.h"
#include "core/DataUtil.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "lobby/LobbyComponents.h"
#include "account/UserController.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "tests/net/NetTestFixture.h"
#include "ui/UIComponents.h"

namespace dova {
namespace {

std::string ReadSource(const char* path) {
    std::ifstream in(std::string(DOVA_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LoginSceneTest : public test::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        Cache::ClearCache();
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterLobbyComponents(ComponentRegistry::Default());
        CommandController::Instance().Processor = [](const Value&) {};
        network = std::make_unique<NetworkController>();
        user = std::make_unique<UserController>(network.get());
        world = std::make_unique<World>();
    }
    void BeforeServerStops() override {
        world.reset();
        user.reset();
        network.reset();
        CommandController::Instance().Processor = nullptr;
    }

    std::unique_ptr<NetworkController> network;
    std::unique_ptr<UserController> user;
    std::unique_ptr<World> world;
};

TEST_F(LoginSceneTest, GuestButtonLogsInAsTheDevicesGuest) {
    auto text = ReadSource("assets/bundles/scenes/login/Login.scene");
    ASSERT_FALSE(text.empty());
    world->Scenes().Templates().AddText("Login", text);
    std::string error;
    ASSERT_TRUE(world->Scenes().LoadScene("Login", LoadSceneMode::Single, &error)) << error;
    Loop().Tick();
    auto* logic = world->Find("Login")->GetComponent<UILogin>();
    ASSERT_NE(logic, nullptr);
    logic->controller = user.get();
    auto* button = world->Find("Canvas/GuestButton")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(logic->guestButton.Get(), button);

    network->ConnectWithGate(server->GateUrl());
    ASSERT_TRUE(PumpUntil([this] { return network->State() == NetworkState::Connected; }));
    button->Press();
    ASSERT_TRUE(PumpUntil([] { return UserController::Logined(); }));
    std::string token;
    for (const auto& r : server->Connector().Received())
        if (r.Route == UserController::LOGIN_ROUTE)
            token = JsonUtil::GetString(Value(r.Message), "token").value_or("");
    EXPECT_EQ(token, "guest:" + DataUtil::GetDeviceId());

    // Closing the scene unsubscribes without touching a destroyed button.
    world->CloseScene(*world->FindScene("Login"));
    Loop().Tick();
}

}  // namespace
}  // namespace dova
