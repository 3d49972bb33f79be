/*
 * Checks two share routes through a running server and a client, using the shared route fixture.
 * Each route is first asked without a login, which must give 401, and then again as a logged-in
 * guest. What the server keeps is checked by reading or changing it directly with
 * DevWindowRecordCount and AddDevShareCard.
 */
#include "devserver/DevShareRoutes.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"
#include "net/PomeloClient.h"
#include "tests/devserver/DevRouteFixture.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

class DevShareRoutesTest : public test::DevRouteFixture {
protected:
    // Passes a fatal failure inside Start on to SetUp, so the test body is not run without a
    // server.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start()); }
    std::int64_t Login() {
        return DevRouteFixture::Login(R"({"token": "guest:share-a", "client": {}})");
    }
};

TEST_F(DevShareRoutesTest, WindowOpeningsAreCountedByCheckedKey) {
    EXPECT_EQ(Code(Ask("lobby.records.openWindowsRecords", R"({"key":"LobbyShare"})")), 401);
    const std::int64_t uid = Login();
    ASSERT_GT(uid, 0);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Code(Ask("lobby.records.openWindowsRecords", R"({"key":"LobbyShare"})")), 200);
    // A key that looks like a path, an empty key and a missing key are all refused with 400.
    for (const char* bad : {R"({"key":"../x"})", R"({"key":""})", R"({})"})
        EXPECT_EQ(Code(Ask("lobby.records.openWindowsRecords", bad)), 400) << bad;
    // Exactly the two accepted openings; the call before the login is not counted for this player.
    EXPECT_EQ(DevWindowRecordCount(*server_, uid, "LobbyShare"), 2);
}

TEST_F(DevShareRoutesTest, TheShareCardsAreTheDefaultCardThenThePlayersOwn) {
    EXPECT_EQ(Code(Ask("lobby.item.kRecordExchangeShare", "{}")), 401);
    const std::int64_t uid = Login();
    auto plain = Ask("lobby.item.kRecordExchangeShare", "{}");
    EXPECT_EQ(Code(plain), 200);
    // The cards travel as JSON text inside a string member, which is why the longer list below is
    // parsed a second time.
    EXPECT_EQ(JsonUtil::GetString(Value(plain), "shareInfo").value_or(""), R"([{"isDefault":1}])");
    AddDevShareCard(*server_, uid,
                    JsonLite::DeserializeObject(R"({"matchRank":2,"title":"周赛"})").AsObject());
    auto reply = Ask("lobby.item.kRecordExchangeShare", "{}");
    auto cards = JsonLite::DeserializeObject(
        JsonUtil::GetString(Value(reply), "shareInfo").value_or(""));
    ASSERT_TRUE(cards.IsArray());
    ASSERT_EQ(cards.AsArray()->Count(), 2u);
    // Index 0 is the default card, so the player's own card is at index 1.
    EXPECT_EQ(JsonUtil::GetInt((*cards.AsArray())[1], "matchRank"), 2);
}

}  // namespace
}  // namespace dova
