/*
 * Drives a Network against the fixture's local server and checks what it reports for connecting,
 * replies, timeouts, lost connections, pushes and HTTP posts. The error callback and the callbacks
 * set by SocketRequest append to vectors in the fixture, which the tests read after pumping the
 * main loop. Two kinds of time are at work: PumpUntil and PumpFor let real socket traffic through,
 * while Advance moves the clock that the timeouts are counted on. Replies reach the callbacks on
 * the main loop's pass, so a test that neither pumps nor ticks sees none.
 */
#include "net/Network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/Loom.h"
#include "net/NetworkLog.h"
#include "tests/net/NetTestFixture.h"

namespace dova {
namespace {

// One call of the network's error callback. Request is null when the error belongs to the
// connection, as with a handshake that times out, and is the request itself when that timed out.
struct ErrorReport {
    NetworkError Error;
    NetworkRequestPtr Request;
};

class NetworkTest : public test::NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        network = std::make_unique<Network>([this](NetworkError error, const NetworkRequestPtr& r) {
            errors.push_back({error, r});
        });
    }
    // network is declared before the vectors, so member order alone would destroy it after them,
    // although its callbacks write to them. The reset ends it while the vectors and the server
    // still exist.
    void BeforeServerStops() override { network.reset(); }

    // Only starts the attempt; the outcome comes later, as a rise of connected or as an entry in
    // errors. connected is a count and not a flag, so a second report for one attempt would show.
    void Connect() {
        network->ConnectSocket("127.0.0.1", server->ConnectorPort(), "dev",
                               [this] { ++connected; });
    }
    // Returns void because the ASSERT macros can only be used in functions that do.
    void ConnectReady() {
        Connect();
        ASSERT_TRUE(PumpUntil([this] { return connected > 0; }));
        ASSERT_TRUE(network->SocketConnected());
    }

    // Builds a request whose three outcomes each land in a vector of their own, so a test can tell
    // a reply from a timeout and from a failure. The route may also be a URL, in which case the
    // request goes out over HTTP and needs no socket. A missing message becomes an empty object.
    NetworkRequestPtr SocketRequest(const std::string& route, JsonObjectPtr message = nullptr) {
        auto request = NetworkRequest::Create();
        request->Route = route;
        request->Message = message ? message : JsonObject::Create();
        request->Responded = [this](const NetworkRequestPtr& r, const JsonObjectPtr& reply) {
            replies.emplace_back(r, reply);
        };
        request->Timeouted = [this](const NetworkRequestPtr& r) { timeouts.push_back(r); };
        request->Erred = [this](const NetworkRequestPtr& r) { failures.push_back(r); };
        return request;
    }

    std::unique_ptr<Network> network;
    std::vector<ErrorReport> errors;
    int connected = 0;
    std::vector<std::pair<NetworkRequestPtr, JsonObjectPtr>> replies;
    std::vector<NetworkRequestPtr> timeouts;
    std::vector<NetworkRequestPtr> failures;
};

TEST_F(NetworkTest, HandshakeCarriesTheTagAndConnects) {
    EXPECT_FALSE(network->SocketConnected());
    ConnectReady();
    EXPECT_EQ(connected, 1);
    auto sessions = server->Connector().Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    // The third argument of ConnectSocket reaches the server as the "tag" member of the
    // handshake's user data.
    EXPECT_EQ(sessions[0]->HandshakeUser()->Get("tag"), Value("dev"));
    EXPECT_TRUE(errors.empty());
    // The state reports of opening are only logged.
    auto states = LinesStartingWith("Pomelo state: ");
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[0].rfind("Pomelo state: CONNECTING   ", 0), 0u);
    EXPECT_EQ(states[1].rfind("Pomelo state: CONNECTED   ", 0), 0u);
}

TEST_F(NetworkTest, SilentHandshakeTimesOutOnceAfterFiveSeconds) {
    // The server accepts the socket but never answers the handshake, so only the client's own
    // timer can end the attempt.
    Scenario(R"({"connector": {"heartbeat": 0, "handshake": "silent"}})");
    Connect();
    // The clock is moved only once the server has accepted, so that what runs out is the wait for
    // the handshake and not the opening of the socket.
    ASSERT_TRUE(PumpUntil([this] { return server->Connector().AcceptedCount() == 1; }));
    PumpFor(0.05);
    Advance(4.9);
    EXPECT_TRUE(errors.empty());
    // 4.9 + 0.2 = 5.1 s, just past the limit of five seconds; at 4.9 s nothing was reported yet.
    Advance(0.2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Error, NetworkError::ConnectTimeout);
    EXPECT_EQ(errors[0].Request, nullptr);
    EXPECT_FALSE(network->SocketConnected());
    EXPECT_EQ(LinesStartingWith("Pomelo state: TIMEOUT").size(), 1u);
    // Ten more seconds must not bring a second report of the same failure.
    Advance(10);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(connected, 0);
}

TEST_F(NetworkTest, RefusedConnectionIsAServerError) {
    auto script = server->Connector().Script();
    script.RefuseConnections = true;
    server->Connector().SetScript(script);
    Connect();
    ASSERT_TRUE(PumpUntil([this] { return !errors.empty(); }));
    // A connection refused at the start is a ServerError; one lost after the handshake is a
    // ServerDisconnect, as the next test shows.
    EXPECT_EQ(errors[0].Error, NetworkError::ServerError);
    EXPECT_EQ(LinesStartingWith("Pomelo state: ERROR").size(), 1u);
}

TEST_F(NetworkTest, LostConnectionIsAServerDisconnect) {
    Scenario(R"({"routes": {"a.b": {"fault": "drop"}}})");
    ConnectReady();
    ASSERT_TRUE(network->Request(SocketRequest("a.b")));
    ASSERT_TRUE(PumpUntil([this] { return !errors.empty(); }));
    EXPECT_EQ(errors[0].Error, NetworkError::ServerDisconnect);
    EXPECT_FALSE(network->SocketConnected());
    // The request stays under way until it times out or the owner reconnects.
    EXPECT_EQ(network->Requests().size(), 1u);
}

TEST_F(NetworkTest, GarbageFromTheServerIsReportedAndTheClientGoesOn) {
    Scenario(R"({"routes": {"a.b": {"fault": "garbage"}}})");
    ConnectReady();
    ASSERT_TRUE(network->Request(SocketRequest("a.b")));
    ASSERT_TRUE(PumpUntil([this] { return !errors.empty(); }));
    // Unlike a dropped connection, unreadable bytes are reported as Unknown. The client ends the
    // connection itself, so SocketConnected is false afterwards.
    EXPECT_EQ(errors[0].Error, NetworkError::Unknown);
    EXPECT_FALSE(network->SocketConnected());
}

TEST_F(NetworkTest, SecondConnectSilencesTheFirstAttempt) {
    Scenario(R"({"connector": {"heartbeat": 0, "handshake": "silent"}})");
    Connect();
    ASSERT_TRUE(PumpUntil([this] { return server->Connector().AcceptedCount() == 1; }));
    // The script changes only after the first socket was accepted, so the first attempt stays
    // unanswered while the second gets its handshake.
    Scenario(R"({"connector": {"heartbeat": 0, "handshake": "answer"}})");
    Connect();
    ASSERT_TRUE(PumpUntil([this] { return connected == 1; }));
    // The first attempt's timer and its closed socket report nothing.
    Advance(6);
    // Gives the events of the first socket time to arrive, so that an empty errors list means they
    // were ignored and not merely late.
    PumpFor(0.05);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(network->SocketConnected());
}

TEST_F(NetworkTest, RequestsAreAnsweredAndLogged) {
    // Without a connection Request returns false and does not keep the request: it is neither
    // queued nor sent later.
    EXPECT_FALSE(network->Request(SocketRequest("lobby.handler.getServerDateTime")));
    EXPECT_TRUE(network->Requests().empty());
    ConnectReady();
    auto request = SocketRequest("lobby.handler.getServerDateTime", Json(R"({"identity": 5})"));
    ASSERT_TRUE(network->Request(request));
    // Sent and SendCount are already set when Request returns, before any reply.
    EXPECT_TRUE(request->Sent());
    EXPECT_EQ(request->SendCount(), 1);
    ASSERT_TRUE(PumpUntil([this] { return !replies.empty(); }));
    EXPECT_EQ(replies[0].first, request);
    EXPECT_EQ(replies[0].second->Get("code"), Value(std::int64_t{200}));
    EXPECT_TRUE(network->Requests().empty());
    auto sent = LinesStartingWith("Request:   route: lobby.handler.getServerDateTime   date: ");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("\r\n{\"identity\":5}\r\n"), std::string::npos);
    auto answered = LinesStartingWith("Response:   route: lobby.handler.getServerDateTime   ");
    ASSERT_EQ(answered.size(), 1u);
    // The Response line repeats the request's message after the reply, so one line shows both
    // sides of the exchange.
    EXPECT_NE(answered[0].find("\r\n\r\nrequest:\r\n{\"identity\":5}\r\n"), std::string::npos);
}

TEST_F(NetworkTest, WaitingMainThreadReadsTheReplyItselfAndItsNextFrameDeliversIt) {
    ConnectReady();
    auto request = SocketRequest("lobby.handler.getServerDateTime");
    // Read before the request goes out, so that a reply queued at once still counts as a change.
    // The count need not start at zero.
    const auto before = Loom::Instance().PendingCount();
    ASSERT_TRUE(network->Request(request));
    // The wait ends on the reply (the connection runs inside it); the reply is queued, not
    // handled, until the frame's pass.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Loom::Instance().PendingCount() == before && std::chrono::steady_clock::now() < until) {
        (void)Loom::Instance().WaitForWork(1.0);
    }
    EXPECT_TRUE(replies.empty());
    // A single pass must deliver the reply; no further pumping is allowed for.
    Loop().Tick();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].first, request);
}

TEST_F(NetworkTest, WorkerReadsForAMainThreadThatStaysAway) {
    ConnectReady();
    const auto before = Loom::Instance().PendingCount();
    ASSERT_TRUE(network->Request(SocketRequest("lobby.handler.getServerDateTime")));
    // No frame runs: after a while the client's worker takes the reply in and queues it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Loom::Instance().PendingCount() == before && std::chrono::steady_clock::now() < until) {
        // Sleeps instead of calling WaitForWork, as that would run the connection on this thread
        // and the worker would never have to step in.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(replies.empty());
    Loop().Tick();
    EXPECT_EQ(replies.size(), 1u);
    // The main thread comes back: the next request is read on it again.
    ASSERT_TRUE(network->Request(SocketRequest("lobby.handler.getServerDateTime")));
    ASSERT_TRUE(PumpUntil([this] { return replies.size() == 2; }));
}

TEST_F(NetworkTest, TimeoutIsStrictAndALateReplyDoesNothing) {
    // The delay runs in the server's real time while the request's timeout runs on the test clock,
    // so the timeout can pass long before the reply is sent.
    Scenario(R"({"routes": {"slow.route": {"reply": {"code": 200}, "delay": 0.2}}})");
    ConnectReady();
    auto request = SocketRequest("slow.route");
    request->Timeout = 10;
    ASSERT_TRUE(network->Request(request));
    // At exactly 10 s the request is still under way; it expires only once more than its Timeout
    // has passed, here at 10.01 s.
    Advance(10);
    EXPECT_TRUE(timeouts.empty());
    Advance(0.01);
    ASSERT_EQ(timeouts.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Error, NetworkError::RequestTimeout);
    EXPECT_EQ(errors[0].Request, request);
    EXPECT_EQ(LinesStartingWith("Request Timeout:   route: slow.route").size(), 1u);
    ASSERT_TRUE(PumpUntil([this] { return server->Connector().HandledCount("slow.route") == 1; }));
    // Pumps for longer than the 0.2 s delay, so the late reply really arrives and is seen to be
    // ignored: no callback and no Response line.
    PumpFor(0.4);
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(LinesStartingWith("Response:").empty());
}

TEST_F(NetworkTest, ZeroTimeoutNeverExpires) {
    Scenario(R"({"routes": {"silent.route": {"fault": "silent"}}})");
    ConnectReady();
    auto request = SocketRequest("silent.route");
    // Zero means no limit, not a limit that has already passed: after an hour on the test clock
    // the request is still listed.
    request->Timeout = 0;
    ASSERT_TRUE(network->Request(request));
    Advance(3600);
    EXPECT_TRUE(timeouts.empty());
    EXPECT_EQ(network->Requests().size(), 1u);
}

TEST_F(NetworkTest, CancelledRequestIgnoresItsReply) {
    Scenario(R"({"routes": {"slow.route": {"reply": {"code": 200}, "delay": 0.1}}})");
    ConnectReady();
    auto request = SocketRequest("slow.route");
    ASSERT_TRUE(network->Request(request));
    network->CancelRequest(request);
    // The request had already been sent, so the server handles it and answers all the same.
    // Cancelling only stops the reply from reaching the callback.
    ASSERT_TRUE(PumpUntil([this] { return server->Connector().HandledCount("slow.route") == 1; }));
    PumpFor(0.3);
    EXPECT_TRUE(replies.empty());
}

TEST_F(NetworkTest, NotificationCompletesWhenSent) {
    ConnectReady();
    auto request = SocketRequest("lobby.note");
    request->IsNotification = true;
    ASSERT_TRUE(network->Request(request));
    // No pumping comes before this line: a notification gets no answer, so Responded is called
    // within Request itself. Its reply is null, which a Responded callback must be ready for.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].second, nullptr);
    ASSERT_TRUE(PumpUntil([this] { return !server->Connector().Received().empty(); }));
    EXPECT_TRUE(server->Connector().Received()[0].IsNotification);
}

TEST_F(NetworkTest, DisconnectDropsSocketRequestsAsFailedAndKeepsUrlRequests) {
    // Both answers are withheld, so both requests are still under way when the socket is closed.
    Scenario(R"({"routes": {"silent.route": {"fault": "silent"}},
                 "gate": {"fault": "silent"}})");
    ConnectReady();
    auto socketRequest = SocketRequest("silent.route");
    auto urlRequest = SocketRequest(server->GateUrl());
    ASSERT_TRUE(network->Request(socketRequest));
    ASSERT_TRUE(network->Request(urlRequest));
    network->DisconnectSocket();
    EXPECT_FALSE(network->SocketConnected());
    // Closing the socket oneself fails its requests through their Erred callbacks but makes no
    // call to the network's error callback. The URL request does not use the socket and goes on.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], socketRequest);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(network->Requests().size(), 1u);
    EXPECT_EQ(network->Requests()[0], urlRequest);
}

// The four requests differ in what decides: a is a socket request with RetryWhenErred, b is one
// without it, freeUrl is retryable but not tied to the login, and boundUrl is both.
TEST_F(NetworkTest, ExtractKeepsRetryableRequestsInOrder) {
    Scenario(R"({"routes": {"silent.route": {"fault": "silent"}}, "gate": {"fault": "silent"}})");
    ConnectReady();
    auto a = SocketRequest("silent.route");
    a->RetryWhenErred = true;
    auto b = SocketRequest("silent.route");
    auto freeUrl = SocketRequest(server->GateUrl());
    freeUrl->RetryWhenErred = true;
    auto boundUrl = SocketRequest(server->GateUrl());
    boundUrl->RetryWhenErred = true;
    boundUrl->LoginedOnly = true;
    for (const auto& r : {a, b, freeUrl, boundUrl}) ASSERT_TRUE(network->Request(r));
    auto extracted = network->ExtractRequestsForSocketReconnecting();
    // Extracting also removes: a and boundUrl leave the list in the order they were sent, and b
    // and freeUrl stay behind in theirs.
    EXPECT_EQ(extracted, (std::vector<NetworkRequestPtr>{a, boundUrl}));
    EXPECT_EQ(network->Requests(), (std::vector<NetworkRequestPtr>{b, freeUrl}));
}

TEST_F(NetworkTest, PushesReachHandlersInRegistryOrder) {
    std::vector<std::string> calls;
    int a = 0, b = 0;
    // The handlers are kept in variables because a handler is removed by passing the same object
    // again.
    auto h1 = MakeNetworkEventHandler([&](const JsonObjectPtr& body) {
        calls.push_back("h1:" + JsonLite::SerializeObject(body->Get("n")));
    });
    auto h2 = MakeNetworkEventHandler([&](const JsonObjectPtr& body) {
        calls.push_back("h2:" + JsonLite::SerializeObject(body->Get("n")));
    });
    auto h3 = MakeNetworkEventHandler([&](const JsonObjectPtr&) { calls.push_back("h3"); });
    // Registered before any connection: bound at the handshake.
    network->RegisterEvent(&a, "onCommands", h1);
    network->RegisterEvent(&b, "onCommands", h2);
    // Registering the same handler twice is not merged: it is called twice for each push.
    network->RegisterEvent(&a, "onCommands", h1);
    // h3 was never registered, so this must change nothing.
    network->UnregisterEvent(&a, "onCommands", h3);
    ConnectReady();
    server->Connector().Broadcast("onCommands", Json(R"({"n": 1})"));
    server->Connector().Broadcast("onUnbound", Json(R"({"n": 9})"));
    server->Connector().Broadcast("onCommands", Json(R"({"n": 2})"));
    ASSERT_TRUE(PumpUntil([&] { return calls.size() == 6; }));
    // Calls are grouped by owner and not by the order of registration: the calls were h1, h2, h1,
    // but both h1 of owner a run before the h2 of owner b. The first push is handled completely
    // before the second.
    EXPECT_EQ(calls, (std::vector<std::string>{"h1:1", "h1:1", "h2:1", "h1:2", "h1:2", "h2:2"}));
    // One line per push, however many handlers it has: two pushes made six calls but two lines. A
    // push without a handler is not logged.
    EXPECT_EQ(LinesStartingWith("Server Event:   name: onCommands").size(), 2u);
    EXPECT_TRUE(LinesStartingWith("Server Event:   name: onUnbound").empty());

    calls.clear();
    // Removes one of the two registrations, so h1 is still called once. The form without an event
    // name takes away what the owner b had.
    network->UnregisterEvent(&a, "onCommands", h1);
    network->UnregisterEvent(&b);
    server->Connector().Broadcast("onCommands", Json(R"({"n": 3})"));
    ASSERT_TRUE(PumpUntil([&] { return calls.size() == 1; }));
    // The wait above ends at the first call; pumping on would bring out a second one.
    PumpFor(0.05);
    EXPECT_EQ(calls, (std::vector<std::string>{"h1:3"}));
}

TEST_F(NetworkTest, HttpPostCarriesTheFormAndReadsAnyStatus) {
    Scenario(R"({"gate": {"fault": "http500"}})");
    auto request =
        SocketRequest(server->GateUrl(), Json(R"({"app": "dova", "n": 7, "text": "a b&c=d"})"));
    // Adds a 32-bit integer by hand, so that the form writer meets this type beside the values
    // that come from parsed text.
    request->Message->Set("small", std::int32_t{42});
    ASSERT_TRUE(network->Request(request));
    ASSERT_TRUE(PumpUntil([this] { return !replies.empty(); }));
    ASSERT_NE(replies[0].second, nullptr);  // the body of the 500 answer
    auto forms = server->Gate().Requests();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0]->Get("app"), Value("dova"));
    // A form holds only text, so the number 7 arrives as "7". The next value has a space, "&" and
    // "=" in it, which would split the form if they were not escaped.
    EXPECT_EQ(forms[0]->Get("n"), Value("7"));
    EXPECT_EQ(forms[0]->Get("text"), Value("a b&c=d"));
    EXPECT_EQ(forms[0]->Get("small"), Value("42"));
}

TEST_F(NetworkTest, HttpFailureCompletesAsErred) {
    // The port is read before the gate stops; afterwards nothing listens there and the connection
    // fails. That is an error, whereas an answer with status 500 still counts as a reply.
    auto port = server->GatePort();
    server->Gate().Stop();
    auto request = SocketRequest("http://127.0.0.1:" + std::to_string(port) + "/gate/entry",
                                 Json(R"({"a": 1})"));
    ASSERT_TRUE(network->Request(request));
    ASSERT_TRUE(PumpUntil([this] { return !failures.empty(); }));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Error, NetworkError::RequestError);
    EXPECT_EQ(LinesStartingWith("Request erred: ").size(), 1u);
}

TEST_F(NetworkTest, JsonToFormWritesMembersInOrder) {
    auto json = Json(R"({"b": "x y", "a": 1.5, "c": true})");
    json->Set("d", std::int32_t{-3});
    // Members keep the order in which they were added, so b comes before a. A space is written as
    // "+", and booleans and numbers as in JSON.
    EXPECT_EQ(Network::JsonToForm(json), "b=x+y&a=1.5&c=true&d=-3");
}

}  // namespace
}  // namespace dova
