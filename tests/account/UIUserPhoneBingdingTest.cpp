/*
 * Drives the phone window in its two modes, login and binding, against the test server. Input is
 * checked before a request leaves; a requested code then starts a 120 second countdown, whose
 * phone number and start time are kept in Cache so that a reopened window can resume it.
 * Submitting the right code logs in or binds the phone and clears those cached entries. The tests
 * share the window helpers below, and read the issued code from the server's side instead of from
 * the reply.
 */
#include "account/UIUserPhoneBingding.h"

#include <gtest/gtest.h>

#include "devserver/DevAccountRoutes.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "tests/account/AccountViewFixture.h"

namespace dova {
namespace {

constexpr const char* kPhone = "13800000000";

class UIUserPhoneBingdingTest : public test::AccountViewFixture {
protected:
    // The login flag picks the mode: true gives the login title and button, false the binding
    // ones. The tests depend on it for the request route too, since each mode asks for its code on
    // its own route.
    UIUserPhoneBingding* OpenPhone(bool login) {
        auto data = JsonObject::Create();
        data->Set("login", login);
        data->Set("closeEnable", true);
        return Open<UIUserPhoneBingding>(UIUserPhoneBingding::WINDOW_NAME, Value(data));
    }
    static std::string CountdownText(UIUserPhoneBingding* window) {
        return window->countdownText.Get()->GetText();
    }
    static bool GetCodeShown(UIUserPhoneBingding* window) {
        return window->getCodeButton.Get()->GetNode().ActiveInHierarchy();
    }
    // The window is hidden by name, so the pointer is not used. Settling afterwards lets the hide
    // finish before a test opens the window again.
    void Close(UIUserPhoneBingding*) {
        UIWindowController::SetWindowState(UIUserPhoneBingding::WINDOW_NAME, UIWindowState::Hide);
        Settle();
    }
    /// Asks for a code and waits for the countdown; the code the stand-in sent.
    std::string RequestCode(UIUserPhoneBingding* window) {
        // Gives an empty string when the server holds no code for the number, which is why callers
        // assert a length of four before they use the result.
        window->phoneInput.Get()->SetText(kPhone);
        window->OnRequestCode();
        EXPECT_TRUE(PumpUntil([window] { return window->CountingDown(); }));
        return DevVerifyCodes(server->Players()).Current(kPhone).value_or("");
    }
};

TEST_F(UIUserPhoneBingdingTest, FormatsAreCheckedBeforeAnythingIsSent) {
    Connect();
    auto* window = OpenPhone(true);
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* phone;
        const char* code;
        const char* toast;
    };
    // The first two rows pair a bad number with a good code and the third does the reverse, so
    // each toast can have one cause. A null toast marks the row where both pass.
    for (const Case& c : {Case{"1380000", "1234", "手机号格式错误！"},
                          Case{"2380000000a", "1234", "手机号格式错误！"},
                          Case{kPhone, "123", "验证码格式错误！"},
                          Case{kPhone, "1234", nullptr}}) {
        toasts.clear();
        window->phoneInput.Get()->SetText(c.phone);
        // The field takes digits only, so letters are typed straight into the text here.
        window->codeInput.Get()->SetText(c.code);
        // The counter is compared relative to this value, as earlier rows may have raised it: a
        // rejected form must leave it unchanged, an accepted one must add exactly one.
        int before = phoneTokens;
        window->LoginClicked();
        if (c.toast) {
            EXPECT_EQ(toasts, std::vector<std::string>{c.toast}) << c.phone << " " << c.code;
            EXPECT_EQ(phoneTokens, before);
        } else {
            EXPECT_TRUE(toasts.empty());
            EXPECT_EQ(phoneTokens, before + 1);
        }
        // Gives the next row a newly opened window. The one opened after the last row is what the
        // checks below the loop use.
        window = OpenPhone(true);
    }
    // The code field holds four characters at most; five digits become four.
    window->codeInput.Get()->SetText("12345");
    EXPECT_EQ(window->codeInput.Get()->GetText(), "1234");
    toasts.clear();
    // Eleven characters, the right length, but with a letter in third place: length alone must not
    // be enough for a code request.
    window->phoneInput.Get()->SetText("12a45678901");
    window->OnRequestCode();
    EXPECT_EQ(toasts, std::vector<std::string>{"手机号格式错误！"});
    // Allows a wrongly sent request time to arrive before its absence is asserted.
    PumpFor(0.2);
    for (const auto& r : server->Connector().Received())
        EXPECT_NE(r.Route, "lobby.handler.getLoginVerifyCode");
}

TEST_F(UIUserPhoneBingdingTest, PhoneLoginWithTheCodeTheStandInSent) {
    Connect();
    auto* window = OpenPhone(true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->titleText.Get()->GetText(), "手机号登录");
    EXPECT_TRUE(window->loginButton.Get()->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(window->bindingButton.Get()->GetNode().ActiveInHierarchy());
    auto code = RequestCode(window);
    ASSERT_EQ(code.size(), 4u);
    EXPECT_EQ(CountdownText(window), "(120s)");
    EXPECT_FALSE(GetCodeShown(window));
    EXPECT_EQ(Cache::GetString(UIUserPhoneBingding::LAST_PHONE_KEY), kPhone);

    window->codeInput.Get()->SetText(code);
    window->LoginClicked();
    ASSERT_TRUE(PumpUntil([] { return UserController::Logined(); }));
    EXPECT_EQ(UserController::Phone(), kPhone);
    EXPECT_EQ(UserController::AutoLoginType(), LoginType::Phone);
    // The used code clears the remembered request, so the next opening has no countdown.
    EXPECT_EQ(Cache::GetString(UIUserPhoneBingding::LAST_TIME_KEY), "");
    EXPECT_EQ(Cache::GetString(UIUserPhoneBingding::LAST_PHONE_KEY), "");
    // The number has gone through the input, the cache, the request and the user record by now;
    // none of those steps may write it to the log.
    for (const auto& line : logLines) EXPECT_EQ(line.Text.find(kPhone), std::string::npos);
}

TEST_F(UIUserPhoneBingdingTest, TheCountdownSurvivesAReopen) {
    Connect();
    auto* window = OpenPhone(true);
    ASSERT_NE(window, nullptr);
    (void)RequestCode(window);
    Close(window);

    // Moves the clock while the window is hidden. The reopened window has to work from the cached
    // request time: 120 - 30 leaves the 90 seconds expected below.
    MoveClock(30);
    window = OpenPhone(true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->phoneInput.Get()->GetText(), kPhone);
    EXPECT_EQ(CountdownText(window), "(90s)");
    EXPECT_FALSE(GetCodeShown(window));
    // One second of the countdown a frame: 89 more seconds give the button back.
    for (int i = 0; i < 88; ++i) Advance(1.0);
    EXPECT_FALSE(GetCodeShown(window));
    Advance(1.0);
    EXPECT_TRUE(GetCodeShown(window));
    // The ended countdown forgets the number.
    EXPECT_EQ(Cache::GetString(UIUserPhoneBingding::LAST_PHONE_KEY), "");
    Close(window);

    // Reopened 120 s or more after the request: no countdown, no number.
    Cache::SetString(UIUserPhoneBingding::LAST_PHONE_KEY, kPhone);
    // Exactly 120 seconds old is the boundary case: 120 - 120 leaves nothing to count, so it must
    // be treated as expired.
    Cache::SetString(UIUserPhoneBingding::LAST_TIME_KEY,
                     DateTime::Now().AddSeconds(-120).Format(UIUserPhoneBingding::TIME_FORMAT));
    window = OpenPhone(true);
    EXPECT_EQ(window->phoneInput.Get()->GetText(), "");
    EXPECT_TRUE(GetCodeShown(window));
    Close(window);

    // A request time in the future (the clock set back) and an unreadable one start nothing.
    for (std::string stored : {DateTime::Now().AddSeconds(60).Format(UIUserPhoneBingding::TIME_FORMAT),
                               std::string("not a time")}) {
        // Written again on each pass, because opening the window with an unusable time clears the
        // number, as the last check of the loop shows.
        Cache::SetString(UIUserPhoneBingding::LAST_PHONE_KEY, kPhone);
        Cache::SetString(UIUserPhoneBingding::LAST_TIME_KEY, stored);
        window = OpenPhone(true);
        EXPECT_EQ(window->phoneInput.Get()->GetText(), "") << stored;
        EXPECT_TRUE(GetCodeShown(window)) << stored;
        EXPECT_EQ(Cache::GetString(UIUserPhoneBingding::LAST_PHONE_KEY), "") << stored;
        Close(window);
    }
}

TEST_F(UIUserPhoneBingdingTest, BindingAPhoneToTheAccount) {
    GuestLogin();
    // Kept so that the server's own record of this player can be looked up after the binding.
    auto uid = UserController::Id();
    auto* window = OpenPhone(false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->titleText.Get()->GetText(), "手机号绑定");
    EXPECT_TRUE(window->bindingButton.Get()->GetNode().ActiveInHierarchy());
    auto code = RequestCode(window);
    ASSERT_EQ(code.size(), 4u);
    // Binding has its own route for codes, separate from the getLoginVerifyCode route used when
    // logging in.
    bool askedBinding = false;
    for (const auto& r : server->Connector().Received())
        askedBinding |= r.Route == "lobby.handler.getVerifyCode";
    EXPECT_TRUE(askedBinding);

    // A wrong code is refused: nothing changes and the window stays.
    window->codeInput.Get()->SetText(code == "0000" ? "1111" : "0000");
    // The code typed above is sure to be wrong: it is "0000", or "1111" if "0000" happens to be
    // the issued one.
    window->OnBindingClicked();
    PumpFor(0.3);
    // Passes both when no phone is stored and when a different one is; what must not happen is
    // that the refused number is taken over.
    EXPECT_FALSE(UserController::Phone().has_value() && *UserController::Phone() == kPhone);
    EXPECT_TRUE(window->GetNode().ActiveInHierarchy());

    // The issued code still works after the failed attempt, so a wrong guess does not use it up.
    window->codeInput.Get()->SetText(code);
    window->OnBindingClicked();
    ASSERT_TRUE(PumpUntil([] { return UserController::Phone().value_or("") == kPhone; }));
    // Checks the server's record as well, as the client's copy alone would not prove that the
    // binding was stored.
    EXPECT_EQ(JsonUtil::GetString(Value(server->Players().PlayerInfo(uid)), "identity.phone"),
              kPhone);
    EXPECT_EQ(Cache::GetString(UIUserPhoneBingding::LAST_TIME_KEY), "");
}

}  // namespace
}  // namespace dova
