/*
 * Checks the identity form in two stages: first its static validators on fixed samples, then the
 * real window with a guest logged in. A malformed name has to end in a toast with nothing sent. A
 * valid pair has to reach the server, come back into the user record in the Store, mark the player
 * as adult and close the window. At the end the log is searched for the submitted number.
 */
#include "account/UIUserIDCardBingding.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "tests/account/AccountViewFixture.h"

namespace dova {
namespace {

class UIUserIDCardBingdingTest : public test::AccountViewFixture {};

TEST_F(UIUserIDCardBingdingTest, ChecksTheFormsThenSubmits) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Shape is what counts here: the same seventeen digits pass with X, x or 1 at the end, while a
    // fifteen-digit number or a final Y fails.
    for (const Case& c : {Case{"11010519491231002X", true}, Case{"11010519491231002x", true},
                          Case{"110105194912310021", true}, Case{"110105491231002", false},
                          Case{"11010519491231002Y", false}})
        EXPECT_EQ(UIUserIDCardBingding::CheckID(c.text), c.ok) << c.text;
    for (const Case& c : {Case{"张三", true}, Case{"Zhang", false}, Case{"张 三", false},
                          Case{"", false}})
        EXPECT_EQ(UIUserIDCardBingding::CheckName(c.text), c.ok) << c.text;

    GuestLogin();
    auto data = JsonObject::Create();
    data->Set("closeEnable", false);
    auto* window = Open<UIUserIDCardBingding>(UIUserIDCardBingding::WINDOW_NAME, Value(data));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->closeButton.Get()->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(window->closeButton2.Get()->GetNode().ActiveInHierarchy());

    // Drops toasts left by the login, so the exact comparison below sees this click alone.
    toasts.clear();
    window->nameInput.Get()->SetText("Zhang");
    window->idInput.Get()->SetText("11010519491231002X");
    window->OnClicked();
    EXPECT_EQ(toasts, std::vector<std::string>{"姓名格式错误！"});
    PumpFor(0.2);
    for (const auto& r : server->Connector().Received())
        EXPECT_NE(r.Route, "lobby.handler.updateIdCardInfo");

    window->nameInput.Get()->SetText("张三");
    window->OnClicked();
    // The reply arrives asynchronously, so the record is polled rather than read straight after
    // the click.
    ASSERT_TRUE(PumpUntil(
        [] { return Store::Root().GetString("user.identity.realName").value_or("") == "张三"; }));
    EXPECT_EQ(Store::Root().GetString("user.identity.idCard"), "11010519491231002X");
    EXPECT_TRUE(UserController::Adult());
    Settle();
    EXPECT_FALSE(UIWindowController::CheckWindow(UIUserIDCardBingding::WINDOW_NAME));
    // The stand-in keeps it: the next login's record has it.
    EXPECT_TRUE(JsonUtil::GetBool(Value(server->Players().PlayerInfo(UserController::Id())),
                                  "identitySubmitted"));
    for (const auto& line : logLines) EXPECT_EQ(line.Text.find("11010519491231002X"), std::string::npos);
}

}  // namespace
}  // namespace dova
