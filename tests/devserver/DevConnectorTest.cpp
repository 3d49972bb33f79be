/*
 * Tests the dev connector over real sockets on the loopback address: scripted replies, handlers,
 * pushes, deferred answers, refused connections and broken clients. Well-behaved traffic goes
 * through PomeloClient, whose events land in a recorder the tests wait on; misbehaving clients are
 * raw sockets that write package bytes themselves. The connector works on its own thread, so its
 * state is polled with a time limit and not read just once.
 */
#include "devserver/DevConnector.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <asio.hpp>
#include <filesystem>
#include <thread>

#include "devserver/DevServer.h"
#include "net/PomeloClient.h"
#include "net/protocol/PomeloHandshake.h"
#include "tests/support/PomeloRecorder.h"
#include "tests/support/StandInFixture.h"

namespace dova {
namespace {

using namespace std::chrono_literals;
using test::PomeloEvent;
using test::PomeloRecorder;

class DevConnectorTest : public test::StandInFixture {
protected:
    // Connects and waits for the handshake, so a returned client can send at once. EXPECT is used
    // because the ASSERT macros do not compile in a function that returns a value; after a timeout
    // the client is still returned, with the failure recorded.
    std::unique_ptr<PomeloClient> Client(std::shared_ptr<PomeloRecorder> recorder) {
        auto client = std::make_unique<PomeloClient>(recorder);
        client->Connect("127.0.0.1", server_->ConnectorPort(), JsonObject::Create());
        EXPECT_TRUE(recorder->WaitHandshake());
        return client;
    }

    // Sessions come and go on the connector's thread, some time after the socket event that causes
    // it. Polls up to 1000 times 5 ms, about five seconds, before giving up.
    bool WaitSessions(std::size_t count) {
        for (int i = 0; i < 1000; ++i) {
            if (server_->Connector().Sessions().size() == count) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    std::shared_ptr<PomeloRecorder> recorder_ = std::make_shared<PomeloRecorder>();
};

// With two rules and three requests, the third finds no further rule and gets the second one
// again, giving 1, 2, 2.
TEST_F(DevConnectorTest, RulesAreUsedInTurnAndTheLastRepeats) {
    Scenario(R"({"routes": {"r": [{"reply": {"n": 1}}, {"reply": {"n": 2}}]}})");
    auto client = Client(recorder_);
    std::vector<double> got;
    for (int i = 0; i < 3; ++i) {
        auto reply = recorder_->WaitResponse(client->Request("r", nullptr));
        ASSERT_TRUE(reply);
        got.push_back(reply->Get("n").NumberAsDouble());
    }
    EXPECT_EQ(got, (std::vector<double>{1, 2, 2}));
    EXPECT_EQ(server_->Connector().HandledCount("r"), 3);
}

TEST_F(DevConnectorTest, UnknownRoutesAndFailingHandlersAnswerCode500) {
    // The exception must not escape the connector: its text becomes the msg of a code 500 reply,
    // and the session stays usable.
    server_->Connector().Handle(
        "boom", [](DevRequest&) -> JsonObjectPtr { throw std::runtime_error("handler failed"); });
    auto client = Client(recorder_);
    auto unknown = recorder_->WaitResponse(client->Request("no.such.route", nullptr));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->Get("code"), Value(std::int64_t{500}));
    auto boom = recorder_->WaitResponse(client->Request("boom", nullptr));
    ASSERT_TRUE(boom);
    EXPECT_EQ(boom->Get("code"), Value(std::int64_t{500}));
    EXPECT_EQ(boom->Get("msg"), Value("handler failed"));
}

TEST_F(DevConnectorTest, WhatAHandlerPushesArrivesBeforeItsReply) {
    server_->Connector().Handle("pushing", [](DevRequest& request) {
        for (int i = 1; i <= 2; ++i) {
            auto body = JsonObject::Create();
            body->Set("n", i);
            request.Session->Push("onStep", body);
        }
        auto reply = JsonObject::Create();
        reply->Set("code", 200);
        return reply;
    });
    server_->Connector().Handle("quiet", [](DevRequest&) {
        auto reply = JsonObject::Create();
        reply->Set("code", 200);
        return reply;
    });
    auto client = Client(recorder_);
    // Each round starts with a route that pushes nothing, so pushes left over from the round
    // before would show up ahead of the quiet reply and break the order.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(recorder_->WaitResponse(client->Request("quiet", nullptr)));
        ASSERT_TRUE(recorder_->WaitResponse(client->Request("pushing", nullptr)));
    }
    std::vector<std::string> order;
    // Other events, such as state changes, are left out; only the order of pushes and replies
    // matters.
    for (const auto& e : recorder_->Events()) {
        if (e.EventKind == PomeloEvent::Kind::Push) order.push_back("push");
        if (e.EventKind == PomeloEvent::Kind::Response) order.push_back("reply");
    }
    const std::vector<std::string> round = {"reply", "push", "push", "reply"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), round.begin(), round.end());
    EXPECT_EQ(order, expected);
}

TEST_F(DevConnectorTest, DeferredAnswerFromAnotherThreadAlsoServesResends) {
    std::atomic<int> calls{0};
    std::vector<std::thread> workers;
    std::mutex mutex;
    server_->Connector().Handle("later", [&](DevRequest& request) {
        ++calls;
        std::lock_guard lock(mutex);
        // Respond is copied into the thread because the request is only a reference and the
        // handler returns long before the answer is sent.
        workers.emplace_back([respond = request.Respond] {
            std::this_thread::sleep_for(100ms);
            auto reply = JsonObject::Create();
            reply->Set("code", 200);
            respond(reply);
            respond(JsonObject::Create());  // a second answer is ignored
        });
        // A null reply tells the connector that the answer will come later through Respond.
        return JsonObjectPtr();
    });
    auto client = Client(recorder_);
    auto message = JsonObject::Create();
    // Both requests carry the same identity, which makes the second a resend of the first. The
    // handler runs once and its single answer goes to both, hence one call but two responses.
    message->Set("identity", 9);
    auto first = client->Request("later", message);
    auto resent = client->Request("later", message);  // arrives while the first is under way
    ASSERT_TRUE(recorder_->WaitResponse(first));
    ASSERT_TRUE(recorder_->WaitResponse(resent));
    EXPECT_EQ(calls.load(), 1);
    // Leaves time for a surplus response to arrive, which the count of two would then reveal.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(recorder_->Of(PomeloEvent::Kind::Response).size(), 2u);
    // A std::thread that is destroyed while still joinable ends the process.
    for (auto& w : workers) w.join();
}

TEST_F(DevConnectorTest, RefusingCanBeTurnedOffAgain) {
    auto script = server_->Connector().Script();
    script.RefuseConnections = true;
    server_->Connector().SetScript(script);
    {
        // The refused client gets a recorder of its own, so its error state does not mix with the
        // events of the client that connects later.
        auto recorder = std::make_shared<PomeloRecorder>();
        PomeloClient client(recorder);
        client.Connect("127.0.0.1", server_->ConnectorPort(), JsonObject::Create());
        ASSERT_TRUE(recorder->WaitState(PomeloState::Error));
        EXPECT_TRUE(client.LastError().IsServerUnreachable());
    }
    script.RefuseConnections = false;
    server_->Connector().SetScript(script);
    auto client = Client(recorder_);
    EXPECT_TRUE(client->IsReady());
}

// Out of file descriptors, the connector pauses between accepts instead of spinning, keeps
// serving its open sessions, and takes the waiting client once descriptors are free again.
TEST_F(DevConnectorTest, OutOfDescriptorsBacksOffAndKeepsServing) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' own checks need descriptors (they probe memory through a pipe).
    GTEST_SKIP() << "not under the sanitizers";
#endif
    // Connected before the limit is lowered, since this session has to be open already when
    // descriptors run out.
    auto client = Client(recorder_);
    ASSERT_TRUE(WaitSessions(1));
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    int used = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        // The count includes the descriptor the directory iterator itself holds. It only has to be
        // roughly right: the 16 spare ones below are used up by the fillers anyway.
        ++used;
    }
    rlimit low = old;
    low.rlim_cur = static_cast<rlim_t>(used + 16);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    // The waiting client's socket, then every other descriptor taken.
    const int waiting = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(waiting, 0);
    std::vector<int> fillers;
    // Ends when open returns -1, that is, when no descriptor is left for accept either.
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) fillers.push_back(fd);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server_->ConnectorPort()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The kernel completes the connection while it waits in the listen queue, so this succeeds
    // without an accept. The result is only stored: an ASSERT failing here would leave the test
    // with the limit still lowered and the fillers open.
    const bool connected =
        ::connect(waiting, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const auto accepted = server_->Connector().AcceptedCount();
    // The first failed accept comes whenever the connector's thread runs; the pace of the
    // later ones is what shows a pause rather than a spin (a spin fails thousands of times).
    for (int i = 0; i < 1000 && server_->Connector().AcceptFailures() == 0; ++i)
        std::this_thread::sleep_for(10ms);
    const auto first = server_->Connector().AcceptFailures();
    std::this_thread::sleep_for(500ms);
    // Counts only the failures within the half second. At most 20 are allowed below, an average of
    // one every 25 ms or slower.
    const auto failures = server_->Connector().AcceptFailures() - first;
    // The open session is still served meanwhile.
    auto reply =
        recorder_->WaitResponse(client->Request("lobby.handler.getServerDateTime", nullptr));
    // Read before the descriptors are freed: the next retry may take the client right after.
    const auto acceptedWhileFull = server_->Connector().AcceptedCount();
    // Descriptors and limit are restored before the first check, and the checks then use the
    // values saved above.
    for (int fd : fillers) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_TRUE(connected);
    EXPECT_TRUE(reply);
    EXPECT_GE(first, 1u);
    EXPECT_LE(failures, 20u);
    EXPECT_EQ(acceptedWhileFull, accepted);
    // Waits up to about ten seconds for the next retry to take the client. The count must grow by
    // exactly one, as the waiting socket is the only new connection.
    for (int i = 0; i < 1000 && server_->Connector().AcceptedCount() == accepted; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server_->Connector().AcceptedCount(), accepted + 1);
    ::close(waiting);
}

TEST_F(DevConnectorTest, GarbageFromAClientClosesOnlyThatSession) {
    auto client = Client(recorder_);
    ASSERT_TRUE(WaitSessions(1));
    {
        asio::io_context io;
        asio::ip::tcp::socket raw(io);
        raw.connect({asio::ip::make_address("127.0.0.1"),
                     static_cast<unsigned short>(server_->ConnectorPort())});
        ASSERT_TRUE(WaitSessions(2));
        // The length is given because the text contains zero bytes, at the first of which a plain
        // C string would end.
        const std::string junk("\x09\x00\x00\x01xGET / HTTP/1.1\r\n\r\n", 22);
        asio::write(raw, asio::buffer(junk));
        char byte;
        std::error_code ec;
        // Blocks until the connection ends. Any error counts, since a close with unread data may
        // arrive as a reset instead of an orderly end.
        raw.read_some(asio::buffer(&byte, 1), ec);  // the server closes it
        EXPECT_TRUE(ec);
    }
    // Falling back to one session shows the bad one is gone; the request after it shows that the
    // one left is the good client's and still works.
    ASSERT_TRUE(WaitSessions(1));
    auto reply =
        recorder_->WaitResponse(client->Request("lobby.handler.getServerDateTime", nullptr));
    EXPECT_TRUE(reply);
}

TEST_F(DevConnectorTest, ClientThatStopsHeartbeatingIsDropped) {
    Scenario(R"({"connector": {"heartbeat": 0.05}})");
    asio::io_context io;
    asio::ip::tcp::socket raw(io);
    raw.connect({asio::ip::make_address("127.0.0.1"),
                 static_cast<unsigned short>(server_->ConnectorPort())});
    auto hello = PomeloPackage::Encode(PackageType::Handshake,
                                       PomeloHandshake::ClientText("raw", "1", nullptr));
    auto ack = PomeloPackage::Encode(PackageType::HandshakeAck, {});
    asio::write(raw, asio::buffer(hello.Value()));
    asio::write(raw, asio::buffer(ack.Value()));
    // Read until the server closes: handshake reply, its first heartbeat, then the end.
    std::string received;
    std::error_code ec;
    char buffer[256];
    const auto start = std::chrono::steady_clock::now();
    // On an error read_some returns 0, so the last append adds nothing.
    while (!ec) {
        auto n = raw.read_some(asio::buffer(buffer), ec);
        received.append(buffer, n);
    }
    // The server must close in an orderly way, not with a reset, so that all it sent before can be
    // read.
    EXPECT_EQ(ec, asio::error::eof);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    PomeloPackageDecoder decoder;
    decoder.Feed(received);
    PomeloPackage p;
    ASSERT_EQ(decoder.Next(p), PomeloPackageDecoder::Status::Package);
    EXPECT_EQ(p.Type, PackageType::Handshake);
    ASSERT_EQ(decoder.Next(p), PomeloPackageDecoder::Status::Package);
    EXPECT_EQ(p.Type, PackageType::Heartbeat);
}

// The handshake body has a user part but no sys part. The server has to say why before it hangs
// up: the loop ends only at the close, and the reply is decoded from what arrived until then.
TEST_F(DevConnectorTest, HandshakeWithoutSysIsRefused) {
    asio::io_context io;
    asio::ip::tcp::socket raw(io);
    raw.connect({asio::ip::make_address("127.0.0.1"),
                 static_cast<unsigned short>(server_->ConnectorPort())});
    auto hello = PomeloPackage::Encode(PackageType::Handshake, R"({"user":{}})");
    asio::write(raw, asio::buffer(hello.Value()));
    std::string received;
    std::error_code ec;
    char buffer[256];
    while (!ec) {
        auto n = raw.read_some(asio::buffer(buffer), ec);
        received.append(buffer, n);
    }
    PomeloPackageDecoder decoder;
    decoder.Feed(received);
    PomeloPackage p;
    ASSERT_EQ(decoder.Next(p), PomeloPackageDecoder::Status::Package);
    auto reply = PomeloHandshake::ParseServerReply(p.Body);
    // A refusal is still a well-formed reply, so parsing succeeds and the refusal is found in its
    // code.
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply.Value().Code, 500);
}

}  // namespace
}  // namespace dova
