/*
 * Fills the Store with banner JSON, loads the CardLobby scene and steps the clock, asking after
 * each step which slide of the strip rests at x 0. Two further tests skip the carousel's timing:
 * one feeds the banner parser text it must refuse, the other checks how a start time is worded.
 * The timed test is one running clock, so changing one RunFor moves every check after it.
 */
#include "lobby/LobbyCompetitionInfo.h"

#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "engine/ui/Text.h"
#include "tests/lobby/LobbyViewFixture.h"
#include "ui/UIGrid.h"

#define kBanners "Canvas/Lobby/Side/Banners"
#define kNotice kBanners "/Notice"
#define kResult kBanners "/Result"

namespace dova {
namespace {

class LobbyCompetitionInfoTest : public test::LobbyViewFixture {
protected:
    void SetUp() override {
        LobbyViewFixture::SetUp();
        world->Scenes().Templates().AddFile(
            "CardLobby", std::string(DOVA_SOURCE_DIR) + "/assets/bundles/scenes/cardlobby/CardLobby.scene");
    }
    // First place has two prizes, second place one and third place none, so one banner covers the
    // three ways an award line can end.
    static std::string Banner(const char* title) {
        return std::string(R"({"title": ")") + title + R"(", "startTime": 0, "awards": [
            {"awards": [{"key": "cash", "amount": 50000}, {"key": "luckCard", "amount": 1}]},
            {"awards": [{"key": "cash", "amount": 20000}]}]})";
    }
    Node* Find(const char* path) const { return world->Find(path); }
    /// The title of the notice slide that sits in view (x 0), or "".
    std::string ShownNotice() const {
        for (const char* slide : {kNotice "/T1", kNotice "/T2"}) {
            Node* n = Find(slide);
            // Slides move sideways, so being active is not enough: only one within 1 unit of x 0
            // counts. While both are on their way the answer is "".
            if (n && n->ActiveInHierarchy() && std::abs(n->LocalPosition().x) < 1)
                return n->GetComponent<LobbyCompetitionNotice>()->Title.Get()->GetText();
        }
        return "";
    }
    std::string ShownResult() const {
        for (const char* slide : {kResult "/T1", kResult "/T2"}) {
            Node* n = Find(slide);
            if (n && n->ActiveInHierarchy() && std::abs(n->LocalPosition().x) < 1)
                return n->GetComponent<LobbyCompetitionResult>()->Title.Get()->GetText();
        }
        return "";
    }
};

TEST_F(LobbyCompetitionInfoTest, TheCarouselPlaysNoticesResultsAndPicturesInTurn) {
    Store::Root().Set("resource.dova.match.banner.advance",
                      "[" + Banner("甲赛") + "," + Banner("乙赛") + "]");
    std::string ranks = R"([{"title": "昨日赛", "rankList": [)";
    // Twelve ranked players, two more than the result banner may list.
    for (int i = 0; i < 12; ++i)
        ranks += std::string(i ? "," : "") + R"({"nickname": "玩家十一个字的名字长长)" +
                 std::to_string(i) + R"(", "awards": [{"key": "cash", "amount": 100}]})";
    ranks += "]}]";
    Store::Root().Set("resource.dova.match.banner.result", ranks);
    // The banner data is in the Store before the scene loads, so the first cycle already plays it.
    LoadScene("CardLobby");
    ASSERT_NE(Find(kBanners), nullptr);
    auto* info = Find(kBanners)->GetComponent<LobbyCompetitionInfo>();
    ASSERT_NE(info, nullptr);

    RunFor(1);
    EXPECT_EQ(ShownNotice(), "甲赛");
    auto* first = Find(kNotice "/T1")->GetComponent<LobbyCompetitionNotice>();
    // 50000 is written as 5万, and 等 stands for the second prize that is left out. Second place has
    // a single prize and no 等; third place has no awards and keeps its bare label.
    EXPECT_EQ(first->Content.Get()->GetText(),
              "<color=#9d7d6a>第一名:</color>   5万个金币等\n<color=#9d7d6a>第二名:</color>   "
              "2万个金币\n<color=#9d7d6a>第三名:</color>   ");
    // The banner JSON has no fee, which reads as free entry.
    EXPECT_EQ(first->Fee.Get()->GetText(), "免费报名");
    RunFor(10);  // 11 s: the second banner has come in
    EXPECT_EQ(ShownNotice(), "乙赛");
    RunFor(10);  // 21 s: the result banner
    EXPECT_EQ(ShownResult(), "昨日赛前十名");
    auto* grid = Find(kResult "/T1/Grid")->GetComponent<UIGrid>();
    EXPECT_EQ(grid->GetDataCount(), 10);  // at most ten rows
    RunFor(10);  // 31 s: the first picture
    EXPECT_EQ(info->CurrentImage(), 0);
    EXPECT_NEAR(Find(kBanners "/Pictures/Hall")->LocalPosition().x, 0, 1);
    RunFor(5);  // 36 s: the second picture
    EXPECT_EQ(info->CurrentImage(), 1);
    // New banners from the server take over from the next cycle.
    Store::Root().Set("resource.dova.match.banner.advance", "[" + Banner("丙赛") + "]");
    // The checks fit ten seconds for each notice and result and five for each picture: 2 x 10 + 10
    // + 2 x 5 = 40 s a cycle. The new banner was stored at 36 s and is looked for 1.5 s into the
    // second cycle.
    RunFor(5.5);  // 41.5 s: the next cycle
    EXPECT_EQ(ShownNotice(), "丙赛");
}

TEST_F(LobbyCompetitionInfoTest, BannerTextsThatAreNoArraysGiveNoBanners) {
    EXPECT_EQ(LobbyBannerInfo::Parse(Value("")), nullptr);
    EXPECT_EQ(LobbyBannerInfo::Parse(Value("{\"title\": 1}")), nullptr);
    EXPECT_EQ(LobbyBannerInfo::Parse(Value("[1, ")), nullptr);
    // An empty array is valid and gives a list, which keeps "no banners" apart from the null for
    // unreadable text.
    ASSERT_NE(LobbyBannerInfo::Parse(Value("[]")), nullptr);
    // With neither banners nor server data the strip only shows its pictures.
    Store::Root().Set("resource.dova.match.banner.advance", "not json");
    LoadScene("CardLobby");
    ASSERT_NE(Find(kBanners), nullptr);
    RunFor(1);
    EXPECT_EQ(ShownNotice(), "");
    // With no notice or result ahead of it, the first picture is in place after 1 s; in the full
    // cycle it is checked at 31 s.
    EXPECT_NEAR(Find(kBanners "/Pictures/Hall")->LocalPosition().x, 0, 1);
}

TEST_F(LobbyCompetitionInfoTest, StartTimesReadTodayTomorrowOrTheDate) {
    const DateTime now = DataUtil::ServerTime();
    // The wording goes by the calendar day, so the expected texts hold whether the test runs
    // before or after 20:00.
    const DateTime today(now.Year(), now.Month(), now.Day(), 20, 0, 0);
    auto ms = [](const DateTime& t) { return static_cast<double>(DataUtil::ToTimestamp(t, true)); };
    EXPECT_EQ(LobbyCompetitionNotice::StartText(ms(today)), "今天 20:00");
    EXPECT_EQ(LobbyCompetitionNotice::StartText(ms(today.AddDays(1))), "明天 20:00");
    // From two days ahead the hour is dropped and only the date is shown.
    EXPECT_EQ(LobbyCompetitionNotice::StartText(ms(today.AddDays(2))),
              today.AddDays(2).Format("yyyy-MM-dd"));
}

}  // namespace
}  // namespace dova
