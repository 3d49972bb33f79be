/*
 * Checks how the JSON of a finished hand becomes the texts, sprite names and flags that a result
 * display needs. Tests of one hand parse a small document into a ResultContext and ask it for a
 * single answer, while the countdown, score and sprite lookups are static and need no hand. Seat 0
 * is the viewer, and the names of the other seats are worked out relative to it. Many cases cover
 * absent or unknown input, which mostly yields an empty text instead of an error. The tests share
 * no state and can run in any order.
 */
#include "results/ResultContext.h"

#include <gtest/gtest.h>

#include "json/JsonLite.h"

namespace dova {
namespace {

ResultContext Context(const char* json) { return ResultContext(JsonLite::DeserializeObject(json)); }

TEST(ResultContextTest, CountDownsShowTotalHours) {
    // Hours are not wrapped at a day: 90,000,000 ms is shown as 25:00:00, and above 99 the hour
    // part simply grows wider. Parts of a second are cut off, so 999 ms is already zero, and
    // negative time stops at zero.
    const struct { std::int64_t ms; const char* text; } cases[] = {
        {(1 * 3600 + 2 * 60 + 3) * 1000LL, "01:02:03"},
        {25 * 3600 * 1000LL, "25:00:00"},
        {999, "00:00:00"},
        {-5000, "00:00:00"},
        {(100 * 3600 + 59) * 1000LL, "100:00:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResultContext::FormatRemain(c.ms), c.text) << c.ms;
}

TEST(ResultContextTest, TheOtherSideOfTheWinNamesSeatsOrAllThree) {
    struct Case { std::string result; const char* text; };
    // With uid 1 in seat 0, uid 2 is the next seat (下家), 3 the opposite one (对家) and 4 the
    // previous one (上家). The list [4, 2, 1, 99] keeps its order but drops the viewer's own uid and
    // the unknown 99. Three valid seats are given as a number instead of names.
    const Case cases[] = {
        {R"({"huMethod": ["自摸"], "uidWith": [2, 3, 4]})", "自摸3家"},
        {R"({"huMethod": ["点炮"], "uidWith": [3]})", "点炮<size=16>-对家</size>"},
        {R"({"huMethod": ["点炮"], "uidWith": [4, 2, 1, 99]})", "点炮<size=16>-上家,下家</size>"},
        {R"({"huMethod": []})", "未胡"},
        {R"({})", "未胡"},
    };
    for (const auto& c : cases) {
        const std::string json = R"({"finishedInfo": {}, "players": [{"uid": 1, "result": )" +
                                 c.result + R"(}, {"uid": 2}, {"uid": 3}, {"uid": 4}]})";
        EXPECT_EQ(ResultContext(JsonLite::DeserializeObject(json)).WinTypeText(), c.text) << c.result;
    }
    // An empty result would read "未胡" on its own, so this shows that the drawn hand is tested
    // first.
    EXPECT_EQ(Context(R"({"finishedInfo": {"isHuangZhuang": 1}, "players": [{"uid": 1, "result": {}}]})")
                  .WinTypeText(),
              "流局");
}

TEST(ResultContextTest, TheWinStreakAwardComesOnlyFromMasterScoreEntries) {
    EXPECT_EQ(Context(R"({"players": [{"uid": 1}]})").WinStreakAward("大师分"), "");
    EXPECT_EQ(Context(R"({"players": [{"uid": 1, "gainsItems": {"box": [{"key": "gold", "amount": 5}]}}]})")
                  .WinStreakAward("大师分"),
              "") << "another box entry never writes the award";
    // The gold entry comes after the master score and must not clear or replace the text already
    // found.
    EXPECT_EQ(Context(R"({"players": [{"uid": 1, "gainsItems": {"box": [
                  {"key": "masterScore", "amount": 12}, {"key": "gold", "amount": 5}]}}]})")
                  .WinStreakAward("大师分"),
              "+12大师分");
    // A negative amount brings its own sign, so no plus is put in front.
    EXPECT_EQ(Context(R"({"players": [{"uid": 1, "gainsItems": {"box": [{"key": "masterScore", "amount": -3}]}}]})")
                  .WinStreakAward("大师分"),
              "-3大师分");
}

TEST(ResultContextTest, ScoresGenCountsAndSpritesFollowTheTables) {
    EXPECT_EQ(ResultContext::SeatScore(0), "+0");
    EXPECT_EQ(ResultContext::SeatScore(-7), "-7");
    EXPECT_EQ(ResultContext::GenCount(2), "X2根");
    // A count beyond the table gives an empty text instead of a made-up label.
    EXPECT_EQ(ResultContext::GenCount(5), "");
    EXPECT_EQ(ResultContext::HuTypeSprite("平胡"), "text_JBH");
    EXPECT_EQ(ResultContext::HuTypeSprite("未胡"), "");
    EXPECT_EQ(ResultContext::HuTypeIcon("平胡"), "");
    EXPECT_EQ(ResultContext::HuTypeIcon("清·金钩钓"), "QJGD");
    // The time in milliseconds is far above the 32-bit limit of 2147483647, so it has to stay a
    // 64-bit value all the way. The skip flag arrives as the number 1 and is read as a boolean.
    const auto ctx = Context(R"({"finishedInfo": {"skipSettlement": 1, "type": 6,
        "expiredTimer": 1767096000000}, "players": []})");
    EXPECT_TRUE(ctx.SkipSettlement());
    EXPECT_EQ(ctx.FinishedType(), 6);
    EXPECT_EQ(ctx.ExpiredTimer(), 1767096000000LL);
}

TEST(ResultContextTest, OnlySeatsWithAPlayerHaveARow) {
    const auto ctx = Context(R"({"players": [{"uid": 7}, {"uid": 0}, {"nickname": "x"}]})");
    EXPECT_TRUE(ctx.Seated(0));
    EXPECT_FALSE(ctx.Seated(1)) << "uid 0 is an empty seat";
    EXPECT_FALSE(ctx.Seated(2)) << "no uid at all";
    EXPECT_FALSE(ctx.Seated(3)) << "past the players";
    EXPECT_FALSE(Context(R"({})").Seated(0)) << "no players";
}

// The first six types share their sprite with the general table. The rest give an empty name, so a
// row has to cope with having no sprite.
TEST(ResultContextTest, XueLiuRowsNameFewerHandTypes) {
    for (const char* type : {"未听", "平胡", "清一色", "碰碰胡", "清碰", "花猪"})
        EXPECT_EQ(ResultContext::XLHuTypeSprite(type), ResultContext::HuTypeSprite(type)) << type;
    for (const char* type : {"七对", "金钩钓", "未胡", ""})
        EXPECT_EQ(ResultContext::XLHuTypeSprite(type), "") << type;
}

}  // namespace
}  // namespace dova
