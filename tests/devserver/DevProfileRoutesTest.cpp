/*
 * Drives the profile routes of an in-process server over a real client connection: nickname and
 * frame changes, avatars, rank pages and honours. Requests go through Ask and are judged by the
 * reply's code, while the test reaches into the server's player store to grant items and to check
 * what was really charged. The steps within a test build on each other, because balances and free
 * changes carry over from one request to the next.
 */
#include "devserver/DevProfileRoutes.h"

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

class DevProfileRoutesTest : public test::DevRouteFixture {
protected:
    void SetUp() override {
        // An ASSERT inside Start only returns from Start, so this wrapper is what stops SetUp from
        // logging in without a client.
        ASSERT_NO_FATAL_FAILURE(Start(WithEnvironment()));
        uid_ = static_cast<int>(Login(R"({"token": "guest:profile-test"})"));
        ASSERT_NE(uid_, 0);
    }

    int uid_ = 0;
};

TEST_F(DevProfileRoutesTest, NicknamesAreCheckedAndCostACard) {
    struct Case { const char* message; int code; };
    // The long name has 13 characters, one over the limit. "阿明" is well formed and gets 403
    // instead of 400, since the player holds no card to pay for it; the frame is refused likewise
    // because he does not own it.
    for (const Case& c : {Case{R"({"name": ""})", 400}, Case{R"({"name": "一二三四五六七八九十一二三"})", 400},
                          Case{R"({"name": "a\u0001b"})", 400}, Case{R"({"name": "阿明"})", 403},
                          Case{R"({"headFrame": "headFrame1"})", 403}, Case{R"({})", 400}})
        EXPECT_EQ(Code(Ask("lobby.handler.updateUserInfo", c.message)), c.code) << c.message;
    // Grants what the 403 cases lacked. The frame is held under the item key headFrame_gold but
    // requested as headFrame1.
    ASSERT_TRUE(server_->Players().Apply(uid_, {DevMove{"cnCard", 1, true, 0}, DevMove{"headFrame_gold", 1, true, 0}}).Ok);
    // Twelve characters, the longest name accepted. They take 36 bytes in UTF-8, so the limit
    // counts characters and not bytes.
    EXPECT_EQ(Code(Ask("lobby.handler.updateUserInfo", R"({"name": "一二三四五六七八九十一二"})")), 200);
    EXPECT_EQ(server_->Players().ItemAmount(uid_, "cnCard"), 0);
    EXPECT_EQ(Code(Ask("lobby.handler.updateUserInfo", R"({"headFrame": "headFrame1"})")), 200);
    auto info = server_->Players().PlayerInfo(uid_);
    EXPECT_EQ(JsonUtil::GetString(Value(info), "social.nickname"), "一二三四五六七八九十一二");
    EXPECT_EQ(JsonUtil::GetString(Value(info), "social.headFrame"), "headFrame1");
}

TEST_F(DevProfileRoutesTest, FreeAvatarsRunOutAndPaidOnesAreBought) {
    // Choosing the same avatar again still uses up a free change, so three identical requests
    // exhaust the allowance.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Code(Ask("lobby.item.changeAvatar", R"({"id": 2})")), 200);
    EXPECT_EQ(Code(Ask("lobby.item.changeAvatar", R"({"id": 3})")), 403);
    auto list = Ask("lobby.item.getAvatarList", R"({"channel": "dev"})");
    EXPECT_EQ(JsonUtil::GetInt(Value(list), "freeChangeCount"), 0);
    // The list is indexed from 0 and ids start at 1, so entry 1 is avatar 2: the refused change to
    // 3 left it in use.
    EXPECT_EQ(JsonUtil::GetInt(Value(list), "avatarList[1].use"), 1);
    const std::int64_t cash = server_->Players().Amount(uid_, "cash");
    // Avatar 5 has a price, so it can be had with no free changes left: 5000 cash is taken once
    // and the avatar is then owned.
    EXPECT_EQ(Code(Ask("lobby.item.changeAvatar", R"({"id": 5})")), 200);
    EXPECT_EQ(server_->Players().Amount(uid_, "cash"), cash - 5000);
    EXPECT_EQ(Code(Ask("lobby.item.changeAvatar", R"({"id": 5})")), 200) << "owned now: no second charge";
    EXPECT_EQ(server_->Players().Amount(uid_, "cash"), cash - 5000);
    EXPECT_EQ(JsonUtil::GetInt(Value(Ask("lobby.item.getAvatarList", "{}")), "avatarList[4].own"), 1);
    EXPECT_EQ(Code(Ask("lobby.item.changeAvatar", R"({"id": 99})")), 404);
}

TEST_F(DevProfileRoutesTest, RankPagesAndHonours) {
    auto first = Ask("lobby.rank.getList", R"({"rankKey": "cash", "pageIndex": 1})");
    EXPECT_EQ(JsonUtil::GetArray(Value(first), "rankRecords")->Count(), 10u);
    EXPECT_EQ(JsonUtil::GetInt(Value(first), "total"), 26);
    EXPECT_GT(JsonUtil::GetInt(Value(first), "selfRankNumber"), 0);
    // With 26 entries at 10 a page, the third page holds the remaining 26 - 20 = 6.
    auto last = Ask("lobby.rank.getList", R"({"rankKey": "cash", "pageIndex": 3})");
    EXPECT_EQ(JsonUtil::GetArray(Value(last), "rankRecords")->Count(), 6u);
    EXPECT_EQ(Code(Ask("lobby.rank.getList", R"({"rankKey": "", "pageIndex": 1})")), 400);
    // Pages are numbered from 1, so 0 is a bad request and not the first page.
    EXPECT_EQ(Code(Ask("lobby.rank.getList", R"({"rankKey": "cash", "pageIndex": 0})")), 400);

    // honorInfo is a string that itself contains JSON, hence the second parse before its fields
    // can be read.
    auto honours = JsonLite::DeserializeObject(
        JsonUtil::GetString(Value(Ask("lobby.handler.playerHonor", "{}")), "honorInfo").value_or("{}"));
    EXPECT_EQ(JsonUtil::GetArray(honours, "honorLevel")->Count(), 6u);
    EXPECT_TRUE(JsonUtil::GetBool(honours, "honorLevel[0].isEffective"));
    EXPECT_EQ(JsonUtil::GetInt(honours, "honorLevel[1].nextLevelScore"), 3);
}

}  // namespace
}  // namespace dova
