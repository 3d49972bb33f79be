// The goods detail window through an exchange of card goods against the stand-in.
#include "market/UIExchangeDetailWindow.h"

#include <gtest/gtest.h>

#include "devserver/DevMarketRoutes.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "market/ShopComponents.h"
#include "market/UIDeliveryWindows.h"
#include "tests/support/StandInMarketFixture.h"

namespace dova {
namespace {

// Logs a player in to a local server, so balances exist twice: on the server and in the client's
// store.
class UIExchangeDetailWindowTest : public test::StandInMarketFixture {
protected:
    void SetUp() override {
        StandInMarketFixture::SetUp();
        RegisterShopComponents(ComponentRegistry::Default());
        for (const char* name : {"ExchangeDetailWindow", "AddPhoneWindow"}) AddAssetWindow(name);
        LoadScene();
        ConnectAndLogin();
    }
    // Requests the shop and returns the first goods of the given tab. The reply carries the shelf
    // as JSON text, which is parsed into the shelf member, so after a call the test can also read
    // the orders and the stock from it.
    JsonObjectPtr Goods(const char* tab) {
        auto reply = [&] {
            JsonObjectPtr r;
            network->Request("lobby.market.exchangeShop", JsonObject::Create(),
                             [&r](const NetworkRequestPtr&, const JsonObjectPtr& x) { r = x; });
            EXPECT_TRUE(PumpUntil([&] { return r != nullptr; }));
            return r;
        }();
        shelf = JsonLite::DeserializeObject(JsonUtil::GetString(Value(reply), "shelf").value_or("{}"));
        return JsonUtil::GetJsonObject(shelf, std::string(tab) + "[0]");
    }
    UIExchangeDetailWindow* Open(const JsonObjectPtr& goods) {
        UIWindowController::CreateWindow("ExchangeDetailWindow", UIWindowState::Show, Value(goods));
        RunFrames(2);
        return OpenWindow<UIExchangeDetailWindow>("ExchangeDetailWindow");
    }
    // Apply changes the server's balance by the amount, while the store entry is overwritten with
    // it; the two agree for a player who held none. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void Hold(const char* key, int amount) {
        ASSERT_TRUE(server->Players().Apply(uid, {{key, amount}}).Ok);
        Store::Root().Set(std::string("user.items.") + key + ".amount", Value(amount));
    }
    static void Type(const ComponentRef<InputField>& field, const std::string& text) {
        field.Get()->SetText(text);
    }
    Value shelf;
};

TEST_F(UIExchangeDetailWindowTest, CardGoodsGoThroughThePhoneWindowToTheExchange) {
    Hold("kCoin", 350);
    auto card = Goods("card");
    ASSERT_TRUE(card);
    auto* detail = Open(card);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->maxInputNum, 3);  // 350 K coins at 100 each
    EXPECT_EQ(detail->ExchangeAmount.Get()->GetText(), "1");
    detail->OnAllBtnClicked();
    // All has already put the count at 3, so adding one has nowhere to go.
    detail->OnAddClicked();
    EXPECT_EQ(detail->ExchangeAmount.Get()->GetText(), "3");
    // Setting the text directly puts 4 past the maximum of 3; OK answers with the toast.
    Type(detail->ExchangeAmount, "4");
    detail->OnOKClicked();
    RunFrames(2);
    EXPECT_EQ(toasts.back(), "兑换数量超过了您可兑换的最大数量！");
    Type(detail->ExchangeAmount, "2");
    detail->OnOKClicked();
    RunFrames(3);
    auto* phone = OpenWindow<UIAddPhoneWindow>("AddPhoneWindow");
    ASSERT_NE(phone, nullptr);
    Type(phone->Phone1, "13900000000");
    Type(phone->Phone2, "13900000000");
    phone->OnClicked();
    // Two cards cost 2 * 100, so 350 becomes 150. The server's balance can move before the client
    // has handled the reply, hence the extra pumping before the windows are checked.
    ASSERT_TRUE(PumpUntil([&] { return server->Players().Amount(uid, "kCoin") == 150; }));
    PumpFor(0.2);
    RunFrames(20);  // the windows' hide tweens
    EXPECT_EQ(OpenWindow<UIAddPhoneWindow>("AddPhoneWindow"), nullptr);
    EXPECT_EQ(OpenWindow<UIExchangeDetailWindow>("ExchangeDetailWindow"), nullptr);
    // The order is the player's own, sent with its copyable lines, and the stock went down.
    Goods("card");
    // Reads the shelf that the Goods call above has just fetched again.
    auto orders = JsonUtil::GetArray(shelf, "applyReward");
    ASSERT_TRUE(orders && orders->Count() == 1);
    EXPECT_EQ(JsonUtil::GetInt(orders->At(0), "state"), 2);
    EXPECT_EQ(JsonUtil::GetString(orders->At(0), "list[0].copyDesc"), "13900000000");
    EXPECT_EQ(JsonUtil::GetInt(shelf, "card[0].stock"), 18);
}

TEST_F(UIExchangeDetailWindowTest, WhatThePlayerCanAffordLimitsTheCount) {
    Hold("kCoin", 299);
    Hold("luckCard", 3);
    auto* detail = Open(Goods("entity"));  // 200 K coins and 2 luck cards each, no stock limit
    ASSERT_NE(detail, nullptr);
    // Coins allow 299 / 200 = 1 and luck cards 3 / 2 = 1, both rounded down.
    EXPECT_EQ(detail->maxInputNum, 1);
    EXPECT_TRUE(detail->EnoughGo.Get()->ActiveSelf());
    UIExchangeDetailWindow* item = detail;
    item->SetData(Value(Goods("item")));  // 30 K coins each, limited to the stock of 50
    // 299 / 30 gives 9 with 29 left over, well under the stock.
    EXPECT_EQ(item->maxInputNum, 9);
    // Just short of one price: rounding 29.7 up to 30 would wrongly allow one.
    Store::Root().Set("user.items.kCoin.amount", Value(29.7));
    // Passing the same goods again makes the window work out the limit from the new balance.
    item->SetData(item->curData);
    EXPECT_EQ(item->maxInputNum, 0);
    EXPECT_TRUE(item->NotEnoughGo.Get()->ActiveSelf());
    EXPECT_EQ(item->ExchangeAmount.Get()->GetText(), "0");
    // With a maximum of 0, All keeps the count at 0 and does not raise it to 1.
    item->OnAllBtnClicked();
    EXPECT_EQ(item->ExchangeAmount.Get()->GetText(), "0");
}

}  // namespace
}  // namespace dova
