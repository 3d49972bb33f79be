/*
 * Redeems a typed code together with a captcha answer and shows the outcome. Enabling the window
 * fetches a captcha, whose id is kept and sent with the answer. A click on redeem sets waiting_,
 * which holds until the reply, the timer or OnDisable clears it. A redemption reply also empties
 * the answer and fetches a new captcha, while a time-out leaves the fields and the question as
 * they are.
 */
#include "social/UIRedemptionWindow.h"

#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "social/RedemptionController.h"
#include "social/SocialViewParts.h"
#include "ui/UIWindow.h"

namespace dova {

void UIRedemptionWindow::RequestCaptcha() {
    Store::Root().Request(
        "captcha.generate", JsonObject::Create(), "captcha.generated",
        [this](Store*, ObserverCallbackEventArgs& e) {
            // The id and the question are replaced together, so the id sent with an answer belongs
            // to the question on screen.
            captchaId_ = JsonUtil::GetString(e.Context, "id").value_or("");
            social_view::SetText(Question, JsonUtil::GetString(e.Context, "question").value_or(""));
        },
        this);
}

void UIRedemptionWindow::OnClickRedeem() {
    // Without this a second click before the outcome would send the same code again.
    if (waiting_) return;
    const std::string code = CodeInput.Get() ? CodeInput.Get()->GetText() : "";
    const std::string answer = AnswerInput.Get() ? AnswerInput.Get()->GetText() : "";
    if (code.empty()) {
        social_view::SetText(Result, "请输入兑换码");
        return;
    }
    if (answer.empty()) {
        social_view::SetText(Result, "请输入验证码");
        return;
    }
    auto args = JsonObject::Create();
    args->Set("redemptionCode", code);
    args->Set("captchaId", captchaId_);
    args->Set("captchaAnswer", answer);
    waiting_ = Store::Root().Request(
        RedemptionController::REDEEM, args, RedemptionController::REDEEMED,
        [this](Store*, ObserverCallbackEventArgs& e) { Redeemed(e.Context); }, this);
    // A request that was not taken starts no timer, and the window stays ready for another click.
    if (!waiting_) return;
    social_view::SetText(Result, "兑换中…");
    // A lost or failed request raises no answer: the window stops waiting after the request
    // time-out, as the controller's guard does.
    double timeout = Store::Root().GetDouble("resource.requestTimeout");
    // A setting of 0 or less falls back to 10 seconds, as the timer would otherwise have no time
    // to wait.
    if (timeout <= 0) timeout = kDefaultTimeoutSeconds;
    // A timer left from an earlier attempt would otherwise cut this one short.
    if (timeout_) Loom::Instance().CancelInvoke(timeout_);
    auto alive = AliveToken();
    timeout_ = Loom::Instance().InvokeOnMainThread(
        [this, alive] {
            // Has to come before any member is touched, because this object may be gone when the
            // timer runs.
            if (!*alive) return;
            // The timer has run, so its id is forgotten and no later code tries to cancel it.
            timeout_ = 0;
            if (!waiting_) return;
            waiting_ = false;
            social_view::SetText(Result, "兑换超时，请稍后再试");
        },
        static_cast<float>(timeout));
}

void UIRedemptionWindow::Redeemed(const Value& context) {
    waiting_ = false;
    // Stops the timer of the answered request, so it cannot run into the next redemption.
    if (timeout_) Loom::Instance().CancelInvoke(timeout_);
    timeout_ = 0;
    const bool ok = JsonUtil::GetBool(context, "successful");
    social_view::SetText(Result, ok ? "兑换成功，奖励已发放" : "兑换失败，请检查兑换码与验证码");
    // After a failure the code stays in its field to be corrected. The answer is cleared either
    // way, since a new question follows.
    if (ok)
        if (InputField* code = CodeInput.Get()) code->SetText("");
    if (InputField* answer = AnswerInput.Get()) answer->SetText("");
    RequestCaptcha();
}

void UIRedemptionWindow::Awake() {
    // Cut what can be typed to what the server takes.
    if (InputField* code = CodeInput.Get())
        code->characterLimit = static_cast<int>(RedemptionController::MAX_CODE_LENGTH);
    if (InputField* answer = AnswerInput.Get())
        answer->characterLimit = static_cast<int>(RedemptionController::MAX_ANSWER_LENGTH);
    auto alive = AliveToken();
    social_view::OnClick(RedeemButton, alive, [this] { OnClickRedeem(); });
    social_view::OnClick(RefreshButton, alive, [this] { RequestCaptcha(); });
    social_view::OnClick(CloseButton, alive, [this] {
        if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
    });
}

void UIRedemptionWindow::OnEnable() { RequestCaptcha(); }

// Once unregistered, the window gets no reply, and the timer is cancelled as well, so waiting_ has
// to be cleared here. Left true, it would make OnClickRedeem return at once after the window is
// enabled again.
void UIRedemptionWindow::OnDisable() {
    Store::Root().Unregister(this);
    waiting_ = false;
    if (timeout_) Loom::Instance().CancelInvoke(timeout_);
    timeout_ = 0;
}

void UIRedemptionWindow::VisitFields(FieldVisitor& v) {
    v.Field("CodeInput", CodeInput);
    v.Field("AnswerInput", AnswerInput);
    v.Field("Question", Question);
    v.Field("Result", Result);
    v.Field("RedeemButton", RedeemButton);
    v.Field("RefreshButton", RefreshButton);
    v.Field("CloseButton", CloseButton);
}

}  // namespace dova
