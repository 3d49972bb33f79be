#include <gtest/gtest.h>

#include "market/UIDeliveryWindows.h"
#include "tests/market/ItemStandInFixture.h"

namespace dova {
namespace {

class ItemExchangeStandInTest : public test::ItemStandInFixture {};

TEST_F(ItemExchangeStandInTest, ConfirmationSendsExactlyItsDataAndClosesOnSuccess) {
    // Thirty coins are the exact price of one "mall_2", so the balance ends at 0 with one ticket
    // gained.
    Grant(uid, "kCoin", 30);
    auto data = JsonLite::DeserializeObject(
        R"({"id": "mall_2", "num": 1, "name": "李四", "phone": "13600000000", "applyDesc": "南宁市青秀区"})");
    auto* confirm = Open<UIConfirmAddressWindow>("ExchangeConfirmAddressWindow", data);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->Address.Get()->GetText(), "南宁市青秀区");
    int before = changes;
    confirm->OnClicked();
    ASSERT_TRUE(PumpUntil([&] { return !Shown(confirm); }));
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(server->Players().Amount(uid, "kCoin"), 0);
    EXPECT_EQ(server->Players().ItemAmount(uid, "ticket"), 1);
    auto sent = Sent("lobby.market.exchange").at(0);
    // The request carries an "identity" on top of the window's data. Removing it also proves it
    // was there; what remains must equal the data.
    EXPECT_TRUE(sent->Remove("identity"));
    EXPECT_EQ(JsonLite::SerializeObject(Value(sent)), JsonLite::SerializeObject(data));
}

TEST_F(ItemExchangeStandInTest, ARefusedConfirmationCanBeSentAgain) {
    // Ten coins fall short of the price of 30. The later grant of 20 makes up the difference, so
    // the second click can succeed.
    Grant(uid, "kCoin", 10);
    auto data = JsonLite::DeserializeObject(
        R"({"id": "mall_2", "num": 1, "name": "李四", "phone": "13600000000", "applyDesc": "南宁市"})");
    auto* confirm = Open<UIConfirmAddressWindow>("ExchangeConfirmAddressWindow", data);
    ASSERT_NE(confirm, nullptr);
    confirm->OnClicked();
    // A refusal leaves the window as it was, so the hidden wait mask is the sign that the answer
    // has come. The two frames after it give a wrong close time to show.
    ASSERT_TRUE(PumpUntil([&] { return maskHides["lobby.market.exchange"] == 1; }));
    RunFrames(2);
    EXPECT_TRUE(Shown(confirm));
    EXPECT_EQ(LastToast(), "兑换所需道具不足");
    Grant(uid, "kCoin", 20);
    confirm->OnClicked();
    ASSERT_TRUE(PumpUntil([&] { return !Shown(confirm); }));
    EXPECT_EQ(server->Players().ItemAmount(uid, "ticket"), 1);
}

TEST_F(ItemExchangeStandInTest, PhoneEntryOfExchangeGoodsSendsTheGoodsAndThePhone) {
    Grant(uid, "kCoin", 100);
    auto* phone = Open<UIAddPhoneWindow>(
        "AddPhoneWindow",
        JsonLite::DeserializeObject(R"({"id": "mall_1", "num": "1", "fromExchange": true})"));
    ASSERT_NE(phone, nullptr);
    // One empty field is enough for a refusal, even when the other holds a full number.
    phone->Phone1.Get()->SetText("");
    phone->Phone2.Get()->SetText("13500000000");
    phone->OnClicked();
    RunFrames(1);
    EXPECT_EQ(LastToast(), "请输入正确的手机号！");
    phone->Phone1.Get()->SetText("13500000000");
    phone->OnClicked();
    ASSERT_TRUE(PumpUntil([&] { return !Shown(phone); }));
    auto sent = Sent("lobby.market.exchange").at(0);
    // "num" was given as text and must arrive as text, not as the number 1.
    EXPECT_EQ(JsonUtil::GetString(Value(sent), "num"), "1");
    EXPECT_EQ(JsonUtil::GetString(Value(sent), "phone"), "13500000000");
    EXPECT_TRUE(JsonUtil::GetBool(Value(sent), "fromExchange"));
    // One "mall_1" is worth ten phone cards.
    EXPECT_EQ(server->Players().ItemAmount(uid, "phoneCard"), 10);
}

}  // namespace
}  // namespace dova
