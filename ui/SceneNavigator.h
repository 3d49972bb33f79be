#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "ui/Navigation.h"

namespace dova {

/// Scene changes as server commands ask for them: the scene context kept under
/// "navigation.sceneContexts" (its "content" at "resource.{sceneId}"), the change itself and
/// "navigation.navigated" after it. Loading a scene is the window framework's (`Loader`); until
/// one is set a change completes at once. Meant to become `Navigation::Navigate` when the
/// navigator is built. Header-only, like the other stand-ins of `ui/`.
class SceneNavigator {
public:
    /// Loads a scene and calls `loaded` once it is shown.
    using SceneLoader = std::function<void(const std::string& scene, bool showLoading,
                                           std::function<void()> loaded)>;
    static inline SceneLoader Loader;

    /// True for a non-empty name of letters, digits, "_" and "-" only: the names that may reach
    /// store paths and bundle names.
    static bool IsSafeName(std::string_view name) noexcept {
        if (name.empty()) return false;
        for (char c : name) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '_' || c == '-';
            if (!ok) return false;
        }
        return true;
    }

    /// The "sceneId" of the current scene's context, or nullopt.
    static std::optional<std::string> CurrentSceneContextSceneId() {
        const std::string& scene = Navigation::CurrentSceneName();
        if (!IsSafeName(scene)) return std::nullopt;
        return Store::Root().GetString("navigation.sceneContexts." + scene + ".sceneId");
    }

    /// Keeps the context, then changes to the scene unless it is the one last navigated to;
    /// `navigated` runs once it is loaded, before "navigation.navigated". Names that are not
    /// plain are refused with a warning.
    static void Navigate(const std::string& scene, bool showLoading = false,
                         JsonObjectPtr sceneContext = nullptr,
                         std::function<void()> navigated = {}) {
        if (!IsSafeName(scene)) {
            Log::Warning("navigation refused scene name: " + scene);
            return;
        }
        if (sceneContext) {
            auto sceneId = JsonUtil::GetString(sceneContext, "sceneId");
            auto content = JsonUtil::GetJsonObject(sceneContext, "content");
            if (content && !(sceneId && IsSafeName(*sceneId))) {
                Log::Warning("navigation refused scene id: " + sceneId.value_or(""));
                return;
            }
            Store::Root().Set("navigation.sceneContexts." + scene, Value(sceneContext));
            if (content) Store::Root().Set("resource." + *sceneId, Value(content));
        }
        if (scene == last_) return;
        const std::string previous = Navigation::CurrentSceneName();
        if (!last_.empty()) backStack_.push_back(last_);
        last_ = scene;
        Navigation::SetCurrentSceneName(scene);
        Navigation::SetLoading(true);
        auto finish = [scene, previous, navigated = std::move(navigated)] {
            Navigation::SetLoading(false);
            if (navigated) navigated();
            auto context = JsonObject::Create();
            context->Set("previousScene", previous);
            context->Set("currentScene", scene);
            Store::Root().Do("navigation.navigated", Value(context));
        };
        if (Loader)
            Loader(scene, showLoading, std::move(finish));
        else
            finish();
    }

    /// Forgets the history (tests; a return to the first scene).
    static void Reset() {
        last_.clear();
        backStack_.clear();
        Navigation::SetCurrentSceneName("Main");
        Navigation::SetLoading(false);
    }

private:
    static inline std::string last_;
    static inline std::vector<std::string> backStack_;
};

}  // namespace dova
