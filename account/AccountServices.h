#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Operation.h"

namespace dova {

/// What the account controller needs of the native layer and the scene navigator, gathered in
/// one place so that each call can be served by whichever implementation the client has (and
/// replaced in tests). `Default()` serves them with the client's own classes.
struct AccountServices {
    /// The answer of a native authorisation: Successful with the authorisation text as
    /// `Result`, Canceled, or Erred with the failure text (if any) as `Result`.
    using Answer = std::function<void(const std::shared_ptr<Operation>&)>;

    /// Starts the native WeChat authorisation.
    std::function<void(Answer)> AuthorizeWechat;
    /// Starts the native store-channel authorisation of a type (its name in lower case).
    std::function<void(const std::string& type, Answer)> Authorize;
    /// Tell the native layer about the session: login succeeded, logout, the player's id.
    std::function<void()> OnLoginSuccess;
    std::function<void()> OnLogout;
    std::function<void(std::int32_t uid)> OnGetInstall;

    /// Goes to the login scene without the loading screen; nothing when it is current.
    std::function<void()> NavigateToLogin;
    /// The name of the current scene.
    std::function<std::string()> CurrentSceneName;
    /// The "sceneId" of the current scene's context; empty when it has none.
    std::function<std::string()> CurrentSceneContextSceneId;
    /// Shows a short message (a toast with only its content).
    std::function<void(const std::string& content)> Toast;

    /// Opens a web page in the system browser (http and https only).
    std::function<void(const std::string& url)> OpenUrl;

    /// The services as the client provides them.
    static AccountServices Default();
};

}  // namespace dova
