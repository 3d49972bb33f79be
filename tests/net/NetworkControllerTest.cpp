#include "net/NetworkController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "core/Cache.h"
#include "core/Configuration.h"
#include "core/DataUtil.h"
#include "core/Operation.h"
#include "devserver/DevEnvironment.h"
#include "net/CommandController.h"
#include "net/Network.h"
#include "tests/net/NetTestFixture.h"

namespace dova {
namespace {

class NetworkControllerTest : public test::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        CommandController::Instance().Processor = [this](const Value& command) {
            commands.push_back(command);
        };
        controller = std::make_unique<NetworkController>();
    }
    void BeforeServerStops() override {
        // The controller goes first, while the server and the processor are still there. The
        // processor captures this fixture, so it must be cleared before the fixture dies.
        controller.reset();
        CommandController::Instance().Processor = nullptr;
    }

    void ConnectThroughGate() { controller->ConnectWithGate(server->GateUrl()); }
    // Gives up with false after 10 real seconds, so callers assert on it. Disconnect leaves the
    // state at Connected, so the wait tells something new just after a fresh start has set
    // Connecting.
    bool WaitConnected() {
        return PumpUntil([this] { return controller->State() == NetworkState::Connected; });
    }
    // Returns at once when an older box is still in the list; a loop has to clear boxes before it
    // provokes the next failure.
    bool WaitBox() {
        return PumpUntil([this] { return !boxes.empty(); });
    }
    std::string BoxText(std::size_t i = 0) const {
        return boxes.at(i).AsRecord<MessageBox>()->Message;
    }
    // A failed ASSERT here leaves Confirm alone; the calling test goes on.
    void Confirm(std::size_t i = 0) { ASSERT_TRUE(boxes.at(i).AsRecord<MessageBox>()->Press(0)); }
    // Raises the action that ends a login, without asking the server. A lost connection clears the
    // logged-in state, so a test that reconnects has to call it again.
    void Login() {
        auto operation = std::make_shared<Operation>();
        operation->SetState(OperationState::Successful);
        Store::Root().Do("user.logined", operation);
    }
    // Counts arrivals at the connector, re-sends included, unlike HandledCount, which counts one
    // for a request sent three times with one identity.
    int Received(const std::string& route) const {
        int n = 0;
        for (const auto& r : server->Connector().Received()) n += r.Route == route;
        return n;
    }
    // Read from the log, so it includes the first connection as well as the automatic ones, and
    // clearing logLines would reset it.
    int Attempts() const {
        return static_cast<int>(LinesStartingWith("Pomelo state: CONNECTING").size());
    }

    std::unique_ptr<NetworkController> controller;
    std::vector<Value> commands;
};

TEST_F(NetworkControllerTest, GateThenConnectorEntry) {
    Scenario(R"({"gate": {"reply": {"env": {"requestTimeout": 15}}}})");
    ConnectThroughGate();
    // No frame has run yet: the state, the gate address and the mask are set inside the call
    // itself.
    EXPECT_EQ(controller->State(), NetworkState::Connecting);
    EXPECT_EQ(controller->GateUrl(), server->GateUrl());
    ASSERT_EQ(actions, (std::vector<std::string>{"ShowMask"}));
    ASSERT_TRUE(WaitConnected());
    // Two HideMask actions are expected for one ShowMask; the mask test further down sees both
    // with the key "network".
    EXPECT_EQ(actions, (std::vector<std::string>{"ShowMask", "HideMask", "HideMask"}));
    // The server environment came with the gate's reply.
    EXPECT_EQ(controller->RequestTimeout(), 15);

    auto forms = server->Gate().Requests();
    ASSERT_EQ(forms.size(), 1u);
    auto& form = *forms[0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : form) keys.push_back(key);
    // The comparison covers the order of the fields as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"app", "device", "packageVersion", "resourceVersion",
                                              "channel", "deviceId", "scene", "token"}));
    EXPECT_EQ(form.Get("app"), Value("dova"));
    EXPECT_EQ(form.Get("packageVersion"), Value("10506"));
    EXPECT_EQ(form.Get("channel"), Value("official"));
    EXPECT_EQ(form.Get("scene"), Value("Main"));
    EXPECT_EQ(form.Get("token"), Value(NetworkController::DEFAULT_CLIENT_TOKEN));

    auto received = server->Connector().Received();
    // The single message is the entry request, which the controller sends by itself once the
    // handshake is done.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Route, "connector.handler.entry");
    auto client = received[0].Message->Get("client").AsObject();
    ASSERT_TRUE(client);
    EXPECT_EQ(client->Get("deviceId"), Value(DataUtil::GetDeviceId()));
    EXPECT_TRUE(received[0].Message->Get("identity").IsInteger());
    EXPECT_EQ(server->Connector().Sessions()[0]->HandshakeUser()->Get("tag"), Value("dev"));

    // Neither the client token nor the device id (a guest's login) reaches the log.
    ASSERT_EQ(LinesStartingWith("Request:   route: " + server->GateUrl()).size(), 1u);
    // The assertion above shows that the request was logged, so these searches cannot pass merely
    // because the log is empty.
    for (const auto& line : logLines) {
        EXPECT_EQ(line.Text.find(NetworkController::DEFAULT_CLIENT_TOKEN), std::string::npos)
            << line.Text;
        EXPECT_EQ(line.Text.find(DataUtil::GetDeviceId()), std::string::npos) << line.Text;
    }
}

TEST_F(NetworkControllerTest, EveryErrorHasItsBoxText) {
    struct Case {
        NetworkError error;
        const char* text;
    };
    // The last case is a value outside the enumeration: 42 falls back to the text of Unknown.
    for (const Case& c :
         std::vector<Case>{{NetworkError::Unknown, "发生了什么事？重新连接。"},
                           {NetworkError::DeviceError, "当前网络环境不佳，是否重连？"},
                           {NetworkError::ConnectTimeout, "连接超时，重新连接。"},
                           {NetworkError::ServerError, "服务器出了一个问题，重新连接。"},
                           {NetworkError::ServerClosed, "关服了！重新连接。"},
                           {NetworkError::ServerDisconnect, "服务器断了！重新连接。"},
                           {NetworkError::RequestTimeout, "请求超时，重新连接。"},
                           {NetworkError::RequestError, "请求出了一个问题，重新连接。"},
                           {static_cast<NetworkError>(42), "发生了什么事？重新连接。"}}) {
        boxes.clear();
        controller->PromptError(c.error, false);
        // Ignored while the first box is up, so the text checked below is still that of c.error.
        controller->PromptError(NetworkError::ServerError, false);  // one box at a time
        RunFrames(2);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(BoxText(), c.text);
        Confirm();
        // Pressing the button frees the place, without which the next round's prompt would be
        // dropped like the second one here.
        EXPECT_EQ(controller->PromptingBox(), nullptr);
    }
    // Confirming a box shown without a reconnect offer connects nothing.
    EXPECT_EQ(controller->State(), NetworkState::Closed);
}

TEST_F(NetworkControllerTest, SilentGateTimesOutOnceAndConfirmAsksAgain) {
    Scenario(R"({"gate": {"fault": "silent"}})");
    ConnectThroughGate();
    // The gate must hold the request before the clock moves, so that what follows is a missing
    // reply. The final count of 2 requests also rests on this first one having arrived.
    ASSERT_TRUE(PumpUntil([this] { return server->Gate().Requests().size() == 1; }));
    // Exactly 10 seconds is still in time. The next step brings the wait to 10.05 and the request
    // is late.
    Advance(10);
    EXPECT_TRUE(boxes.empty());
    Advance(0.05);
    RunFrames(2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(BoxText(), "请求超时，重新连接。");
    EXPECT_EQ(controller->State(), NetworkState::Erred);
    Scenario(R"({"gate": {"fault": "none"}})");
    Confirm();
    EXPECT_EQ(controller->State(), NetworkState::Connecting);
    ASSERT_TRUE(WaitConnected());
    EXPECT_EQ(server->Gate().Requests().size(), 2u);
    // The request that timed out raises no second box when it is finally let go.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(NetworkControllerTest, UnreachableGateShowsTheDeviceBox) {
    auto url = server->GateUrl();
    // With the listener gone the connection itself fails, without the manual clock moving, which
    // gives the text of DeviceError and not that of a time-out. The address is read beforehand,
    // while the server still runs.
    server->Gate().Stop();
    controller->ConnectWithGate(url);
    ASSERT_TRUE(WaitBox());
    EXPECT_EQ(BoxText(), "当前网络环境不佳，是否重连？");
    EXPECT_EQ(controller->State(), NetworkState::Erred);
    // Time for a second box to turn up, if the failure were reported twice.
    PumpFor(0.05);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(NetworkControllerTest, AStartOverDropsAnUnansweredBoxAndShowsItsOwn) {
    // The first start's box is never answered: the scene that showed it went away.
    Scenario(R"({"gate": {"fault": "http500"}})");
    ConnectThroughGate();
    ASSERT_TRUE(WaitBox());
    std::vector<Value> closed;
    Store::Root().Register(this, MessageBox::CLOSE, [&](Store*, ObserverCallbackEventArgs& e) {
        closed.push_back(e.Context);
    });
    ConnectThroughGate();
    // The close action comes during the call to ConnectThroughGate, before a frame has run, and
    // carries the same box object that was shown.
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].AsRecord<MessageBox>(), boxes[0].AsRecord<MessageBox>());
    ASSERT_TRUE(PumpUntil([this] { return boxes.size() == 2; }));
    EXPECT_EQ(controller->PromptingBox(), boxes[1].AsRecord<MessageBox>());
    // The old box's button belongs to the start that is over.
    const std::size_t asked = server->Gate().Requests().size();
    // The press itself still succeeds, as Confirm asserts; it just has no effect on the newer
    // start, so the gate's request count must stand still.
    Confirm(0);
    PumpFor(0.05);
    EXPECT_EQ(server->Gate().Requests().size(), asked);
    EXPECT_EQ(controller->State(), NetworkState::Erred);
    Scenario(R"({"gate": {"fault": "none"}})");
    Confirm(1);
    ASSERT_TRUE(WaitConnected());
    // The close listener refers to a local vector, so it has to go before the body returns. This
    // also removes the listeners that SetUp registered under the same pointer.
    Store::Root().Unregister(this);
}

TEST_F(NetworkControllerTest, GateReplyLeadingNowhereEndsInTheBox) {
    // One reply lacks the connector's address and the other cannot be parsed. Both count as a
    // server error, and no connection to the connector is tried.
    for (const char* fault :
         {R"({"gate": {"fault": "noAddress"}})", R"({"gate": {"fault": "nonJson"}})"}) {
        boxes.clear();
        Scenario(fault);
        ConnectThroughGate();
        ASSERT_TRUE(WaitBox()) << fault;
        EXPECT_EQ(BoxText(), "服务器出了一个问题，重新连接。");
        EXPECT_EQ(controller->State(), NetworkState::Erred);
        EXPECT_EQ(server->Connector().AcceptedCount(), 0u);
        // Confirming asks the gate again at once, still with the faulty scenario; the next round
        // simply starts over on top of that.
        Confirm();
    }
}

TEST_F(NetworkControllerTest, GateNumbersBeyondInt32AreAFailedReplyAndConfirmAsksAgain) {
    // The int32 range is -2147483648 to 2147483647. The first two values miss it on either side,
    // 1e12 comes as a floating-point literal, and 4294967296 is 2 to the 32nd, which would become
    // 0 if it were cut to 32 bits before the check.
    for (const char* fault :
         {R"({"gate": {"reply": {"port": 99999999999}}})",
          R"({"gate": {"reply": {"port": -3000000000}}})",
          R"({"gate": {"reply": {"env": {"assetBundle": {"manifestBundleVersion": 1e12}}}}})",
          R"({"gate": {"reply": {"userEnv": {"assetBundle": {"manifestBundleVersion": 4294967296}}}}})"}) {
        SCOPED_TRACE(fault);
        boxes.clear();
        logLines.clear();
        // Rounds end with a working connection, so the server's counters keep growing; the checks
        // compare with a baseline taken in the same round.
        const auto accepted = server->Connector().AcceptedCount();
        Scenario(fault);
        ConnectThroughGate();
        ASSERT_TRUE(WaitBox());
        EXPECT_EQ(BoxText(), "服务器出了一个问题，重新连接。");
        EXPECT_EQ(controller->State(), NetworkState::Erred);
        EXPECT_FALSE(LinesStartingWith("gate reply refused").empty());
        EXPECT_EQ(server->Connector().AcceptedCount(), accepted);
        // The scenario is mended before the press, because the button leads back to the gate and
        // not to a stored connector.
        Scenario(R"({"gate": {"fault": "none"}})");
        const auto asked = server->Gate().Requests().size();
        Confirm();
        ASSERT_TRUE(WaitConnected());
        EXPECT_EQ(server->Gate().Requests().size(), asked + 1);
        // Ends this round's link so the next one starts without it, and the frames that follow
        // give the close time to go through.
        controller->Disconnect();
        PumpFor(0.05);
    }
}

TEST_F(NetworkControllerTest, AGateThatIsNotHttpLeavesTheWorkingLink) {
    ConnectThroughGate();
    ASSERT_TRUE(WaitConnected());
    const auto gate = controller->GateUrl();
    // The scheme is checked before anything changes: the old gate address, the state and the open
    // link must survive the refused call.
    for (const char* url : {"file:///etc/passwd", "gopher://127.0.0.1:70/gate"}) {
        SCOPED_TRACE(url);
        logLines.clear();
        controller->ConnectWithGate(std::string(url));
        PumpFor(0.05);
        EXPECT_EQ(controller->State(), NetworkState::Connected);
        EXPECT_EQ(controller->GateUrl(), gate);
        EXPECT_FALSE(LinesStartingWith("gate refused").empty());
    }
    // The one request is that of the first connection.
    EXPECT_EQ(server->Gate().Requests().size(), 1u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NetworkControllerTest, AGateReplyBeyondItsLimitIsAFailedRequest) {
    // The limit is static and shared with the other tests, so the old value is kept to be put
    // back.
    const auto limit = Network::HttpReplyMaxBytes;
    Network::HttpReplyMaxBytes = 16;  // any real reply is longer
    ConnectThroughGate();
    ASSERT_TRUE(WaitBox());
    // Restored before the press, since Confirm asks the gate again and this time the reply has to
    // fit.
    Network::HttpReplyMaxBytes = limit;
    // A reply cut off by the limit counts as a failed transfer, so it gets the same text as an
    // unreachable gate, not that of a bad reply.
    EXPECT_EQ(BoxText(), "当前网络环境不佳，是否重连？");
    EXPECT_EQ(controller->State(), NetworkState::Erred);
    EXPECT_EQ(server->Connector().AcceptedCount(), 0u);
    Confirm();
    ASSERT_TRUE(WaitConnected());
}

TEST_F(NetworkControllerTest, PostCommandsRunInsteadOfConnecting) {
    Scenario(R"({"gate": {"reply": {"cmds": "toast://text=hi", "postcmds": "gate://url=x"}}})");
    ConnectThroughGate();
    ASSERT_TRUE(PumpUntil([this] { return commands.size() == 2; }));
    // The commands under "cmds" run before those under "postcmds".
    EXPECT_EQ(commands[0], Value("toast://text=hi"));
    EXPECT_EQ(commands[1], Value("gate://url=x"));
    PumpFor(0.05);
    // The post command takes the place of the connection step. As the processor here just records
    // it, nothing moves the state on from Connecting.
    EXPECT_EQ(controller->State(), NetworkState::Connecting);
    EXPECT_EQ(server->Connector().AcceptedCount(), 0u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NetworkControllerTest, RefusedConnectorRetriesThenShowsTheBox) {
    Store::Root().Set("resource.autoReconnectCount", 3);
    // The script is copied, changed in one field and set back whole, so its other settings stay as
    // they were.
    auto script = server->Connector().Script();
    script.RefuseConnections = true;
    server->Connector().SetScript(script);
    // The gate reply writes the environment; keep the count through it.
    Scenario(R"({"gate": {"reply": {"env": {"autoReconnectCount": 3}}}})");
    ConnectThroughGate();
    // With a count of 3 there are 1 + 3 = 4 attempts. After failure n the delay is still running
    // at 1.4 seconds and over at 1.6, when attempt n + 1 starts and the counter reads n. The
    // failure of the fourth attempt has no retry left and shows the box.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // The delay runs from the failure, so the clock may not move until that failure has been
        // logged.
        ASSERT_TRUE(PumpUntil([&] {
            return LinesStartingWith("Pomelo state: ERROR").size() ==
                   static_cast<std::size_t>(attempt);
        }));
        EXPECT_EQ(Attempts(), attempt);
        Advance(1.4);
        EXPECT_EQ(Attempts(), attempt);
        Advance(0.2);
        EXPECT_EQ(controller->CurrentAutoReconnectCount(), attempt);
    }
    ASSERT_TRUE(WaitBox());
    EXPECT_EQ(Attempts(), 4);
    EXPECT_EQ(BoxText(), "服务器出了一个问题，重新连接。");
    EXPECT_EQ(controller->State(), NetworkState::Erred);
    // The automatic attempts go straight to the connector; the gate was asked once.
    EXPECT_EQ(server->Gate().Requests().size(), 1u);
}

TEST_F(NetworkControllerTest, SilentHandshakeShowsTheConnectTimeoutBox) {
    Scenario(R"({"connector": {"heartbeat": 0, "handshake": "silent"}})");
    ConnectThroughGate();
    ASSERT_TRUE(PumpUntil([this] { return server->Connector().AcceptedCount() == 1; }));
    // The server's accept can come before the client has noticed the link. These frames let it
    // catch up and start waiting for the handshake.
    PumpFor(0.05);
    // This is short of the 10 seconds a request may take, so the box that comes belongs to the
    // connection's own time-out.
    Advance(5.1);
    ASSERT_TRUE(WaitBox());
    EXPECT_EQ(BoxText(), "连接超时，重新连接。");
}

TEST_F(NetworkControllerTest, LostConnectionShowsItsBoxAndConfirmReconnectsWithoutTheGate) {
    ConnectThroughGate();
    ASSERT_TRUE(WaitConnected());
    // Closed from the server's side. Without a configured retry count the box comes straight away,
    // with no delay on the clock.
    server->Connector().Sessions()[0]->Close();
    ASSERT_TRUE(WaitBox());
    EXPECT_EQ(BoxText(), "服务器断了！重新连接。");
    EXPECT_EQ(controller->State(), NetworkState::Erred);
    Confirm();
    ASSERT_TRUE(WaitConnected());
    // The gate count stays at 1 while the connector's rises to 2: the button reuses the known
    // connector address.
    EXPECT_EQ(server->Gate().Requests().size(), 1u);
    EXPECT_EQ(server->Connector().AcceptedCount(), 2u);
}

// With default settings, every way a working link can end shows the link's box, and its
// button connects again.
TEST_F(NetworkControllerTest, KickSilenceTimeOutAndAStoppedServerEachShowTheBoxThatReconnects) {
    // A null text means that a box is required but its wording is left open.
    struct Case {
        const char* name;
        std::function<void()> fault;
        const char* text;
    };
    // A handler that returns a null object sends no reply.
    server->Connector().Handle("lobby.silent", [](DevRequest&) { return JsonObjectPtr(); });
    const Case cases[] = {
        {"kick", [this] { server->Connector().KickAll("bye"); }, nullptr},
        {"silence",
         [this] {
             auto script = server->Connector().Script();
             script.AnswerHeartbeats = false;
             server->Connector().SetScript(script);
             // Well past the heartbeat of 2 seconds that the scenario below sets, in a single
             // frame.
             Advance(30);
         },
         nullptr},
        {"time-out",
         [this] {
             // No login takes place in this test, so the request must be one that does not wait
             // for it.
             controller->Request("lobby.silent", JsonObject::Create(), nullptr, false, false);
             // This ASSERT leaves the lambda, not the test; the clock then stays put and the wait
             // for the box fails.
             ASSERT_TRUE(PumpUntil([&] { return Received("lobby.silent") > 0; }));
             Advance(10.1);
         },
         "请求超时，重新连接。"},
        {"stopped",
         [this] {
             auto script = server->Connector().Script();
             script.RefuseConnections = true;
             server->Connector().SetScript(script);
             for (auto& session : server->Connector().Sessions()) session->Close();
         },
         "服务器断了！重新连接。"},
    };
    // The fixture starts the server with heartbeats off, and the silence case needs them on.
    Scenario(R"({"connector": {"heartbeat": 2}})");
    ConnectThroughGate();
    ASSERT_TRUE(WaitConnected());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        c.fault();
        ASSERT_TRUE(WaitBox());
        if (c.text) EXPECT_EQ(BoxText(), c.text);
        EXPECT_EQ(controller->State(), NetworkState::Erred);
        // The faults are undone before the press, otherwise the reconnection would be refused or
        // would fall silent again. The next case relies on the working link this leaves behind.
        auto script = server->Connector().Script();
        script.RefuseConnections = false;
        script.AnswerHeartbeats = true;
        server->Connector().SetScript(script);
        Confirm();
        ASSERT_TRUE(WaitConnected());
        PumpFor(0.05);
    }
}

TEST_F(NetworkControllerTest, TimedOutRequestIsResentWithItsIdentityThenReconnects) {
    // Never answered; a re-send waits for the first answer, which never comes.
    server->Connector().Handle("lobby.silent", [](DevRequest&) { return JsonObjectPtr(); });
    ConnectThroughGate();
    ASSERT_TRUE(WaitConnected());
    // Set after connecting, because the gate's reply writes the environment and could replace it.
    Store::Root().Set("resource.requestErrorRetryCount", 2);
    int timeouts = 0;
    auto request = NetworkRequest::Create();
    request->Route = "lobby.silent";
    request->Message = Json(R"({"identity": 77})");
    request->RetryWhenErred = true;
    request->Timeouted = [&](const NetworkRequestPtr&) { ++timeouts; };
    controller->Request(request);
    // A retry count of 2 allows 1 + 2 = 3 sends. Each one waits for the server to receive it and
    // then passes the 10 second limit by 0.1, so the time-out callback has run as often as the
    // request was sent. The third time-out shows the box.
    for (int sent = 1; sent <= 3; ++sent) {
        ASSERT_TRUE(PumpUntil([&] { return Received("lobby.silent") == sent; }));
        EXPECT_EQ(request->SendCount(), sent);
        Advance(10.1);
        EXPECT_EQ(timeouts, sent);
    }
    for (const auto& r : server->Connector().Received())
        if (r.Route == "lobby.silent")
            EXPECT_EQ(r.Message->Get("identity"), Value(std::int64_t{77}));
    // Three arrivals but one handled: the server knows the re-sends by their identity of 77.
    EXPECT_EQ(server->Connector().HandledCount("lobby.silent"), 1);
    ASSERT_TRUE(WaitBox());
    EXPECT_EQ(BoxText(), "请求超时，重新连接。");
    EXPECT_FALSE(controller->Logined());
}

TEST_F(NetworkControllerTest, ReconnectionKeepsRetryableRequestsAndFailsTheOthers) {
    // With "drop" the handler runs but the link is cut before its reply gets through, so the
    // client cannot tell whether the purchase went ahead.
    Scenario(R"({"routes": {"lobby.market.buy": {"fault": "drop"},
                            "lobby.silent": {"fault": "silent"}}})");
    std::atomic<int> buys{0};
    server->Connector().Handle("lobby.market.buy", [&](DevRequest&) {
        ++buys;
        return Json(R"({"code": 200, "gold": 10})");
    });
    Store::Root().Set("resource.autoReconnectCount", 1);
    ConnectThroughGate();
    ASSERT_TRUE(WaitConnected());
    // Set a second time because the gate's reply wrote the environment in between.
    Store::Root().Set("resource.autoReconnectCount", 1);
    Login();

    std::vector<JsonObjectPtr> buyReplies;
    int silentFailed = 0, silentAnswered = 0;
    auto silent = controller->Request(
        "lobby.silent", Json("{}"),
        [&](const NetworkRequestPtr&, const JsonObjectPtr&) { ++silentAnswered; }, false, false,
        true);
    // Setting the callback after the call is early enough, as no frame runs in between.
    silent->Erred = [&](const NetworkRequestPtr&) { ++silentFailed; };
    auto buy = controller->Request(
        "lobby.market.buy", Json(R"({"item": 3})"),
        [&](const NetworkRequestPtr&, const JsonObjectPtr& reply) { buyReplies.push_back(reply); });
    // The controller added this identity when the request was made; the re-send is checked against
    // it below.
    auto identity = buy->Message->Get("identity");
    ASSERT_TRUE(PumpUntil([this] { return !controller->GetNetwork().SocketConnected(); }));
    EXPECT_FALSE(controller->Logined());
    // Passes the reconnect delay, which lies between 1.4 and 1.6 seconds.
    Advance(1.6);                // the automatic attempt
    EXPECT_EQ(silentFailed, 1);  // dropped at the reconnection, and told so
    ASSERT_EQ(controller->PendingRequests().size(), 1u);
    EXPECT_EQ(controller->PendingRequests()[0], buy);
    ASSERT_TRUE(WaitConnected());
    // Logged-in only: it waits for the login after the new connection.
    PumpFor(0.05);
    EXPECT_TRUE(buyReplies.empty());
    // The new connection alone does not release the purchase; this second login does.
    Login();
    ASSERT_TRUE(PumpUntil([&] { return !buyReplies.empty(); }));
    EXPECT_EQ(buyReplies[0]->Get("gold"), Value(std::int64_t{10}));
    EXPECT_EQ(buy->SendCount(), 2);
    EXPECT_EQ(buys.load(), 1);  // the server knew the re-send by its identity
    int sends = 0;
    for (const auto& r : server->Connector().Received()) {
        if (r.Route != "lobby.market.buy") continue;
        ++sends;
        // Compared as doubles, so it does not matter which kind of number the trip through JSON
        // produced.
        EXPECT_EQ(r.Message->Get("identity").NumberAsDouble(), identity.NumberAsDouble());
    }
    EXPECT_EQ(sends, 2);
    EXPECT_EQ(silentAnswered, 0);
    // The one automatic attempt succeeded, so the player was not asked.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NetworkControllerTest, QueuedRequestsWaitForLoginAndSyncReplacesSync) {
    auto sync1 =
        controller->Request("game.handler.action", Json(R"({"type": "sync", "n": 1})"), nullptr);
    auto other = controller->Request("game.handler.action", Json(R"({"type": "play"})"), nullptr);
    auto sync2 =
        controller->Request("game.handler.action", Json(R"({"type": "sync", "n": 2})"), nullptr);
    auto sync3 =
        controller->Request("game.handler.action", Json(R"({"type": "sync", "n": 3})"), nullptr);
    // A newer sync takes the place of the waiting one and keeps its position: [sync1, other]
    // becomes [sync2, other] and then [sync3, other]. The play action is left alone.
    EXPECT_EQ(controller->PendingRequests(), (std::vector<NetworkRequestPtr>{sync3, other}));
    ConnectThroughGate();
    ASSERT_TRUE(WaitConnected());
    EXPECT_EQ(controller->PendingRequests().size(), 2u);
    // The action alone is not enough: a login that ended in an error keeps the queue waiting.
    auto failed = std::make_shared<Operation>();
    failed->SetState(OperationState::Erred);
    Store::Root().Do("user.logined", failed);
    EXPECT_EQ(controller->PendingRequests().size(), 2u);
    Login();
    // The queue is emptied inside the login action, before another frame runs.
    EXPECT_TRUE(controller->PendingRequests().empty());
    ASSERT_TRUE(PumpUntil([this] { return Received("game.handler.action") == 2; }));
    auto received = server->Connector().Received();
    // Number and type are joined into one word, so "3sync" shows that the last sync was sent. The
    // play action has no "n", which serializes as null and gives "nullplay".
    std::vector<std::string> types;
    for (const auto& r : received)
        if (r.Route == "game.handler.action")
            types.push_back(JsonLite::SerializeObject(r.Message->Get("n")) +
                            r.Message->Get("type").AsString());
    EXPECT_EQ(types, (std::vector<std::string>{"3sync", "nullplay"}));
    Store::Root().Do("user.logouted");
    EXPECT_FALSE(controller->Logined());
}

TEST_F(NetworkControllerTest, MessagesGetIdentitiesAndTheServerTimeout) {
    Store::Root().Set("resource.requestTimeout", 15.0);
    // A null message is replaced by a new object whose single entry is the identity.
    auto bare = controller->Request("lobby.a", nullptr, false);
    ASSERT_TRUE(bare->Message);
    EXPECT_EQ(bare->Message->Count(), 1u);
    EXPECT_NE(JsonUtil::GetIdentity(bare->Message), 0);
    // An identity that is already there is kept even when it is 0; what counts is that the key
    // exists.
    auto zero = controller->Request("lobby.a", Json(R"({"identity": 0})"), nullptr);
    EXPECT_EQ(zero->Message->Get("identity"), Value(std::int64_t{0}));
    EXPECT_EQ(zero->Timeout, 15);
    // A request built by hand goes through unchanged: its own time-out beats the server's 15 and
    // its null message stays null.
    auto byHand = NetworkRequest::Create();
    byHand->Route = "lobby.a";
    byHand->Timeout = 30;
    controller->Request(byHand);
    EXPECT_EQ(byHand->Timeout, 30);
    EXPECT_EQ(byHand->Message, nullptr);
}

TEST_F(NetworkControllerTest, RefusedEntryIsNoConnection) {
    // The socket and the handshake succeed here; the code of 500 in the entry reply is what fails
    // the connection.
    server->Connector().Handle("connector.handler.entry", [](DevRequest&) {
        return test::NetTestFixture::Json(R"({"code": 500, "cmds": [{"type": "toast"}]})");
    });
    ConnectThroughGate();
    ASSERT_TRUE(WaitBox());
    EXPECT_EQ(BoxText(), "服务器出了一个问题，重新连接。");
    EXPECT_EQ(controller->State(), NetworkState::Erred);
    ASSERT_EQ(commands.size(), 1u);  // the reply's commands still ran
}

TEST_F(NetworkControllerTest, ChangeGameServerPushMovesTheClientWithoutTheGate) {
    ConnectThroughGate();
    ASSERT_TRUE(WaitConnected());
    auto push = JsonObject::Create();
    push->Set("ip", "127.0.0.1");
    push->Set("port", server->ConnectorPort());
    // The push names the connector already in use, so the tag is what tells the second connection
    // from the first.
    push->Set("tag", "other");
    server->Connector().Broadcast("onChangeGameServer", push);
    // The state may still be Connected from the old link, in which case WaitConnected would return
    // too early; the second accept is awaited first.
    ASSERT_TRUE(PumpUntil([this] { return server->Connector().AcceptedCount() == 2; }));
    ASSERT_TRUE(WaitConnected());
    EXPECT_EQ(server->Connector().Sessions().back()->HandshakeUser()->Get("tag"), Value("other"));
    EXPECT_EQ(controller->SocketInfo()->Get("tag"), Value("other"));
    // A later failure reconnects to that connector, still without the gate.
    server->Connector().Sessions().back()->Close();
    ASSERT_TRUE(WaitBox());
    Confirm();
    ASSERT_TRUE(WaitConnected());
    // The tag from the push outlives the failure, so the controller kept the pushed address and
    // not the one from the gate.
    EXPECT_EQ(server->Connector().Sessions().back()->HandshakeUser()->Get("tag"), Value("other"));
    EXPECT_EQ(server->Gate().Requests().size(), 1u);
}

TEST_F(NetworkControllerTest, ServerStopShowsNoBox) {
    Scenario(R"({"gate": {"reply": {"env": {"serverStop": true}}}})");
    ConnectThroughGate();
    ASSERT_TRUE(WaitConnected());
    server->Connector().Sessions()[0]->Close();
    // The loss still moves the state to Erred; with serverStop set in the environment just the box
    // is held back.
    ASSERT_TRUE(PumpUntil([this] { return controller->State() == NetworkState::Erred; }));
    PumpFor(0.05);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NetworkControllerTest, DisconnectKeepsTheState) {
    ConnectThroughGate();
    ASSERT_TRUE(WaitConnected());
    controller->Disconnect();
    // The state is no proof of a live link after a chosen disconnect; SocketConnected is.
    EXPECT_FALSE(controller->GetNetwork().SocketConnected());
    PumpFor(0.05);
    EXPECT_EQ(controller->State(), NetworkState::Connected);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(NetworkControllerTest, StoredGateIndexIsClampedAsTheConsoleDoes) {
    struct Case {
        int stored;
        int read;
    };
    // Index -1 is a value of its own and passes through. Others are held to 0 to 6, so 7 and 99
    // read as 6, and -2 and -100 read as 0.
    for (const Case& c :
         std::vector<Case>{{-1, -1}, {0, 0}, {2, 2}, {6, 6}, {7, 6}, {99, 6}, {-2, 0}, {-100, 0}}) {
        Cache::SetInt(NetworkController::GATE_SERVER_INDEX_CACHE_KEY, c.stored);
        EXPECT_EQ(NetworkController::GateServerIndex(), c.read) << c.stored;
    }
    Cache::SetInt(NetworkController::GATE_SERVER_INDEX_CACHE_KEY, -1);
    // Without an argument the address comes from the stored index: -1 selects the local host, and
    // 2 the third entry of the list.
    controller->ConnectWithGate();
    EXPECT_EQ(controller->GateUrl(), Configuration::LOCAL_HOST_URL());
    NetworkController::SetGateServerIndex(2);
    controller->ConnectWithGate();
    EXPECT_EQ(controller->GateUrl(), Configuration::GATE_SERVER_URLS()[2]);
    NetworkController::SetGateServerIndex(40);
    // The setter clamps before it stores, so 40 is kept as 6.
    EXPECT_EQ(Cache::GetInt(NetworkController::GATE_SERVER_INDEX_CACHE_KEY, 0), 6);
    controller->Disconnect();
}

}  // namespace
}  // namespace dova

namespace dova {
namespace {

TEST(NetworkControllerTokenTest, ClientTokenIsADeploymentSetting) {
    // Cleared first, so a value set in the shell that runs the tests cannot change the result.
    unsetenv("DOVA_CLIENT_TOKEN");
    EXPECT_EQ(NetworkController::ClientToken(), NetworkController::DEFAULT_CLIENT_TOKEN);
    EXPECT_EQ(std::string(NetworkController::DEFAULT_CLIENT_TOKEN).size(), 8u);
    // The token is read from the environment again on each call, so the change shows within the
    // same process.
    setenv("DOVA_CLIENT_TOKEN", "abcd1234", 1);
    EXPECT_EQ(NetworkController::ClientToken(), "abcd1234");
    // Left set, it would reach tests run later in this process, and one of them expects the
    // default token in the gate form.
    unsetenv("DOVA_CLIENT_TOKEN");
}

TEST_F(NetworkControllerTest, TheDefaultEnvironmentReachesResource) {
    // The fixture's server was started without this environment, so it is stopped and replaced.
    // ConnectThroughGate reads the address from the new one.
    server->Stop();
    DevServerOptions options;
    options.GatePort = 0;
    options.ConnectorPort = 0;
    options.HeartbeatSeconds = 0;
    std::string error;
    options.Env = DevEnvironment::Load(DevEnvironment::DefaultFile(), &error);
    ASSERT_TRUE(options.Env) << error;
    options.FilesFolder = DevEnvironment::DefaultFilesFolder();
    server = std::make_unique<DevServer>(options);
    ASSERT_TRUE(server->Start(&error)) << error;
    ConnectThroughGate();
    ASSERT_TRUE(WaitConnected());
    auto& root = Store::Root();
    EXPECT_TRUE(root.GetBool("resource.enables.guestLogin"));
    EXPECT_TRUE(root.GetBool("resource.guestLogin"));
    EXPECT_EQ(root.GetDouble("resource.requestTimeout"), 10);
    EXPECT_EQ(root.GetString("resource.itemCfg.cash.name"), "金币");
    EXPECT_TRUE(root.GetArray("resource.dova.goldRoomConfigs.xzdd"));
    EXPECT_TRUE(root.GetArray("resource.dova.huntRoomConfigs.nnmj"));
    const std::string ad = root.GetString("resource.lobbyAds[0]").value_or("");
    // The port is chosen when the server starts, so a matching address shows that it was filled in
    // at run time. A missing entry becomes an empty string and fails here.
    EXPECT_EQ(ad.rfind("http://127.0.0.1:" + std::to_string(server->GatePort()) + "/files/", 0), 0u)
        << ad;
}

TEST_F(NetworkControllerTest, ARequestsMaskIsHiddenByItsOwnKeyOnReplyAndTimeOut) {
    std::vector<std::string> masks;
    for (const char* key : {"ShowMask", "HideMask"}) {
        Store::Root().Register(this, key, [&masks](Store*, ObserverCallbackEventArgs& e) {
            // A mask action without a key is recorded as "HideMask:", the form the last loop rules
            // out.
            masks.push_back(e.Key + ":" + JsonUtil::GetString(e.Context, "key").value_or(""));
        });
    }
    server->Connector().Handle("lobby.quick", [](DevRequest&) { return Json(R"({"code":200})"); });
    server->Connector().Handle("lobby.slow", [](DevRequest&) { return JsonObjectPtr(); });
    ConnectThroughGate();
    ASSERT_TRUE(WaitConnected());
    Login();
    EXPECT_EQ(masks, (std::vector<std::string>{"ShowMask:network", "HideMask:network",
                                               "HideMask:network"}));
    // Drops the connection's own mask actions, so the indexes below count from the first request.
    masks.clear();
    bool answered = false;
    controller->RequestWithMask("lobby.quick", Json("{}"),
                                [&](const NetworkRequestPtr&, const JsonObjectPtr&) { answered = true; });
    auto slow = controller->RequestWithMask("lobby.slow", Json("{}"), nullptr, true, false);
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    // Both masks go up inside the calls. The quick reply takes down its own and leaves that of the
    // slow request, which a shared key would have ended too.
    EXPECT_EQ(masks, (std::vector<std::string>{"ShowMask:lobby.quick", "ShowMask:lobby.slow",
                                               "HideMask:lobby.quick"}));
    Advance(NetworkRequest::DEFAULT_TIMEOUT + 1);
    // Guards the index 3 below. More actions may follow the time-out, so the count is a minimum.
    ASSERT_GE(masks.size(), 4u);
    EXPECT_EQ(masks[3], "HideMask:lobby.slow");
    EXPECT_FALSE(slow->Masked());
    // The connection's own mask never ended the requests' waits.
    for (const auto& mask : masks) EXPECT_NE(mask, "HideMask:");
}

TEST_F(NetworkControllerTest, NoPersonalKeyReachesTheLogOfARunThatSendsThem) {
    server->Connector().Handle("lobby.item.itemApply", [](DevRequest& r) {
        auto reply = Json(R"({"code":200,"name":"王五","phone":"13900000000","applyDesc":"某路1号"})");
        // The copy sends the request's private fields back, so the log of the response is put to
        // the same test as that of the request.
        reply->Set("echo", JsonUtil::Copy(r.Message));
        return reply;
    });
    ConnectThroughGate();
    ASSERT_TRUE(WaitConnected());
    Login();
    // Some values sit inside a nested object and one inside an array, so hiding top-level fields
    // alone would not pass.
    auto secret = Json(R"({"name":"王五","phone":"13900000000","applyDesc":"某路1号",
        "address":"某路1号","idCard":"450102199001011234","realName":"王五",
        "pay":{"encodedReceipt":"RCPT-e","inAppPurchaseString":"PURCHASE-s","receipt":"RCPT-r",
               "transaction_ids":["TXN-1"]},
        "redemptionCode":"REDEEM-9","captchaAnswer":"CAPTCHA-42"})");
    bool answered = false;
    controller->Request("lobby.item.itemApply", secret,
                        [&](const NetworkRequestPtr&, const JsonObjectPtr&) { answered = true; });
    ASSERT_TRUE(PumpUntil([&] { return answered; }));
    // Shows that a response was logged, without which the searches below would prove nothing.
    ASSERT_FALSE(LinesStartingWith("Response:").empty());
    for (const auto& line : logLines) {
        // "RCPT" is a common prefix that catches both receipt values.
        for (const char* value : {"王五", "13900000000", "某路1号", "450102199001011234", "RCPT",
                                  "PURCHASE", "TXN-1", "REDEEM-9", "CAPTCHA-42"})
            EXPECT_EQ(line.Text.find(value), std::string::npos) << line.Text;
    }
}

}  // namespace
}  // namespace dova
