/*
 * Raises rank requests in the Store and follows them to the test server and back. Get raises GET,
 * the controller sends lobby.rank.getList, the players are kept under "ranks.<key>" and GOT
 * reports what came, which the fixture collects in order. The identity given with a request comes
 * back in its answer, so a test can tell which request was answered.
 */
#include "lobby/RanksController.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "json/JsonLite.h"
#include "tests/social/SocialLiveFixture.h"

namespace dova {
namespace {

class RanksControllerTest : public test::SocialLiveFixture {
protected:
    void SetUp() override {
        SocialLiveFixture::SetUp();
        // Called only so that the controller exists before the first GET is raised.
        RanksController::Instance();
        Store::Root().Register(this, RanksController::GOT, [this](Store*, ObserverCallbackEventArgs& e) {
            got.push_back(e.Context);
        });
    }
    void TearDown() override {
        // The callback holds this, so it has to go before the fixture does.
        Store::Root().Unregister(this);
        SocialLiveFixture::TearDown();
    }
    void Get(const char* args) { Store::Root().Do(RanksController::GET, JsonLite::DeserializeObject(args)); }
    std::size_t Held(const std::string& key) {
        // The key becomes part of a Store path, which is why its characters matter.
        auto players = Store::Root().GetArray("ranks." + key + ".players");
        return players ? players->Count() : 0;
    }
    std::vector<Value> got;
};

TEST_F(RanksControllerTest, PagesAreAppendedInOrderUntilTheBottom) {
    Login();
    Store::Root().Set("user.uid", uid);
    Get(R"({"identity": 1, "key": "cash", "nextPage": true})");
    ASSERT_TRUE(PumpUntil([this] { return got.size() == 1; }));
    EXPECT_EQ(JsonUtil::GetInt(Value(Sent("lobby.rank.getList")[0]), "pageIndex"), 1) << "never fetched: page 1";
    EXPECT_EQ(Held("cash"), 10u);
    EXPECT_EQ(Store::Root().GetLong("ranks.cash.my.uid"), uid);
    EXPECT_GT(Store::Root().GetLong("ranks.cash.my.number"), 0);

    // Two asks for the next page before either answer: the second answer no longer follows.
    Get(R"({"identity": 2, "key": "cash", "nextPage": true})");
    Get(R"({"identity": 3, "key": "cash", "nextPage": true})");
    // Both requests went out while page 1 was held, so both ask for page 2.
    ASSERT_TRUE(WaitSent("lobby.rank.getList", 3));
    PumpFor(0.5);
    // The answer to identity 2 brings page 2. The one to identity 3 is then out of step: it adds
    // no players and raises no GOT, so the count stays at two after the extra half second.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(JsonUtil::GetInt(got[1], "page"), 2);
    EXPECT_EQ(JsonUtil::GetInt(got[1], "identity"), 2);
    EXPECT_EQ(Held("cash"), 20u);
    EXPECT_FALSE(Store::Root().GetBool("ranks.cash.bottom"));

    Get(R"({"identity": 4, "key": "cash", "nextPage": true})");
    ASSERT_TRUE(PumpUntil([this] { return got.size() == 3; }));
    EXPECT_TRUE(JsonUtil::GetBool(got[2], "bottom"));
    EXPECT_EQ(Held("cash"), 26u) << "25 rivals and the player";
    // GOT carries only the new page: 26 players at ten a page leave six for page 3.
    EXPECT_EQ(JsonUtil::GetArray(got[2], "players")->Count(), 6u);

    // Page 1 again starts over.
    Get(R"({"identity": 5, "key": "cash"})");
    ASSERT_TRUE(PumpUntil([this] { return got.size() == 4; }));
    // Without nextPage the held list is replaced; appending would have given 36.
    EXPECT_EQ(Held("cash"), 10u);
    EXPECT_EQ(Store::Root().GetInt("ranks.cash.page"), 1);
}

TEST_F(RanksControllerTest, TheGameAndTheKeyAreCheckedBeforeSending) {
    Login();
    Get(R"({"identity": 1, "key": "cash", "game": null, "date": -1})");
    Get(R"({"identity": 2, "key": "cash", "game": "xzdd"})");
    ASSERT_TRUE(WaitSent("lobby.rank.getList", 2));
    auto sent = Sent("lobby.rank.getList");
    // A null game is sent as an explicit null, not left out, so both the presence and the value
    // are checked.
    EXPECT_TRUE(sent[0]->Contains("game"));
    EXPECT_TRUE(sent[0]->Get("game").IsNull());
    // The caller's "date" travels as "timeOffset", and "key" as "rankKey".
    EXPECT_EQ(JsonUtil::GetInt(Value(sent[0]), "timeOffset"), -1);
    EXPECT_EQ(JsonUtil::GetString(Value(sent[1]), "game"), "xzdd");
    EXPECT_EQ(JsonUtil::GetString(Value(sent[1]), "rankKey"), "cash");

    // A slash, a dot, an empty key and a missing key. A dot would split the Store path, so "a.b"
    // would land under "ranks.a".
    for (const char* bad : {R"({"key": "../user"})", R"({"key": "a.b"})", R"({"key": ""})", R"({})"})
        Get(bad);
    // Gives a request sent by mistake time to reach the server before the count is taken.
    PumpFor(0.3);
    EXPECT_EQ(Sent("lobby.rank.getList").size(), 2u);
    EXPECT_FALSE(Store::Root().GetObject("ranks.a").IsObject());
    EXPECT_TRUE(RanksController::IsValidKey("week_cash-2"));
    // The letters are valid, so only the length can be what refuses this key.
    EXPECT_FALSE(RanksController::IsValidKey(std::string(RanksController::MAX_KEY_LENGTH + 1, 'a')));
}

}  // namespace
}  // namespace dova
