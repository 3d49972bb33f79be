/*
 * Checks how room configurations from the store turn into cells in the two rooms windows, and how
 * MarkHighlight picks the room to recommend. The window tests fill "resource.dova" first, open a
 * window, and then collect its active cells by room index. Later writes to the store must show in
 * cells that already exist, without reopening the window. The highlight test needs no window,
 * since MarkHighlight is static and writes its result into the room array.
 */
#include "lobby/UIRoomItem.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "lobby/UIRoomsWindow.h"
#include "tests/lobby/LobbyViewFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class UIRoomItemTest : public test::LobbyViewFixture {
protected:
    /// The filled cells of a grid by their room index.
    template <class Cell>
    static std::map<int, Cell*> Cells(UIGrid& grid) {
        std::vector<Cell*> all;
        grid.GetContent()->GetNode().GetComponentsInChildren(all);
        // Keyed by index so that callers can match a cell to its room whatever the order of the
        // children.
        std::map<int, Cell*> byIndex;
        for (Cell* cell : all)
            if (cell->GetNode().ActiveSelf()) byIndex[cell->index] = cell;
        return byIndex;
    }
};

TEST_F(UIRoomItemTest, GoldCellsShowBaseScoresAndEntryAmountsInWanAndYi) {
    struct Case {
        long long base, min;
        const char* baseText;  // the big cell: "基数 …"
        const char* compactBase;
        const char* entry;
    };
    // The two amounts switch to 万 at different points. A base score stays in full up to 99999 and
    // then loses its fraction: 123456 gives 12万, 250000000 gives 2亿. An entry amount switches at
    // 10000 and keeps one decimal when there is one: 12345 gives 1.2万, 1500000 gives 150万.
    const Case cases[] = {
        {99999, 9999, "基数 99999", "99999", "9999"},
        {100000, 10000, "基数 10万", "10万", "1万"},
        {123456, 12345, "基数 12万", "12万", "1.2万"},
        {5, 1500000, "基数 5", "5", "150万"},
        {250000000, 300000000, "基数 2亿", "2亿", "3亿"},
    };
    auto rooms = JsonArray::Create();
    // Ids start at 1 while cell indexes start at 0, so the cell at index i shows the room with id
    // i + 1.
    int id = 1;
    for (const Case& c : cases) {
        auto room = JsonObject::Create();
        room->Set("id", id++);
        room->Set("name", "场");
        room->Set("level", 1);
        room->Set("baseScore", static_cast<std::int64_t>(c.base));
        room->Set("minScore", static_cast<std::int64_t>(c.min));
        room->Set("timeConfigs", JsonLite::DeserializeObject(R"({"isOpen": 1, "explain": "全天"})"));
        rooms->Add(room);
    }
    // Both games get the same array, so the big and the compact cells are compared on identical
    // numbers.
    Store::Root().Set("resource.dova.goldRoomConfigs.xlmj", rooms);
    Store::Root().Set("resource.dova.goldRoomConfigs.xzdd", rooms);
    // Belongs to room id 2, which is the cell at index 1.
    Store::Root().Set("resource.onlinePlayersNumber.xlmj_gold_2", 42);

    auto* list = Open<UIRoomsWindow>("ShowRoomsWindow", R"({"gameType": "xlmj", "boardType": 2})");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GameTypeTxt.Get()->GetText(), "血流换三张");
    EXPECT_EQ(list->OpenTime.Get()->GetText(), "全天");
    auto big = Cells<UIRoomItem>(*list->mGrid.Get());
    auto* xzdd = Open<UIRoomsWindowXZDD>("ShowRoomsWindow_xzdd",
                                         R"({"gameType": "xzdd", "boardType": 2})");
    ASSERT_NE(xzdd, nullptr);
    EXPECT_EQ(xzdd->GameTypeText.Get()->GetText(), "川麻·血战到底");
    auto compact = Cells<UIRoomItem2>(*xzdd->Grid.Get());
    // count() is asked before [] because reading a missing key from a std::map would insert a null
    // cell. The first three rooms must have cells in both grids; later ones may be missing.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // Cells beyond the viewport are made as the list scrolls; the first ones must be there.
        if (!big.count(i) || !compact.count(i)) {
            EXPECT_GE(i, 3) << "cell " << i << " missing";
            continue;
        }
        EXPECT_EQ(big[i]->BaseScore.Get()->GetText(), cases[i].baseText) << i;
        EXPECT_EQ(big[i]->GoldRange.Get()->GetText(), cases[i].entry) << i;
        EXPECT_EQ(compact[i]->BaseScore.Get()->GetText(), cases[i].compactBase) << i;
        EXPECT_EQ(compact[i]->BargainingChip.Get()->GetText(), cases[i].entry) << i;
    }
    // Online counts follow the store; an absent one shows 0.
    EXPECT_EQ(big[1]->RoomNum.Get()->GetText(), "42");
    EXPECT_EQ(big[0]->RoomNum.Get()->GetText(), "0");
    Store::Root().Set("resource.onlinePlayersNumber.xlmj_gold_1", 7);
    // No frame runs between the write and this check: the cell updates inside Set.
    EXPECT_EQ(big[0]->RoomNum.Get()->GetText(), "7");
    EXPECT_EQ(big[0]->OnlineKey(), "resource.onlinePlayersNumber.xlmj_gold_1");
}

TEST_F(UIRoomItemTest, HuntCellsShowTheirAwardAndPriceAndNoPriceWithoutFees) {
    // The window opens with board type 2 and is switched to the hunt list by its toggle, so the
    // gold list is given a room as well.
    Store::Root().Set("resource.dova.goldRoomConfigs.dztdh", JsonLite::DeserializeObject(R"([
        {"id": 1, "level": 1, "baseScore": 1, "minScore": 1000, "dianPaoWithHZLimit": 1,
         "timeConfigs": {"isOpen": 1}}])"));
    // Room 101 holds entries that must be passed over. The award of type 1 comes before the one of
    // type 70, and "minScore" 500 differs from the fee of 25000. Room 102 lacks all of these and
    // has "isOpen" 0.
    Store::Root().Set("resource.dova.huntRoomConfigs.dztdh", JsonLite::DeserializeObject(R"([
        {"id": 101, "level": 1, "minScore": 500, "dianPaoWithHZLimit": 1,
         "timeConfigs": {"isOpen": 1}, "fees": [{"costs": [{"key": "cash", "amount": 25000}]}],
         "awards": [{"type": 1, "gains": []}, {"type": 70, "gains": [{"key": "cash", "amount": 1000}]}],
         "gamePrizes": [{"count": 3, "gains": [{"key": "luckCard", "amount": 1}]},
                        {"count": 5, "gains": [{"key": "cash", "amount": 9}]},
                        {"count": 8, "gains": [{"key": "luckCard", "amount": 2}]}]},
        {"id": 102, "level": 2, "minScore": 500, "timeConfigs": {"isOpen": 0}}])"));
    Store::Root().Set("resource.positionTask.dztdh_hunt_101", JsonLite::DeserializeObject(
                                                                  R"({"isOpen": 2, "double": 1})"));
    Store::Root().Set("resource.matchInfo.dztdh_hunt_101.save", true);
    auto* list = Open<UIRoomsWindow>("ShowRoomsWindow", R"({"gameType": "dztdh", "boardType": 2})");
    ASSERT_NE(list, nullptr);
    list->mHuntToggle.Get()->SetIsOn(true);
    // The hunt grid gets two frames to build its cells after the toggle.
    RunFrames(2);
    auto cells = Cells<UIRoomItem>(*list->mHuntGrid.Get());
    ASSERT_TRUE(cells.count(0) && cells.count(1));
    UIRoomItem& hunt = *cells[0];
    EXPECT_EQ(hunt.BaseScore.Get()->GetText(), "猎神1人：");
    // The price is the cost in "fees", 25000 / 10000 = 2.5, and not "minScore".
    EXPECT_EQ(hunt.GoldRange.Get()->GetText(), "2.5万");
    // Of the three prizes the cell shows the one with count 8 and amount 2, neither the smaller
    // card prize at 3 nor the cash prize at 5.
    EXPECT_EQ(hunt.PlayGameAwardText.Get()->GetText(), "8局赠送2幸运卡");
    EXPECT_TRUE(hunt.SaveIcon.Get()->ActiveSelf());
    EXPECT_TRUE(hunt.HuntMark.Get()->ActiveSelf());
    EXPECT_TRUE(hunt.hzzmMark.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(hunt.hzzmMark.Get()->LocalPosition().x, 60);
    EXPECT_TRUE(hunt.TaskIcon.Get()->GetNode().ActiveSelf());
    EXPECT_FALSE(hunt.LockMask.Get()->ActiveSelf());
    // A room without fees or an award of type 70: no price, no award, and it is closed.
    UIRoomItem& bare = *cells[1];
    // This room does have a "minScore" of 500, yet the price stays blank: a hunt cell does not
    // fall back on it when there are no fees.
    EXPECT_EQ(bare.GoldRange.Get()->GetText(), "");
    EXPECT_EQ(bare.BaseScore.Get()->GetText(), "");
    EXPECT_TRUE(bare.LockMask.Get()->ActiveSelf());
    EXPECT_FALSE(bare.TaskIcon.Get()->GetNode().ActiveSelf());
    // The position task closing hides the icon.
    Store::Root().Set("resource.positionTask.dztdh_hunt_101.isOpen", 0);
    EXPECT_FALSE(hunt.TaskIcon.Get()->GetNode().ActiveSelf());
}

TEST(UIRoomsWindowMarks, TheLastAffordableRoomIsHighlighted) {
    struct Case {
        double chips;
        // One entry for each room, in order; 1 is the recommended room, 0 a room without
        // recommendation.
        std::vector<int> marks;  // -1: no mark
    };
    // With 6000 chips the rooms at 1000 and 5000 are affordable, and the last of them gets 1. With
    // 5000 the result is the same, so the limit itself counts as affordable. With 500 nothing is,
    // and no room gets 1. The first room has no mark in any of these cases.
    const Case cases[] = {
        {6000, {-1, 1, 0}}, {500, {-1, 0, 0}}, {5000, {-1, 1, 0}}, {20000, {-1, 0, 1}}};
    for (const Case& c : cases) {
        auto rooms = JsonLite::DeserializeObject(
                         R"([{"minScore": 1000}, {"minScore": 5000}, {"minScore": 20000}])")
                         .AsArray();
        UIRoomsWindow::MarkHighlight(rooms, c.chips, false);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(JsonUtil::GetInt(rooms->At(i), "highlight", -1), c.marks[i])
                << c.chips << " room " << i;
    }
    // A list of one room gets no "highlight" field, even though 100 chips cover its minimum of 1.
    auto single = JsonLite::DeserializeObject(R"([{"minScore": 1}])").AsArray();
    UIRoomsWindow::MarkHighlight(single, 100, false);
    EXPECT_FALSE(JsonUtil::Exists(single->At(0), "highlight"));
    auto hunt = JsonLite::DeserializeObject(
                    R"([{}, {"fees": [{"costs": [{"amount": 300}]}]}, {"fees": [{"costs": [{"amount": 900}]}]}])")
                    .AsArray();
    // With true the price is read from the first cost in "fees" instead of "minScore": 500 covers
    // 300 but not 900.
    UIRoomsWindow::MarkHighlight(hunt, 500, true);
    EXPECT_EQ(JsonUtil::GetInt(hunt->At(1), "highlight"), 1);
    EXPECT_EQ(JsonUtil::GetInt(hunt->At(2), "highlight"), 0);
}

}  // namespace
}  // namespace dova
