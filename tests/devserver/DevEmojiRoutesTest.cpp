// Emotes at a stand-in table: known kinds only, a seated target, the price paid once per
// request identity, and refusals that take nothing.
#include "devserver/DevEmojiRoutes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/JsonUtil.h"
#include "devserver/DevEnvironment.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"
#include "net/PomeloClient.h"
#include "tests/devserver/DevRouteFixture.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

// Each test starts from a server whose environment is loaded, a logged-in guest and a practice
// room already joined, because an emote needs a table with somebody seated at it. The thrower aims
// at his own seat, so the tests need no second client.
class DevEmojiRoutesTest : public test::DevRouteFixture {
protected:
    void SetUp() override {
        DevServerOptions options = WithEnvironment();
        ASSERT_TRUE(options.Env);
        ASSERT_NO_FATAL_FAILURE(
            Start(options, [](DevServer& server) { server.Rooms().SetFillSeconds(60); }));
        uid_ = static_cast<int>(Login(R"({"token": "guest:emoji-test"})"));
        ASSERT_NE(uid_, 0);
        ASSERT_EQ(Code(Ask("lobby.game.matchPracticeRoom", R"({"game": "xzdd"})")), 200);
    }
    // Answers only the reply code. The identity names the request rather than the throw: a
    // repeated number is taken as the same request sent again, so each new throw needs a fresh
    // one.
    int Throw(const std::string& kind, int target, int identity) {
        return Code(Ask("game.handler.action", R"({"type": "emoji", "identity": )" + std::to_string(identity) +
                                                   R"(, "action": {"type": ")" + kind + R"(", "target": )" +
                                                   std::to_string(target) + "}}"));
    }
    // Reads the server's own books, so a wrong charge shows even when the reply looks right.
    std::int64_t Cash() { return server_->Players().Amount(uid_, "cash"); }
    void SetCash(std::int64_t cash) {
        // Moves are differences, not totals: with 900 held, SetCash(50) applies -850.
        ASSERT_TRUE(server_->Players().Apply(uid_, {DevMove{"cash", cash - Cash()}}).Ok);
    }

    int uid_ = 0;
};

TEST_F(DevEmojiRoutesTest, PricedEmotesArePaidOncePerRequestAndRefusalsTakeNothing) {
    SetCash(1000);
    EXPECT_EQ(Throw("pig", uid_, 1), 200);  // free
    EXPECT_EQ(Cash(), 1000);
    EXPECT_EQ(Throw("duck", uid_, 2), 200);
    EXPECT_EQ(Cash(), 900);
    // The notice comes as a push apart from the reply, so the test waits for it. Searching the
    // serialized body finds the item path at whatever depth it sits.
    const bool told = recorder_->WaitUntil([](const std::vector<test::PomeloEvent>& events) {
        for (const auto& e : events)
            if (e.Route == "onCommands" && JsonLite::SerializeObject(Value(e.Body)).find("items.cash.amount") != std::string::npos)
                return true;
        return false;
    });
    EXPECT_TRUE(told) << "the thrower hears of his new holdings";
    // Identity 2 was already paid for, so the answer is 200 again while the cash stays at 900
    // instead of falling to 800.
    EXPECT_EQ(Throw("duck", uid_, 2), 200) << "the same request again";
    EXPECT_EQ(Cash(), 900);
    EXPECT_EQ(Throw("egg", uid_, 3), 400);
    EXPECT_EQ(Throw("duck", 424242, 4), 403) << "nobody of that id at the table";
    EXPECT_EQ(Cash(), 900);
    SetCash(50);
    EXPECT_EQ(Throw("gun", uid_, 5), 403);
    EXPECT_EQ(Cash(), 50);
    EXPECT_EQ(Throw("flower", uid_, 6), 200);
}

}  // namespace
}  // namespace dova
