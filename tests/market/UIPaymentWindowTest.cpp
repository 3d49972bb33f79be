// The shop and the payment window through a whole purchase against the stand-in.
#include "market/UIPaymentWindow.h"

#include <gtest/gtest.h>

#include "core/Cache.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "market/ShopComponents.h"
#include "market/ShopItem.h"
#include "market/UIShopWindow.h"
#include "net/LinuxNative.h"
#include "tests/support/StandInMarketFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

// Drives a purchase from the shop to its end: BuySlot opens the payment window, Way finds a
// payment button in it, and the outcome is read from the message boxes, the windows shown, the log
// and the server's books.
class UIPaymentWindowTest : public test::StandInMarketFixture {
protected:
    void SetUp() override {
        StandInMarketFixture::SetUp();
        RegisterShopComponents(ComponentRegistry::Default());
        for (const char* name : {"StoreWindow", "PaymentWindow", "GetItemsWindow"})
            AddAssetWindow(name);
        LoadScene();
        // Records window names as they are announced, so a window that has closed again still
        // counts and one shown twice is noticed.
        Store::Root().Register(this, "window.show", [this](Store*, ObserverCallbackEventArgs& e) {
            shown.push_back(JsonUtil::GetString(e.Context, "name").value_or(""));
        });
        ConnectAndLogin();
    }
    // Replaces the native layer with one that gives a fixed answer to a payment, so it has to run
    // before a way is pressed.
    void UsePayAnswer(const std::string& answer) {
        LinuxNativeSettings settings;
        settings.PayAnswer = answer;
        Bridge::Instance().SetNative(std::make_unique<LinuxNative>(settings));
    }
    /// Opens the shop, waits for its shelf and presses the buy button of the slot.
    void BuySlot(int slotId) {
        UIWindowController::CreateWindow("StoreWindow");
        // A failed ASSERT here only leaves this helper, which is why each test checks Payment()
        // afterwards. The window is looked up on every pass because it may not be open yet.
        ASSERT_TRUE(PumpUntil([this] {
            auto* shop = OpenWindow<UIShopWindow>("StoreWindow");
            return shop && shop->Grid.Get() && shop->Grid.Get()->GetDataCount() > 0;
        }));
        RunFrames(2);
        auto* shop = OpenWindow<UIShopWindow>("StoreWindow");
        Node& content = shop->Grid.Get()->GetContent()->GetNode();
        ShopItem* cell = nullptr;
        // The cell is found by the id in its data, not by its position, and hidden cells are
        // passed over.
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (auto* item = content.Child(i)->GetComponent<ShopItem>();
                item && content.Child(i)->ActiveSelf() && JsonUtil::GetInt(item->itemData, "id") == slotId)
                cell = item;
        ASSERT_NE(cell, nullptr);
        cell->BuyButtonClicked();
        RunFrames(10);
    }
    UIPaymentWindow* Payment() { return OpenWindow<UIPaymentWindow>("PaymentWindow"); }
    Button* Way(const char* name) {
        // Needs an open payment window; the result is null when no way has that name.
        Node* ways = Payment()->Parent.Get();
        for (std::size_t i = 0; i < ways->ChildCount(); ++i)
            if (ways->Child(i)->Name() == name) return ways->Child(i)->GetComponent<Button>();
        return nullptr;
    }
    std::vector<std::string> shown;
};

TEST_F(UIPaymentWindowTest, ACancelledPaymentSaysSoAndClosesThePaymentWindow) {
    UsePayAnswer("cancel");
    BuySlot(1);
    ASSERT_NE(Payment(), nullptr);
    ASSERT_NE(Way("wechat"), nullptr);
    EXPECT_TRUE(Way("wechat")->GetNode().ActiveSelf());
    Way("wechat")->Press();
    // Waiting is set by the press itself, before another frame runs, and that is what blocks the
    // second press.
    EXPECT_TRUE(Payment()->Waiting());
    Way("alipay")->Press();  // a second press while the first waits buys nothing
    bool answered = PumpUntil([this] { return !boxes.empty(); });
    // Without an answer the log is reported as failures, each line cut to 300 characters, to show
    // where the purchase stopped.
    if (!answered)
        for (const auto& line : logLines) ADD_FAILURE() << line.Text.substr(0, 300);
    ASSERT_TRUE(answered);
    EXPECT_EQ(boxes[0]->Message, "支付取消！");
    RunFrames(20);
    EXPECT_EQ(Payment(), nullptr);
    // Two presses, yet a single buy request in the log.
    EXPECT_EQ(LinesStartingWith("Request:   route: lobby.market.buy").size(), 1u);
}

TEST_F(UIPaymentWindowTest, APaidPurchaseShowsItsGainsOnceTheServerConfirms) {
    UsePayAnswer("success");
    // Read before the purchase so that the gain can be checked as a difference.
    const auto cash = server->Players().Amount(uid, "cash");
    BuySlot(1);
    ASSERT_NE(Payment(), nullptr);
    Way("alipay")->Press();
    bool gains = PumpUntil([this] {
        return std::count(shown.begin(), shown.end(), "GetItemsWindow") == 1;
    });
    if (!gains) {
        for (const auto& box : boxes) ADD_FAILURE() << "box: " << box->Message;
        for (const auto& line : logLines) ADD_FAILURE() << line.Text.substr(0, 300);
    }
    ASSERT_TRUE(gains);
    // Keeps running after the first showing, so a second one would have time to appear before the
    // count is checked again.
    PumpFor(0.3);
    RunFrames(20);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "GetItemsWindow"), 1);
    EXPECT_TRUE(boxes.empty());  // no success box beside the gains
    EXPECT_EQ(Payment(), nullptr);
    EXPECT_EQ(server->Players().Amount(uid, "cash"), cash + 60000);
    // The client's store must agree with the server's books, both up by 60000.
    EXPECT_EQ(Store::Root().GetLong("user.items.cash.amount"), cash + 60000);
    EXPECT_FALSE(CommandController::Instance().PaymentConfirming());
    // The payment token must not turn up in any log line.
    for (const auto& line : logLines) EXPECT_EQ(line.Text.find("payToken"), std::string::npos);
}

TEST_F(UIPaymentWindowTest, ThePaymentWindowClosesByItselfAfterItsTimeOut) {
    BuySlot(1);
    ASSERT_NE(Payment(), nullptr);
    // No way is pressed here. Still open after 119 seconds and closed after 121, so the limit lies
    // between the two, apart from the few frames BuySlot has already used.
    RunFor(119);
    EXPECT_NE(Payment(), nullptr);
    RunFor(2);
    RunFrames(20);
    EXPECT_EQ(Payment(), nullptr);
}

}  // namespace
}  // namespace dova
