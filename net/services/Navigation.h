#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonStore.h"

namespace dova {

/// The scene navigator as the server link uses it: the current scene, the scene contexts kept
/// under "navigation.sceneContexts", and scene changes that end with "navigation.navigated".
/// The loading of a scene itself is the window framework's (`SceneLoader`); until one is set a
/// scene change completes at once.
class Navigation : public SingletonStore<Navigation> {
public:
    /// Loads a scene and calls `loaded` when it is shown.
    using SceneLoader = std::function<void(const std::string& scene, bool showLoading,
                                           std::function<void()> loaded)>;
    static inline SceneLoader Loader;

    /// The scene shown or being loaded; "Main" until the first change.
    static std::string CurrentSceneName();
    /// The "sceneId" of the current scene's context, or nullopt.
    static std::optional<std::string> CurrentSceneContextSceneId();
    /// True while a scene is being loaded.
    static bool Loading();

    /// Keeps the context (and its "content" at "resource.{sceneId}"), then changes to the scene
    /// unless it is the one last navigated to; `navigated` runs once it is loaded, before
    /// "navigation.navigated". Scene names and ids other than letters, digits, "_" and "-"
    /// are refused with a warning.
    static void Navigate(const std::string& scene, bool showLoading = false,
                         JsonObjectPtr sceneContext = nullptr,
                         std::function<void()> navigated = {});

    /// True for a non-empty name of letters, digits, "_" and "-" only.
    static bool IsSafeName(std::string_view name);

    /// Forgets the scene history (tests and a return to the first scene).
    static void Reset();

private:
    friend class SingletonStore<Navigation>;
    /// Tells the bundle helpers the current scene.
    Navigation();

    std::string current_ = "Main";
    std::string last_;
    std::vector<std::string> backStack_;
    bool loading_ = false;
};

}  // namespace dova
