#include "account/UIUserPhoneBingding.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "account/AccountChecks.h"
#include "account/AccountLink.h"
#include "account/UserController.h"
#include "core/Cache.h"
#include "core/DateTime.h"
#include "core/JsonUtil.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "ui/UIWindow.h"

namespace dova {
namespace {

constexpr const char* kLoginCodeRoute = "lobby.handler.getLoginVerifyCode";
constexpr const char* kBindCodeRoute = "lobby.handler.getVerifyCode";
constexpr const char* kBindRoute = "lobby.handler.updatePhoneInfo";

std::optional<DateTime> ParseStoredTime(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    try {
        return DateTime(y, mo, d, h, mi, s);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void SetShown(Component* component, bool shown) {
    if (component) component->GetNode().SetActive(shown);
}

// The countdown text is shown and hidden through its parent.
void ShowCountdown(Text* text, bool shown) {
    if (!text) return;
    Node* parent = text->GetNode().Parent();
    (parent ? *parent : text->GetNode()).SetActive(shown);
}

}  // namespace

void UIUserPhoneBingding::VisitFields(FieldVisitor& v) {
    v.Field("getCodeButton", getCodeButton);
    v.Field("countdownText", countdownText);
    v.Field("phoneInput", phoneInput);
    v.Field("codeInput", codeInput);
    v.Field("loginButton", loginButton);
    v.Field("bindingButton", bindingButton);
    v.Field("closeButton", closeButton);
    v.Field("titleText", titleText);
    v.Field("GetCodeCD", GetCodeCD);
}

bool UIUserPhoneBingding::CheckPhoneNumber(const std::string& phone) {
    return AccountChecks::IsPhoneNumber(phone);
}

std::string UIUserPhoneBingding::PhoneText() const {
    InputField* field = phoneInput.Get();
    return field ? field->GetText() : std::string();
}

std::string UIUserPhoneBingding::CodeText() const {
    InputField* field = codeInput.Get();
    return field ? field->GetText() : std::string();
}

void UIUserPhoneBingding::ClearStored() {
    Cache::SetString(LAST_TIME_KEY, "");
    Cache::SetString(LAST_PHONE_KEY, "");
}

void UIUserPhoneBingding::StopTimer() {
    if (timer_ != 0 && Loom::Exists()) Loom::Instance().CancelInvoke(timer_);
    timer_ = 0;
}

void UIUserPhoneBingding::ShowGetCode() {
    SetShown(getCodeButton.Get(), true);
    ShowCountdown(countdownText.Get(), false);
    StopTimer();
}

void UIUserPhoneBingding::SetData(const Value& data) {
    fromLogin = JsonUtil::GetBool(data, "login");
    SetShown(loginButton.Get(), fromLogin);
    SetShown(bindingButton.Get(), !fromLogin);
    if (Text* title = titleText.Get()) title->SetText(fromLogin ? "手机号登录" : "手机号绑定");
    SetShown(closeButton.Get(), JsonUtil::GetBool(data, "closeEnable"));

    auto stored = Cache::GetString(LAST_TIME_KEY);
    if (stored.empty()) return;
    auto when = ParseStoredTime(stored);
    if (!when) {
        if (InputField* field = phoneInput.Get()) field->SetText("");
        ClearStored();
        ShowGetCode();
        return;
    }
    double elapsed = std::chrono::duration<double>(DateTime::Now() - *when).count();
    if (elapsed > 0 && elapsed < GetCodeCD) {
        if (InputField* field = phoneInput.Get()) field->SetText(Cache::GetString(LAST_PHONE_KEY));
        ResetCD(GetCodeCD - static_cast<int>(elapsed));
    } else {
        if (InputField* field = phoneInput.Get()) field->SetText("");
        // The countdown is over: the remembered number goes with it.
        ClearStored();
        ShowGetCode();
    }
}

void UIUserPhoneBingding::ResetCD(int totalCount) {
    cd = totalCount;
    SetShown(getCodeButton.Get(), false);
    ShowCountdown(countdownText.Get(), true);
    StopTimer();
    auto alive = AliveToken();
    timer_ = Loom::Instance().InvokeRepeatedly(
        [this, alive](float) {
            if (*alive) UpdateCD();
        },
        1.0f, 1.0f);
    UpdateCD();
}

void UIUserPhoneBingding::UpdateCD() {
    if (Text* text = countdownText.Get()) text->SetText("(" + std::to_string(cd) + "s)");
    int shown = cd--;
    if (shown <= 1) {
        ShowGetCode();
        ClearStored();
    }
}

void UIUserPhoneBingding::OnRequestCode() {
    auto phone = PhoneText();
    if (!CheckPhoneNumber(phone)) {
        AccountLink::Toast("手机号格式错误！");
        return;
    }
    if (CountingDown()) return;
    auto message = JsonObject::Create();
    message->Set("phone", phone);
    auto alive = AliveToken();
    AccountLink::Network().Request(
        fromLogin ? kLoginCodeRoute : kBindCodeRoute, message,
        [this, alive, phone](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            if (*alive && JsonUtil::Ok(reply) && JsonUtil::GetInt(Value(reply), "tag", 0) == 0) {
                Cache::SetString(LAST_PHONE_KEY, phone);
                Cache::SetString(LAST_TIME_KEY, DateTime::Now().Format(TIME_FORMAT));
                ResetCD(GetCodeCD);
            }
            CommandController::ProcessMessage(reply, "cmds");
        },
        false, true, true);
}

void UIUserPhoneBingding::LoginClicked() {
    auto phone = PhoneText();
    auto code = CodeText();
    if (!CheckPhoneNumber(phone)) {
        AccountLink::Toast("手机号格式错误！");
        return;
    }
    if (!AccountChecks::IsVerifyCode(code)) {
        AccountLink::Toast("验证码格式错误！");
        return;
    }
    auto token = JsonObject::Create();
    token->Set("token", phone + "_" + code);
    Store::Root().Do("got.phoneLogin.token", Value(token));
    ClearStored();
    StopTimer();
    Hide();
}

void UIUserPhoneBingding::OnBindingClicked() {
    auto phone = PhoneText();
    auto code = CodeText();
    if (!CheckPhoneNumber(phone)) {
        AccountLink::Toast("手机号格式错误！");
        return;
    }
    if (!AccountChecks::IsVerifyCode(code)) {
        AccountLink::Toast("验证码格式错误！");
        return;
    }
    auto message = JsonObject::Create();
    message->Set("phone", phone);
    message->Set("verifyCode", code);
    auto alive = AliveToken();
    AccountLink::Network().Request(
        kBindRoute, message,
        [alive, phone](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            bool bound = JsonUtil::Ok(reply) && JsonUtil::GetInt(Value(reply), "tag", 0) == 0;
            if (bound) UserController::SetPhone(phone);
            CommandController::ProcessMessage(reply, "cmds");
            if (bound) ClearStored();
        },
        true, true, true);
}

void UIUserPhoneBingding::Hide() {
    if (auto* window = GetComponent<UIWindow>()) window->HideWindow();
}

void UIUserPhoneBingding::Awake() {
    if (InputField* field = phoneInput.Get()) {
        field->characterLimit = AccountChecks::PHONE_LIMIT;
        field->contentType = InputField::ContentType::IntegerNumber;
    }
    if (InputField* field = codeInput.Get()) {
        field->characterLimit = AccountChecks::CODE_LIMIT;
        field->contentType = InputField::ContentType::IntegerNumber;
    }
    auto alive = AliveToken();
    auto hook = [this, alive](ComponentRef<Button>& ref, void (UIUserPhoneBingding::*handler)()) {
        if (Button* button = ref.Get())
            button->onClick.Subscribe([this, alive, handler] {
                if (*alive) (this->*handler)();
            });
    };
    hook(getCodeButton, &UIUserPhoneBingding::OnRequestCode);
    hook(loginButton, &UIUserPhoneBingding::LoginClicked);
    hook(bindingButton, &UIUserPhoneBingding::OnBindingClicked);
    hook(closeButton, &UIUserPhoneBingding::Hide);
    ShowCountdown(countdownText.Get(), false);
}

void UIUserPhoneBingding::OnEnable() {
    if (auto* window = GetComponent<UIWindow>())
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
}

void UIUserPhoneBingding::OnDisable() {
    if (auto* window = GetComponent<UIWindow>()) window->OnSetWindowData.Unsubscribe(dataId_);
    StopTimer();
}

void UIUserPhoneBingding::OnDestroy() {
    StopTimer();
}

}  // namespace dova
