/*
 * Tests the item requests a logged-in guest can make: giving items to another player, refreshing
 * the holdings and reading the history of expired ones. Holdings are set directly in the server's
 * player store, the requests go over the connection, and the results are checked in the replies or
 * in the store again. Amounts are kept in batches that may each have their own expiry, which is
 * why a refresh can split one item between holdings and history.
 */
#include "devserver/DevItemRoutes.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "devserver/DevEnvironment.h"
#include "devserver/DevPlayers.h"
#include "devserver/DevServer.h"
#include "json/JsonLite.h"
#include "net/PomeloClient.h"
#include "tests/devserver/DevRouteFixture.h"
#include "tests/support/PomeloRecorder.h"

namespace dova {
namespace {

class DevItemRoutesTest : public test::DevRouteFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(WithEnvironment()));
        uid_ = Login(R"({"token": "guest:items-a", "client": {}})");
        ASSERT_GT(uid_, 0);
        // The receiver exists only in the player store and never connects, so gifts are checked
        // there.
        other_ = server_->Players().PlayerOf("guest:items-b", "guest");
    }
    // The expiry is in seconds since the epoch, unlike the milliseconds sent to clients.
    void Grant(std::int64_t who, const std::string& key, std::int64_t amount,
               std::int64_t expiresAt = 0) {
        ASSERT_TRUE(server_->Players().Apply(who, {DevMove{key, amount, true, expiresAt}}).Ok);
    }

    std::int64_t uid_ = 0;
    std::int64_t other_ = 0;
};

TEST_F(DevItemRoutesTest, GiftsAreRefusedWithTheirReasons) {
    Grant(uid_, "ticket", 3);
    Grant(uid_, "phoneCard", 1);
    std::string o = std::to_string(other_);
    struct Case {
        std::string message;
        int code;
    };
    // In order: an unknown receiver, a gift to oneself, an amount of zero, a fraction, an item
    // that is held but may not be given, and 4 tickets when only 3 are held. Each reason has to
    // keep its own code where one is listed.
    for (const Case& c :
         {Case{R"({"uid": "999999", "key": "ticket", "amount": "1"})", 404},
          Case{R"({"uid": ")" + std::to_string(uid_) + R"(", "key": "ticket", "amount": 1})", 400},
          Case{R"({"uid": ")" + o + R"(", "key": "ticket", "amount": "0"})", 400},
          Case{R"({"uid": ")" + o + R"(", "key": "ticket", "amount": "1.5"})", 400},
          Case{R"({"uid": ")" + o + R"(", "key": "phoneCard", "amount": "1"})", 403},
          Case{R"({"uid": ")" + o + R"(", "key": "ticket", "amount": "4"})", 409}})
        EXPECT_EQ(Code(Ask("lobby.market.giveGift", c.message)), c.code) << c.message;
    // All the refusals together took nothing, so the full 3 are left for the gift that succeeds.
    EXPECT_EQ(server_->Players().ItemAmount(uid_, "ticket"), 3);
    // Text or number.
    EXPECT_EQ(Code(Ask("lobby.market.giveGift",
                       R"({"uid": )" + o + R"(, "key": "ticket", "amount": 2})")),
              200);
    EXPECT_EQ(server_->Players().ItemAmount(other_, "ticket"), 2);
}

TEST_F(DevItemRoutesTest, RefreshListsBatchesAndMovesExpiredOnesToTheHistory) {
    std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // One item in two batches: 2 tickets good for another hour and 1 that ran out a second ago.
    Grant(uid_, "ticket", 2, now + 3600);
    Grant(uid_, "ticket", 1, now - 1);
    auto refresh = Ask("lobby.item.refreshItems", "{}");
    EXPECT_EQ(Code(refresh), 200);
    // The reply carries a command whose data is itself JSON text, so it has to be parsed a second
    // time.
    auto data = JsonLite::DeserializeObject(
        JsonUtil::GetDicValue<std::string>(
            JsonUtil::GetArray(Value(refresh), "cmds")->At(0).AsObject(), "data")
            .value_or(""));
    // Only the live batch counts, giving 2 and not 3.
    EXPECT_EQ(JsonUtil::GetInt(data, "items.ticket.amount"), 2);
    EXPECT_EQ(JsonUtil::GetLong(data, "items.ticket.list[0].expireTime"), (now + 3600) * 1000);
    // Cash does not expire, which the list shows as -1.
    EXPECT_EQ(JsonUtil::GetInt(data, "items.cash.list[0].expireTime"), -1);
    auto history = Ask("lobby.handler.itemsExpireHistory", "{}");
    // Read after the refresh, the history holds the single ticket that ran out.
    EXPECT_EQ(JsonUtil::GetInt(Value(history), "history[0].amount"), 1);
    EXPECT_EQ(JsonUtil::GetString(Value(history), "history[0].name"), "参赛券");
    EXPECT_EQ(Code(Ask("lobby.market.lastestAuditInfo", "{}")), 404);
    // Tickets are held at this point, so the refusal is not for want of them.
    EXPECT_EQ(Code(Ask("lobby.item.useItem", R"({"key": "ticket"})")), 403);
}

}  // namespace
}  // namespace dova
