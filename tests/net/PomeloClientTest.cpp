/*
 * Tests PomeloClient directly against the dev server: handshake, replies, pushes, heartbeats,
 * kicks, faults and re-sent requests. The client reports to a recorder, normally from a thread of
 * its own, so a test first waits on the recorder for a handshake, reply or state and only then
 * reads what it collected. Request returns the id that its reply will carry, or zero when nothing
 * was sent. The last two tests use DrivenByOwner, where the client runs inside the owner's Poll
 * and WaitFor calls and its worker steps in only when the owner stays away. Timeouts and sleeps
 * here take real time.
 */
#include "net/PomeloClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "devserver/DevServer.h"
#include "tests/support/PomeloRecorder.h"
#include "tests/support/StandInFixture.h"

namespace dova {
namespace {

using namespace std::chrono_literals;
using test::PomeloEvent;
using test::PomeloRecorder;

// Members are added in the order listed, and calls can be nested to build objects within objects.
JsonObjectPtr Object(std::initializer_list<std::pair<const char*, Value>> members) {
    auto o = JsonObject::Create();
    for (const auto& [k, v] : members) o->Set(k, v);
    return o;
}

class PomeloClientTest : public test::StandInFixture {
protected:
    // Starts a connection and returns before the handshake. The reference is to the client held in
    // client_, so it is valid only until the next Connect or a reset of client_.
    PomeloClient& Connect(PomeloClientOptions options = {}) {
        client_ = std::make_unique<PomeloClient>(recorder_, options);
        client_->Connect("127.0.0.1", server_->ConnectorPort(), Object({{"tag", "dev"}}));
        return *client_;
    }

    // Uses EXPECT because a function that returns a value cannot contain ASSERT. IsReady must
    // already be true when the recorder has heard of the handshake, as callers send their first
    // request right away.
    PomeloClient& ConnectReady(PomeloClientOptions options = {}) {
        auto& client = Connect(options);
        EXPECT_TRUE(recorder_->WaitHandshake());
        EXPECT_TRUE(client.IsReady());
        return client;
    }

    /// Sends the connector entry for a device and waits for its reply.
    void Enter(PomeloClient& client, const char* deviceId, PomeloRecorder& recorder) {
        // Entering ties the session to a device, which the server needs to recognise a re-sent
        // request. The identity 1000 is none of those that the tests send afterwards (5, 7, 42 and
        // 43), so the entry cannot be taken for one of them.
        auto id = client.Request(
            "connector.handler.entry",
            Object({{"client", Object({{"deviceId", deviceId}})}, {"identity", 1000}}));
        ASSERT_NE(id, 0u);
        auto reply = recorder.WaitResponse(id);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->Get("code"), Value(std::int64_t{200}));
    }

    // Shared with the client, which reports to it. A test with a second client gives that one its
    // own recorder, as ids start from one in each client and would be mixed up.
    std::shared_ptr<PomeloRecorder> recorder_ = std::make_shared<PomeloRecorder>();
    std::unique_ptr<PomeloClient> client_;
};

TEST_F(PomeloClientTest, HandshakeThenRequestsGetTheirOwnReplies) {
    auto& client = ConnectReady();
    EXPECT_EQ(recorder_->States(),
              (std::vector<PomeloState>{PomeloState::Connecting, PomeloState::Connected}));
    auto events = recorder_->Events();
    ASSERT_GE(events.size(), 4u);
    // Connected is reported when the socket is open, which is before the handshake. A client in
    // state Connected is therefore not yet ready to send; the first two events are the states
    // checked above.
    EXPECT_EQ(events[2].EventKind, PomeloEvent::Kind::Opened);
    EXPECT_EQ(events[3].EventKind, PomeloEvent::Kind::Handshake);
    EXPECT_EQ(events[3].Body->Get("code"), Value(std::int64_t{200}));

    const auto entry = client.Request("connector.handler.entry",
                                      Object({{"client", Object({{"deviceId", "d1"}})}}));
    const auto time = client.Request("lobby.handler.getServerDateTime", JsonObject::Create());
    // Ids count up from 1 in each client, which leaves 0 free to mean "not sent".
    EXPECT_EQ(entry, 1u);
    EXPECT_EQ(time, 2u);
    // Waits for the second reply first. That works because the recorder keeps what has come, so
    // the order of the waits does not matter.
    auto timeReply = recorder_->WaitResponse(time);
    auto entryReply = recorder_->WaitResponse(entry);
    ASSERT_TRUE(timeReply && entryReply);
    EXPECT_EQ(entryReply->Get("code"), Value(std::int64_t{200}));
    EXPECT_GT(timeReply->Get("serverTime").NumberAsDouble(), 1.6e12);

    auto sessions = server_->Connector().Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]->HandshakeUser()->Get("tag"), Value("dev"));
    EXPECT_EQ(sessions[0]->DeviceId, "d1");
    EXPECT_EQ(client.State(), PomeloState::Connected);
}

TEST_F(PomeloClientTest, NothingIsSentBeforeTheHandshake) {
    PomeloClient client(recorder_);
    // Never connected: Request answers with id 0 and Notify with false, and the message is not
    // held back for later.
    EXPECT_EQ(client.Request("a.b", JsonObject::Create()), 0u);
    EXPECT_FALSE(client.Notify("a.b", JsonObject::Create()));
    EXPECT_FALSE(client.IsReady());
}

TEST_F(PomeloClientTest, UnwritableMessageIsNotSent) {
    auto& client = ConnectReady();
    auto loop = JsonObject::Create();
    loop->Set("self", loop);  // nests without end
    EXPECT_EQ(client.Request("a.b", loop), 0u);
    EXPECT_FALSE(client.Notify("a.b", loop));
    // Breaks the circle, since an object that holds a pointer to itself would otherwise keep
    // itself alive.
    loop->Remove("self");
    // A message that cannot be written is refused before any of it is sent, so the connection
    // stays usable.
    EXPECT_TRUE(client.IsReady());
}

TEST_F(PomeloClientTest, NotificationsReachTheirHandler) {
    // Atomic because the handler runs on the server's side while the test reads the count from its
    // own thread.
    std::atomic<int> seen{0};
    server_->Connector().Handle("lobby.note", [&](DevRequest& r) {
        if (r.IsNotification && r.Message->Get("n") == Value(std::int64_t{7})) ++seen;
        return JsonObjectPtr();
    });
    auto& client = ConnectReady();
    ASSERT_TRUE(client.Notify("lobby.note", Object({{"n", 7}})));
    // A request after the notification proves the notification was handled first.
    auto id = client.Request("lobby.handler.getServerDateTime", nullptr);
    ASSERT_TRUE(recorder_->WaitResponse(id));
    EXPECT_EQ(seen.load(), 1);
    // The notification brought no response: the only one recorded belongs to the request.
    EXPECT_TRUE(recorder_->Of(PomeloEvent::Kind::Response).size() == 1);
}

TEST_F(PomeloClientTest, PushesArriveInOrderWithCompressedRoutes) {
    // The dictionary gives two routes a number, the request's own and "onCommands", while the
    // other pushes carry their route as text. Both forms have to come out as the full route name,
    // in the order of the script.
    Scenario(R"({
        "connector": {"heartbeat": 0, "dict": {"table.handler.sit": 1, "onCommands": 2}},
        "routes": {"table.handler.sit": {"reply": {"code": 200}, "pushes": [
            {"route": "onGameRoomUpdated", "body": {"n": 1}},
            {"route": "onCommands", "body": {"n": 2}},
            {"route": "onGameRoomAction", "body": {"n": 3}}]}}
    })");
    auto& client = ConnectReady();
    auto id = client.Request("table.handler.sit", JsonObject::Create());
    ASSERT_TRUE(recorder_->WaitUntil([](const auto& events) {
        return PomeloRecorder::Count(events, PomeloEvent::Kind::Push) == 3;
    }));
    auto events = recorder_->Events();
    std::vector<std::string> order;
    for (const auto& e : events) {
        if (e.EventKind == PomeloEvent::Kind::Response)
            order.push_back("reply " + std::to_string(e.Id));
        if (e.EventKind == PomeloEvent::Kind::Push) {
            order.push_back(e.Route + " " + std::to_string(e.Body->Get("n").NumberAsDouble()));
        }
    }
    // The reply comes before the pushes that the same request set off. std::to_string writes a
    // double with six decimals, hence "1.000000".
    EXPECT_EQ(order,
              (std::vector<std::string>{"reply " + std::to_string(id), "onGameRoomUpdated 1.000000",
                                        "onCommands 2.000000", "onGameRoomAction 3.000000"}));

    // A longer run to check the order: 200 more pushes after the first three make 203.
    for (int i = 0; i < 200; ++i) server_->Connector().Broadcast("onCommands", Object({{"i", i}}));
    ASSERT_TRUE(recorder_->WaitUntil([](const auto& events) {
        return PomeloRecorder::Count(events, PomeloEvent::Kind::Push) == 203;
    }));
    auto pushes = recorder_->Pushes();
    for (int i = 0; i < 200; ++i) {
        // The first three pushes are those of the scenario, so broadcast i is at index 3 + i, from
        // 3 up to 202.
        EXPECT_EQ(pushes[3 + i].Body->Get("i"), Value(std::int64_t{i}));
    }
}

TEST_F(PomeloClientTest, HeartbeatsKeepAQuietConnectionAlive) {
    Scenario(R"({"connector": {"heartbeat": 0.25}})");
    auto& client = ConnectReady();
    // 1.2 s is more than four intervals of 0.25 s, enough for an unanswered heartbeat to have
    // ended the connection.
    std::this_thread::sleep_for(1200ms);  // several intervals with no traffic but heartbeats
    EXPECT_TRUE(client.IsReady());
    auto id = client.Request("lobby.handler.getServerDateTime", nullptr);
    EXPECT_TRUE(recorder_->WaitResponse(id));
    EXPECT_EQ(recorder_->States().back(), PomeloState::Connected);
    // Still a single session, so the connection was kept up and not quietly replaced by a new one.
    EXPECT_EQ(server_->Connector().Sessions().size(), 1u);
}

TEST_F(PomeloClientTest, SilentServerTimesOutTheHeartbeat) {
    // The server sets a short interval but never answers the client's heartbeats, so it is the
    // client that must notice and end the connection.
    Scenario(R"({"connector": {"heartbeat": 0.05, "answerHeartbeats": false}})");
    auto& client = ConnectReady();
    ASSERT_TRUE(recorder_->WaitState(PomeloState::Disconnected));
    EXPECT_FALSE(client.IsReady());
    EXPECT_EQ(client.LastError().ErrorKind, PomeloError::Kind::HeartbeatTimeout);
    // A silent server looks the same to the caller as a closed connection: both become
    // ServerDisconnect, and only LastError tells them apart.
    EXPECT_EQ(NetworkErrorOf(PomeloState::Disconnected, client.LastError()),
              NetworkError::ServerDisconnect);
}

TEST_F(PomeloClientTest, KickIsReportedWithItsReason) {
    auto& client = ConnectReady();
    server_->Connector().KickAll("maintenance");
    ASSERT_TRUE(recorder_->WaitState(PomeloState::Disconnected));
    auto kicks = recorder_->Of(PomeloEvent::Kind::Kick);
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(kicks[0].Body->Get("reason"), Value("maintenance"));
    EXPECT_EQ(client.LastError().ErrorKind, PomeloError::Kind::Kicked);
    // The server's reason is in the error's message too, so it is not lost when only LastError is
    // read.
    EXPECT_NE(client.LastError().Message.find("maintenance"), std::string::npos);
    // The kick comes before the state report, and nothing comes after it.
    EXPECT_EQ(recorder_->Events().back().State, PomeloState::Disconnected);
}

// One way for a session to fail. scenario scripts the server, and sendsRequest is set when the
// fault lies in the answer to a request and not in the connecting. state, error and kind are the
// three views of the same end: the state reported, the error the game gets from NetworkErrorOf,
// and the client's own cause. name becomes part of the test's name, so it must be unique and made
// of letters, digits and underscores.
struct FaultCase {
    const char* name;
    const char* scenario;
    bool sendsRequest;
    PomeloState state;
    NetworkError error;
    PomeloError::Kind kind;
};

class PomeloClientFaultTest : public PomeloClientTest,
                              public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PomeloClientFaultTest, EndsTheSessionWithTheRightReport) {
    const auto& c = GetParam();
    Scenario(c.scenario);
    PomeloClientOptions options;
    // Shortens the timeout so that the case without a handshake answer ends after one real second.
    options.ConnectTimeout = 1000ms;
    auto& client = Connect(options);
    // The request can only go out after the handshake. In the other cases the handshake never
    // succeeds, and waiting for it would fail the test.
    if (c.sendsRequest) {
        ASSERT_TRUE(recorder_->WaitHandshake());
        ASSERT_NE(client.Request("x.fault", JsonObject::Create()), 0u);
    }
    ASSERT_TRUE(recorder_->WaitState(c.state)) << c.name;
    EXPECT_FALSE(client.IsReady());
    const auto error = client.LastError();
    EXPECT_EQ(error.ErrorKind, c.kind) << error.Message;
    EXPECT_EQ(NetworkErrorOf(c.state, error), c.error) << error.Message;
    // No fault may pass for a reply, not even the garbage sent in the place of one.
    EXPECT_TRUE(recorder_->Of(PomeloEvent::Kind::Response).empty());
    // One terminal report and nothing after it.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(recorder_->States().back(), c.state);
    int terminal = 0;
    for (auto s : recorder_->States()) {
        // Adds one for each state that is neither Connecting nor Connected. Connecting, Connected,
        // Timeout gives 1; a second end report would give 2.
        terminal += s != PomeloState::Connecting && s != PomeloState::Connected;
    }
    EXPECT_EQ(terminal, 1);
}

// The cases show why NetworkErrorOf takes the state and the error together: PomeloState::Error
// stands for a refused handshake and for unreadable data, both Unknown, but also for a refused
// connection, which is a ServerError.
INSTANTIATE_TEST_SUITE_P(
    Faults, PomeloClientFaultTest,
    ::testing::Values(
        FaultCase{"no_handshake_answer", R"({"connector": {"handshake": "silent"}})", false,
                  PomeloState::Timeout, NetworkError::ConnectTimeout,
                  PomeloError::Kind::ConnectTimeout},
        FaultCase{"handshake_refused", R"({"connector": {"handshakeCode": 500}})", false,
                  PomeloState::Error, NetworkError::Unknown, PomeloError::Kind::HandshakeRefused},
        FaultCase{"handshake_garbage", R"({"connector": {"handshake": "garbage"}})", false,
                  PomeloState::Error, NetworkError::Unknown, PomeloError::Kind::Protocol},
        FaultCase{"refused_connection", R"({"connector": {"refuseConnections": true}})", false,
                  PomeloState::Error, NetworkError::ServerError, PomeloError::Kind::Socket},
        FaultCase{"dropped_mid_request", R"({"routes": {"x.fault": {"fault": "drop"}}})", true,
                  PomeloState::Disconnected, NetworkError::ServerDisconnect,
                  PomeloError::Kind::PeerClosed},
        FaultCase{"garbage_reply", R"({"routes": {"x.fault": {"fault": "garbage"}}})", true,
                  PomeloState::Error, NetworkError::Unknown, PomeloError::Kind::Protocol},
        FaultCase{"kick_reply", R"({"routes": {"x.fault": {"fault": "kick"}}})", true,
                  PomeloState::Disconnected, NetworkError::ServerDisconnect,
                  PomeloError::Kind::Kicked}),
    [](const auto& info) { return info.param.name; });

TEST_F(PomeloClientTest, OversizedReplyClosesWithProtocolError) {
    server_->Connector().Handle("big", [](DevRequest&) {
        return Object({{"blob", std::string(4096, 'b')}});
    });
    PomeloClientOptions options;
    // The reply's blob of 4096 characters is well over this limit, while the handshake's answer
    // still fits, so the client becomes ready first.
    options.MaxBodyLength = 1024;
    auto& client = ConnectReady(options);
    ASSERT_NE(client.Request("big", nullptr), 0u);
    // An oversized message ends the connection instead of being skipped.
    ASSERT_TRUE(recorder_->WaitState(PomeloState::Error));
    EXPECT_EQ(client.LastError().ErrorKind, PomeloError::Kind::Protocol);
    EXPECT_NE(client.LastError().Message.find("exceeds"), std::string::npos);
}

TEST_F(PomeloClientTest, LateReplyComesAfterItsDelay) {
    Scenario(R"({"routes": {"slow": {"reply": {"code": 200}, "delay": 0.3}}})");
    auto& client = ConnectReady();
    // Taken before the request is sent, so the measured time cannot come out shorter than the
    // server's delay.
    const auto start = std::chrono::steady_clock::now();
    auto id = client.Request("slow", nullptr);
    auto quick = client.Request("lobby.handler.getServerDateTime", nullptr);
    ASSERT_TRUE(recorder_->WaitResponse(id));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    // The quick request was answered first: replies are matched by id, not by order.
    auto responses = recorder_->Of(PomeloEvent::Kind::Response);
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[0].Id, quick);
    EXPECT_EQ(responses[1].Id, id);
}

TEST_F(PomeloClientTest, SilentReplyLeavesTheConnectionUp) {
    Scenario(R"({"routes": {"lost": {"fault": "silent", "reply": {"code": 200}}}})");
    auto& client = ConnectReady();
    auto id = client.Request("lost", nullptr);
    // The wait runs out after 200 ms and gives null. The missing reply is no error of the
    // connection, which stays ready for other requests.
    EXPECT_FALSE(recorder_->WaitResponse(id, 200ms));
    EXPECT_TRUE(client.IsReady());
}

// A request re-sent after its connection dropped is answered from the stored answer: the
// handler runs once, so the re-send cannot move gold twice.
TEST_F(PomeloClientTest, ResentIdentityIsAnsweredWithoutRunningTheHandlerAgain) {
    // Each run of the handler takes 10, so the balance tells how often it ran: 90 after one run,
    // 80 after two.
    std::atomic<int> gold{100};
    server_->Connector().Handle("lobby.gold.take", [&](DevRequest&) {
        return Object({{"code", 200}, {"gold", gold -= 10}});
    });
    // The list is used up request by request: the first take loses its connection, the next one is
    // served normally.
    Scenario(R"({"routes": {"lobby.gold.take": [{"fault": "drop"}, {}]}})");

    auto& first = ConnectReady();
    Enter(first, "device-1", *recorder_);
    ASSERT_NE(first.Request("lobby.gold.take", Object({{"identity", 42}})), 0u);
    ASSERT_TRUE(recorder_->WaitState(PomeloState::Disconnected));
    // The handler had already run when the connection dropped, so the gold is gone although the
    // client never got a reply. This is the situation in which a client sends again.
    EXPECT_EQ(gold.load(), 90);

    // A fresh recorder, since the first one already holds a handshake and a Disconnected state
    // that the waits below would take for new ones.
    auto again = std::make_shared<PomeloRecorder>();
    PomeloClient second(again);
    second.Connect("127.0.0.1", server_->ConnectorPort(), Object({{"tag", "dev"}}));
    ASSERT_TRUE(again->WaitHandshake());
    // The same device as before; together with identity 42 this lets the server find the stored
    // answer.
    Enter(second, "device-1", *again);
    auto resent = second.Request("lobby.gold.take", Object({{"identity", 42}}));
    auto reply = again->WaitResponse(resent);
    ASSERT_TRUE(reply);
    // 90 is the first run's answer. A second run would have returned 80.
    EXPECT_EQ(reply->Get("gold"), Value(std::int64_t{90}));
    EXPECT_EQ(gold.load(), 90);
    // A replayed answer does not raise HandledCount, but the request is still listed in Received,
    // marked as Replayed.
    EXPECT_EQ(server_->Connector().HandledCount("lobby.gold.take"), 1);
    EXPECT_TRUE(server_->Connector().Received().back().Replayed);

    // A new identity is a new request.
    auto fresh = second.Request("lobby.gold.take", Object({{"identity", 43}}));
    reply = again->WaitResponse(fresh);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Get("gold"), Value(std::int64_t{80}));
    EXPECT_EQ(server_->Connector().HandledCount("lobby.gold.take"), 2);
}

TEST_F(PomeloClientTest, SameIdentityFromAnotherDeviceIsHandled) {
    std::atomic<int> calls{0};
    server_->Connector().Handle("count", [&](DevRequest&) {
        ++calls;
        return Object({{"code", 200}});
    });
    auto& client = ConnectReady();
    Enter(client, "device-a", *recorder_);
    ASSERT_TRUE(recorder_->WaitResponse(client.Request("count", Object({{"identity", 5}}))));
    auto other = std::make_shared<PomeloRecorder>();
    PomeloClient second(other);
    // With no user data Connect only opens the socket. The caller then waits for Connected and
    // sends the handshake itself.
    second.Connect("127.0.0.1", server_->ConnectorPort(), nullptr);
    ASSERT_TRUE(other->WaitState(PomeloState::Connected));
    second.Handshake(Object({{"tag", "dev"}}));
    ASSERT_TRUE(other->WaitHandshake());
    Enter(second, "device-b", *other);
    ASSERT_TRUE(other->WaitResponse(second.Request("count", Object({{"identity", 5}}))));
    // Both devices sent identity 5, and both requests ran the handler: an identity is only
    // compared within one device.
    EXPECT_EQ(calls.load(), 2);
}

// Answers are kept per client run: the same device starting again (another "launch") with the
// same identity is a new request, while a re-send within the run is still answered from store.
TEST_F(PomeloClientTest, AnotherLaunchOfTheDeviceGetsNoStoredAnswer) {
    std::atomic<int> calls{0};
    server_->Connector().Handle("count", [&](DevRequest&) {
        return Object({{"code", 200}, {"n", ++calls}});
    });
    // Opens a connection for the same device under the given launch. The client is returned with
    // its recorder because it must outlive the lambda: destroying it would close the connection.
    auto connect = [this](const char* launch) {
        auto recorder = std::make_shared<PomeloRecorder>();
        auto client = std::make_unique<PomeloClient>(recorder);
        client->Connect("127.0.0.1", server_->ConnectorPort(), nullptr);
        EXPECT_TRUE(recorder->WaitState(PomeloState::Connected));
        client->Handshake(Object({{"tag", "dev"}, {"launch", launch}}));
        EXPECT_TRUE(recorder->WaitHandshake());
        Enter(*client, "device-a", *recorder);
        return std::make_pair(std::move(client), recorder);
    };
    // Returns the handler's counter from the reply, or -1 when no reply came, which matches none
    // of the expected values.
    auto ask = [](std::pair<std::unique_ptr<PomeloClient>, std::shared_ptr<PomeloRecorder>>& c) {
        auto reply = c.second->WaitResponse(c.first->Request("count", Object({{"identity", 7}})));
        return reply ? reply->Get("n").NumberAsDouble() : -1.0;
    };
    auto first = connect("run-1");
    EXPECT_EQ(ask(first), 1);
    auto again = connect("run-1");
    // A new connection of the same launch still gets the first answer, so answers are not tied to
    // the connection.
    EXPECT_EQ(ask(again), 1);
    auto next = connect("run-2");
    // A new launch runs the handler again and gets 2, although device and identity are the same.
    EXPECT_EQ(ask(next), 2);
    EXPECT_EQ(calls.load(), 2);
}

TEST_F(PomeloClientTest, DisconnectReportsClosedAndTheClientCanConnectAgain) {
    auto& client = ConnectReady();
    client.Disconnect();
    ASSERT_TRUE(recorder_->WaitState(PomeloState::Closed));
    EXPECT_FALSE(client.IsReady());
    EXPECT_EQ(client.Request("a", nullptr), 0u);
    // A disconnect that the owner asked for is no failure: the state is Closed and the error stays
    // None.
    EXPECT_EQ(client.LastError().ErrorKind, PomeloError::Kind::None);

    client.Connect("127.0.0.1", server_->ConnectorPort(), Object({{"tag", "dev"}}));
    // Waits for a second handshake by count, because the recorder still holds the first and
    // WaitHandshake could return on that one.
    ASSERT_TRUE(recorder_->WaitUntil([](const auto& events) {
        return PomeloRecorder::Count(events, PomeloEvent::Kind::Handshake) == 2;
    }));
    auto id = client.Request("lobby.handler.getServerDateTime", nullptr);
    EXPECT_TRUE(recorder_->WaitResponse(id));
}

TEST_F(PomeloClientTest, UnsubscribedSinkHearsNothingMore) {
    auto& client = ConnectReady();
    client.SetSink(nullptr);
    // Counted after the sink is removed, so any event that still came through would make the two
    // sizes differ.
    const auto before = recorder_->Events().size();
    server_->Connector().KickAll("bye");
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(recorder_->Events().size(), before);
    // The client keeps its own state up to date even when nobody listens.
    EXPECT_EQ(client.State(), PomeloState::Disconnected);
}

TEST_F(PomeloClientTest, BadPortIsADeviceError) {
    PomeloClient client(recorder_);
    // 70000 is beyond 65535, the highest port, so no server is ever reached. The kind is Socket,
    // as for a refused connection, yet it maps to DeviceError because the fault is on this side.
    client.Connect("127.0.0.1", 70000);
    ASSERT_TRUE(recorder_->WaitState(PomeloState::Error));
    EXPECT_EQ(client.LastError().ErrorKind, PomeloError::Kind::Socket);
    EXPECT_EQ(NetworkErrorOf(PomeloState::Error, client.LastError()), NetworkError::DeviceError);
}

TEST_F(PomeloClientTest, DestroyingAConnectedClientDoesNotWait) {
    auto& client = ConnectReady();
    (void)client;
    client_.reset();
    // The server sees the connection go.
    for (int i = 0; i < 500 && !server_->Connector().Sessions().empty(); ++i) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(server_->Connector().Sessions().empty());
}

/// A recorder that also notes the threads its handshake and replies came on.
class ThreadRecorder : public PomeloRecorder {
public:
    void OnPomeloHandshake(const JsonObjectPtr& reply) override {
        // Noted before the base class records the event: recording lets a waiting test go on, and
        // by then the thread must already be in the set.
        Note();
        PomeloRecorder::OnPomeloHandshake(reply);
    }
    void OnPomeloResponse(std::uint32_t id, const JsonObjectPtr& reply) override {
        Note();
        PomeloRecorder::OnPomeloResponse(id, reply);
    }
    std::set<std::thread::id> Threads() const {
        // Returns a copy made under the lock, as the client's worker may add a thread at the same
        // time.
        std::lock_guard lock(mutex_);
        return threads_;
    }
    // Lets a test start again with an empty set, so that threads from an earlier phase do not
    // count in the next.
    void Forget() {
        std::lock_guard lock(mutex_);
        threads_.clear();
    }

private:
    void Note() {
        std::lock_guard lock(mutex_);
        // A set, so a thread is held once however many calls came on it. Pushes and state reports
        // are not noted.
        threads_.insert(std::this_thread::get_id());
    }
    mutable std::mutex mutex_;
    std::set<std::thread::id> threads_;
};

/// Drives a client on this thread until the condition holds; false after ten seconds.
template <class F>
bool DriveUntil(PomeloClient& client, F done) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    // The condition is checked before each wait, so one that already holds drives nothing. Each
    // wait lasts at most 0.05 s, which keeps the check of the deadline frequent.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        (void)client.WaitFor(0.05);
    }
    return true;
}

TEST_F(PomeloClientTest, OwnerDrivenClientRunsOnlyInsideTheOwnersPollsAndWaits) {
    auto recorder = std::make_shared<ThreadRecorder>();
    PomeloClientOptions options;
    // Without a standby in reach, whatever happens to this client must have happened inside the
    // calls made below.
    options.DrivenByOwner = true;
    options.StandbyAfter = 60s;  // the worker never stands in here
    PomeloClient client(recorder, options);
    client.Connect("127.0.0.1", server_->ConnectorPort(), Object({{"tag", "dev"}}));
    ASSERT_TRUE(DriveUntil(client, [&] { return client.IsReady(); }));

    const auto id = client.Request("lobby.handler.getServerDateTime", JsonObject::Create());
    ASSERT_NE(id, 0u);
    // Undriven, the reply waits in the socket.
    std::this_thread::sleep_for(100ms);
    // A wait of 0 ms only looks at what has been recorded and does not drive the client.
    EXPECT_FALSE(recorder->WaitResponse(id, 0ms));
    ASSERT_TRUE(DriveUntil(client, [&] { return recorder->WaitResponse(id, 0ms) != nullptr; }));
    // A second request while none is pending is answered on a poll alone.
    const auto second = client.Request("lobby.handler.getServerDateTime", JsonObject::Create());
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!recorder->WaitResponse(second, 0ms) && std::chrono::steady_clock::now() < until) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(recorder->WaitResponse(second, 0ms));
    // The set is exactly this thread: the handshake and both replies came on it, none on the
    // worker.
    EXPECT_EQ(recorder->Threads(), (std::set<std::thread::id>{std::this_thread::get_id()}));

    // Another thread's wake ends a long wait early.
    std::atomic<bool> waking{false};
    std::thread waker([&] {
        while (!waking.load()) std::this_thread::yield();
        // Gives the main thread time to enter its wait, so that the wake usually meets a wait in
        // progress.
        std::this_thread::sleep_for(20ms);
        client.Wake();
    });
    waking = true;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(client.WaitFor(60));
    // Well under the 60 s asked for, so the wake ended the wait and not its time limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    // The thread uses client and waking, so it must end before they go out of scope. The checks
    // above are EXPECT for the same reason: an early return would destroy a thread that was not
    // joined, and that ends the process.
    waker.join();
}

TEST_F(PomeloClientTest, WorkerStandsInForAnAbsentOwnerAndHandsTheClientBack) {
    auto recorder = std::make_shared<ThreadRecorder>();
    PomeloClientOptions options;
    options.DrivenByOwner = true;
    // DriveUntil waits at most 0.05 s at a time, so while it runs the owner never counts as
    // absent.
    options.StandbyAfter = 200ms;  // far longer than any gap between the owner's waits below
    auto client = std::make_unique<PomeloClient>(recorder, options);
    client->Connect("127.0.0.1", server_->ConnectorPort(), Object({{"tag", "dev"}}));
    // Nobody drives it: the worker does, and the handshake comes on the worker.
    ASSERT_TRUE(recorder->WaitHandshake());
    // The handshake was noted on one thread, and it is not this one, so it was the worker that
    // drove the client.
    const auto worker = recorder->Threads();
    ASSERT_EQ(worker.size(), 1u);
    EXPECT_NE(*worker.begin(), std::this_thread::get_id());

    // The owner comes back: the worker hands over (a reply already under way may still come on
    // the worker), and the replies to later requests come on the owner's thread.
    EXPECT_TRUE(client->WaitFor(0));
    // Drops the worker's id, so that the next check sees only the threads of what follows.
    recorder->Forget();
    const auto id = client->Request("lobby.handler.getServerDateTime", JsonObject::Create());
    ASSERT_TRUE(DriveUntil(*client, [&] { return recorder->WaitResponse(id, 0ms) != nullptr; }));
    // Only the owner's thread is left: the worker has stepped back now that the owner drives
    // again.
    EXPECT_EQ(recorder->Threads(), (std::set<std::thread::id>{std::this_thread::get_id()}));

    // Closed and destroyed clients are run to their end by the worker, with nobody driving.
    client->Disconnect();
    // This waits on the recorder and does not drive the client, so the closing must be carried
    // through by the worker.
    ASSERT_TRUE(recorder->WaitState(PomeloState::Closed));
    client->Connect("127.0.0.1", server_->ConnectorPort(), Object({{"tag", "dev"}}));
    ASSERT_TRUE(recorder->WaitUntil([](const auto& events) {
        return PomeloRecorder::Count(events, PomeloEvent::Kind::Handshake) == 2;
    }));
    // The client is destroyed while connected and with no owner driving it; the server must still
    // see the session end within the 2.5 s allowed below.
    client.reset();
    for (int i = 0; i < 500 && !server_->Connector().Sessions().empty(); ++i) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(server_->Connector().Sessions().empty());
}

}  // namespace
}  // namespace dova
