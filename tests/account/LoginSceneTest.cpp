/*
 * Runs the login scene from its real asset file against the test server, covering the choice of
 * buttons, the guest login, the status line, the intro's timing and the behaviour tied to a
 * channel. SetUp makes the controllers and an empty world; a test puts its switches, intro time or
 * channel in place and then calls OpenScene. From there it drives the scene through button
 * presses, store events and advancing time. At the end it closes the scene and ticks the loop
 * once, so that the scene is gone before the controllers are.
 */
#include "account/UILoginScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "account/UIMirtPrivacyWindow.h"
#include "account/UserController.h"
#include "core/MessageBox.h"
#include "core/SceneRequest.h"
#include "net/Bridge.h"
#include "core/Cache.h"
#include "core/DataUtil.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyComponents.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "tests/net/NetTestFixture.h"
#include "ui/UIComponents.h"

namespace dova {
namespace {

// A file that can't be opened gives an empty string, not an error; OpenScene checks for that.
// Binary mode keeps the bytes as they are on disk.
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
        // The scene's component holds a raw pointer to the user controller, and that one holds a
        // pointer to the network, so they are released in this order.
        world.reset();
        user.reset();
        network.reset();
        CommandController::Instance().Processor = nullptr;
        // These keys live in the process-wide store and would otherwise carry over into the next
        // test. The intro time is cleared here too, in case no scene took it.
        Store::Root().Unset("resource.enables");
        Store::Root().Unset("initAnimationTime");
    }

    // Loads the scene, gives it one turn of the loop and hands it this fixture's user controller,
    // so that logins go over this fixture's link. Returns null when the node has no UILoginScene,
    // so callers that use the result assert on it. It may be called again once the scene is
    // closed.
    UILoginScene* OpenScene() {
        auto text = ReadSource("assets/bundles/scenes/login/Login.scene");
        EXPECT_FALSE(text.empty());
        world->Scenes().Templates().AddText("Login", text);
        std::string error;
        EXPECT_TRUE(world->Scenes().LoadScene("Login", LoadSceneMode::Single, &error)) << error;
        Loop().Tick();
        auto* logic = world->Find("Login")->GetComponent<UILoginScene>();
        if (logic) logic->controller = user.get();
        return logic;
    }
    Button* ButtonAt(const char* path) { return world->Find(path)->GetComponent<Button>(); }
    // Looks at the whole chain of parents: a button that is itself active still counts as hidden
    // while Canvas/Buttons is off.
    bool Shown(const char* path) { return world->Find(path)->ActiveInHierarchy(); }
    std::string StatusText() {
        return world->Find("Canvas/Status")->GetComponent<Text>()->GetText();
    }

    std::unique_ptr<NetworkController> network;
    std::unique_ptr<UserController> user;
    std::unique_ptr<World> world;
};

TEST_F(LoginSceneTest, TheConfigurationChoosesTheButtons) {
    Store::Root().Set("resource.enables.guestLogin", true);
    Store::Root().Set("resource.enables.wxLogin", false);
    auto* logic = OpenScene();
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(Shown("Canvas/Buttons/GuestButton"));
    EXPECT_FALSE(Shown("Canvas/Buttons/WechatButton"));
    // An absent switch hides its button.
    EXPECT_FALSE(Shown("Canvas/Buttons/PhoneButton"));
    // Set while the scene is open: the button has to follow the store, not just the value found at
    // the start.
    Store::Root().Set("resource.enables.phoneLogin", true);
    EXPECT_TRUE(Shown("Canvas/Buttons/PhoneButton"));
    world->CloseScene(*world->FindScene("Login"));
    Loop().Tick();
}

TEST_F(LoginSceneTest, GuestButtonLogsInAsTheDevicesGuest) {
    Store::Root().Set("resource.enables.guestLogin", true);
    auto* logic = OpenScene();
    ASSERT_NE(logic, nullptr);
    auto* button = ButtonAt("Canvas/Buttons/GuestButton");
    // Ties the scene file's field to the node at this path, so the press below is known to reach
    // the button the scene logic uses.
    ASSERT_EQ(logic->guestButton.Get(), button);

    network->ConnectWithGate(server->GateUrl());
    ASSERT_TRUE(PumpUntil([this] { return network->State() == NetworkState::Connected; }));
    EXPECT_TRUE(Shown("Canvas/Buttons"));
    button->Press();
    // The click is marked at once, while the login itself is still waiting for the server.
    EXPECT_TRUE(logic->IsClick());
    ASSERT_TRUE(PumpUntil([] { return UserController::Logined(); }));
    std::string token;
    // Reads what the server really received. If several logins had come in, the last one's token
    // would be kept; a message with no token gives "" and fails the comparison below.
    for (const auto& r : server->Connector().Received())
        if (r.Route == UserController::LOGIN_ROUTE)
            token = JsonUtil::GetString(Value(r.Message), "token").value_or("");
    EXPECT_EQ(token, "guest:" + DataUtil::GetDeviceId());

    // Closing the scene unsubscribes without touching a destroyed button.
    world->CloseScene(*world->FindScene("Login"));
    Loop().Tick();
}

TEST_F(LoginSceneTest, StatusLineFollowsTheLoginEvent) {
    auto* logic = OpenScene();
    ASSERT_NE(logic, nullptr);
    // Raises the event a login reports its progress with, so the states can be stepped through
    // without a server.
    auto raise = [](OperationState state) {
        auto operation = std::make_shared<Operation>();
        operation->SetState(state);
        Store::Root().Do("user.logined", Value(operation));
    };
    raise(OperationState::Processing);
    EXPECT_EQ(StatusText(), "登录中...");
    EXPECT_FALSE(Shown("Canvas/Buttons"));
    // Connected while a login runs keeps the buttons hidden.
    Store::Root().Set("network.state", static_cast<int>(NetworkState::Connected));
    EXPECT_FALSE(Shown("Canvas/Buttons"));
    raise(OperationState::Erred);
    EXPECT_EQ(StatusText(), "login Erred");
    // A failed login brings the buttons back, so the player can try again.
    EXPECT_TRUE(Shown("Canvas/Buttons"));
    raise(OperationState::Canceled);
    EXPECT_EQ(StatusText(), "login Canceled");
    Store::Root().Set("network.state", static_cast<int>(NetworkState::Erred));
    EXPECT_EQ(StatusText(), "网络错误...");
    // Without a link there is nothing to log in over, so the buttons go, although the login itself
    // has already ended.
    EXPECT_FALSE(Shown("Canvas/Buttons"));
    // Teardown does not clear this key, so the test does it itself.
    Store::Root().Unset("network.state");
    world->CloseScene(*world->FindScene("Login"));
    Loop().Tick();
}

TEST_F(LoginSceneTest, IntroContinuesFromTheStartUpScenesTime) {
    // Stands for 1.5 s of the intro already played in the scene before.
    Store::Root().Set("initAnimationTime", 1.5);
    auto* logic = OpenScene();
    ASSERT_NE(logic, nullptr);
    auto* intro = logic->intro.Get();
    ASSERT_NE(intro, nullptr);
    // The scene takes the value out of the store as it opens, so it is used once.
    EXPECT_TRUE(Store::Root().GetObject("initAnimationTime").IsNull());
    EXPECT_TRUE(logic->IsPlaying());
    EXPECT_EQ(intro->CurrentAnimation(), "start");
    // An automatic login's lobby waits for the intro's first part.
    auto lobby = std::make_shared<Operation>();
    // Hands the scene the operation of the coming lobby. The scene marks it Successful when the
    // lobby may go on, so its state shows whether the lobby is still held.
    Store::Root().Do(SceneRequest::PostloadingKey("CardLobby"), Value(lobby));
    // "start" lasts 4 s: the loop begins 2.5 s after the scene started.
    Advance(2.3);
    EXPECT_TRUE(logic->IsPlaying());
    EXPECT_NE(lobby->State(), OperationState::Successful);
    // Together 2.3 + 0.4 = 2.7 s, just past the 2.5 s that were left; the two steps close in on
    // the change from both sides.
    Advance(0.4);
    EXPECT_FALSE(logic->IsPlaying());
    // The operation is checked after one more turn of the loop, since it need not finish in the
    // same step as the animation.
    Loop().Tick();
    EXPECT_EQ(lobby->State(), OperationState::Successful);
    EXPECT_EQ(intro->CurrentAnimation(), "start2");
    // The second part repeats for as long as the scene stays, while the first plays once.
    EXPECT_TRUE(intro->Looping());
    world->CloseScene(*world->FindScene("Login"));
    Loop().Tick();
}

TEST_F(LoginSceneTest, AfterAPressTheLobbyDoesNotWaitForTheIntro) {
    Store::Root().Set("initAnimationTime", 0.5);
    Store::Root().Set("resource.enables.guestLogin", true);
    auto* logic = OpenScene();
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(logic->IsPlaying());
    // Calls the handler directly and without a connection: the press alone is what ends the wait.
    logic->OnClickGuestLogin();
    auto lobby = std::make_shared<Operation>();
    Store::Root().Do(SceneRequest::PostloadingKey("GameTable"), Value(lobby));
    Loop().Tick();
    EXPECT_EQ(lobby->State(), OperationState::Successful);
    // With 0.5 s played, 3.5 s of the first part are left, so the lobby was let through during the
    // intro and not by its end.
    EXPECT_TRUE(logic->IsPlaying());
    world->CloseScene(*world->FindScene("Login"));
    Loop().Tick();
}

TEST_F(LoginSceneTest, TheVivoButtonNeedsTheConsentOnItsChannel) {
    // Set before the scene opens, which then shows the consent toggle, switched off.
    Bridge::Instance().SetChannel("vivo");
    auto* logic = OpenScene();
    ASSERT_NE(logic, nullptr);
    auto* toggle = logic->consentToggle.Get();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(toggle->IsOn());
    int logins = 0;
    Store::Root().Register(this, "user.logined",
                           [&logins](Store*, ObserverCallbackEventArgs&) { ++logins; }, 1);
    // Without consent the press brings up a message box and stops there: no login event is raised
    // and the click is not marked, so the player can tick the box and press again.
    logic->OnClicVivoLogin();
    ASSERT_TRUE(PumpUntil([this] { return !boxes.empty(); }));
    auto box = boxes[0].AsRecord<MessageBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Message, "请同意隐私政策");
    EXPECT_EQ(box->Title, "温馨提示");
    EXPECT_EQ(logins, 0);
    EXPECT_FALSE(logic->IsClick());
    Store::Root().Unregister(this);
    // Bridge is a singleton, so the channel has to be put back for the tests that follow.
    Bridge::Instance().SetChannel("");
    world->CloseScene(*world->FindScene("Login"));
    Loop().Tick();
}

TEST_F(LoginSceneTest, TheMirtChannelAsksForPrivacyUntilAccepted) {
    std::vector<std::string> opened;
    // The callback writes to a local vector, so it has to be unregistered before the test returns.
    Store::Root().Register(this, "window.show", [&opened](Store*, ObserverCallbackEventArgs& e) {
        opened.push_back(JsonUtil::GetString(e.Context, "name").value_or(""));
    });
    // On any other channel it never opens, whatever the preference holds.
    OpenScene();
    EXPECT_TRUE(opened.empty());
    world->CloseScene(*world->FindScene("Login"));
    Loop().Tick();

    Bridge::Instance().SetChannel("mirt");
    OpenScene();
    // Comparing the whole list checks both the name and that the window was asked for just once.
    EXPECT_EQ(opened, std::vector<std::string>{"MirtPrivacyWindow"});
    world->CloseScene(*world->FindScene("Login"));
    Loop().Tick();
    // Stands for the player's acceptance. SetUp clears the cache, so the key was absent for the
    // two openings before.
    Cache::SetString(UIMirtPrivacyWindow::SHOWN_KEY, "1");
    OpenScene();
    // Still the one entry from the second opening: the third asked for nothing.
    EXPECT_EQ(opened.size(), 1u);
    Store::Root().Unregister(this);
    Bridge::Instance().SetChannel("");
    world->CloseScene(*world->FindScene("Login"));
    Loop().Tick();
}

}  // namespace
}  // namespace dova
