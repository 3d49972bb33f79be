/*
 * Checks what pressing a message box button sets off and when a button may be clicked, by hand or
 * by its own timer. The timed tests let time pass with RunFor and set their deadlines from
 * ButtonData::Now(). Click limits and the self-click belong to ButtonData, so those tests need no
 * box.
 */
#include "core/MessageBox.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/Loom.h"
#include "tests/support/MainLoopFixture.h"

namespace dova {
namespace {

using namespace std::chrono_literals;

class MessageBoxTest : public test::MainLoopFixture {};

TEST_F(MessageBoxTest, EmptyButtonListGetsOneOkButton) {
    auto box = MessageBox::Create("m", true, {});
    ASSERT_EQ(box->Buttons().size(), 1u);
    EXPECT_EQ(box->Buttons()[0]->Text, "确定");
    EXPECT_TRUE(box->Cancelable);
}

TEST_F(MessageBoxTest, ButtonsCloseTheBoxAfterTheirAction) {
    std::vector<std::string> order;
    auto box = MessageBox::Create("m", [&] { order.push_back("action"); });
    // The button has to look Closing up when pressed; a copy taken in Create would be empty.
    box->Closing = [&] { order.push_back("closing"); };  // set after the button was added
    box->Press(0);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "closing"}));
    // An empty action still leaves a button that closes the box. Index 1 is past that single
    // button, so Press returns false.
    auto bare = MessageBox::Create("m", std::function<void()>());
    int closed = 0;
    bare->Closing = [&] { ++closed; };
    bare->Press(0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(bare->Press(1));
}

TEST_F(MessageBoxTest, ClickIntervalRefusesQuickSecondClicks) {
    int clicks = 0;
    auto button = ButtonData::Create("b", [&] { ++clicks; });
    button->ClickInterval = 2;
    button->Click();
    RunFor(1.0);
    button->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->CanClick());
    EXPECT_NEAR(button->CanClickCountdown(), 1.0f, 0.05f);
    // At 2.1 s the 2 s interval is over. The refused click at 1.0 s did not restart it, or the
    // wait would last until 3.0 s.
    RunFor(1.1);
    button->Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(MessageBoxTest, CanClickUntilGuardsClicks) {
    int clicks = 0;
    auto button = ButtonData::Create("b", [&] { ++clicks; });
    button->CanClickUntil = ButtonData::Now() + 3s;
    button->Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(button->CanClickCountdown(), 3.0f, 0.01f);
    RunFor(3.1);
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(MessageBoxTest, AutoClickArmsOneTimerAndReArmsOnChange) {
    int clicks = 0;
    auto button = ButtonData::Create("b", [&] { ++clicks; });
    auto at = ButtonData::Now() + 5s;
    std::size_t before = Loom::Instance().PendingCount();
    button->SetAutoClickDate(at);
    auto first = button->TimerId();
    button->SetAutoClickDate(at);
    EXPECT_EQ(button->TimerId(), first);
    EXPECT_EQ(Loom::Instance().PendingCount(), before + 1);
    // The new date replaces the timer instead of adding one: by 5.5 s the old timer would have
    // clicked, while the new one clicks at 6 s.
    button->SetAutoClickDate(at + 1s);
    EXPECT_NE(button->TimerId(), first);
    EXPECT_EQ(Loom::Instance().PendingCount(), before + 1);
    EXPECT_NEAR(button->ClickCountdown(), 6.0f, 0.01f);
    RunFor(5.5);
    EXPECT_EQ(clicks, 0);
    RunFor(1.0);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->AutoClickDate());
}

TEST_F(MessageBoxTest, HandClickDisarmsTheSelfClick) {
    int clicks = 0;
    auto button = ButtonData::Create("b", [&] { ++clicks; });
    button->SetAutoClickDate(ButtonData::Now() + 2s);
    // Clicking by hand at 0 s cancels the timer due at 2 s; otherwise there would be two clicks
    // after 3 s.
    button->Click();
    RunFor(3);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace dova
