/*
 * Builds a table of callables that forward to the native bridge, the scene navigator and the root
 * store. Nothing is called while the table is built: each lambda looks up its singleton when it is
 * invoked, so a caller may replace single entries first.
 */
#include "account/AccountServices.h"

#include "core/Store.h"
#include "net/Bridge.h"
#include "core/GameToastData.h"
#include "core/SceneRequest.h"

namespace dova {
namespace {

constexpr const char* kLoginScene = "Login";

}  // namespace

AccountServices AccountServices::Default() {
    AccountServices services;
    services.AuthorizeWechat = [](Answer answer) {
        Bridge::Instance().AuthorizeWechat(std::move(answer));
    };
    services.Authorize = [](const std::string& type, Answer answer) {
        Bridge::Instance().Authorize(type, std::move(answer));
    };
    services.OnLoginSuccess = [] { Bridge::Instance().OnLoginSuccess(); };
    services.OnLogout = [] { Bridge::Instance().OnLogout(); };
    services.OnGetInstall = [](std::int32_t uid) { Bridge::Instance().OnGetInstall(uid); };
    services.NavigateToLogin = [] {
        // A repeated request, such as a second logout on the login scene, must not load that scene
        // again.
        if (SceneRequest::CurrentSceneName() == kLoginScene) return;
        SceneRequest::Navigate(kLoginScene, false);
    };
    services.CurrentSceneName = [] { return SceneRequest::CurrentSceneName(); };
    services.CurrentSceneContextSceneId = [] {
        // A context without a scene id reads as an empty string, so callers need no optional.
        return SceneRequest::CurrentSceneContextSceneId().value_or("");
    };
    services.Toast = [](const std::string& content) {
        Store::Root().Do("toast.pop", Value(std::make_shared<GameToastData>(content)));
    };
    services.OpenUrl = [](const std::string& url) { Bridge::Instance().OpenUrl(url); };
    return services;
}

}  // namespace dova
