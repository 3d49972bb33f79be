/*
 * Opens the compose and detail windows of an item from JSON parameters and calls their handlers
 * directly, without a server. The compose test shows that a recipe that cannot be resolved leaves
 * the buttons without effect. The detail test checks which actions the configuration yields, how
 * amount and expiry are shown, and that an item cannot open the payment window.
 */
#include "market/UIItemActionWindows.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "market/MarketComponents.h"
#include "market/UIItemDetail.h"
#include "tests/ui/UIFixture.h"
#include "ui/UIMessageBoxButton.h"

namespace dova {
namespace {

class UIItemActionWindowsTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterMarketComponents(ComponentRegistry::Default());
        for (const char* name : {"ItemComposeWindow", "ItemDetailWindow"}) AddAssetWindow(name);
        LoadScene();
        // Counts ShowMask events; the compose test expects none after pressing OK.
        Store::Root().Register(this, "ShowMask",
                               [this](Store*, ObserverCallbackEventArgs&) { ++masks; });
    }
    template <class T>
    T* Open(const char* name, const char* json) {
        UIWindow* w = UIWindowController::CreateWindow(name, UIWindowState::Show,
                                                       JsonLite::DeserializeObject(json));
        RunFrames(1);
        return w ? w->GetComponent<T>() : nullptr;
    }
    int masks = 0;
};

TEST_F(UIItemActionWindowsTest, ARecipeWithoutPriceComposesNothing) {
    // The player owns 7, but nothing here defines a recipe called none, so the maximum is 0
    // whatever is owned.
    Store::Root().Set("user.items.p.amount", Value(7));
    auto* compose = Open<UIItemComposeWindow>(
        "ItemComposeWindow",
        R"({"key": "p", "amount": 7, "config": {"key": "p", "name": "碎片", "exchangeIds": ["none"]}})");
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->MaxCount(), 0);
    // With a maximum of 0 the field stays empty; it shows neither 0 nor the 7 owned.
    compose->OnAllBtnClicked();
    EXPECT_EQ(compose->InputNum.Get()->GetText(), "");
    // A typed 1 is above the maximum of 0, so OK must not go ahead.
    compose->InputNum.Get()->SetText("1");
    compose->OnOKBtnClicked();
    RunFrames(1);
    EXPECT_EQ(masks, 0);
}

TEST_F(UIItemActionWindowsTest, DetailOffersTheConfiguredActionsInOrder) {
    auto* detail = Open<UIItemDetail>(
        "ItemDetailWindow",
        R"({"key": "p", "amount": 2.5, "expireTime": -1, "config": {"name": "碎片",
            "syntheticEnable": true, "giveEnable": true, "useDesc": "使 用", "skipUrl": "PaymentWindow"}})");
    ASSERT_NE(detail, nullptr);
    // Each of syntheticEnable, giveEnable and useDesc adds one button, and useDesc is also that
    // button's label.
    ASSERT_EQ(detail->Buttons().size(), 3u);
    EXPECT_EQ(detail->Buttons()[0]->Data()->Text, "合 成");
    EXPECT_EQ(detail->Buttons()[1]->Data()->Text, "赠 送");
    EXPECT_EQ(detail->Buttons()[2]->Data()->Text, "使 用");
    EXPECT_EQ(detail->Amount.Get()->GetText(), "2.5");
    // An expireTime of -1 means no expiry: the text is still set, but the node around it is
    // hidden.
    EXPECT_EQ(detail->ExpireTime.Get()->GetText(), "无穷大");
    EXPECT_FALSE(detail->ExpireTimeNode.Get()->ActiveSelf());
    EXPECT_FALSE(detail->ToCashNode.Get()->ActiveSelf());
    // A server-given payment window is never opened by an item.
    detail->Buttons()[2]->OnClick();
    RunFrames(2);
    EXPECT_FALSE(UIWindowController::CheckWindow("PaymentWindow"));

    // Only the largest unit is shown, rounded down: 30 hours give 1 day and 90 minutes give 1
    // hour. One second left already counts as expired.
    for (auto [seconds, text] : std::initializer_list<std::pair<double, const char*>>{
             {30 * 3600, "1天"}, {90 * 60, "1小时"}, {30, "30秒"}, {1, "已过期"}, {-5, "已过期"}})
        EXPECT_EQ(UIItemDetail::TimeLeft(seconds), text) << seconds;
}

}  // namespace
}  // namespace dova
