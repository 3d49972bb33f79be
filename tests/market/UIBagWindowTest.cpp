/*
 * Opens the bag window on item data put straight into the store and checks the cells it lists,
 * their expiry marks and how often it asks for a refresh. The fixture intercepts the refresh and
 * badge messages and counts them, so nothing answers a refresh by itself. A test therefore sends
 * ITEM_CHANGED by hand, which makes the window build its list. Items, configuration and messages
 * all pass through the one Store::Root(), and the configuration is in place before a window opens.
 */
#include "market/UIBagWindow.h"

#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "market/BagCell.h"
#include "market/ItemController.h"
#include "market/MarketComponents.h"
#include "tests/ui/UIFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class UIBagWindowTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterMarketComponents(ComponentRegistry::Default());
        AddAssetWindow("BagWindow");
        LoadScene();
        // Ticket has order 1, a corner label and an eleven-character name; gold has order 2 and no
        // corner, so cell 0 and cell 1 can be told apart.
        Store::Root().Set("resource.itemCfg", JsonLite::DeserializeObject(R"({
            "ticket": {"name": "参赛券很长很长的名字呀", "icon": "ticket", "display": 1, "order": 1,
                       "corner": "限时"},
            "gold": {"name": "金币", "icon": "gold", "display": 1, "order": 2}})"));
        // Counted here and stopped, so no request goes out.
        Store::Root().Register(
            this, ItemController::ITEM_REFRESH,
            [this](Store*, ObserverCallbackEventArgs& e) {
                ++refreshes;
                e.Handled = true;
            },
            1000);
        // Counted here and stopped before any badge controller.
        Store::Root().Register(
            this, "badge.clear.count",
            [this](Store*, ObserverCallbackEventArgs& e) {
                ++badgeClears;
                e.Handled = true;
            },
            1000);
    }
    static void SetItems(const char* json) {
        Store::Root().Set("user.items", JsonLite::DeserializeObject(json));
    }
    std::vector<BagCell*> Cells(UIBagWindow& bag) {
        std::vector<BagCell*> cells;
        bag.GetNode().GetComponentsInChildren(cells);
        // Inactive cells are dropped so that the size is the number of visible cells.
        std::erase_if(cells, [](BagCell* c) { return !c->GetNode().ActiveInHierarchy(); });
        return cells;
    }
    int refreshes = 0;
    int badgeClears = 0;
};

TEST_F(UIBagWindowTest, AnExpiredBatchRefreshesOncePerBagSession) {
    // A batch without "expireTime" counts as expired long ago.
    SetItems(R"({"ticket": {"amount": 2, "isNew": true, "list": [{"amount": 2}]},
                 "gold": {"amount": 5, "list": [{"amount": 5, "expireTime": -1}]}})");
    UIWindow* window = UIWindowController::CreateWindow("BagWindow");
    ASSERT_NE(window, nullptr);
    RunFrames(2);
    auto* bag = window->GetComponent<UIBagWindow>();
    EXPECT_EQ(refreshes, 1);  // the first frame asks
    EXPECT_EQ(bag->Builds(), 0);
    // Takes the place of the refresh reply; until it comes the window has built nothing.
    Store::Root().Do(ItemController::ITEM_CHANGED);
    RunFrames(1);
    EXPECT_EQ(bag->Builds(), 1);
    EXPECT_EQ(badgeClears, 1);
    auto cells = Cells(*bag);
    ASSERT_EQ(cells.size(), 2u);
    // Eight of the eleven characters are kept and two dots follow.
    EXPECT_EQ(cells[0]->Name.Get()->GetText(), "参赛券很长很长的..");
    EXPECT_TRUE(cells[0]->ExpireMark.Get()->ActiveSelf());
    EXPECT_TRUE(cells[0]->Corner.Get()->ActiveSelf());
    // An expireTime of -1 gives no mark, unlike the ticket's missing one.
    EXPECT_FALSE(cells[1]->ExpireMark.Get()->ActiveSelf());
    EXPECT_FALSE(cells[1]->Corner.Get()->ActiveSelf());

    RunFor(9.5);
    EXPECT_EQ(refreshes, 1);
    // The second request falls between 9.5 and 10.5 seconds after the first build.
    RunFor(1);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(cells[0]->expireCD.Get()->GetText(), "已过期");

    // The server has not moved the batch yet: rebuilding does not ask again.
    Store::Root().Do(ItemController::ITEM_CHANGED);
    // Longer than the wait that led to the second request, so a third one would show.
    RunFor(12);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(bag->Builds(), 2);
    // The store's own batches were not extended by the listing.
    EXPECT_FALSE(Store::Root().GetJsonObject("user.items.ticket.list[0]")->Contains("config"));
}

TEST_F(UIBagWindowTest, CountdownShowsDaysForASoonExpiringBatch) {
    // Half a day of slack keeps the whole-day count at 6 while frames run; timestamps are in
    // milliseconds.
    double soon = DataUtil::ToTimestamp(DataUtil::ServerTime()) + 6.5 * 86400 * 1000;
    double later = DataUtil::ToTimestamp(DataUtil::ServerTime()) + 8 * 86400 * 1000.0;
    Store::Root().Set("user.items",
                      JsonLite::DeserializeObject(
                          R"({"ticket": {"amount": 2, "list": [{"amount": 1, "expireTime": )" +
                          std::to_string(soon) + R"(}, {"amount": 1, "expireTime": )" +
                          std::to_string(later) + "}]}}"));
    UIWindow* window = UIWindowController::CreateWindow("BagWindow");
    RunFrames(2);
    Store::Root().Do(ItemController::ITEM_CHANGED);
    RunFrames(2);
    auto cells = Cells(*window->GetComponent<UIBagWindow>());
    // Two batches of one item make two cells; the 6.5-day one is marked and the 8-day one is not.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(cells[0]->ExpireMark.Get()->ActiveSelf());
    EXPECT_EQ(cells[0]->expireCD.Get()->GetText(), "6天");
    EXPECT_FALSE(cells[1]->ExpireMark.Get()->ActiveSelf());
}

}  // namespace
}  // namespace dova
