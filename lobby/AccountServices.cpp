#include "lobby/AccountServices.h"

#include "core/Loom.h"
#include "core/Store.h"
#include "ui/Navigation.h"

namespace dova {
namespace {

constexpr const char* kLoginScene = "Login";

// Native sign-ins answer later, on the main thread; without a native layer that offers them the
// answer is the one the bridge gives for a missing app.
void AnswerNotInstalled(AccountServices::Answer answer, Value text) {
    Loom::Instance().InvokeOnMainThread([answer = std::move(answer), text = std::move(text)] {
        auto operation = std::make_shared<Operation>();
        operation->Result = text;
        operation->SetState(OperationState::Erred);
        if (answer) answer(operation);
    });
}

}  // namespace

AccountServices AccountServices::Default() {
    AccountServices services;
    services.AuthorizeWechat = [](Answer answer) {
        AnswerNotInstalled(std::move(answer), Value(std::string("没有安装微信。")));
    };
    services.Authorize = [](const std::string&, Answer answer) {
        AnswerNotInstalled(std::move(answer), Value());
    };
    services.OnLoginSuccess = [] {};
    services.OnLogout = [] {};
    services.OnGetInstall = [](std::int32_t) {};
    services.NavigateToLogin = [] {
        if (Navigation::CurrentSceneName() == kLoginScene) return;
        Navigation::SetCurrentSceneName(kLoginScene);
        Store::Root().Do("navigation.navigated");
    };
    services.CurrentSceneName = [] { return Navigation::CurrentSceneName(); };
    services.Toast = [](const std::string& content) {
        auto toast = JsonObject::Create();
        toast->Set("content", content);
        Store::Root().Do("toast.pop", toast);
    };
    return services;
}

}  // namespace dova
