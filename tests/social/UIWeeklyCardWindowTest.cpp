/*
 * Drives the weekly card window through claiming a day's reward and through showing its totals.
 * The claim tests open it with the server's card information, click, and then watch `commands`,
 * where the commands of the claim reply arrive. These must run exactly once: after the effect
 * while the window lives, or without it when the window is destroyed early. The last test builds
 * the information by hand to reach a short week.
 */
#include "social/UIWeeklyCardWindow.h"

#include <gtest/gtest.h>

#include "core/JsonUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "json/JsonLite.h"
#include "social/UIWeeklyCardItem.h"
#include "tests/social/SocialWindowFixture.h"

namespace dova {
namespace {

class UIWeeklyCardWindowTest : public test::SocialWindowFixture {
protected:
    void SetUp() override {
        SocialWindowFixture::SetUp();
        AddAssetWindow("WeeklyCardWindow");
    }
    /// Logs in holding the card and opens the window with the server's card information.
    UIWeeklyCardWindow* OpenBought() {
        Login();
        // The purchase is written straight into the player's progress before the request, so that
        // the reply describes a bought card.
        server->Players().SetProgress(uid, "weekly.buy", 1);
        JsonObjectPtr info;
        NetworkSeam::Request("lobby.item.getWeeklyCardInfo", nullptr,
                             [&info](const JsonObjectPtr& reply) { info = reply; });
        EXPECT_TRUE(PumpUntil([&] { return info != nullptr; }));
        return Open<UIWeeklyCardWindow>("WeeklyCardWindow", Value(info));
    }
    // A missing Text reads as an empty string, so a broken reference fails a comparison instead of
    // crashing the test.
    static std::string TextOf(const ComponentRef<Text>& ref) {
        Text* t = ref.Get();
        return t ? t->GetText() : "";
    }
};

TEST_F(UIWeeklyCardWindowTest, ClaimIsGuardedAndItsCommandsRunAfterTheEffect) {
    UIWeeklyCardWindow* window = OpenBought();
    ASSERT_NE(window, nullptr);
    // Cells count from 0, so index 3 is the fourth day, the same one the server records as
    // "weekly.day3".
    UIWeeklyCardItem* today = window->Items[3].item.Get();
    ASSERT_NE(today, nullptr);
    EXPECT_TRUE(today->Clickable());
    EXPECT_EQ(today->ButtonCaption(), "领取");
    EXPECT_EQ(window->Items[4].item.Get()->ButtonCaption(), "明日可领");

    window->OnClickGetItem();
    window->OnClickGetItem();  // refused while the first waits
    // `Claiming` ends with the reply, while the effect is still playing; the next checks fall
    // between the two.
    ASSERT_TRUE(PumpUntil([&] { return !window->Claiming(); }));
    PumpFor(0.05);
    EXPECT_EQ(Sent(UIWeeklyCardWindow::kClaimRoute).size(), 1u);
    EXPECT_TRUE(today->Animation.Get()->ActiveSelf());
    EXPECT_TRUE(commands.empty());  // the rewards wait for the effect

    // Goes past the effect and the count-up that follows it. The total is in units of 10000, so
    // 15000 is 1.5, which rounds to the even 2.
    Advance(UIWeeklyCardItem::kEffectSeconds + 1.1);
    EXPECT_EQ(commands.size(), 1u);
    EXPECT_FALSE(today->Animation.Get()->ActiveSelf());
    EXPECT_EQ(TextOf(window->TotalGetText), "2");  // 15000 rounded to even on the count-up
    // More time must not run the same commands again.
    Advance(2);
    EXPECT_EQ(commands.size(), 1u);
}

TEST_F(UIWeeklyCardWindowTest, ClaimSurvivesTheWindowClosingDuringTheEffect) {
    UIWeeklyCardWindow* window = OpenBought();
    ASSERT_NE(window, nullptr);
    window->OnClickGetItem();
    ASSERT_TRUE(PumpUntil([&] { return !window->Claiming(); }));
    PumpFor(0.05);
    ASSERT_TRUE(commands.empty());

    // Destroying the window cuts the effect short. The server has already booked the claim, so its
    // commands must still run, and the later wait shows that the effect's timer does not repeat
    // them.
    Node::Destroy(&window->GetNode());
    Advance(0.1);
    EXPECT_EQ(commands.size(), 1u);
    Advance(3);
    EXPECT_EQ(commands.size(), 1u);
    EXPECT_EQ(server->Players().Progress(uid, "weekly.day3"), 1);
}

TEST_F(UIWeeklyCardWindowTest, ReplyAfterTheWindowClosedStillRunsItsCommands) {
    UIWeeklyCardWindow* window = OpenBought();
    ASSERT_NE(window, nullptr);
    // Here the window goes before the reply comes, so handling the reply cannot depend on the
    // window being alive.
    window->OnClickGetItem();
    Node::Destroy(&window->GetNode());
    ASSERT_TRUE(PumpUntil([&] { return !commands.empty(); }));
    PumpFor(0.05);
    EXPECT_EQ(commands.size(), 1u);
}

TEST_F(UIWeeklyCardWindowTest, FewerDaysHideTheirCellsAndTotalsAreWhole) {
    auto days = JsonArray::Create();
    for (int d = 0; d < 5; ++d)
        days->Add(JsonLite::DeserializeObject(
            R"({"validDate":"d)" + std::to_string(d) +
            R"(","validDateDesc":"x","showState":2,"gains":[{"key":"cash","amount":15000}]})"));
    auto info = JsonObject::Create();
    info->Set("buy", 1);
    info->Set("gainsTotal", 15000);
    info->Set("nowDate", "d4");
    // The days travel as JSON text inside the object, not as a nested array.
    info->Set("sevenDayInfo", JsonLite::SerializeObject(Value(days)));
    UIWeeklyCardWindow* window = Open<UIWeeklyCardWindow>("WeeklyCardWindow", Value(info));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Items.size(), 7u);
    for (std::size_t j = 0; j < 7; ++j)
        EXPECT_EQ(window->Items[j].item.Get()->GetNode().ActiveSelf(), j < 5) << j;
    // The total shown on opening drops the fraction, so 15000 gives 1, while a day's amount keeps
    // it and reads 1.5.
    EXPECT_EQ(TextOf(window->TotalGetText), "1");
    EXPECT_TRUE(window->CompleteText.Get()->ActiveSelf());
    EXPECT_EQ(TextOf(window->Items[0].item.Get()->Amount), "1.5万");
}

}  // namespace
}  // namespace dova
