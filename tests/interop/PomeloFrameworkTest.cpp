// Our Pomelo client against the real framework from npm (pomelo 2.2.7): a master and one hybrid
// TCP connector started from the fixture app in tests/interop/pomelo-app on free loopback ports.
#include <gtest/gtest.h>

#include <thread>

#include "net/PomeloClient.h"
#include "tests/interop/InteropPeers.h"
#include "tests/interop/PomeloApp.h"
#include "tests/support/PomeloRecorder.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

using namespace std::chrono_literals;
using test::PomeloEvent;
using test::PomeloRecorder;

class PomeloFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto missing = test::InteropPeers::MissingReason("pomelo");
        if (!missing.empty()) GTEST_SKIP() << missing;

        std::string error;
        ASSERT_TRUE(app_.Start("pomelo-app", &error)) << error;
        clientPort_ = app_.ClientPort();
    }

    void TearDown() override {
        app_.Stop();
        if (HasFailure()) app_.KeepLog();
    }

    std::string Log() const { return app_.Log(); }

    int clientPort_ = 0;
    test::PomeloApp app_;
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
