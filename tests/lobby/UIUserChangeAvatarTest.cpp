/*
 * Checks the avatar window against the live test server: which avatar starts out selected, what a
 * locked one costs, and how the free changes are used up. A click on a cell only selects it;
 * OnUseButtonClicked makes the change, after which the window asks for the avatar list again and
 * takes the new selection and remaining count from there. A separate test covers the text for the
 * time an owned avatar has left.
 */
#include "lobby/UIUserChangeAvatar.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "engine/ui/RectTransform.h"
#include "tests/lobby/LobbyLiveWindowFixture.h"
#include "ui/UIGrid.h"

namespace dova {
namespace {

TEST(UIUserChangeAvatarItemTest, TimeLeftOfAnOwnedAvatar) {
    constexpr std::int64_t hour = 3600000;
    struct Case { std::int64_t left; const char* text; };
    // Days are cut to whole ones, so 30 hours give 1 day and 49 give 2. Below a day the text
    // counts hours, and half an hour still reads as 1, not 0. A negative rest means expired.
    for (const Case& c : {Case{30 * hour, "1天"}, Case{49 * hour, "2天"}, Case{5 * hour, "5小时"},
                          Case{hour / 2, "1小时"}, Case{-1, "已过期"}})
        EXPECT_EQ(UIUserChangeAvatarItem::RemainingText(c.left), c.text) << c.left;
}

class UIUserChangeAvatarTest : public test::LobbyLiveWindowFixture {
protected:
    void SetUp() override {
        LobbyLiveWindowFixture::SetUp();
        AddAssetWindow("UserChangeAvatarWindow");
        Store::Root().Set("resource.itemCfg", JsonLite::DeserializeObject(
            R"({"cash": {"key": "cash", "name": "金币", "icon": "cash", "unit": "个"}})"));
    }
    // Finds the active cell with this avatar id, or null while the list has not arrived. The tests
    // look a cell up again at each use, because the list is loaded anew after a change.
    UIUserChangeAvatarItem* Cell(UIUserChangeAvatar* window, int id) {
        Node* content = &window->Grid.Get()->GetContent()->GetNode();
        for (std::size_t k = 0; k < content->ChildCount(); ++k)
            if (auto* c = content->Child(k)->GetComponent<UIUserChangeAvatarItem>();
                c && content->Child(k)->ActiveSelf() && JsonUtil::GetInt(c->itemData, "id") == id)
                return c;
        return nullptr;
    }
};

TEST_F(UIUserChangeAvatarTest, TheAvatarInUseIsSelectedAndFreeChangesRunOut) {
    Login();
    auto* window = Open<UIUserChangeAvatar>("UserChangeAvatarWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Cell(window, 1) != nullptr; }));
    Frames();
    ASSERT_TRUE(window->curSelectData) << "filling the list selects the avatar in use";
    EXPECT_EQ(JsonUtil::GetInt(Value(window->curSelectData), "id"), 1);
    EXPECT_TRUE(Shown(Cell(window, 1)->SlectMark));
    EXPECT_TRUE(Shown(Cell(window, 1)->WechatMark));
    EXPECT_FALSE(Shown(window->BtnUse));
    EXPECT_TRUE(Shown(Cell(window, 5)->Lock));

    Cell(window, 5)->OnItemClicked();
    EXPECT_TRUE(Shown(window->PayInfo));
    EXPECT_EQ(window->Cost.Get()->GetText(), "5000");
    EXPECT_TRUE(Shown(window->BtnUse));
    EXPECT_FALSE(Shown(Cell(window, 1)->SlectMark));

    for (int change = 0; change < 3; ++change) {
        // The ids run 2, 3, 2, so each round picks an avatar that is not in use at that moment.
        const int id = change % 2 ? 3 : 2;
        Cell(window, id)->OnItemClicked();
        ASSERT_TRUE(Shown(window->BtnUse)) << change;
        // Counted before the click, so the wait below ends on the list request that this change
        // causes and not on an older one.
        const std::size_t lists = Sent("lobby.item.getAvatarList").size();
        window->OnUseButtonClicked();
        ASSERT_TRUE(WaitSent("lobby.item.getAvatarList", lists + 1));
        // The count goes 2, 1, 0 over the three rounds.
        ASSERT_TRUE(PumpUntil([&] { return window->freeChangeCount == 2 - change; }));
        Frames();
        EXPECT_EQ(JsonUtil::GetInt(Value(window->curSelectData), "id"), id) << "the new avatar in use";
    }
    // Avatar 2 is in use now and 3 was accepted a round earlier, so only the spent free changes
    // can explain the hidden button.
    Cell(window, 3)->OnItemClicked();
    EXPECT_FALSE(Shown(window->BtnUse));
    EXPECT_EQ(window->ChangeCount.Get()->GetText(), "每日可修改头像3次\n今天已使用完");
    EXPECT_FALSE(Shown(window->PayInfo));
}

}  // namespace
}  // namespace dova
