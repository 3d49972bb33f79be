#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "json/JsonValue.h"

namespace dova {

/// How code below the window framework follows and changes scenes: the navigation writes the
/// scene shown (or being loaded) at "navigation.currentScene" and answers the
/// "navigation.navigate" action {"scene", "showLoading", "context", "navigated"} and
/// "navigation.back".
class SceneRequest {
public:
    static constexpr std::string_view NAVIGATE = "navigation.navigate";
    static constexpr std::string_view CURRENT_SCENE = "navigation.currentScene";
    static constexpr std::string_view BACK = "navigation.back";
    /// The prefix of the action the navigation raises, with the scene's load operation, before it
    /// shows a scene; the table scenes share "GameTable".
    static constexpr std::string_view POSTLOADING = "__SCENE_POSTLOADING_";

    /// The post-loading action of a scene.
    [[nodiscard]] static std::string PostloadingKey(std::string_view scene) {
        return std::string(POSTLOADING) + std::string(scene);
    }

    /// The scene shown or being loaded; "Main" before the navigation has written one.
    [[nodiscard]] static std::string CurrentSceneName();
    /// The "sceneId" of the current scene's context, or nullopt.
    [[nodiscard]] static std::optional<std::string> CurrentSceneContextSceneId();
    /// The current scene's context, or null.
    [[nodiscard]] static JsonObjectPtr CurrentSceneContext();
    /// Asks for the scene before the current one ("navigation.back").
    static void Back();
    /// Asks for a scene, keeping `sceneContext` for it; `navigated` runs once it is shown.
    static void Navigate(const std::string& scene, bool showLoading = false,
                         const JsonObjectPtr& sceneContext = nullptr,
                         std::function<void()> navigated = {});
};

}  // namespace dova
