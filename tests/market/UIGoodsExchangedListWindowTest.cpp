// The latest exchanges of one goods item: rows from the stand-in's orders of that goods, the
// empty mark for replies that carry no list, and no late reply after the window closed.
#include "market/UIGoodsExchangedListWindow.h"

#include <gtest/gtest.h>

#include "core/DataUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "market/ShopComponents.h"
#include "market/UIExchangeDetailWindow.h"
#include "tests/support/StandInMarketFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class UIGoodsExchangedListWindowTest : public test::StandInMarketFixture {
protected:
    void SetUp() override {
        StandInMarketFixture::SetUp();
        RegisterShopComponents(ComponentRegistry::Default());
        for (const char* name : {"ExchangeDetailWindow", "GoodsExchangedList"}) AddAssetWindow(name);
        LoadScene();
        ConnectAndLogin();
    }
    JsonObjectPtr Send(const std::string& route, const JsonObjectPtr& message) {
        JsonObjectPtr reply;
        // Turns the asynchronous request into a blocking call: frames are pumped until the
        // callback has filled the reply. A null reply looks the same as no answer and fails the
        // expectation.
        network->Request(route, message,
                         [&reply](const NetworkRequestPtr&, const JsonObjectPtr& r) { reply = r; });
        EXPECT_TRUE(PumpUntil([&] { return reply != nullptr; }));
        return reply;
    }
    UIGoodsExchangedListWindow* Open(const JsonObjectPtr& goods) {
        UIWindowController::CreateWindow("GoodsExchangedList", UIWindowState::Show, Value(goods));
        RunFrames(2);
        return OpenWindow<UIGoodsExchangedListWindow>("GoodsExchangedList");
    }
    static bool EmptyShown(const UIGoodsExchangedListWindow& w) {
        return w.Grid.Get()->EmptyMark.Get()->ActiveSelf();
    }
};

TEST_F(UIGoodsExchangedListWindowTest, ListsTheExchangesOfThatGoods) {
    // The player is stocked up before the exchange, which must be answered with 200 for the list
    // to have a row at all.
    ASSERT_TRUE(server->Players().Apply(uid, {{"kCoin", 1000}, {"luckCard", 10}}).Ok);
    auto exchange = Json(R"({"id": "mall_3", "num": 2, "name": "张三", "phone": "13900000000",
                             "applyDesc": "南宁"})");
    ASSERT_EQ(JsonUtil::GetInt(Value(Send("lobby.market.exchange", exchange)), "code"), 200);
    // The mallId is the id just exchanged; it ties the list to that order.
    auto goods = Json(R"({"mallId": "mall_3", "title": "定制麻将一副", "shopTap": "entity"})");
    UIWindowController::CreateWindow("ExchangeDetailWindow", UIWindowState::Show, Value(goods));
    RunFrames(2);
    auto* detail = OpenWindow<UIExchangeDetailWindow>("ExchangeDetailWindow");
    ASSERT_NE(detail, nullptr);
    // The list is opened through the detail window's own handler, so passing on the goods is
    // tested as well; the title below shows that they arrived.
    detail->OnGoodsExchangedListClicked();
    RunFrames(2);
    auto* list = OpenWindow<UIGoodsExchangedListWindow>("GoodsExchangedList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Title.Get()->GetText(), "定制麻将一副");
    // The data count changes as soon as the reply is in, but the cells need the frames that
    // follow.
    ASSERT_TRUE(PumpUntil([&] { return list->Grid.Get()->GetDataCount() == 1; }));
    RunFrames(2);
    Node* row = nullptr;
    Node* content = list->Grid.Get()->GetNode().FindInDescendants("Content");
    ASSERT_NE(content, nullptr);
    // The content may hold inactive children or ones of another kind, so both are checked. With
    // one exchange there is a single match.
    for (std::size_t i = 0; i < content->ChildCount(); ++i)
        if (Node* n = content->Child(i); n->ActiveSelf() && n->GetComponent<GoodsExchangedItem>()) row = n;
    ASSERT_NE(row, nullptr);
    auto* item = row->GetComponent<GoodsExchangedItem>();
    // The row shows the player's nickname, not the name 张三 given in the order.
    EXPECT_EQ(item->Name.Get()->GetText(), "玩家" + std::to_string(uid));
    // The order said only 南宁; the region 广西 is put before it.
    EXPECT_EQ(item->Location.Get()->GetText(), "广西南宁");
    EXPECT_EQ(item->Amount.Get()->GetText(), "2");
    // The server sets the creation time, so the expected text is built from the row's own value
    // and not from a time known beforehand.
    const double ms = JsonUtil::GetDouble(list->Grid.Get()->GetData()->At(0), "createTime", 0);
    EXPECT_EQ(item->Time.Get()->GetText(), DataUtil::ParseDateTime(ms).Format("yyyy/MM/dd HH:mm"));
    EXPECT_FALSE(EmptyShown(*list));

    // Other goods have no exchanges yet.
    list->SetData(Value(Json(R"({"mallId": "mall_2", "title": "参赛券"})")));
    // The open window is handed other goods, so the count has to fall from 1 to 0 and the empty
    // mark has to come back.
    ASSERT_TRUE(PumpUntil([&] { return list->Grid.Get()->GetDataCount() == 0; }));
    EXPECT_TRUE(EmptyShown(*list));
}

TEST_F(UIGoodsExchangedListWindowTest, RepliesWithoutAListShowTheEmptyMark) {
    auto* list = Open(Json(R"({"mallId": "mall_3", "title": "定制麻将一副"})"));
    ASSERT_NE(list, nullptr);
    // Lets the window's own request be answered first; otherwise its reply could arrive between
    // the hand-fed ones and change the grid.
    PumpFor(0.2);
    // exchangeInfo is JSON text inside a JSON string. The cases are: no such field, text holding
    // an object instead of an array, text that breaks off, and an error code with a number in the
    // field.
    const char* replies[] = {R"({"code": 200})", R"({"code": 200, "exchangeInfo": "{\"a\": 1}"})",
                             R"({"code": 200, "exchangeInfo": "[{\"nickname\""})",
                             R"({"code": 500, "exchangeInfo": 7})"};
    for (const char* reply : replies) {
        // A row is put in before each reply, so a count of 0 shows that the reply emptied the grid
        // and not that it was empty already.
        list->Grid.Get()->SetData(JsonArray::Create({Value(Json(R"({"nickname": "x"})"))}), 0);
        list->OnReply(Json(reply));
        EXPECT_EQ(list->Grid.Get()->GetDataCount(), 0) << reply;
        EXPECT_TRUE(EmptyShown(*list)) << reply;
    }
}

TEST_F(UIGoodsExchangedListWindowTest, AReplyAfterTheWindowClosedIsDropped) {
    ASSERT_TRUE(server->Players().Apply(uid, {{"kCoin", 1000}, {"luckCard", 10}}).Ok);
    auto exchange = Json(R"({"id": "mall_3", "num": 1, "name": "张三", "phone": "1", "applyDesc": "南宁"})");
    // With one exchange on record, a reply that was not dropped would bring a row; without it the
    // count of 0 below would prove nothing.
    ASSERT_EQ(JsonUtil::GetInt(Value(Send("lobby.market.exchange", exchange)), "code"), 200);
    // Opened and closed within one frame: no frame has run, so the reply cannot have come in
    // before the window closed, however fast the stand-in answers.
    auto goods = Json(R"({"mallId": "mall_3", "title": "定制麻将一副"})");
    UIWindowController::CreateWindow("GoodsExchangedList", UIWindowState::Show, Value(goods));
    auto* list = OpenWindow<UIGoodsExchangedListWindow>("GoodsExchangedList");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->curData, nullptr);  // the request is on its way
    // Closing only deactivates the node, so the pointer stays usable for the checks that follow.
    list->GetNode().SetActive(false);
    // A later request on the same link is answered after the window's own.
    auto again = Json(R"({"type": "entity", "mallId": "mall_3"})");
    // Once this answer is here, the window's own has come in too, so the empty grid is not just a
    // matter of checking too early.
    ASSERT_EQ(JsonUtil::GetInt(Value(Send(UIGoodsExchangedListWindow::ROUTE, again)), "code"), 200);
    RunFrames(2);
    EXPECT_EQ(list->Grid.Get()->GetDataCount(), 0);
    // Opened again, the window shows the reply to its new request.
    list->GetNode().SetActive(true);
    // The dropped reply is not kept for later: the row comes from the request that this call
    // sends.
    list->SetData(Value(goods));
    ASSERT_TRUE(PumpUntil([&] { return list->Grid.Get()->GetDataCount() == 1; }));
}

}  // namespace
}  // namespace dova
