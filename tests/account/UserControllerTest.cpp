/*
 * Follows a player's session from start to logout against the test server. On connecting, the
 * controller either logs in with a stored token or moves to the login scene; a successful login
 * stores the returned token and login type, enters the lobby and synchronises the clock. The tests
 * vary one link of that chain at a time: refusals, timeouts, dropped connections, native sign-ins,
 * unreadable or unwritable storage, and replies that arrive after a logout. The fixture records
 * Store events in order, and the server's received list shows what was really sent. Much of the
 * state is global (Store, Cache, clock, native bridge), so setup and teardown have to reset it.
 */
#include "account/UserController.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <optional>
#include <string>
#include <vector>

#include "core/Cache.h"
#include "core/DataUtil.h"
#include "core/DateTime.h"
#include "core/Operation.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ProtectedStorage.h"
#include "net/Bridge.h"
#include "net/CommandController.h"
#include "net/LinuxNative.h"
#include "net/NetworkController.h"
#include "tests/net/NetTestFixture.h"
#include "core/GameToastData.h"
#include "devserver/DevAccountRoutes.h"
#include "ui/Navigation.h"
#include "core/SceneRequest.h"
#include "tests/support/LinkPeers.h"

namespace dova {
namespace {

// Builds the network in SetUp but leaves the controller to each test, so that stored tokens,
// services and Store values can be prepared before it starts.
class UserControllerTest : public test::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        // A token left by an earlier test would turn a first start into an automatic login.
        Cache::ClearCache();
        DataUtil::DateTimeOffset = {};
        test::NavigatorStandIn::Reset();
        SceneRequest::Navigate("Init");
        // Server commands are collected instead of carried out, so a "goto" does not change the
        // scene and tests can assert the scene that the controller itself chose.
        CommandController::Instance().Processor = [this](const Value& command) {
            commands.push_back(command);
        };
        network = std::make_unique<NetworkController>();
        services = AccountServices::Default();
        services.Toast = [this](const std::string& content) { toasts.push_back(content); };
        auto& root = Store::Root();
        // Copies the state at the moment of the event. The recorded list therefore keeps the
        // order, such as Processing then Successful, whatever happens to the operation later.
        root.Register(this, "user.logined", [this](Store*, ObserverCallbackEventArgs& e) {
            states.push_back(e.Context.AsRecord<Operation>()->State());
        });
        root.Register(this, "resource.initing", [this](Store*, ObserverCallbackEventArgs& e) {
            auto operation = e.Context.AsRecord<Operation>();
            initing.push_back(JsonUtil::GetString(operation->Args, "content").value_or(""));
        });
        root.Register(this, "user.entered.lobby", [this](Store*, ObserverCallbackEventArgs& e) {
            entered.push_back(e.Context);
        });
        root.Register(this, "user.logouted",
                      [this](Store*, ObserverCallbackEventArgs&) { ++logouts; });
    }
    // The controller goes first because it was given a raw pointer to the network. The global
    // hooks are cleared next: the command processor captures this fixture and would otherwise
    // outlive it.
    void BeforeServerStops() override {
        user.reset();
        network.reset();
        CommandController::Instance().Processor = nullptr;
        DateTime::SetClock(nullptr);
        DataUtil::DateTimeOffset = {};
        Bridge::Instance().SetNative(std::make_unique<LinuxNative>(LinuxNativeSettings{}));
    }

    void MakeUser() { user = std::make_unique<UserController>(network.get(), services); }
    // Waits for the link to be up, not for a login; whether a login follows depends on the stored
    // tokens and on a controller already existing.
    void Connect() {
        network->ConnectWithGate(server->GateUrl());
        ASSERT_TRUE(PumpUntil([this] { return network->State() == NetworkState::Connected; }));
    }
    // Counts matches over the whole recorded list, not just new ones. After GuestLogin one
    // Successful is already there, so a test waiting for a second login passes 2, unless it has
    // cleared the list.
    bool WaitState(OperationState state, std::size_t count = 1) {
        return PumpUntil([this, state, count] {
            std::size_t n = 0;
            for (auto s : states) n += s == state;
            return n >= count;
        });
    }
    /// The messages the server received on a route, in order.
    std::vector<JsonObjectPtr> Sent(const std::string& route) const {
        std::vector<JsonObjectPtr> found;
        for (const auto& r : server->Connector().Received())
            if (r.Route == route) found.push_back(r.Message);
        return found;
    }
    // A missing value and an empty one both come back as "", so an expected "" does not tell the
    // two apart.
    static std::string Text(const JsonObjectPtr& object, const char* path) {
        return JsonUtil::GetString(Value(object), path).value_or("");
    }
    bool HasGoto(const char* scene) const {
        for (const auto& command : commands)
            if (JsonUtil::GetDicType(command.AsObject()) == "goto" &&
                JsonUtil::GetDicValue<std::string>(command.AsObject(), "scene") == scene)
                return true;
        return false;
    }
    /// Logs in as the device's guest from a first start and waits for the lobby entry.
    void GuestLogin() {
        // The controller has to exist before the connection is made, because it is the connection
        // that sets off its choice between automatic login and the login scene.
        MakeUser();
        Connect();
        user->Login(LoginType::Guest);
        ASSERT_TRUE(WaitState(OperationState::Successful));
        ASSERT_TRUE(PumpUntil([this] { return !entered.empty(); }));
    }

    std::unique_ptr<NetworkController> network;
    // Tests change this before MakeUser hands it to the controller.
    AccountServices services;
    // Declared after the network, so that it is also destroyed before the network whose pointer it
    // was given.
    std::unique_ptr<UserController> user;
    std::vector<Value> commands;
    std::vector<OperationState> states;
    std::vector<std::string> initing;
    std::vector<Value> entered;
    std::vector<std::string> toasts;
    int logouts = 0;
};

TEST_F(UserControllerTest, FirstRunGoesToLoginSceneThenGuestLoginEntersLobby) {
    MakeUser();
    Connect();
    // With nothing stored, connecting announces the move to the login scene, and no login message
    // is sent until the player picks a type.
    EXPECT_EQ(initing, (std::vector<std::string>{"登录跳转中..."}));
    EXPECT_EQ(SceneRequest::CurrentSceneName(), "Login");
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(Sent(UserController::LOGIN_ROUTE).empty());

    user->Login(LoginType::Guest);
    ASSERT_TRUE(WaitState(OperationState::Successful));
    EXPECT_EQ(states.front(), OperationState::Processing);
    auto login = Sent(UserController::LOGIN_ROUTE).at(0);
    // A first guest login identifies itself by device, as "guest:" plus the device id. The
    // "token:" form is used once the server has issued one.
    EXPECT_EQ(Text(login, "token"), "guest:" + DataUtil::GetDeviceId());
    EXPECT_EQ(Text(login, "deviceId"), DataUtil::GetDeviceId());
    EXPECT_EQ(Text(login, "scene"), "Login");
    EXPECT_EQ(Text(login, "client.deviceId"), DataUtil::GetDeviceId());

    // The record, the stored token and the automatic login type.
    ASSERT_TRUE(UserController::Logined());
    EXPECT_GT(UserController::Id(), 0);
    EXPECT_TRUE(UserController::IsGuest());
    EXPECT_EQ(UserController::Cash(), 20000);
    auto stored = UserController::GetToken(LoginType::Guest);
    ASSERT_TRUE(stored);
    // Six characters of prefix, then the server's part. The size check makes sure that something
    // follows, and the log check below cuts at the same place.
    ASSERT_EQ(stored->rfind("token:", 0), 0u);
    EXPECT_GT(stored->size(), 6u);
    // The type is stored by its name, so renaming an enumerator's text would make existing
    // installations lose their automatic login.
    EXPECT_EQ(
        Preferences::Default().GetString(UserController::AUTO_LOGIN_TYPE_CACHE_KEY).value_or(""),
        "Guest");
    struct stat info {};
    // The token file must be readable and writable by its owner alone. The 0777 mask removes the
    // file type bits from st_mode before comparing.
    ASSERT_EQ(::stat(Cache::GetCachePath(UserController::TOKENS_CACHE_KEY).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);

    // The lobby entry: the server's answer carries the move to the lobby scene.
    ASSERT_TRUE(PumpUntil([this] { return !entered.empty() && HasGoto("CardLobby"); }));
    auto entry = Sent(UserController::ENTRY_ROUTE).at(0);
    EXPECT_EQ(Text(entry, "sceneId"), "");
    // The default of -1 separates a field that is missing from one that was sent as 0.
    EXPECT_EQ(JsonUtil::GetInt(Value(entry), "commonVersion", -1), 0);

    // The clock: the stand-in's clock is the device's, so the offset is the correction alone.
    ASSERT_TRUE(PumpUntil([this] { return !Sent(UserController::SERVER_TIME_ROUTE).empty(); }));
    ASSERT_TRUE(PumpUntil([] { return DataUtil::DateTimeOffset != TimeSpan{}; }));
    // The half-second tolerance leaves room for the time the reply takes; the expected value is
    // the one-second correction.
    auto offset = std::chrono::duration<double>(DataUtil::DateTimeOffset).count();
    EXPECT_NEAR(offset, 1.0, 0.5);

    // Neither the device's login nor the server's token reached the log.
    auto serverToken = stored->substr(6);
    for (const auto& line : logLines) {
        EXPECT_EQ(line.Text.find(serverToken), std::string::npos) << line.Text;
        EXPECT_EQ(line.Text.find("guest:"), std::string::npos) << line.Text;
        EXPECT_EQ(line.Text.find(DataUtil::GetDeviceId()), std::string::npos) << line.Text;
    }
}

TEST_F(UserControllerTest, StoredTokenLogsInWithoutTheLoginScene) {
    GuestLogin();
    auto stored = *UserController::GetToken(LoginType::Guest);
    auto uid = UserController::Id();
    // Same order as in teardown: the controller before the network it points to.
    user.reset();
    network.reset();
    Store::Root().GetData()->Clear();  // the new process starts with an empty store
    // Without this, WaitState below would be satisfied at once by the first login's Successful.
    states.clear();
    initing.clear();
    SceneRequest::Navigate("Init");

    // A new start of the client.
    network = std::make_unique<NetworkController>();
    MakeUser();
    Connect();
    // This text belongs to a login under way; a start without a token shows the different one for
    // moving to the login scene.
    EXPECT_EQ(initing, (std::vector<std::string>{"登录中..."}));
    ASSERT_TRUE(WaitState(OperationState::Successful));
    // The server outlives the client's restart and still holds the first login, so the newest
    // message is the one to compare.
    EXPECT_EQ(Text(Sent(UserController::LOGIN_ROUTE).back(), "token"), stored);
    EXPECT_EQ(UserController::Id(), uid);
    EXPECT_EQ(SceneRequest::CurrentSceneName(), "Init");
}

TEST_F(UserControllerTest, ReconnectionLogsInAgainAndReleasesQueuedRequests) {
    Store::Root().Set("resource.autoReconnectCount", 3);
    GuestLogin();
    SceneRequest::Navigate("CardLobby");
    auto stored = *UserController::GetToken(LoginType::Guest);
    initing.clear();
    server->Connector().Handle("lobby.test.echo", [](DevRequest&) {
        auto reply = JsonObject::Create();
        reply->Set("code", 200);
        return reply;
    });

    server->Connector().KickAll("maintenance");
    // The request below must be made after the client has noticed the loss; made earlier, it would
    // be sent rather than queued.
    ASSERT_TRUE(PumpUntil([this] { return !network->Logined(); }));
    bool answered = false;
    network->Request("lobby.test.echo", JsonObject::Create(),
                     [&](const NetworkRequestPtr&, const JsonObjectPtr&) { answered = true; });
    EXPECT_EQ(network->PendingRequests().size(), 1u);

    // Steps just past the interval so that the reconnection falls due.
    Advance(NetworkController::AUTO_RECONNECT_INTERVAL + 0.1);
    ASSERT_TRUE(WaitState(OperationState::Successful, 2));
    EXPECT_EQ(initing, (std::vector<std::string>{"登录中..."}));
    auto logins = Sent(UserController::LOGIN_ROUTE);
    ASSERT_EQ(logins.size(), 2u);
    // The second login uses the stored token and not the device form, so the player stays the same
    // without choosing again.
    EXPECT_EQ(Text(logins[1], "token"), stored);
    // The echo was queued while logged out, and its answer shows that the new login released it.
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    EXPECT_EQ(SceneRequest::CurrentSceneName(), "CardLobby");
}

TEST_F(UserControllerTest, OnlyARefusalRemovesTheStoredToken) {
    // Each case starts the client with a token and makes the login fail in one way; kept says
    // whether the token must survive that failure.
    struct Case {
        const char* name;
        const char* scenario;  // null: the stand-in refuses the unknown token itself
        bool kept;
    };
    // Only the first row is the server rejecting the token. A 500, a reply without a code and a
    // 200 without a player say nothing about the token, so they count as errors but leave it
    // stored.
    const Case cases[] = {
        {"refused", nullptr, false},
        {"server error", R"({"routes": {"lobby.handler.login": {"reply": {"code": 500}}}})", true},
        {"no code", R"({"routes": {"lobby.handler.login": {"reply": {"msg": "?"}}}})", true},
        {"no player", R"({"routes": {"lobby.handler.login": {"reply": {"code": 200}}}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scenario) {
            Scenario(c.scenario);
        } else {
            Scenario(R"({"routes": {}})");
        }
        UserController::SetToken(LoginType::Guest, "token:unknown");
        // A token of another type, to show that a refusal removes just the one that was used.
        UserController::SetToken(LoginType::Wechat, "token:other");
        UserController::SetAutoLoginType(LoginType::Guest);
        SceneRequest::Navigate("Init");
        states.clear();
        MakeUser();
        Connect();
        ASSERT_TRUE(WaitState(OperationState::Erred));
        EXPECT_EQ(UserController::GetToken(LoginType::Guest).has_value(), c.kept);
        EXPECT_EQ(UserController::GetToken(LoginType::Wechat), "token:other");
        EXPECT_FALSE(UserController::Logined());
        EXPECT_EQ(SceneRequest::CurrentSceneName(), "Login");
        // Taken down controller first, then replaced by a new network, so the next case begins
        // unconnected and with no requests left over.
        user.reset();
        network->Disconnect();
        network = std::make_unique<NetworkController>();
    }
}

TEST_F(UserControllerTest, TimedOutLoginKeepsTheStoredToken) {
    // The server receives the login but gives no answer, so the request can end only by its
    // timeout.
    Scenario(R"({"routes": {"lobby.handler.login": {"fault": "silent"}}})");
    UserController::SetToken(LoginType::Guest, "token:whatever");
    MakeUser();
    Connect();
    ASSERT_TRUE(PumpUntil([this] { return !Sent(UserController::LOGIN_ROUTE).empty(); }));
    // One second beyond the timeout, and only after the server has the message, so the request is
    // certain to have been under way.
    Advance(NetworkRequest::DEFAULT_TIMEOUT + 1);
    ASSERT_TRUE(PumpUntil([this] { return !boxes.empty(); }));
    EXPECT_EQ(UserController::GetToken(LoginType::Guest), "token:whatever");
    // A timeout raises a box but no Erred state: the last thing observers heard is still
    // Processing.
    EXPECT_EQ(states, (std::vector<OperationState>{OperationState::Processing}));
}

TEST_F(UserControllerTest, LogoutGoesBackToLoginAndTheNextLoginWorks) {
    // Stored for another login type, to check that logging out leaves it alone.
    UserController::SetToken(LoginType::Wechat, "token:kept");
    GuestLogin();
    SceneRequest::Navigate("CardLobby");
    auto uid = UserController::Id();

    user->Logout();
    EXPECT_EQ(SceneRequest::CurrentSceneName(), "Login");
    EXPECT_FALSE(UserController::Logined());
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(network->Logined());
    // Logging out forgets this type's token but keeps the type itself as the automatic one. The
    // next guest login therefore has to use the device form again, as checked below.
    EXPECT_FALSE(UserController::GetToken(LoginType::Guest));
    EXPECT_EQ(UserController::GetToken(LoginType::Wechat), "token:kept");
    EXPECT_EQ(UserController::AutoLoginType(), LoginType::Guest);
    ASSERT_TRUE(PumpUntil([this] { return Sent(UserController::LOGOUT_ROUTE).size() == 1; }));

    entered.clear();
    user->Login(LoginType::Guest);
    // Two, because the login made by GuestLogin is still in the list.
    ASSERT_TRUE(WaitState(OperationState::Successful, 2));
    EXPECT_EQ(Text(Sent(UserController::LOGIN_ROUTE).back(), "token"),
              "guest:" + DataUtil::GetDeviceId());
    EXPECT_EQ(UserController::Id(), uid);  // the stand-in kept the player
    ASSERT_TRUE(PumpUntil([this] { return !entered.empty(); }));
    // Gives a second logout message time to arrive before the count is checked.
    PumpFor(0.05);
    EXPECT_EQ(Sent(UserController::LOGOUT_ROUTE).size(), 1u);
}

TEST_F(UserControllerTest, LogoutWhileDisconnectedIsNeverSentLater) {
    Store::Root().Set("resource.autoReconnectCount", 3);
    GuestLogin();
    server->Connector().KickAll("maintenance");
    // The link knows the socket is gone; the reconnection waits for its interval.
    ASSERT_TRUE(PumpUntil([this] { return !network->Logined(); }));
    user->Logout();
    // A logout left in the queue would be released after the next login and end that new session.
    EXPECT_TRUE(network->PendingRequests().empty());

    // The next connection finds no stored login; the player logs in again.
    Advance(NetworkController::AUTO_RECONNECT_INTERVAL + 0.1);
    ASSERT_TRUE(PumpUntil([this] { return network->State() == NetworkState::Connected; }));
    user->Login(LoginType::Guest);
    ASSERT_TRUE(WaitState(OperationState::Successful, 2));
    // The list was not cleared, so the second entry is the one that belongs to the new login.
    ASSERT_TRUE(PumpUntil([this] { return entered.size() >= 2; }));
    EXPECT_TRUE(Sent(UserController::LOGOUT_ROUTE).empty());
    EXPECT_TRUE(UserController::Logined());
}

TEST_F(UserControllerTest, PhoneLoginSendsNumberAndCodeInTheClient) {
    MakeUser();
    Connect();
    // The code the stand-in sent to the number.
    auto code = DevVerifyCodes(server->Players()).Issue("13800000000");
    ASSERT_TRUE(code);
    auto context = JsonObject::Create();
    // Number and code travel in one string joined by an underscore; the controller has to split
    // them into the client fields checked below.
    context->Set("token", "13800000000_" + *code);
    Store::Root().Do("got.phoneLogin.token", context);
    ASSERT_TRUE(WaitState(OperationState::Successful));
    auto login = Sent(UserController::LOGIN_ROUTE).at(0);
    // The token itself carries the device id under the "phone:" prefix, and the code stays out of
    // it.
    EXPECT_EQ(Text(login, "token"), "phone:" + DataUtil::GetDeviceId());
    EXPECT_EQ(Text(login, "client.phone"), "13800000000");
    EXPECT_EQ(Text(login, "client.verifyCode"), *code);
    EXPECT_EQ(UserController::Phone(), "13800000000");
    EXPECT_EQ(UserController::AutoLoginType(), LoginType::Phone);
    EXPECT_TRUE(UserController::GetToken(LoginType::Phone));
    for (const auto& line : logLines) {
        // The code is searched for with its underscore or in quotes, because a few bare digits
        // could turn up by chance in other numbers in the log.
        EXPECT_EQ(line.Text.find("_" + *code), std::string::npos);
        EXPECT_EQ(line.Text.find("\"" + *code + "\""), std::string::npos);
    }

    // A wrong code is refused and stores nothing.
    UserController::RemoveToken(LoginType::Phone);
    context->Set("token", "13800000000_000000");
    Store::Root().Do("got.phoneLogin.token", context);
    ASSERT_TRUE(WaitState(OperationState::Erred));
    EXPECT_FALSE(UserController::GetToken(LoginType::Phone));
}

TEST_F(UserControllerTest, NativeAuthorisations) {
    std::vector<std::string> asked;
    // The two answer variables are captured by reference, so changing them later steers what the
    // next sign-in gets.
    OperationState answerState = OperationState::Successful;
    Value answerResult("code-1");
    // Answers inside the call, before it returns. That is why the cancelled and failed cases
    // further down can be checked directly after Login, without pumping.
    services.Authorize = [&](const std::string& type, AccountServices::Answer answer) {
        asked.push_back(type);
        auto operation = std::make_shared<Operation>();
        operation->Result = answerResult;
        operation->SetState(answerState);
        answer(operation);
    };
    services.AuthorizeWechat = [&](AccountServices::Answer answer) {
        services.Authorize("wechat", std::move(answer));
    };
    MakeUser();
    Connect();

    user->Login(LoginType::Vivo);
    ASSERT_TRUE(WaitState(OperationState::Successful));
    EXPECT_EQ(asked, (std::vector<std::string>{"vivo"}));
    EXPECT_EQ(Text(Sent(UserController::LOGIN_ROUTE).back(), "token"), "vivo:code-1");
    EXPECT_EQ(UserController::AutoLoginType(), LoginType::Vivo);

    // A Vivo session asks the channel again on every connection.
    answerResult = Value("code-2");
    // The Vivo login stored earlier is not replayed: the channel is asked a second time and the
    // new code is what gets sent.
    EXPECT_TRUE(user->AutoLogin());
    ASSERT_TRUE(WaitState(OperationState::Successful, 2));
    EXPECT_EQ(asked, (std::vector<std::string>{"vivo", "vivo"}));
    EXPECT_EQ(Text(Sent(UserController::LOGIN_ROUTE).back(), "token"), "vivo:code-2");

    // WeChat reuses what it stored.
    user->Login(LoginType::Wechat);
    ASSERT_TRUE(WaitState(OperationState::Successful, 3));
    EXPECT_EQ(Text(Sent(UserController::LOGIN_ROUTE).back(), "token"), "zpFw:code-2");
    auto wechat = *UserController::GetToken(LoginType::Wechat);
    EXPECT_TRUE(user->AutoLogin());
    ASSERT_TRUE(WaitState(OperationState::Successful, 4));
    EXPECT_EQ(Text(Sent(UserController::LOGIN_ROUTE).back(), "token"), wechat);
    // Vivo twice and WeChat once. The fourth login added no entry, so it came from the stored
    // token.
    EXPECT_EQ(asked.size(), 3u);

    // A failed sign-in shows the bridge's text and goes to the login scene; a cancelled one
    // stays.
    SceneRequest::Navigate("Init");
    // A cancellation is reported but shows no toast and keeps the scene; the toast list checked at
    // the end holds the failure's text alone.
    answerState = OperationState::Canceled;
    user->Login(LoginType::Oppo);
    EXPECT_EQ(states.back(), OperationState::Canceled);
    EXPECT_EQ(SceneRequest::CurrentSceneName(), "Init");
    answerState = OperationState::Erred;
    answerResult = Value("拒绝。");
    user->Login(LoginType::Huawei);
    EXPECT_EQ(states.back(), OperationState::Erred);
    EXPECT_EQ(toasts, (std::vector<std::string>{"拒绝。"}));
    EXPECT_EQ(SceneRequest::CurrentSceneName(), "Login");
}

TEST_F(UserControllerTest, NativeLayerWithoutTheAppsAnswersNotInstalled) {
    // Replaces the fixture's recording Toast, so the message takes its normal way as a "toast.pop"
    // event, which this test listens for.
    services = AccountServices::Default();
    MakeUser();
    std::vector<std::string> toastTexts;
    Store::Root().Register(this, "toast.pop", [&](Store*, ObserverCallbackEventArgs& e) {
        toastTexts.push_back(e.Context.AsRecord<GameToastData>()->Content);
    });
    user->Login(LoginType::Wechat);
    RunFrames(1);
    // There is no Connect in this test: the failure is decided by the native layer before a server
    // is needed, and Processing is not announced.
    EXPECT_EQ(states, (std::vector<OperationState>{OperationState::Erred}));
    EXPECT_EQ(toastTexts, (std::vector<std::string>{"没有安装微信。"}));
    EXPECT_EQ(SceneRequest::CurrentSceneName(), "Login");
}

TEST_F(UserControllerTest, StoreSignInThroughTheNativeLayer) {
    LinuxNativeSettings settings;
    // A code of 0 with an authorization string is the native layer's success answer; the string
    // becomes the part after the prefix in the login token.
    settings.AuthorizeAnswer =
        JsonLite::DeserializeObject(R"({"code": 0, "authorization": "native-code"})").AsObject();
    Bridge::Instance().SetNative(std::make_unique<LinuxNative>(settings));
    services = AccountServices::Default();
    MakeUser();
    Connect();
    user->Login(LoginType::MirtQQ);
    ASSERT_TRUE(WaitState(OperationState::Successful));
    // The prefix is "mirt" here, the same one the accessor test expects for MirtWechat.
    EXPECT_EQ(Text(Sent(UserController::LOGIN_ROUTE).back(), "token"), "mirt:native-code");
    EXPECT_EQ(UserController::AutoLoginType(), LoginType::MirtQQ);
    for (const auto& line : logLines)
        EXPECT_EQ(line.Text.find("native-code"), std::string::npos) << line.Text;
}

TEST_F(UserControllerTest, GoBackLobbyAnswersTheRequester) {
    GuestLogin();
    SceneRequest::Navigate("GameTable");
    // Two lookups in a row: the current scene GameTable gives the scene id "dova", and that id
    // gives resource.dova.sceneVersion, which is 7. Both values must arrive in the entry message.
    Store::Root().Set("navigation.sceneContexts.GameTable.sceneId", "dova");
    Store::Root().Set("resource.dova.sceneVersion", 7);
    bool answered = false;
    Store::Root().Request(
        "user.goBack.lobby", nullptr, "user.entered.lobby",
        [&](Store*, ObserverCallbackEventArgs&) { answered = true; }, this);
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    // The login made its own lobby entry earlier, so the newest message is the one for this
    // request.
    auto entry = Sent(UserController::ENTRY_ROUTE).back();
    EXPECT_EQ(Text(entry, "sceneId"), "dova");
    EXPECT_EQ(Text(entry, "scene"), "GameTable");
    EXPECT_EQ(JsonUtil::GetInt(Value(entry), "sceneVersion", 0), 7);
}

TEST_F(UserControllerTest, ServerClockOffsetAndFailedReplies) {
    // The device clock stands at a fixed instant; the server is one second behind it.
    const std::int64_t deviceMs = 1767000000000;
    // Ticks are 100 nanoseconds, so one millisecond is 10,000 of them; the sum is the fixed
    // instant counted from the clock's own origin.
    DateTime::SetClock([=] { return DataUtil::TiksUtc1970 + deviceMs * 10'000; });
    GuestLogin();
    // A list gives successive replies: first a valid time, then a failure.
    Scenario(R"({"routes": {"lobby.handler.getServerDateTime": [
        {"reply": {"code": 200, "serverTime": 1766999999000}},
        {"reply": {"code": 500}}]}})");
    ASSERT_TRUE(PumpUntil([this] { return Sent(UserController::SERVER_TIME_ROUTE).size() == 1; }));
    PumpFor(0.05);
    // Any value other than zero will do, so that the wait below is met by the new reply. It works
    // out as 1766999999000 - 1767000000000 = -1000 ms, plus the one-second correction, which is
    // zero.
    DataUtil::DateTimeOffset = std::chrono::seconds(5);
    Store::Root().Do("serverTimeSync");
    ASSERT_TRUE(PumpUntil([] { return DataUtil::DateTimeOffset == TimeSpan{}; }));
    // A failed reply keeps the last good offset.
    Store::Root().Do("serverTimeSync");
    // Three requests: one from the login and two from the actions above. The pump after it lets
    // the failed reply be handled before the offset is read.
    ASSERT_TRUE(PumpUntil([this] { return Sent(UserController::SERVER_TIME_ROUTE).size() == 3; }));
    PumpFor(0.05);
    EXPECT_EQ(DataUtil::DateTimeOffset, TimeSpan{});
}

TEST_F(UserControllerTest, ReconnectTokenAndLoginSwitches) {
    MakeUser();
    EXPECT_TRUE(user->LoginTypes.empty());
    // The set follows these Store values while the controller lives: true adds a type, and both
    // false and an unset value take it away again.
    Store::Root().Set("resource.guestLogin", true);
    Store::Root().Set("resource.phoneLogin", true);
    EXPECT_EQ(user->LoginTypes, (std::set<LoginType>{LoginType::Guest, LoginType::Phone}));
    Store::Root().Set("resource.guestLogin", false);
    Store::Root().Unset("resource.phoneLogin");
    Store::Root().Set("resource.wxLogin", true);
    EXPECT_EQ(user->LoginTypes, (std::set<LoginType>{LoginType::Wechat}));

    auto context = JsonLite::DeserializeObject(R"({"loginType": "MirtQQ", "token": "t1"})");
    Store::Root().Do("reconnect.process.token", context);
    // The bare token from the context is stored with the "token:" prefix, in the same form as one
    // issued by a login.
    EXPECT_EQ(UserController::GetToken(LoginType::MirtQQ), "token:t1");
    EXPECT_EQ(UserController::AutoLoginType(), LoginType::MirtQQ);
    EXPECT_EQ(
        Preferences::Default().GetString(UserController::AUTO_LOGIN_TYPE_CACHE_KEY).value_or(""),
        "MirtQQ");
    // Unknown names, missing tokens and missing contexts change nothing.
    for (const char* text : {R"({"loginType": "mirtqq", "token": "t2"})",
                             R"({"loginType": "Guest"})", R"({"token": "t3"})"}) {
        Store::Root().Do("reconnect.process.token", JsonLite::DeserializeObject(text));
    }
    // Also run without a context, which must be ignored just like the incomplete ones above.
    Store::Root().Do("reconnect.process.token");
    EXPECT_EQ(UserController::GetTokens()->Count(), 1u);
    EXPECT_EQ(UserController::AutoLoginType(), LoginType::MirtQQ);
}

TEST_F(UserControllerTest, UnreadableTokensCountAsNone) {
    // Malformed JSON stands where the token table should be; it must read as an empty table and
    // let the client start as if for the first time.
    ProtectedStorage::Default().Write(UserController::TOKENS_CACHE_KEY, "{not json");
    EXPECT_EQ(UserController::GetTokens()->Count(), 0u);
    MakeUser();
    Connect();
    EXPECT_EQ(initing, (std::vector<std::string>{"登录跳转中..."}));
    // Writing over the unreadable data has to work, or the player would have to log in by hand at
    // each start.
    UserController::SetToken(LoginType::Guest, "token:x");
    EXPECT_EQ(UserController::GetToken(LoginType::Guest), "token:x");
}

TEST_F(UserControllerTest, RecordAccessors) {
    EXPECT_FALSE(UserController::Logined());
    EXPECT_EQ(UserController::Id(), 0);
    EXPECT_FALSE(UserController::Nickname());
    EXPECT_EQ(UserController::Cash(), 0);
    EXPECT_FALSE(UserController::Adult());
    std::vector<Value> told;
    // The callback runs once on registration, before there is a record. SetUser replaces the
    // parent "user" and SetNickname the value itself, and both notify this deeper path, which
    // makes three.
    Store::Root().Updated(this, "user.social.nickname",
                          [&](Store*, ObserverCallbackEventArgs& e) { told.push_back(e.Context); });
    UserController::SetUser(
        JsonLite::DeserializeObject(R"({"uid": 9, "type": "guest", "social": {"nickname": "a"}})")
            .AsObject());
    UserController::SetNickname("b");
    UserController::SetKCoin(2.5);
    UserController::SetIdentitySubmitted(true);
    EXPECT_EQ(UserController::Id(), 9);
    EXPECT_TRUE(UserController::IsGuest());
    EXPECT_EQ(UserController::Nickname(), "b");
    EXPECT_EQ(UserController::KCoin(), 2.5);
    EXPECT_EQ(Store::Root().GetDouble("user.items.kCoin.amount"), 2.5);
    // Adult follows the identity flag set above; before that, without a record, it was false.
    EXPECT_TRUE(UserController::Adult());
    EXPECT_EQ(told.size(), 3u);  // at once, with the record, with the new name
    UserController::SetUser(nullptr);
    EXPECT_FALSE(UserController::Logined());
    EXPECT_EQ(UserController::GetTokenPrefix(LoginType::MirtWechat), "mirt");
    EXPECT_EQ(UserController::GetTokenPrefix(LoginType::Phone), "");
}

}  // namespace
}  // namespace dova

namespace dova {
namespace {

TEST_F(UserControllerTest, PhoneWithoutStoredLoginOpensThePhoneWindow) {
    std::vector<Value> shown;
    Store::Root().Register(this, "window.show", [&](Store*, ObserverCallbackEventArgs& e) {
        shown.push_back(e.Context);
    });
    MakeUser();
    // With no stored token and no code yet, a phone login opens the window that asks for them. No
    // login state is raised, as nothing has started.
    user->Login(LoginType::Phone);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(JsonUtil::GetString(shown[0], "name"), "UserPhoneBinding");
    EXPECT_TRUE(JsonUtil::GetBool(shown[0], "context.login"));
    EXPECT_TRUE(JsonUtil::GetBool(shown[0], "context.closeEnable"));
    EXPECT_TRUE(states.empty());
}

TEST_F(UserControllerTest, EntryAnsweredAfterLogoutLogsOutAgainAndRaisesNothing) {
    GuestLogin();
    entered.clear();
    auto context = JsonObject::Create();
    context->Set("sceneId", "dova");
    // Sends an entry and logs out before its answer can be handled, so the answer meets a
    // controller without a user.
    Store::Root().Do("user.enter.lobby", context);
    user->Logout();
    // One logout comes from the call and the second from the late answer. The second is raised
    // locally; the server still receives a single logout message.
    ASSERT_TRUE(PumpUntil([this] { return logouts == 2; }));
    PumpFor(0.05);
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(Sent(UserController::LOGOUT_ROUTE).size(), 1u);
}

}  // namespace
}  // namespace dova

namespace dova {
namespace {

TEST_F(UserControllerTest, TheServersCommandsTakeTheGuestToTheLobbyScene) {
    // Removes the fixture's recorder, so that commands are really carried out and the scene
    // changes.
    CommandController::Instance().Processor = nullptr;
    GuestLogin();
    ASSERT_TRUE(PumpUntil([] { return SceneRequest::CurrentSceneName() == "CardLobby"; }));
    EXPECT_EQ(SceneRequest::CurrentSceneContextSceneId(), "dova");

    // Leaving a table goes back through the same entry, with the scene's id.
    bool answered = false;
    Store::Root().Request(
        "user.goBack.lobby", nullptr, "user.entered.lobby",
        [&](Store*, ObserverCallbackEventArgs&) { answered = true; }, this);
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    // The id came from the server's command and was not set by the test, which closes the loop:
    // the entry's answer supplies what the next entry sends.
    EXPECT_EQ(Text(Sent(UserController::ENTRY_ROUTE).back(), "sceneId"), "dova");
}

}  // namespace
}  // namespace dova

namespace dova {
namespace {

TEST_F(UserControllerTest, LoginGoesOnWhenTheTokensCannotBeStored) {
    namespace fs = std::filesystem;
    const fs::path folder = ProtectedStorage::Default().Folder();
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    // A plain file in place of the folder makes the write fail even for a privileged user, which
    // changed permissions would not. The temporary stream closes at the end of the statement.
    std::ofstream(folder) << "in the way";  // a file where the folder should be

    GuestLogin();
    EXPECT_TRUE(UserController::Logined());
    // The session is live in memory although nothing was stored: the failure costs the automatic
    // login at the next start, not this one.
    EXPECT_FALSE(UserController::GetToken(LoginType::Guest));
    EXPECT_FALSE(LinesStartingWith("Stored logins could not be written").empty());
    // Clears the way again, since later tests use the same storage folder.
    fs::remove(folder);
}

}  // namespace
}  // namespace dova
