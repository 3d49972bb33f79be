/*
 * Opens the honor window from its asset and checks its three tabs: the level ladder, the week and
 * the champion titles. The first window test follows the window's own fetch and the clearing of
 * its badge. The others replace the fetched data by handing JSON text to SetHonorInfo, then switch
 * tabs through the toggles and read the shown texts and nodes. Level and Info build that text, and
 * Cell finds a level's row on the ladder.
 */
#include "lobby/UIHonorMain.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "tests/lobby/LobbyLiveWindowFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

TEST(UIWeekHonorInfoTest, ChangesAreColouredBySign) {
    // Above zero is one colour, zero and below the other. The colour alone tells the direction: -4
    // is written as 4. The flag adds 次.
    EXPECT_EQ(UIWeekHonorInfo::ChangeText(5, false), "<color=#FBDA61>5</color>");
    EXPECT_EQ(UIWeekHonorInfo::ChangeText(0, false), "<color=#21D5BE>0</color>");
    EXPECT_EQ(UIWeekHonorInfo::ChangeText(-4, true), "<color=#21D5BE>4次</color>");
}

// Builds the JSON of one level. With exactly two rewards the first is a head frame; any other
// number gives only cash.
std::string Level(int level, bool held, int next, int current, int rewards) {
    std::string reward = "[";
    for (int i = 0; i < rewards; ++i)
        reward += std::string(i ? "," : "") + (i == 0 && rewards == 2 ? R"({"key": "headFrame_gold", "amount": 1})"
                                                                      : R"({"key": "cash", "amount": 1500})");
    reward += "]";
    return "{\"level\": " + std::to_string(level) + ", \"name\": \"L" + std::to_string(level) +
           "\", \"isEffective\": " + (held ? "true" : "false") + ", \"nextLevelScore\": " + std::to_string(next) +
           ", \"currentLevelScore\": " + std::to_string(current) +
           ", \"firstTimeDate\": 1798617600000, \"gainPlayerCount\": 42, \"valid\": \"永久有效\", \"condition\": \"c\", \"reward\": " +
           reward + "}";
}

class UIHonorMainTest : public test::LobbyLiveWindowFixture {
protected:
    void SetUp() override {
        LobbyLiveWindowFixture::SetUp();
        // Both window templates are added before a test opens the honor window by name.
        AddAssetWindow("HonorWindow");
        AddAssetWindow("ChampionDetailWindow");
        Store::Root().Set("resource.itemCfg", JsonLite::DeserializeObject(R"({
            "cash": {"key": "cash", "name": "金币", "icon": "cash", "unit": "个"},
            "headFrame_gold": {"key": "headFrame_gold", "name": "金色头像框", "icon": "headFrame1", "unit": "个"}})"));
        Watch("badge.clear.count");
    }
    UIHonorLevelItem* Cell(UIHonorMain* main, int level) {
        Node* content = &main->LevelList.Get()->Grid.Get()->GetContent()->GetNode();
        // Rows are found by the level in their data, not by position, and inactive children are
        // skipped. Null means that no active row shows the level.
        for (std::size_t k = 0; k < content->ChildCount(); ++k)
            if (auto* c = content->Child(k)->GetComponent<UIHonorLevelItem>();
                c && content->Child(k)->ActiveSelf() && JsonUtil::GetInt(c->itemData, "level") == level)
                return c;
        return nullptr;
    }
    // The week's figures are fixed and include a negative change, zeros and a fraction; only
    // levels and champions vary by test.
    std::string Info(const std::string& levels, const std::string& champions = "[]") {
        return R"({"weekly": {"luckCardChange": 0, "masterScoreChange": -3, "enterFinalCount": 2,
                   "enterRewardCount": 0, "leadingPct": 0.876, "maxLevelName": "L2"}, "honorLevel": )" +
               levels + ", \"champion\": " + champions + "}";
    }
};

TEST_F(UIHonorMainTest, TheWindowFetchesOnceAndOpensOnTheLadder) {
    Login();
    Store::Root().Set("badges.honor.value", 2);
    auto* main = Open<UIHonorMain>("HonorWindow");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitSent("lobby.handler.playerHonor"));
    // The request being sent is not enough: the ladder is filled only when the reply has been
    // read.
    ASSERT_TRUE(PumpUntil([&] { return main->honorLevels != nullptr; }));
    Frames();
    EXPECT_TRUE(Shown(main->LevelGo));
    EXPECT_FALSE(Shown(main->LuckGo));
    // The ladder is the tab shown first, and showing it raises the clearing of the "honor" badge.
    ASSERT_EQ(raised.size(), 1u) << "the badge is cleared once per showing";
    EXPECT_EQ(JsonUtil::GetString(raised[0].second, "key"), "honor");
    main->LuckToggle.Get()->SetIsOn(true);
    EXPECT_TRUE(Shown(main->LuckGo));
    // The week's tab clears nothing, so the count stays at one; going back to the ladder clears
    // the badge again and makes it two.
    EXPECT_EQ(raised.size(), 1u);
    main->LevelToggle.Get()->SetIsOn(true);
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_EQ(Sent("lobby.handler.playerHonor").size(), 1u) << "tabs do not fetch again";
}

TEST_F(UIHonorMainTest, LevelsProgressRewardsAndTheWeek) {
    Login();
    // Sharing is switched on here; the share node is expected further down for a held level.
    Store::Root().Set("resource.enables.isShare", true);
    auto* main = Open<UIHonorMain>("HonorWindow");
    ASSERT_NE(main, nullptr);
    Frames();
    // Level 1 is held, level 2 stands at 150 of 200, level 3 is not held and has no score, and
    // level 4 is held without rewards.
    const std::string levels = "[" + Level(1, true, 0, 0, 1) + "," + Level(2, false, 200, 150, 4) + "," +
                               Level(3, false, 0, 0, 2) + "," + Level(4, true, 0, 0, 0) + "]";
    main->SetHonorInfo(Value(Info(levels)));
    Frames();
    UIHonorLevelList* list = main->LevelList.Get();
    // The level worked towards is selected: 150 of 200 is 75%, four rewards scroll.
    EXPECT_EQ(list->CurHonor.Get()->GetText(), "L2");
    EXPECT_EQ(list->ProgressText.Get()->GetText(), "75%");
    EXPECT_EQ(Cell(main, 2)->ProgressText.Get()->GetText(), "75%");
    EXPECT_TRUE(list->Scroll.Get()->horizontal);
    // 295.9 is the width checked below for two rewards; four need a different one.
    EXPECT_NE(list->AwardContent.Get()->Rect()->sizeDelta.x, 295.9f);
    // A held level shows its date; one not held its lock and holders.
    EXPECT_NE(Cell(main, 1)->Time.Get()->GetText().find("获得"), std::string::npos);
    EXPECT_FALSE(Shown(Cell(main, 1)->Lock));
    EXPECT_TRUE(Shown(Cell(main, 3)->Lock));
    EXPECT_EQ(Cell(main, 3)->Time.Get()->GetText(), "已有42人获得");

    // Selects through the data, without a click. Two rewards fit, so scrolling is off and the
    // width is back at 295.9.
    list->SetSelectedInfo(JsonLite::DeserializeObject(Level(3, false, 0, 0, 2)));
    EXPECT_FALSE(list->Scroll.Get()->horizontal);
    EXPECT_FLOAT_EQ(list->AwardContent.Get()->Rect()->sizeDelta.x, 295.9f);
    // Level 3 has two rewards, so its first one is the head frame.
    Node* first = list->AwardContent.Get()->Child(0);
    EXPECT_EQ(first->GetComponentInChildren<Text>()->GetText(), "") << "a head frame has no amount";
    EXPECT_TRUE(Shown(list->NormalObject));
    EXPECT_FALSE(Shown(list->ShareObject));
    // A held level swaps the normal node for the share node, and an empty reward list hides its
    // title.
    list->SetSelectedInfo(JsonLite::DeserializeObject(Level(4, true, 0, 0, 0)));
    EXPECT_TRUE(Shown(list->ShareObject));
    EXPECT_FALSE(Shown(list->NormalObject));
    EXPECT_FALSE(Shown(list->RewardTitle));

    main->LuckToggle.Get()->SetIsOn(true);
    UIWeekHonorInfo* week = main->WeeklyInfo.Get();
    // 0.876 reads 87%, so the fraction is cut off; rounding would give 88%.
    EXPECT_EQ(week->RankPercent.Get()->GetText(), "87%");
    // The change of -3 loses its sign and takes the colour for zero and below. The two finals
    // below are a count, so they carry 次.
    EXPECT_EQ(week->MastScore.Get()->GetText(), "<color=#21D5BE>3</color>");
    EXPECT_EQ(week->FinalTimes.Get()->GetText(), "<color=#FBDA61>2次</color>");

    // Text that is no JSON object keeps what was there.
    main->SetHonorInfo(Value("not json"));
    EXPECT_TRUE(main->honorLevels);
}

TEST_F(UIHonorMainTest, ChampionRowsAreDeletedLocallyInEditMode) {
    Login();
    auto* main = Open<UIHonorMain>("HonorWindow");
    ASSERT_NE(main, nullptr);
    Frames();
    // No levels and two titles; the second title has no rewards and must still get a row.
    main->SetHonorInfo(Value(Info("[]", R"([{"id": "a", "name": "周赛", "time": 1798617600000, "rewards": [{"key": "cash", "amount": 5}]},
                                           {"id": "b", "name": "月赛", "time": 1798617600000}])")));
    main->ChampionToggle.Get()->SetIsOn(true);
    Frames();
    UIChampionList* list = main->ChampionList.Get();
    Node* content = &list->Grid.Get()->GetContent()->GetNode();
    std::vector<UIChampionItem*> cells;
    // Only active children count as rows, since the grid's content may hold others.
    for (std::size_t k = 0; k < content->ChildCount(); ++k)
        if (auto* c = content->Child(k)->GetComponent<UIChampionItem>(); c && content->Child(k)->ActiveSelf()) cells.push_back(c);
    ASSERT_EQ(cells.size(), 2u);
    // The check boxes stay hidden until editing starts.
    EXPECT_FALSE(Shown(cells[0]->Check.node));
    list->OnEditBtnClick();
    EXPECT_TRUE(cells[0]->selectStart);
    EXPECT_TRUE(Shown(list->DeleteBtn));
    // Ticking a row puts its id in deleteIds at once; nothing is removed before the delete button
    // is used.
    cells[0]->Check.Get()->SetIsOn(true);
    EXPECT_EQ(list->deleteIds, std::vector<std::string>{"a"});
    list->OnDeleteBtnClick();
    // The title leaves the list's own data, and the edit button returns in the same call.
    EXPECT_EQ(list->listData->Count(), 1u);
    EXPECT_EQ(JsonUtil::GetString(list->listData->At(0), "id"), "b");
    EXPECT_TRUE(Shown(list->EditBtn));
    // The lobby routes sent are the honor fetches and one other, so a request made by the deletion
    // would break the count.
    EXPECT_EQ(Routes("lobby.").size(), Sent("lobby.handler.playerHonor").size() + 1) << "no route deletes titles";
}

}  // namespace
}  // namespace dova
