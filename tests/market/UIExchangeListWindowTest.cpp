// The world exchange feed and the exchange orders against the stand-in.
#include "market/UIExchangeListWindow.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "market/ShopComponents.h"
#include "tests/support/StandInMarketFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

class UIExchangeListWindowTest : public test::StandInMarketFixture {
protected:
    void SetUp() override {
        StandInMarketFixture::SetUp();
        RegisterShopComponents(ComponentRegistry::Default());
        AddAssetWindow("ExchangeRecordWindow");
        LoadScene();
        ConnectAndLogin();
    }
    // Sends the JSON text and waits for the reply. If none comes the check fails and an empty
    // object is returned, so callers can read fields without a null test.
    JsonObjectPtr Ask(const std::string& route, const char* message) {
        JsonObjectPtr reply;
        network->Request(route, Json(message),
                         [&reply](const NetworkRequestPtr&, const JsonObjectPtr& r) { reply = r; });
        EXPECT_TRUE(PumpUntil([&] { return reply != nullptr; }));
        return reply ? reply : JsonObject::Create();
    }
};

TEST_F(UIExchangeListWindowTest, TheFeedShowsTheLatestExchangesAndClosesByItselfWhenAsked) {
    ASSERT_TRUE(server->Players().Apply(uid, {{"kCoin", 100}}).Ok);
    // The count is sent as text here and as a number in the next test; both are accepted. Two at
    // 30 K coins each leave 100 - 60 = 40.
    auto reply = Ask("lobby.market.exchange", R"({"id": "mall_2", "num": "2"})");
    ASSERT_EQ(JsonUtil::GetInt(Value(reply), "code"), 200);
    EXPECT_EQ(JsonUtil::GetInt(Value(reply), "stock"), 48);
    EXPECT_EQ(server->Players().Amount(uid, "kCoin"), 40);

    // Asks for the self-closing; the entry is back at 0 once the window is up, so the request
    // holds for one opening.
    Store::Root().Set(UIExchangeListWindow::AUTO_CLOSE_PATH, Value(1));
    UIWindowController::CreateWindow("ExchangeRecordWindow");
    UIExchangeListWindow* feed = nullptr;
    // The window is looked up anew on each poll, and GridData shows that the list has arrived.
    ASSERT_TRUE(PumpUntil([&] {
        feed = OpenWindow<UIExchangeListWindow>("ExchangeRecordWindow");
        return feed && feed->GridData;
    }));
    EXPECT_EQ(Store::Root().GetInt(UIExchangeListWindow::AUTO_CLOSE_PATH), 0);
    RunFor(0.5);
    EXPECT_EQ(feed->Grid.Get()->GetDataCount(), 1);
    EXPECT_NEAR(feed->MainGo.Get()->LocalPosition().y, 0, 1);
    // With the half second above the window has had 15.5 seconds; the extra frames let the hide
    // tween end.
    RunFor(15);
    RunFrames(20);
    EXPECT_EQ(OpenWindow<UIExchangeListWindow>("ExchangeRecordWindow"), nullptr);
}

TEST_F(UIExchangeListWindowTest, OrdersAreCancelledOnceAndRefundedOnce) {
    ASSERT_TRUE(server->Players().Apply(uid, {{"kCoin", 500}, {"luckCard", 4}}).Ok);
    auto refused = Ask("lobby.market.exchange", R"({"id": "mall_3", "num": "1"})");
    EXPECT_EQ(JsonUtil::GetInt(Value(refused), "code"), 400);  // physical goods need an address
    ASSERT_EQ(JsonUtil::GetInt(Value(Ask("lobby.market.exchange",
                  R"({"id": "mall_3", "num": 1, "name": "王五", "phone": "13900000000", "applyDesc": "南宁市"})")),
                  "code"), 200);
    EXPECT_EQ(server->Players().Amount(uid, "kCoin"), 300);
    auto shop = Ask("lobby.market.exchangeShop", "{}");
    Value shelf = JsonLite::DeserializeObject(JsonUtil::GetString(Value(shop), "shelf").value_or("{}"));
    auto orders = JsonUtil::GetArray(shelf, "applyReward");
    ASSERT_TRUE(orders && orders->Count() == 1);
    EXPECT_EQ(JsonUtil::GetInt(orders->At(0), "state"), 0);
    std::string id = JsonUtil::GetString(orders->At(0), "id").value_or("");
    std::string message = R"({"id": ")" + id + R"("})";
    auto cancelled = Ask("lobby.market.cancelAudit", message.c_str());
    // Cancelling moves the order from state 0 to 4 and returns the 200 K coins: 300 + 200 = 500.
    EXPECT_EQ(JsonUtil::GetInt(Value(cancelled), "state"), 4);
    EXPECT_EQ(server->Players().Amount(uid, "kCoin"), 500);
    // The same id again is refused, and the balance below proves there was no second refund.
    EXPECT_EQ(JsonUtil::GetInt(Value(Ask("lobby.market.cancelAudit", message.c_str())), "code"), 400);
    EXPECT_EQ(server->Players().Amount(uid, "kCoin"), 500);
    // The last delivery details come back for the recipient window.
    auto audit = Ask("lobby.market.lastestAuditInfo", "{}");
    EXPECT_EQ(JsonUtil::GetString(Value(audit), "applyDesc"), "南宁市");
}

TEST(UIExchangeListItemTest, DayTexts) {
    // Ten in the morning of the current day, so that an hour earlier is still today whatever time
    // the test runs.
    DateTime now = DateTime::Now().Date().AddSeconds(10 * 3600);
    EXPECT_EQ(UIExchangeListItem::DayText(now.AddSeconds(-3600), now), "今天");
    // 23:59 of the day before, only about ten hours earlier: calendar days count, not spans of 24
    // hours.
    EXPECT_EQ(UIExchangeListItem::DayText(now.Date().AddSeconds(-60), now), "昨天");
    DateTime older = now.AddDays(-2);
    // The expected text is formatted from the same date, so the check does not depend on the day
    // it runs.
    EXPECT_EQ(UIExchangeListItem::DayText(older, now), older.Format("M月d日"));
}

}  // namespace
}  // namespace dova
