// Our Pomelo client against the real framework from npm (pomelo 2.2.7): a master and one hybrid
// TCP connector started from the fixture app in tests/interop/pomelo-app on free loopback ports.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <fstream>
#include <thread>

#include "net/PomeloClient.h"
#include "tests/interop/ChildProcess.h"
#include "tests/interop/InteropPeers.h"
#include "tests/support/PomeloRecorder.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::PomeloEvent;
using test::PomeloRecorder;

/// Free loopback ports, found by binding port 0 and letting go again.
std::vector<int> FreePorts(int count) {
    asio::io_context io;
    std::vector<asio::ip::tcp::acceptor> held;
    std::vector<int> ports;
    for (int i = 0; i < count; ++i) {
        held.emplace_back(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        ports.push_back(held.back().local_endpoint().port());
    }
    return ports;
}

bool Accepts(int port) {
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    std::error_code ec;
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)}, ec);
    return !ec;
}

class PomeloFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto missing = test::InteropPeers::MissingReason("pomelo");
        if (!missing.empty()) GTEST_SKIP() << missing;

        dir_ = test::MakeTempDir("pomelo-app");
        fs::copy(test::InteropPeers::SourceDir() / "pomelo-app", dir_, fs::copy_options::recursive);
        fs::create_directory_symlink(test::InteropPeers::NpmDir() / "node_modules",
                                     dir_ / "node_modules");
        const auto ports = FreePorts(3);
        clientPort_ = ports[2];
        std::ofstream(dir_ / "config" / "master.json")
            << R"({"development": {"id": "master-server-1", "host": "127.0.0.1", "port": )"
            << ports[0] << "}}";
        std::ofstream(dir_ / "config" / "servers.json")
            << R"({"development": {"connector": [{"id": "connector-server-1", )"
            << R"("host": "127.0.0.1", "port": )" << ports[1]
            << R"(, "clientHost": "127.0.0.1", "clientPort": )" << clientPort_
            << R"(, "frontend": true}]}})";

        std::string error;
        ASSERT_TRUE(app_.Start(
            {test::InteropPeers::Node().string(), (dir_ / "app.js").string(), "env=development"},
            dir_ / "app.log", &error))
            << error;
        // The master starts the connector as a child process; wait until it takes clients.
        for (int i = 0; i < 600 && !Accepts(clientPort_); ++i) {
            ASSERT_TRUE(app_.Running()) << "the fixture app ended:\n" << Log();
            std::this_thread::sleep_for(50ms);
        }
        ASSERT_TRUE(Accepts(clientPort_)) << "the connector never listened:\n" << Log();
    }

    void TearDown() override { app_.Stop(); }

    std::string Log() const {
        std::error_code ec;
        if (!fs::exists(dir_ / "app.log", ec)) return {};
        auto text = test::ReadFile(dir_ / "app.log");
        return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
    }

    fs::path dir_;
    int clientPort_ = 0;
    test::ChildProcess app_;
};

TEST_F(PomeloFrameworkTest, HandshakeRequestPushAndHeartbeats) {
    auto recorder = std::make_shared<PomeloRecorder>();
    PomeloClient client(recorder);
    auto user = JsonObject::Create();
    user->Set("tag", "interop");
    client.Connect("127.0.0.1", clientPort_, user);
    ASSERT_TRUE(recorder->WaitHandshake()) << Log();

    // The framework announces its heartbeat and its route dictionary, which our client uses
    // for the request route and the push route alike.
    auto handshake = recorder->Of(PomeloEvent::Kind::Handshake).at(0).Body;
    EXPECT_EQ(handshake->Get("code"), Value(std::int64_t{200}));
    auto* sys = handshake->Get("sys").ObjectPtr();
    ASSERT_TRUE(sys);
    EXPECT_EQ(sys->Get("heartbeat"), Value(std::int64_t{1}));
    auto* dict = sys->Get("dict").ObjectPtr();
    ASSERT_TRUE(dict);
    EXPECT_TRUE(dict->Contains("connector.entryHandler.entry"));
    EXPECT_TRUE(dict->Contains("onInterop"));

    auto message = JsonObject::Create();
    message->Set("name", "dova");
    message->Set("identity", 7);
    const auto id = client.Request("connector.entryHandler.entry", message);
    ASSERT_NE(id, 0u);
    auto reply = recorder->WaitResponse(id);
    ASSERT_TRUE(reply) << Log();
    EXPECT_EQ(reply->Get("code"), Value(std::int64_t{200}));
    auto* echo = reply->Get("echo").ObjectPtr();
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->Get("name"), Value("dova"));
    EXPECT_EQ(echo->Get("identity"), Value(std::int64_t{7}));

    ASSERT_TRUE(recorder->WaitUntil([](const auto& events) {
        return PomeloRecorder::Count(events, PomeloEvent::Kind::Push) > 0;
    })) << Log();
    auto push = recorder->Pushes().at(0);
    EXPECT_EQ(push.Route, "onInterop");
    EXPECT_EQ(push.Body->Get("hello"), Value("dova"));

    ASSERT_TRUE(client.Notify("connector.entryHandler.note", JsonObject::Create()));

    // Three heartbeat intervals with no other traffic: both sides' two-interval time-outs would
    // have fired by now if the heartbeats were not kept.
    std::this_thread::sleep_for(3500ms);
    EXPECT_TRUE(client.IsReady()) << client.LastError().Message << "\n" << Log();
    EXPECT_EQ(recorder->States().back(), PomeloState::Connected);
    const auto again = client.Request("connector.entryHandler.entry", message);
    EXPECT_TRUE(recorder->WaitResponse(again)) << Log();

    client.Disconnect();
    EXPECT_TRUE(recorder->WaitState(PomeloState::Closed));
}

}  // namespace
}  // namespace dova
