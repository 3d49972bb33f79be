#include "match/MatchCells.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "match/UIRankingWindows.h"
#include "tests/match/MatchViewFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class MatchCellsTest : public test::MatchViewFixture {
protected:
    UIRankingWindow* Rank(int type) {
        auto data = JsonObject::Create();
        data->Set("matchId", "m1");
        data->Set("title", "周赛");
        data->Set("type", type);
        return Open<UIRankingWindow>("CompetitionRankWindow", Value(data));
    }
    UIMatchRankItem* Row(UIRankingWindow* w, const char* entry) {
        auto wrapped = JsonObject::Create();
        wrapped->Set("itemData", JsonLite::DeserializeObject(entry));
        UIMatchRankItem* row = w->MyRank.Get();
        row->IsMyRank = false;
        row->UpdateItem(Value(wrapped));
        return row;
    }
};

TEST_F(MatchCellsTest, RankRowsFollowTheirRankingType) {
    UIRankingWindow* w = Rank(3);
    struct Case {
        const char* entry;
        const char* rank;
        const char* score;
        const char* award;
    };
    for (const Case& c : {
             Case{R"({"type": 3, "rank": -1, "score": 5})", "未参赛", "-", ""},
             Case{R"({"type": 3, "rank": 7, "score": 5, "awards": [{"key": "cash", "amount": 20000}]})", "第7名", "5", "2万金币"},
             Case{R"({"type": 1, "rank": 9, "score": 40, "promoteState": 8})", "第9名", "已淘汰", nullptr},
             Case{R"({"type": 2, "rank": 4, "score": 40, "promoteState": 128})", "第4名", "40", "晋级成功"},
             Case{R"({"type": 2, "rank": 4, "score": 40, "promoteState": 256})", "第4名", "40", "等待晋级"},
             Case{R"({"type": 2, "rank": 4, "score": 40, "promoteState": 8})", "第4名", "40", "已淘汰"},
             Case{R"({"type": 2, "rank": 4, "score": 40})", "第4名", "40", "比赛中"}}) {
        UIMatchRankItem* row = Row(w, c.entry);
        row->AwardText.Get()->SetText("unchanged");
        row->UpdateData();
        EXPECT_EQ(row->RankText.Get()->GetText(), c.rank) << c.entry;
        EXPECT_EQ(row->Score.Get()->GetText(), c.score) << c.entry;
        EXPECT_EQ(row->AwardText.Get()->GetText(), c.award ? c.award : "unchanged") << c.entry;
    }
    UIMatchRankItem* top = Row(w, R"({"type": 3, "rank": 2})");
    EXPECT_TRUE(top->RankIcon.Get()->GetNode().ActiveSelf());
    EXPECT_FALSE(top->RankText.Get()->GetNode().ActiveSelf());
}

TEST_F(MatchCellsTest, TheResultsWindowShowsTheOwnRowAsAbsentWithoutMyself) {
    UIRankingWindow* w = Rank(3);
    EXPECT_FALSE(w->MyRank.Get()->GetNode().ActiveSelf());
    EXPECT_EQ(w->ExDataText.Get()->GetText(), "获得奖励");
    Reply("lobby.match.getMatchRankInfo", R"({"code": 200, "ranks": [{"rank": 1, "score": 9}, {"rank": 2, "score": 8}]})");
    EXPECT_TRUE(w->MyRank.Get()->GetNode().ActiveSelf());
    EXPECT_EQ(w->MyRank.Get()->RankText.Get()->GetText(), "未参赛");
    EXPECT_EQ(w->MyRank.Get()->Score.Get()->GetText(), "-");
    EXPECT_EQ(w->RankList.Get()->GetDataCount(), 2);
    EXPECT_EQ(JsonUtil::GetInt(w->RankList.Get()->GetData()->At(1), "type"), 3);
}

TEST_F(MatchCellsTest, PrizeRowsShowAPictureForTheTopThreeAndRangesAsText) {
    auto* w = Open<UIRealTimeRankingWindow>("RealTimeRankingWindow");
    ASSERT_TRUE(w);
    UIGrid* grid = w->AwardGrid.Get();
    grid->GetNode().Parent()->SetActive(true);
    grid->SetData(JsonLite::DeserializeObject(R"([{"upper": 1, "lower": 1, "awards": []},
        {"upper": 4, "lower": 4, "awards": []}, {"upper": 4, "lower": 10, "awards": [{"key": "cash", "amount": 500}]}])").AsArray(), 0);
    RunFrames(1);
    auto rows = All<UIMatchAwardItem>(grid->GetNode());
    ASSERT_GE(rows.size(), 3u);
    EXPECT_TRUE(rows[0]->RankIcon.Get()->GetNode().ActiveSelf());
    EXPECT_EQ(rows[1]->RankText.Get()->GetText(), "第4名");
    EXPECT_EQ(rows[2]->RankText.Get()->GetText(), "第4-10名");
    EXPECT_EQ(rows[2]->AwardText.Get()->GetText(), "500金币");
}

}  // namespace
}  // namespace dova
