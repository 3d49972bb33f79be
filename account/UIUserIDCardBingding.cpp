#include "account/UIUserIDCardBingding.h"

#include "account/AccountChecks.h"
#include "account/AccountLink.h"
#include "core/JsonUtil.h"
#include "core/Store.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Node.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowController.h"

namespace dova {

void UIUserIDCardBingding::VisitFields(FieldVisitor& v) {
    v.Field("nameInput", nameInput);
    v.Field("idInput", idInput);
    v.Field("submitButton", submitButton);
    v.Field("closeButton", closeButton);
    v.Field("closeButton2", closeButton2);
}

bool UIUserIDCardBingding::CheckName(const std::string& name) {
    if (AccountChecks::IsRealName(name)) return true;
    AccountLink::Toast("姓名格式错误！");
    return false;
}

bool UIUserIDCardBingding::CheckID(const std::string& id) {
    if (AccountChecks::IsIdCard(id)) return true;
    AccountLink::Toast("请输入正确格式的身份证号码！");
    return false;
}

void UIUserIDCardBingding::SetData(const Value& data) {
    bool closable = JsonUtil::GetBool(data, "closeEnable");
    for (auto* ref : {&closeButton, &closeButton2})
        if (Button* button = ref->Get()) button->GetNode().SetActive(closable);
    // Alone, the submit button takes the middle.
    if (Button* submit = submitButton.Get())
        if (auto* rect = submit->GetComponent<RectTransform>()) {
            if (!submitX_) submitX_ = rect->anchoredPosition.x;
            rect->anchoredPosition.x = closable ? *submitX_ : 0.0f;
        }
}

void UIUserIDCardBingding::OnClicked() {
    std::string name = nameInput.Get() ? nameInput.Get()->GetText() : std::string();
    std::string id = idInput.Get() ? idInput.Get()->GetText() : std::string();
    // Checked before sending: a wrong form never leaves the device.
    if (!CheckName(name) || !CheckID(id)) return;
    auto message = JsonObject::Create();
    message->Set("realName", name);
    message->Set("idCard", id);
    AccountLink::Network().Request(
        "lobby.handler.updateIdCardInfo", message,
        [name, id](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            if (JsonUtil::Ok(reply)) {
                Store::Root().Set("user.identity.idCard", id);
                Store::Root().Set("user.identity.realName", name);
                if (JsonUtil::GetBool(Value(reply), "playerInfo.identitySubmitted"))
                    Store::Root().Set("user.identitySubmitted", true);
                UIWindowController::SetWindowState(WINDOW_NAME, UIWindowState::Hide);
            }
            CommandController::ProcessMessage(reply, "cmds");
        },
        true, true, true);
}

void UIUserIDCardBingding::Hide() {
    UIWindowController::SetWindowState(WINDOW_NAME, UIWindowState::Hide);
}

void UIUserIDCardBingding::Awake() {
    if (InputField* field = nameInput.Get()) field->characterLimit = AccountChecks::NAME_LIMIT;
    if (InputField* field = idInput.Get()) field->characterLimit = AccountChecks::ID_CARD_LIMIT;
    auto alive = AliveToken();
    auto hook = [this, alive](ComponentRef<Button>& ref, void (UIUserIDCardBingding::*handler)()) {
        if (Button* button = ref.Get())
            button->onClick.Subscribe([this, alive, handler] {
                if (*alive) (this->*handler)();
            });
    };
    hook(submitButton, &UIUserIDCardBingding::OnClicked);
    hook(closeButton, &UIUserIDCardBingding::Hide);
    hook(closeButton2, &UIUserIDCardBingding::Hide);
}

void UIUserIDCardBingding::OnEnable() {
    if (auto* window = GetComponent<UIWindow>())
        dataId_ = window->OnSetWindowData.Subscribe([this](const Value& v) { SetData(v); });
}

void UIUserIDCardBingding::OnDisable() {
    if (auto* window = GetComponent<UIWindow>()) window->OnSetWindowData.Unsubscribe(dataId_);
}

}  // namespace dova
