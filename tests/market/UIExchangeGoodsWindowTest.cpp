// The recipient window of physical goods against the stand-in: from the goods detail through
// the address confirmation to the exchange, the blank-field refusals, the prefill of the last
// delivery details and a refused exchange.
#include "market/UIExchangeGoodsWindow.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "market/ShopComponents.h"
#include "market/UIDeliveryWindows.h"
#include "market/UIExchangeDetailWindow.h"
#include "tests/support/StandInMarketFixture.h"

namespace dova {
namespace {

// The three windows open one from the other, so all are added before the scene loads.
class UIExchangeGoodsWindowTest : public test::StandInMarketFixture {
protected:
    void SetUp() override {
        StandInMarketFixture::SetUp();
        RegisterShopComponents(ComponentRegistry::Default());
        for (const char* name : {"ExchangeDetailWindow", "ExchangeGoodsWindow", "ExchangeConfirmAddressWindow"})
            AddAssetWindow(name);
        LoadScene();
        ConnectAndLogin();
    }
    JsonObjectPtr Entity() {
        JsonObjectPtr reply;
        network->Request("lobby.market.exchangeShop", JsonObject::Create(),
                         [&reply](const NetworkRequestPtr&, const JsonObjectPtr& r) { reply = r; });
        EXPECT_TRUE(PumpUntil([&] { return reply != nullptr; }));
        Value shelf = JsonLite::DeserializeObject(JsonUtil::GetString(Value(reply), "shelf").value_or("{}"));
        return JsonUtil::GetJsonObject(shelf, "entity[0]");
    }
    // Gives the amount on both sides: added to the server's balance and set as the total in the
    // client's store. The windows' limits come from the store, the exchange itself from the
    // server.
    void Hold(const char* key, int amount) {
        ASSERT_TRUE(server->Players().Apply(uid, {{key, amount}}).Ok);
        Store::Root().Set(std::string("user.items.") + key + ".amount", Value(amount));
    }
    // Opens the recipient window the way the detail window does, with the count typed there.
    UIExchangeGoodsWindow* OpenRecipient(const char* count) {
        // Fetches the goods again each time, so a second opening in a test sees the current shelf.
        UIWindowController::CreateWindow("ExchangeDetailWindow", UIWindowState::Show, Value(Entity()));
        RunFrames(2);
        auto* detail = OpenWindow<UIExchangeDetailWindow>("ExchangeDetailWindow");
        EXPECT_NE(detail, nullptr);
        // EXPECT does not stop the function, so null is returned before the pointer is used.
        if (!detail) return nullptr;
        detail->ExchangeAmount.Get()->SetText(count);
        detail->OnOKClicked();
        RunFrames(2);
        return OpenWindow<UIExchangeGoodsWindow>("ExchangeGoodsWindow");
    }
    static std::string TextOf(const ComponentRef<Text>& text) { return text.Get()->GetText(); }
    static void Type(const ComponentRef<InputField>& field, const std::string& text) {
        field.Get()->SetText(text);
    }
};

TEST_F(UIExchangeGoodsWindowTest, TheRecipientGoesThroughTheConfirmationToTheExchange) {
    Hold("kCoin", 500);
    Hold("luckCard", 5);
    auto* recipient = OpenRecipient("2");
    ASSERT_NE(recipient, nullptr);
    EXPECT_EQ(TextOf(recipient->Title), "定制麻将一副");
    EXPECT_EQ(TextOf(recipient->ExchangeAmount), "兑换数量：2");
    // Totals for two: 2 * 200 = 400 here and 2 * 2 = 4 in the second field; the plus sign belongs
    // to the first text.
    EXPECT_EQ(TextOf(recipient->Cost1TotalAmount), "400 + ");  // 200 K coins and 2 luck cards each
    EXPECT_EQ(TextOf(recipient->Cost2TotalAmount), "4");
    EXPECT_TRUE(recipient->Cost2Icon.Get()->GetNode().Parent()->ActiveSelf());
    PumpFor(0.3);  // no earlier delivery: the stand-in refuses, and the fields stay empty
    EXPECT_EQ(recipient->Name.Get()->GetText(), "");

    struct Case { const char* name; const char* phone; const char* address; const char* toast; };
    // Each row leaves one field blank, and with a different kind of blank: a space and a tab, two
    // spaces, and a full-width space. Trimming only ASCII blanks would let the last address
    // through.
    const Case refused[] = {{" \t", "13900000000", "南宁", "收件人姓名不能为空！"},
                            {" 张三 ", "  ", "南宁", "手机号不能为空！"},
                            {" 张三 ", "13900000000", "　", "收件人地址不能为空！"}};
    for (const Case& c : refused) {
        Type(recipient->Name, c.name);
        Type(recipient->Phone, c.phone);
        Type(recipient->Address, c.address);
        recipient->OnClicked();
        RunFrames(2);
        ASSERT_FALSE(toasts.empty());
        EXPECT_EQ(toasts.back(), c.toast) << c.name << "|" << c.phone << "|" << c.address;
        // A refusal must not get as far as the confirmation.
        EXPECT_EQ(OpenWindow<UIConfirmAddressWindow>("ExchangeConfirmAddressWindow"), nullptr);
    }
    // Name and phone still hold the last row's values, so only the address has to be filled.
    Type(recipient->Address, "广西南宁青秀区 1 号");
    recipient->OnClicked();
    RunFrames(3);
    auto* confirm = OpenWindow<UIConfirmAddressWindow>("ExchangeConfirmAddressWindow");
    ASSERT_NE(confirm, nullptr);
    // The texts go as typed, blanks included; the count as a number.
    EXPECT_EQ(confirm->Name.Get()->GetText(), " 张三 ");
    confirm->OnClicked();
    // 500 - 2 * 200 = 100 K coins, and 5 - 2 * 2 = 1 luck card.
    ASSERT_TRUE(PumpUntil([&] { return server->Players().Amount(uid, "kCoin") == 100; }));
    EXPECT_EQ(server->Players().Amount(uid, "luckCard"), 1);
    PumpFor(0.2);
    RunFrames(20);  // the hide tweens
    EXPECT_EQ(OpenWindow<UIExchangeGoodsWindow>("ExchangeGoodsWindow"), nullptr);
    EXPECT_EQ(OpenWindow<UIConfirmAddressWindow>("ExchangeConfirmAddressWindow"), nullptr);
    EXPECT_EQ(OpenWindow<UIExchangeDetailWindow>("ExchangeDetailWindow"), nullptr);

    // The next recipient window offers these details, but never over what the player typed.
    Hold("kCoin", 200);
    // The server adds this to what the first exchange left, 100 K coins and 1 luck card; the store
    // is set to exactly one price.
    Hold("luckCard", 2);
    auto* again = OpenRecipient("1");
    ASSERT_NE(again, nullptr);
    // Typed before the wait for the earlier details, so the prefill finds this field filled.
    Type(again->Name, "李四");
    // The phone is the sign that the details have arrived, since the name must not change.
    ASSERT_TRUE(PumpUntil([&] { return again->Phone.Get()->GetText() == "13900000000"; }));
    EXPECT_EQ(again->Address.Get()->GetText(), "广西南宁青秀区 1 号");
    EXPECT_EQ(again->Name.Get()->GetText(), "李四");
}

TEST_F(UIExchangeGoodsWindowTest, ARefusedExchangeLeavesEveryWindowOpen) {
    // 300 covers the 200 K coins and 2 luck cards are just enough, so the client lets the order
    // through to the confirmation.
    Hold("kCoin", 300);
    Hold("luckCard", 2);
    auto* recipient = OpenRecipient("1");
    ASSERT_NE(recipient, nullptr);
    Type(recipient->Name, "张三");
    Type(recipient->Phone, "13900000000");
    Type(recipient->Address, "南宁");
    recipient->OnClicked();
    RunFrames(3);
    auto* confirm = OpenWindow<UIConfirmAddressWindow>("ExchangeConfirmAddressWindow");
    ASSERT_NE(confirm, nullptr);
    // The luck cards went elsewhere meanwhile: the stand-in refuses.
    ASSERT_TRUE(server->Players().Apply(uid, {{"luckCard", -2}}).Ok);
    // Counted because earlier toasts may already be in the list; one more marks the arrival of the
    // refusal.
    const std::size_t before = toasts.size();
    confirm->OnClicked();
    ASSERT_TRUE(PumpUntil([&] { return toasts.size() > before; }));
    // Gives the windows the time in which a successful exchange closes them; without it they could
    // still be open only because the hiding had not finished.
    PumpFor(0.2);
    RunFrames(20);
    // The coins would have sufficed, but the exchange takes both costs or neither.
    EXPECT_EQ(server->Players().Amount(uid, "kCoin"), 300);
    EXPECT_NE(OpenWindow<UIConfirmAddressWindow>("ExchangeConfirmAddressWindow"), nullptr);
    EXPECT_NE(OpenWindow<UIExchangeGoodsWindow>("ExchangeGoodsWindow"), nullptr);
    EXPECT_NE(OpenWindow<UIExchangeDetailWindow>("ExchangeDetailWindow"), nullptr);
}

TEST_F(UIExchangeGoodsWindowTest, GoodsWithoutARecipeShowNoPrice) {
    // Opened directly, with goods that carry a count and a title but no price.
    UIWindowController::CreateWindow(
        "ExchangeGoodsWindow", UIWindowState::Show,
        Value(Json(R"({"id": "mall_x", "num": 3, "exchangeData": {"mallId": "mall_x", "title": "未知"}})")));
    RunFrames(2);
    auto* recipient = OpenWindow<UIExchangeGoodsWindow>("ExchangeGoodsWindow");
    ASSERT_NE(recipient, nullptr);
    EXPECT_EQ(TextOf(recipient->ExchangeAmount), "兑换数量：3");
    EXPECT_EQ(TextOf(recipient->Cost1TotalAmount), "");
    // The first price stays as an empty text, while the second field's node is hidden.
    EXPECT_FALSE(recipient->Cost2TotalAmount.Get()->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace dova
