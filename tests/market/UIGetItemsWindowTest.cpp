/*
 * Opens the reward window with JSON parameters and checks what it makes of them: a sorted row of
 * item cells, one button per entry and a skin chosen by the window type. Item names come from the
 * configuration put into the store during set-up. Commands sent by buttons end in a recorder
 * instead of being carried out, so a test can inspect them after a click.
 */
#include "market/UIGetItemsWindow.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "market/BagItem.h"
#include "market/MarketComponents.h"
#include "market/UIItemList.h"
#include "net/CommandController.h"
#include "tests/ui/UIFixture.h"
#include "ui/UIMessageBoxButton.h"

namespace dova {
namespace {

class UIGetItemsWindowTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterMarketComponents(ComponentRegistry::Default());
        AddAssetWindow("GetItemsWindow");
        LoadScene();
        // Entries a and b share order 2 on purpose, which lets the test see whether sorting keeps
        // their input order.
        Store::Root().Set("resource.itemCfg", JsonLite::DeserializeObject(R"({
            "cash": {"name": "金币", "icon": "gold", "order": 1},
            "a": {"name": "甲", "icon": "ticket", "order": 2},
            "b": {"name": "乙", "icon": "coupon", "order": 2}})"));
        CommandController::Instance().Processor = [this](const Value& c) { commands.push_back(c); };
    }
    void TearDown() override {
        // The recorder captures this fixture while the controller is a singleton that outlives it,
        // so it is taken out before anything is torn down.
        CommandController::Instance().Processor = nullptr;
        UiFixture::TearDown();
    }
    UIGetItemsWindow* Open(const char* json) {
        UIWindow* w = UIWindowController::CreateWindow("GetItemsWindow", UIWindowState::Show,
                                                       JsonLite::DeserializeObject(json));
        RunFrames(2);
        return w ? w->GetComponent<UIGetItemsWindow>() : nullptr;
    }
    static std::vector<std::string> Shown(UIItemList& row) {
        std::vector<std::string> out;
        // Cells that are kept but hidden are left out, so the result is what a player would see.
        for (Node* cell : row.Cells())
            if (cell->ActiveSelf()) {
                auto* item = cell->GetComponent<BagItem>();
                out.push_back(item->Name.Get()->GetText() + ":" + item->Amount.Get()->GetText());
            }
        return out;
    }
    std::vector<Value> commands;
};

TEST_F(UIGetItemsWindowTest, RowSortsStablyAndReusesItsCells) {
    // The amount 20000 reads as 2万, 万 being ten thousand. The two entries with key a stay two
    // cells and are not added up.
    auto* window = Open(R"({"content": "恭喜", "rewards": [
        {"key": "b", "amount": 2}, {"key": "x", "amount": 1}, {"key": "a", "amount": 3},
        {"key": "cash", "amount": 20000}, {"key": "a", "amount": 4}]})");
    ASSERT_NE(window, nullptr);
    UIItemList& row = *window->ItemList.Get();
    // "x" has no configuration (order 0); b and a share order 2 and keep their order.
    EXPECT_EQ(Shown(row), (std::vector<std::string>{":x1", "金币:2万", "乙:x2", "甲:x3", "甲:x4"}));
    // An item without configuration still gets a cell, with an empty sprite name and an empty
    // name.
    EXPECT_EQ(row.Cells()[0]->GetComponent<BagItem>()->SpriteName(), "");
    auto shown = row.GetData();
    row.SetData(JsonLite::DeserializeObject(R"([{"key": "a", "amount": 1}])").AsArray());
    // One item after five: the five cells stay, four of them hidden.
    EXPECT_EQ(row.Cells().size(), 5u);
    EXPECT_EQ(Shown(row), (std::vector<std::string>{"甲:x1"}));
    row.SetData(nullptr);
    EXPECT_TRUE(Shown(row).empty());
    // Null empties the display but leaves the stored data alone, so the count is still that of the
    // one-item list.
    EXPECT_EQ(row.GetData()->Count(), 1u);
    EXPECT_EQ(window->RewardsStr.Get()->GetText(), "恭喜");
}

TEST_F(UIGetItemsWindowTest, OneButtonPerEntryAndTheSkinFollowsThePaymentType) {
    auto* window = Open(R"({"rewards": [], "windowType": "payResult", "buttons": [
        {"buttonTexts": "去看看", "buttonClicks": "window://name=BagWindow"},
        {"buttonTexts": "知道了", "buttonClicks": "toast://content=ok"}]})");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Buttons().size(), 2u);
    EXPECT_EQ(window->Buttons()[0]->Data()->Text, "去看看");
    EXPECT_EQ(window->Buttons()[1]->Data()->Text, "知道了");
    // The type payResult selects this skin; the type other further down gets gongxi.
    EXPECT_EQ(window->Skin(), "chongzhi");
    // Clicking the second button must send its own link, not the first one's, and exactly one
    // command.
    window->Buttons()[1]->OnClick();
    RunFrames(1);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_NE(JsonLite::SerializeObject(commands[0]).find("toast"), std::string::npos);

    auto* plain = Open(R"({"rewards": [{"key": "a", "amount": 1}], "windowType": "other"})");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Skin(), "gongxi");
    EXPECT_TRUE(plain->Buttons().empty());
    // Without a buttons entry the window makes no buttons, and msgButton is left without data.
    EXPECT_EQ(plain->msgButton.Get()->Data(), nullptr);
}

}  // namespace
}  // namespace dova
