/*
 * Shows a challenge and passes the typed answer on to whichever store action the opener named. The
 * window data arrives through `UIWindow` and sets the type, the action and perhaps a ready
 * question; otherwise `Refresh` asks `CaptchaController` through the root store. `Submit` sends
 * the answer with the id of the question and closes the window without waiting for a result.
 */
#include "account/UICaptchaWindow.h"

#include "account/CaptchaController.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "ui/UIWindow.h"

namespace dova {

void UICaptchaWindow::VisitFields(FieldVisitor& v) {
    v.Field("questionText", questionText);
    v.Field("answerInput", answerInput);
    v.Field("submitButton", submitButton);
    v.Field("refreshButton", refreshButton);
    v.Field("closeButton", closeButton);
}

void UICaptchaWindow::SetData(const Value& data) {
    type_ = JsonUtil::GetString(data, "type").value_or("");
    action_ = JsonUtil::GetString(data, "action").value_or("");
    // A question supplied by the opener comes with its own id, so no request is made. The type is
    // stored all the same, because the refresh button needs it to ask for another question.
    if (auto question = JsonUtil::GetString(data, "question")) {
        id_ = JsonUtil::GetString(data, "id").value_or("");
        if (Text* text = questionText.Get()) text->SetText(*question);
        return;
    }
    Refresh();
}

void UICaptchaWindow::Refresh() {
    if (Text* text = questionText.Get()) text->SetText("正在获取验证问题...");
    auto alive = AliveToken();
    auto args = JsonObject::Create();
    args->Set("type", type_);
    Store::Root().Request(
        CaptchaController::GENERATE_ACTION, args, CaptchaController::GENERATED_EVENT,
        [this, alive](Store*, ObserverCallbackEventArgs& e) {
            // The answer comes later, when the component may have been destroyed; the token is
            // tested before any member is used.
            if (!*alive) return;
            id_ = JsonUtil::GetString(e.Context, "id").value_or("");
            if (Text* text = questionText.Get())
                text->SetText(JsonUtil::GetString(e.Context, "question").value_or(""));
        },
        this);
}

void UICaptchaWindow::Submit() {
    std::string answer = answerInput.Get() ? answerInput.Get()->GetText() : std::string();
    // Without an id the server could not tell which question is answered, so the click is ignored
    // and the window stays open, as it does for a blank answer.
    if (answer.empty() || id_.empty()) return;
    if (!action_.empty()) {
        auto args = JsonObject::Create();
        args->Set("captchaId", id_);
        args->Set("captchaAnswer", answer);
        Store::Root().Do(action_, Value(args));
    }
    Hide();
}

void UICaptchaWindow::Hide() {
    if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
}

void UICaptchaWindow::Awake() {
    if (InputField* field = answerInput.Get()) field->characterLimit = 8;
    auto alive = AliveToken();
    // Binds a button to a member function. A button missing from the template is skipped, and the
    // token guards against a click after this component has ended.
    auto hook = [this, alive](ComponentRef<Button>& ref, void (UICaptchaWindow::*handler)()) {
        if (Button* button = ref.Get())
            button->onClick.Subscribe([this, alive, handler] {
                if (*alive) (this->*handler)();
            });
    };
    hook(submitButton, &UICaptchaWindow::Submit);
    hook(refreshButton, &UICaptchaWindow::Refresh);
    hook(closeButton, &UICaptchaWindow::Hide);
}

void UICaptchaWindow::OnEnable() {
    // Subscribed on enable and removed on disable, so repeated showing does not leave several
    // handlers calling `SetData`.
    if (auto* window = GetComponent<UIWindow>())
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
}

void UICaptchaWindow::OnDisable() {
    if (auto* window = GetComponent<UIWindow>()) window->OnSetWindowData.Unsubscribe(dataId_);
    Store::Root().Unregister(this);
}

}  // namespace dova
