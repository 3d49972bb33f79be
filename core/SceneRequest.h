#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "json/JsonValue.h"

namespace dova {

/// How code below the window framework follows and changes scenes: the navigation writes the
/// scene shown (or being loaded) at "navigation.currentScene" and answers the
/// "navigation.navigate" action {"scene", "showLoading", "context", "navigated"}.
class SceneRequest {
public:
    static constexpr std::string_view NAVIGATE = "navigation.navigate";
    static constexpr std::string_view CURRENT_SCENE = "navigation.currentScene";

    /// The scene shown or being loaded; "Main" before the navigation has written one.
    [[nodiscard]] static std::string CurrentSceneName();
    /// The "sceneId" of the current scene's context, or nullopt.
    [[nodiscard]] static std::optional<std::string> CurrentSceneContextSceneId();
    /// Asks for a scene, keeping `sceneContext` for it; `navigated` runs once it is shown.
    static void Navigate(const std::string& scene, bool showLoading = false,
                         const JsonObjectPtr& sceneContext = nullptr,
                         std::function<void()> navigated = {});
};

}  // namespace dova
