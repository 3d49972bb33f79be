/*
 * Checks the exchange window's order list in two ways: by calling the static grouping function on
 * a plain array, and by opening the window and feeding it a shelf through a store event. In both
 * cases the list is one flat array in which title rows, order rows and detail rows follow each
 * other. Rows turns that array into short strings to compare, and Cells collects the visible cells
 * so a test can click them. A click changes the grid's data, and the test then reads the rows
 * again.
 */
#include "market/UIExchangeWindow.h"

#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "market/MarketComponents.h"
#include "market/MarketController.h"
#include "market/MyExchangeItem.h"
#include "market/ShopComponents.h"
#include "tests/ui/UIFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

// Milliseconds of a local time today at the hour, `days` days before.
double At(const DateTime& today, int days, int hour) {
    // The time of day is cut off before days and hours are applied, so the result does not depend
    // on when the test runs: days 1 and hour 5 is yesterday at 05:00.
    return DataUtil::ToTimestamp(today.Date().AddDays(-days).AddSeconds(hour * 3600.0));
}

class UIExchangeWindowTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterMarketComponents(ComponentRegistry::Default());
        RegisterShopComponents(ComponentRegistry::Default());
        AddAssetWindow("ExchangeWindow");
        LoadScene();
        Store::Root().Set("resource.enables.isHideExchangedList", Value(true));
        Store::Root().Set("resource.itemCfg",
                          JsonLite::DeserializeObject(R"({"ticket": {"name": "参赛券", "icon": "ticket"}})"));
    }
    UIExchangeWindow* Open(const JsonObjectPtr& shelf) {
        // The window must exist before the event goes out, hence two frames first; the two after
        // it give the grid time to build its cells.
        UIWindow* w = UIWindowController::CreateWindow("ExchangeWindow");
        RunFrames(2);
        Store::Root().Do(MarketController::GOT_EXCHANGESHOP, Value(shelf));
        RunFrames(2);
        return w ? w->GetComponent<UIExchangeWindow>() : nullptr;
    }
    static std::vector<std::string> Rows(const JsonArrayPtr& rows) {
        std::vector<std::string> out;
        for (const Value& row : *rows) {
            // Order rows carry no type and fall through to their bare id; a row without an id
            // shows as a question mark.
            std::string type = JsonUtil::GetString(row, "type").value_or("");
            out.push_back(type == "title"    ? JsonUtil::GetString(row, "titleText").value_or("")
                          : type == "detail" ? "detail:" + JsonUtil::GetString(row, "id").value_or("")
                                             : JsonUtil::GetString(row, "id").value_or("?"));
        }
        return out;
    }
    static std::vector<MyExchangeItem*> Cells(UIGrid& grid) {
        std::vector<MyExchangeItem*> cells;
        Node& content = grid.GetContent()->GetNode();
        // Title and detail rows have cells of this class too, so the count matches the rows.
        // Inactive children are skipped because a hidden cell may still hang under the content.
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (auto* c = content.Child(i)->GetComponent<MyExchangeItem>(); c && content.Child(i)->ActiveSelf())
                cells.push_back(c);
        return cells;
    }
};

TEST_F(UIExchangeWindowTest, OrdersAreGroupedByDayOnce) {
    DateTime today = DateTime::Now();
    auto orders = JsonArray::Create();
    int n = 0;
    // The order at hour 0 sits exactly on midnight and must still count as today. Three and seven
    // days back share the last title.
    for (auto [days, hour] : std::vector<std::pair<int, int>>{{0, 1}, {0, 0}, {1, 5}, {3, 2}, {7, 2}}) {
        auto order = JsonObject::Create();
        order->Set("id", "o" + std::to_string(++n));
        order->Set("createTime", At(today, days, hour));
        orders->Add(Value(order));
    }
    // Titles are inserted into the array passed in: 5 orders and 3 titles make 8 rows.
    UIExchangeWindow::ProcessMyChangeListData(orders, today);
    EXPECT_EQ(Rows(orders), (std::vector<std::string>{"今  天", "o1", "o2", "昨  天", "o3", "两天前", "o4", "o5"}));
    // Index 4 is o3: titles stand at 0 and 3, with o1 and o2 between them.
    EXPECT_EQ(JsonUtil::GetInt(orders->At(4), "isFirstDate"), 1);
    // A second pass over grouped data must add no further titles.
    UIExchangeWindow::ProcessMyChangeListData(orders, today);
    EXPECT_EQ(orders->Count(), 8u);

    auto old = JsonLite::DeserializeObject(R"([{"id": "a", "createTime": 1600000000000},
                                               {"id": "b", "createTime": 1500000000000}])").AsArray();
    // The two times lie about 1157 days apart, yet one title covers both.
    UIExchangeWindow::ProcessMyChangeListData(old, today);
    EXPECT_EQ(Rows(old), (std::vector<std::string>{"两天前", "a", "b"}));
}

TEST_F(UIExchangeWindowTest, TheOrdersTabExpandsAndCollapsesAnOrdersOwnLinesOnly) {
    double now = DataUtil::ToTimestamp(DateTime::Now());
    auto shelf = JsonObject::Create();
    auto orders = JsonLite::DeserializeObject(R"([
        {"id": "A", "key": "ticket", "amount": 1, "state": 2, "stateDesc": "已发货",
         "list": [{"desc": "卡号：", "copyDesc": "123"}, {"desc": "说明"}, {"desc": "第三行"}]},
        {"id": "B", "key": "ticket", "amount": 2, "state": 3, "stateDesc": "已完成",
         "list": [{"desc": "已签收"}]},
        {"id": "C", "key": "ticket", "amount": 1, "state": 0, "stateDesc": "审核中"}])").AsArray();
    // Setting through the handle changes the object held in the array. One shared time puts the
    // three orders under a single title.
    for (const Value& o : *orders) o.AsObject()->Set("createTime", now);
    shelf->Set("applyReward", orders);
    auto* window = Open(shelf);
    ASSERT_NE(window, nullptr);
    UIGrid& grid = *window->MyExchangeGrid.Get();
    ASSERT_TRUE(grid.GetNode().ActiveSelf());
    // The first order's first line is copyable: it opened by itself.
    EXPECT_EQ(Rows(grid.GetData()),
              (std::vector<std::string>{"今  天", "A", "detail:A", "detail:A", "detail:A", "B", "C"}));
    auto cells = Cells(grid);
    ASSERT_GE(cells.size(), 7u);
    // Cells are fetched anew on each call, since the grid may have rebound them after a change.
    // Detail rows repeat their order's id, so an empty type is required to hit the order itself.
    auto find = [&](const char* id) -> MyExchangeItem* {
        for (auto* c : Cells(grid))
            if (JsonUtil::GetString(c->itemData, "id").value_or("") == id &&
                JsonUtil::GetString(c->itemData, "type").value_or("").empty())
                return c;
        return nullptr;
    };
    ASSERT_NE(find("B"), nullptr);
    // B has one line, so 7 rows become 8 while A stays open.
    find("B")->ShowDetailInfoClick();
    RunFrames(1);
    EXPECT_EQ(Rows(grid.GetData()), (std::vector<std::string>{"今  天", "A", "detail:A", "detail:A",
                                                              "detail:A", "B", "detail:B", "C"}));
    // Closing A removes its three lines and leaves B's: 8 rows become 5.
    find("A")->ShowDetailInfoClick();
    RunFrames(1);
    EXPECT_EQ(Rows(grid.GetData()), (std::vector<std::string>{"今  天", "A", "B", "detail:B", "C"}));
    find("C")->ShowDetailInfoClick();  // under review: nothing to expand
    EXPECT_EQ(grid.GetData()->Count(), 5u);
    // The cancel button only under review, confirm only once sent.
    EXPECT_TRUE(find("C")->BtnCancel.Get()->ActiveSelf());
    EXPECT_FALSE(find("C")->BtnConfirm.Get()->ActiveSelf());
    EXPECT_TRUE(find("A")->BtnConfirm.Get()->ActiveSelf());
    // Cells follow the rows down again, 5 active after as many as 8 rows.
    EXPECT_EQ(Cells(grid).size(), 5u);
}

}  // namespace
}  // namespace dova
