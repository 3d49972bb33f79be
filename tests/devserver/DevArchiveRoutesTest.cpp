/*
 * Exercises the archive, pinning and referral routes through a running dev server and a logged-in
 * guest client. Many replies carry their lists as JSON text inside a string, so the fixture's
 * helpers parse that text before the tests look at it. Where a second player is needed, the tests
 * reach into the server's player store and call BindDevReferral directly instead of connecting
 * another client.
 */
#include "devserver/DevArchiveRoutes.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"
#include "net/PomeloClient.h"
#include "tests/devserver/DevRouteFixture.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

class DevArchiveRoutesTest : public test::DevRouteFixture {
protected:
    // A fatal failure inside Start would only leave Start itself; the wrapper makes SetUp fail as
    // well, and the test body is then not run.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start()); }
    std::int64_t Login() {
        return DevRouteFixture::Login(R"({"token": "guest:archive-a", "client": {}})");
    }
    // The value under key is a string that has to be parsed a second time. A missing key or text
    // that is not an array gives an empty list, so callers can count it without a null check.
    static JsonArrayPtr Array(const JsonObjectPtr& reply, const char* key) {
        auto parsed = JsonLite::DeserializeObject(JsonUtil::GetString(Value(reply), key).value_or(""));
        return parsed.AsArray() ? parsed.AsArray() : JsonArray::Create();
    }
    // Joins the ids in list order with a space after each, which is why the expected strings end
    // in a space. A record without a usable id shows up as "?".
    static std::string Ids(const JsonArrayPtr& records) {
        std::string ids;
        for (const Value& r : *records) ids += JsonUtil::GetString(r, "id").value_or("?") + " ";
        return ids;
    }
};

TEST_F(DevArchiveRoutesTest, EveryRouteNeedsALogin) {
    for (const char* route :
         {"lobby.item.kRecord", "lobby.item.kRecordMatchHis", "lobby.item.kRecordMatchSetting",
          "lobby.item.kSpokesMan", "lobby.item.kSpokesManGetReward", "lobby.item.kRecordSubPlayers",
          "lobby.item.kRecordGoRed", "lobby.item.kSpokesManRef"})
        EXPECT_EQ(Code(Ask(route)), 401) << route;
}

TEST_F(DevArchiveRoutesTest, TheArchiveHoldsItsRecordsAsJsonText) {
    ASSERT_GT(Login(), 0);
    auto reply = Ask("lobby.item.kRecord");
    ASSERT_EQ(Code(reply), 200);
    for (const char* key : {"playerInfo", "luckCardInfo", "exchangeInfo", "matchInfo"})
        EXPECT_TRUE(JsonLite::DeserializeObject(JsonUtil::GetString(Value(reply), key).value_or(""))
                        .IsObject())
            << key;
    // Only the outer layer is text: once matchInfo is parsed, cupInfo inside it is an ordinary
    // array.
    auto match = JsonLite::DeserializeObject(JsonUtil::GetString(Value(reply), "matchInfo").value_or(""));
    EXPECT_EQ(JsonUtil::GetArray(match, "cupInfo", JsonArray::Create())->Count(), 3u);
    EXPECT_EQ(JsonUtil::GetInt(match, "moreFlag"), 1);
    EXPECT_EQ(Array(reply, "chickenSoup")->Count(), 3u);
}

TEST_F(DevArchiveRoutesTest, PinningKeepsTheOrderAndRefusesForeignOrRepeatedIds) {
    ASSERT_GT(Login(), 0);
    auto lists = Ask("lobby.item.kRecordMatchHis");
    EXPECT_EQ(Ids(Array(lists, "awardCfg")), "r1 r2 r4 ");
    EXPECT_EQ(Ids(Array(lists, "awardHis")), "r3 r5 ");
    // The pinned list takes the order of the request, and whatever is not pinned falls back to the
    // other list in record order. Pinning r5, r1, r2 releases r4, so the rest becomes r3 r4.
    auto pinned = Ask("lobby.item.kRecordMatchSetting", R"({"id": ["r5", "r1", "r2"]})");
    ASSERT_EQ(Code(pinned), 200);
    EXPECT_EQ(Ids(Array(pinned, "awardCfg")), "r5 r1 r2 ");
    EXPECT_EQ(Ids(Array(pinned, "awardHis")), "r3 r4 ");
    // In turn: a repeated id, an unknown one, a string in place of an array, too many ids, a
    // number as id, and no id at all. The four ids in the fourth case all exist and differ, so it
    // is their number that is refused; three were accepted above.
    for (const char* bad : {R"({"id": ["r1", "r1"]})", R"({"id": ["x9"]})", R"({"id": "r1"})",
                            R"({"id": ["r1", "r2", "r3", "r4"]})", R"({"id": [1]})", R"({})"})
        EXPECT_EQ(Code(Ask("lobby.item.kRecordMatchSetting", bad)), 400) << bad;
    // Refused requests must leave the earlier pins untouched.
    EXPECT_EQ(Ids(Array(Ask("lobby.item.kRecordMatchHis"), "awardCfg")), "r5 r1 r2 ");
}

TEST_F(DevArchiveRoutesTest, AReferralIsBoundOnceAndEarnsTheReferrerLuckCards) {
    const std::int64_t uid = Login();
    // Gives the second player an id without a login over the network.
    const std::int64_t referrer = server_->Players().PlayerOf("guest:archive-b", "guest");
    const std::string self = std::to_string(uid);
    const std::string other = std::to_string(referrer);
    // The uid in the message must be the logged-in player's own, otherwise the answer is 403.
    // Sending one's own id as the referrer is a conflict, 409, and a referrer id that is not a
    // number is 400.
    EXPECT_EQ(Code(Ask("lobby.item.kSpokesManRef", R"({"uid": )" + other + R"(, "pUid": )" + self + "}")),
              403);
    EXPECT_EQ(Code(Ask("lobby.item.kSpokesManRef", R"({"uid": )" + self + R"(, "pUid": )" + self + "}")),
              409);
    EXPECT_EQ(Code(Ask("lobby.item.kSpokesManRef", R"({"uid": )" + self + R"(, "pUid": 999999})")), 409);
    EXPECT_EQ(Code(Ask("lobby.item.kSpokesManRef", R"({"uid": )" + self + R"(, "pUid": "x"})")), 400);
    EXPECT_EQ(Code(Ask("lobby.item.kSpokesManRef", R"({"uid": )" + self + R"(, "pUid": )" + other + "}")),
              200);
    // The same request that has just succeeded is now a conflict, because a player's referrer is
    // set once.
    EXPECT_EQ(Code(Ask("lobby.item.kSpokesManRef", R"({"uid": )" + self + R"(, "pUid": )" + other + "}")),
              409);
    // The referrer's side, asked directly: the player cannot be bound back under his own.
    EXPECT_FALSE(BindDevReferral(*server_, referrer, uid));
    // Exactly one reward is waiting, so the refused attempts around the single successful one
    // added nothing.
    EXPECT_EQ(server_->Players().Progress(referrer, "spokesman.waiting"), kDevReferralLuckCards);
}

TEST_F(DevArchiveRoutesTest, ClaimingMovesTheWaitingLuckCardsOnce) {
    const std::int64_t uid = Login();
    const std::int64_t referred = server_->Players().PlayerOf("guest:archive-c", "guest");
    // The referred player comes first and the referrer second, so here the logged-in player is the
    // one who earns the cards.
    ASSERT_TRUE(BindDevReferral(*server_, referred, uid));
    auto info = Ask("lobby.item.kSpokesMan");
    EXPECT_EQ(JsonUtil::GetInt(Value(info), "yesterdayWaitingForReceive"), kDevReferralLuckCards);
    EXPECT_EQ(JsonUtil::GetInt(Value(info), "receiveEnable"), 1);
    EXPECT_EQ(JsonUtil::GetInt(Value(info), "totalPlayersCount"), 1);
    EXPECT_EQ(Array(info, "todayPlayersInfo")->Count(), 1u);
    EXPECT_EQ(Array(info, "helpPlayersInfo")->Count(), 1u);
    auto claimed = Ask("lobby.item.kSpokesManGetReward");
    ASSERT_EQ(Code(claimed), 200);
    EXPECT_EQ(JsonUtil::GetInt(Value(claimed), "receiveEnable"), 0);
    EXPECT_EQ(JsonUtil::GetInt(Value(claimed), "historyLuckCard"), kDevReferralLuckCards);
    // Only a lower bound is checked, which leaves room for cards the account held before the
    // claim.
    EXPECT_EQ(server_->Players().Amount(uid, "luckCard") >= kDevReferralLuckCards, true);
    auto again = Ask("lobby.item.kSpokesManGetReward");
    EXPECT_EQ(Code(again), 409);
    // Even the refused second claim carries commands for the client.
    EXPECT_TRUE(JsonUtil::GetArray(Value(again), "cmds", nullptr));
    auto players = Ask("lobby.item.kRecordSubPlayers");
    EXPECT_EQ(JsonUtil::GetInt(Value(players), "totalPlayersCount"), 1);
    EXPECT_EQ(Array(players, "playersInfo")->Count(), 1u);
    auto red = Ask("lobby.item.kRecordGoRed");
    EXPECT_EQ(Code(red), 200);
}

}  // namespace
}  // namespace dova
