// The client's transport (`Network`) against the real framework from npm (pomelo 2.2.7): connect,
// handshake, a request, the push that follows it, and three heartbeat intervals of silence.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/Network.h"
#include "tests/interop/InteropPeers.h"
#include "tests/interop/PomeloApp.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

using namespace std::chrono_literals;

// Runs the client transport against a live app: SetUp starts the app, the test drives the main
// loop by hand through PumpUntil, and TearDown drops the client before it stops the app. The base
// fixture is set up only after the skip check, and since googletest calls TearDown for skipped
// tests too, its tear-down is guarded by the same condition.
class NetworkFrameworkTest : public test::MainLoopFixture {
protected:
    void SetUp() override {
        const auto missing = test::InteropPeers::MissingReason("pomelo");
        if (!missing.empty()) GTEST_SKIP() << missing;
        MainLoopFixture::SetUp();
        std::string error;
        ASSERT_TRUE(app_.Start("pomelo-app-network", &error)) << error;
        clientPort_ = app_.ClientPort();
    }

    void TearDown() override {
        network.reset();
        app_.Stop();
        if (HasFailure()) app_.KeepLog();
        if (!IsSkipped()) MainLoopFixture::TearDown();
    }

    // Ticks the loop about once a millisecond until the condition holds or the limit has passed.
    // The condition is tested before the clock, so one that is already true succeeds at once.
    bool PumpUntil(const std::function<bool()>& condition, std::chrono::seconds limit = 10s) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Loop().Tick();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    int clientPort_ = 0;
    test::PomeloApp app_;
    std::unique_ptr<Network> network;
};

TEST_F(NetworkFrameworkTest, RequestPushAndHeartbeats) {
    std::vector<NetworkError> errors;
    network = std::make_unique<Network>(
        [&](NetworkError error, const NetworkRequestPtr&) { errors.push_back(error); });
    std::vector<JsonObjectPtr> pushes;
    network->RegisterEvent(this, "onInterop", MakeNetworkEventHandler([&](const JsonObjectPtr& b) {
                               pushes.push_back(b);
                           }));
    bool connected = false;
    network->ConnectSocket("127.0.0.1", clientPort_, "interop", [&] { connected = true; });
    ASSERT_TRUE(PumpUntil([&] { return connected; }));

    std::vector<JsonObjectPtr> replies;
    auto send = [&] {
        auto request = NetworkRequest::Create();
        request->Route = "connector.entryHandler.entry";
        request->Message = JsonObject::Create();
        request->Message->Set("name", "dova");
        request->Message->Set("identity", 7);
        request->Responded = [&](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            replies.push_back(reply);
        };
        ASSERT_TRUE(network->Request(request));
    };
    send();
    // The reply and the push are awaited together, so the test does not depend on which of them
    // arrives first.
    ASSERT_TRUE(PumpUntil([&] { return replies.size() == 1 && pushes.size() == 1; }));
    EXPECT_EQ(replies[0]->Get("code"), Value(std::int64_t{200}));
    EXPECT_EQ(pushes[0]->Get("hello"), Value("dova"));

    // Three one-second heartbeat intervals without traffic.
    auto quietUntil = std::chrono::steady_clock::now() + 3500ms;
    // The clock itself is the condition, so the loop keeps ticking through all 3.5 seconds, well
    // within the default limit of 10.
    PumpUntil([&] { return std::chrono::steady_clock::now() > quietUntil; });
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(network->SocketConnected());
    // A second round trip shows that the connection still carries traffic. `replies` is not
    // cleared, so its size must reach 2.
    send();
    ASSERT_TRUE(PumpUntil([&] { return replies.size() == 2; }));
}

}  // namespace
}  // namespace dova
