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

/// Scene changes as server commands ask for them. The server link sits below the window
/// framework, so `Navigation` installs itself here (`NavigateImpl`) when it is created; without it
/// (the server link's own tests) a change keeps the scene context under
/// "navigation.sceneContexts" (its "content" at "resource.{sceneId}"), completes through `Loader`
/// or at once, and raises "navigation.navigated".
class SceneNavigator {
public:
    using NavigateHook = std::function<void(const std::string& scene, bool showLoading,
                                            const JsonObjectPtr& sceneContext,
                                            std::function<void()> navigated)>;
    static inline NavigateHook NavigateImpl;

    /// Loads a scene and calls `loaded` once it is shown.
    using SceneLoader = std::function<void(const std::string& scene, bool showLoading,
                                           std::function<void()> loaded)>;
    static inline SceneLoader Loader;

    /// The scene shown now.
    static const std::string& CurrentSceneName() {
        return NavigateImpl ? Navigation::CurrentSceneName() : current_;
    }

    /// The "sceneId" of the current scene's context, or nullopt.
    static std::optional<std::string> CurrentSceneContextSceneId() {
        const std::string& scene = CurrentSceneName();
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
        if (NavigateImpl) {
            NavigateImpl(scene, showLoading, sceneContext, std::move(navigated));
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
        const std::string previous = current_;
        if (!last_.empty()) backStack_.push_back(last_);
        last_ = scene;
        current_ = scene;
        auto finish = [scene, previous, navigated = std::move(navigated)] {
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
        current_ = "Main";
    }

private:
    static inline std::string current_ = "Main";
    static inline std::string last_;
    static inline std::vector<std::string> backStack_;
};

}  // namespace dova
