// The stand-in's end-of-hand routes: leaving a room, the top-up offer and its money moves, and
// the settlement details, with every refusal the windows handle.
#include "devserver/DevResultRoutes.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "devserver/DevEnvironment.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"
#include "net/PomeloClient.h"
#include "tests/devserver/DevRouteFixture.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

// Each test gets its own server, whose first xzdd room has a known cap and two known top-up
// amounts, plus one logged-in guest. The tests send requests over the connection and compare the
// money in the player store before and after.
class DevResultRoutesTest : public test::DevRouteFixture {
protected:
    void SetUp() override {
        DevServerOptions options = WithEnvironment();
        ASSERT_TRUE(options.Env);
        // A cap of 2.5 × 1000 = 2500 chips in the first XueZhan room.
        auto rooms = JsonUtil::GetArray(Value(options.Env), "dova.goldRoomConfigs.xzdd");
        // Entry 0 is changed right below, so an absent or empty room list has to stop the set-up
        // here.
        ASSERT_TRUE(rooms && rooms->Count() > 0);
        (*rooms)[0].ObjectPtr()->Set("maxSupplement", 2.5);
        (*rooms)[0].ObjectPtr()->Set("supplement",
                                     Parse(R"([{"amount": 1000}, {"amount": 2000}])").AsArray());
        // The fill time is set before the server starts. At 60 seconds, a table the player is
        // matched to keeps waiting for people while the test runs, so no hand begins in between.
        ASSERT_NO_FATAL_FAILURE(
            Start(options, [](DevServer& server) { server.Rooms().SetFillSeconds(60); }));
        uid_ = static_cast<int>(Login(R"({"token": "guest:result-test"})"));
        ASSERT_NE(uid_, 0);
    }
    static Value Parse(const std::string& text) { return JsonLite::DeserializeObject(text); }
    // Replies are flattened to text so that a test can look for a window or scene name without
    // depending on where in the commands it stands.
    static std::string Text(const JsonObjectPtr& reply) { return JsonLite::SerializeObject(Value(reply)); }
    void SetCash(std::int64_t cash) {
        // Apply takes a difference, not a new balance, so the move is the target less what is
        // held: going from 4000 to 500 applies -3500.
        const std::int64_t now = server_->Players().Amount(uid_, "cash");
        ASSERT_TRUE(server_->Players().Apply(uid_, {DevMove{"cash", cash - now}}).Ok);
    }
    // Chips are a balance of their own, kept per game and room under the key DevChipKey builds; a
    // top-up moves money into it from cash.
    std::int64_t Chips() { return server_->Players().Amount(uid_, DevChipKey("xzdd", 1)); }

    int uid_ = 0;
};

TEST_F(DevResultRoutesTest, QuittingLeavesTheTableOfThatKindOnly) {
    EXPECT_EQ(Code(Ask("lobby.game.quitGoldRoom", R"({"game": "xzdd", "configId": 1})")), 404)
        << "not at a table";
    // The player has to be seated first, or the hunt route's 404 below would prove nothing about
    // the kind of room.
    ASSERT_EQ(Code(Ask("lobby.game.matchGoldRoom", R"({"game": "xzdd", "configId": 1})")), 200);
    EXPECT_EQ(Code(Ask("lobby.game.quitHuntRoom", R"({"game": "xzdd", "configId": 1})")), 404)
        << "a gold table is not left by the hunt route";
    auto left = Ask("lobby.game.quitGoldRoom", R"({"game": "xzdd", "configId": 1})");
    EXPECT_EQ(Code(left), 200);
    EXPECT_NE(Text(left).find("CardLobby"), std::string::npos) << "the reply sends him to the lobby";
    // A second 404 shows that the first quit really removed him from the table and did not merely
    // answer 200.
    EXPECT_EQ(Code(Ask("lobby.game.quitGoldRoom", R"({"game": "xzdd", "configId": 1})")), 404);
}

TEST_F(DevResultRoutesTest, TheOfferOpensTheTopUpWindowWithTheBalances) {
    // A balance set by the test gives a figure that can be searched for in the window's data.
    SetCash(5000);
    auto offer = Ask("lobby.game.createRescueWindow", R"({"sceneId": "dova", "game": "xzdd", "configId": 1})");
    ASSERT_EQ(Code(offer), 200);
    const std::string text = Text(offer);
    EXPECT_NE(text.find("RescueWindow"), std::string::npos);
    EXPECT_NE(text.find("supplement"), std::string::npos);
    EXPECT_NE(text.find("5000"), std::string::npos) << text;
    // An unknown room number and a game name that is no game get the same answer, 404.
    for (const char* bad : {R"({"game": "xzdd", "configId": 99})", R"({"game": "../x", "configId": 1})"})
        EXPECT_EQ(Code(Ask("lobby.game.createRescueWindow", bad)), 404) << bad;
}

TEST_F(DevResultRoutesTest, ATopUpMovesItsAmountOncePerIdentityAndKeepsToTheCap) {
    SetCash(5000);
    // The identity marks one intended top-up; sending the same text again stands for a client that
    // repeats a request after losing the reply.
    const char* topUp = R"({"game": "xzdd", "configId": 1, "amount": 1000, "identity": 7})";
    auto first = Ask("lobby.game.increaseChip", topUp);
    ASSERT_EQ(Code(first), 200) << Text(first);
    // 1000 chips arrive and 5000 - 1000 = 4000 cash remains: the reply reports both balances after
    // the move.
    EXPECT_EQ(JsonUtil::GetLong(Value(first), "cashChip"), 1000);
    EXPECT_EQ(JsonUtil::GetLong(Value(first), "cash"), 4000);
    auto again = Ask("lobby.game.increaseChip", topUp);
    EXPECT_EQ(Code(again), 200) << "a re-sent request is answered";
    EXPECT_EQ(Chips(), 1000) << "and moves nothing twice";
    EXPECT_EQ(server_->Players().Amount(uid_, "cash"), 4000);

    // 1000 + 2000 passes the cap of 2500: refused, nothing moved, the same identity stays refused.
    const char* over = R"({"game": "xzdd", "configId": 1, "amount": 2000, "identity": 8})";
    auto refused = Ask("lobby.game.increaseChip", over);
    EXPECT_EQ(Code(refused), 403);
    EXPECT_NE(Text(refused).find("超过补充上限"), std::string::npos);
    EXPECT_EQ(Chips(), 1000);
    EXPECT_EQ(server_->Players().Amount(uid_, "cash"), 4000);
    EXPECT_EQ(Code(Ask("lobby.game.increaseChip", over)), 403);

    // With 1000 chips held, another 1000 makes 2000, which is under the cap of 2500. Lack of cash
    // is thus the only ground for this refusal, and the new identity keeps it apart from the
    // earlier requests.
    SetCash(500);
    auto poor = Ask("lobby.game.increaseChip", R"({"game": "xzdd", "configId": 1, "amount": 1000, "identity": 9})");
    EXPECT_EQ(Code(poor), 403);
    EXPECT_NE(Text(poor).find("金币不足"), std::string::npos);
    // The offer lists 1000 and 2000 only. The answer is 400 although 500 cash would not cover 700
    // either, so the amount is checked against the offer before the balance.
    EXPECT_EQ(Code(Ask("lobby.game.increaseChip", R"({"game": "xzdd", "configId": 1, "amount": 700})")), 400)
        << "an amount the offer does not hold";
    EXPECT_EQ(Code(Ask("lobby.game.increaseChip", R"({"game": "xzdd", "configId": 99, "amount": 1000})")), 404);
}

TEST_F(DevResultRoutesTest, SettlementDetailsAnswerOnlyAtThePlayersOwnTable) {
    // Asked before the player sits anywhere, so there is no table of his to report on.
    EXPECT_EQ(Code(Ask("game.handler.getSettlementDetails", R"({"id": "100001", "roomType": 2})")), 404);
    auto seated = Ask("lobby.game.matchGoldRoom", R"({"game": "xzdd", "configId": 1})");
    // The id comes from the match reply, as the server assigns it; an empty one would make the
    // next request meaningless.
    const std::string table = JsonUtil::GetString(Value(seated), "tableId").value_or("");
    ASSERT_FALSE(table.empty());
    auto details = Ask("game.handler.getSettlementDetails",
                       R"({"sceneId": "dova", "id": ")" + table + R"(", "roomType": 2})");
    EXPECT_EQ(Code(details), 200);
    // Only the presence of the list is checked, not its contents, because no hand has been
    // finished at this table.
    EXPECT_TRUE(JsonUtil::GetArray(Value(details), "details")) << Text(details);
    // He is seated now, yet an id other than his own table's is still answered with 404.
    EXPECT_EQ(Code(Ask("game.handler.getSettlementDetails", R"({"id": "999999", "roomType": 2})")), 404);
}

}  // namespace
}  // namespace dova
