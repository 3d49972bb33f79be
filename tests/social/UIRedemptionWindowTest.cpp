// The redemption window's outcomes against the stand-in: success, refusal, a time-out without
// any answer, and one redemption at a time.
#include "social/UIRedemptionWindow.h"

#include <gtest/gtest.h>

#include "devserver/DevConnector.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "social/RedemptionController.h"
#include "tests/social/SocialWindowFixture.h"

namespace dova {
namespace {

// Each test starts logged in with the window open and no redemption under way.
class UIRedemptionWindowTest : public test::SocialWindowFixture {
protected:
    void SetUp() override {
        SocialWindowFixture::SetUp();
        RedemptionController::Instance();
        AddAssetWindow("RedemptionWindow");
        Login();
        window = Open<UIRedemptionWindow>("RedemptionWindow");
        ASSERT_NE(window, nullptr);
    }
    // Types both fields and presses the button, whatever state the window is in, so it can also
    // stand for a press during a wait.
    void Redeem(const std::string& code, const std::string& answer) {
        window->CodeInput.Get()->SetText(code);
        window->AnswerInput.Get()->SetText(answer);
        window->OnClickRedeem();
    }
    std::string Result() const { return window->Result.Get()->GetText(); }

    UIRedemptionWindow* window = nullptr;
};

TEST_F(UIRedemptionWindowTest, SuccessAndRefusalsShowTheirOutcome) {
    struct Case { const char* code; const char* answer; const char* result; bool cleared; };
    // The order is part of the test. The refusals come first and must not use up the code, then it
    // succeeds once, and the same input is refused afterwards.
    const Case cases[] = {{"", "7", "请输入兑换码", false},
                          {"DOVA2026", "", "请输入验证码", false},
                          {"DOVA2026", "8", "兑换失败，请检查兑换码与验证码", false},  // wrong captcha
                          {"NOPE", "7", "兑换失败，请检查兑换码与验证码", false},      // unknown code
                          {"DOVA2026", "7", "兑换成功，奖励已发放", true},
                          {"DOVA2026", "7", "兑换失败，请检查兑换码与验证码", false}};  // used already
    const std::int64_t before = server->Players().Amount(uid, "cash");
    std::size_t sent = 0;
    for (const Case& c : cases) {
        Redeem(c.code, c.answer);
        // An empty field is refused by the window without a request, so just four of the six cases
        // wait and raise the count of sent requests.
        if (*c.code && *c.answer) {
            ASSERT_TRUE(window->Waiting());
            EXPECT_EQ(Result(), "兑换中…");
            ASSERT_TRUE(WaitSent("lobby.redemption.redeem", ++sent));
            ASSERT_TRUE(PumpUntil([&] { return !window->Waiting(); }));
        }
        EXPECT_EQ(Result(), c.result) << c.code << "/" << c.answer;
        // The code field ends up empty in two ways: cleared after success, or never filled. After
        // a refusal the typed code stays for correction.
        EXPECT_EQ(window->CodeInput.Get()->GetText().empty(), c.cleared || !*c.code) << c.code;
    }
    // The reward of 8888 is paid once, although the valid pair was sent twice.
    EXPECT_EQ(server->Players().Amount(uid, "cash"), before + 8888);
}

TEST_F(UIRedemptionWindowTest, ALostAnswerEndsInATimeOutAndFreesTheButton) {
    // A null reply means the server stays silent, so nothing but the clock can end the wait.
    server->Connector().Handle("lobby.redemption.redeem", [](DevRequest&) { return JsonObjectPtr(); });
    Redeem("DOVA2026", "7");
    ASSERT_TRUE(WaitSent("lobby.redemption.redeem"));
    Redeem("DOVA2026", "7");  // one at a time
    PumpFor(0.05);
    EXPECT_EQ(Sent("lobby.redemption.redeem").size(), 1u);
    EXPECT_TRUE(window->Waiting());
    // Half a second past the limit, so the time-out has surely fallen due.
    Advance(UIRedemptionWindow::kDefaultTimeoutSeconds + 0.5);
    EXPECT_FALSE(window->Waiting());
    EXPECT_EQ(Result(), "兑换超时，请稍后再试");
    // The controller's guard has let go as well: the next press is taken (it goes once the
    // link, which the time-out broke, is back).
    PumpFor(0.05);
    Redeem("DOVA2026", "7");
    EXPECT_TRUE(window->Waiting());
    EXPECT_EQ(Result(), "兑换中…");
    // The line would tell of a press turned away because another redemption was still pending.
    EXPECT_TRUE(LinesStartingWith("redemption: one is still on its way").empty());
}

}  // namespace
}  // namespace dova
