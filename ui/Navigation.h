#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stack>
#include <string>
#include <string_view>
#include <vector>

#include "core/Observer.h"
#include "core/Operation.h"
#include "core/SafeName.h"
#include "core/SceneRequest.h"
#include "core/SingletonStore.h"
#include "engine/runtime/Task.h"

namespace dova {

class AsyncOperation;
struct LoadRun;

/// The one place that changes scenes. It keeps a back stack of scene names and a context per
/// scene (under "navigation.sceneContexts"), loads the next scene as a step-wise task on the
/// main-thread queue (optionally through the progress scene "Loading"), holds the new scene
/// until the post-loading handlers of that scene have prepared it, then activates it, frees the
/// bundles of the scene left, raises "navigation.navigated" and reports the scene to the server.
///
/// A post-loading handler that does not leave the load's operation `Successful` aborts the
/// change: the new scene never runs, the scene left stays (or is loaded again when the progress
/// scene had replaced it) and the back stack is as before. Only one load runs at a time; later
/// requests wait their turn.
///
/// The scene's name is also written at "navigation.currentScene" for code below the window
/// framework (`SceneRequest`).
class Navigation : public SingletonStore<Navigation> {
public:
    using Navigated = std::function<void()>;

    static constexpr std::string_view POSTLOADING_DISPATCH_KEY = SceneRequest::POSTLOADING;
    static constexpr std::string_view NAVIGATED = "navigation.navigated";
    /// Store action {"scene", "showLoading", "context", "navigated"} that navigates, for code
    /// below the window framework (`SceneRequest`); answered once the navigator exists.
    static constexpr std::string_view NAVIGATE = SceneRequest::NAVIGATE;
    static constexpr std::string_view MAIN_SCENE_NAME = "Main";
    static constexpr std::string_view INIT_SCENE_NAME = "Init";
    static constexpr std::string_view LOGIN_SCENE_NAME = "Login";
    static constexpr std::string_view LOADING_SCENE_NAME = "Loading";

    /// The scene shown or being loaded; "Main" until the first load begins.
    static const std::string& CurrentSceneName() { return currentSceneName_; }
    /// True while a scene is being loaded.
    static bool Loading() { return loading_; }

    /// Goes to a scene, storing `sceneContext` for it first (see the class comment).
    static void Navigate(const std::string& sceneName, bool doseShowLoading = false,
                         const JsonObjectPtr& sceneContext = nullptr, Navigated navigated = {});
    static void NavigateToMain();
    static void NavigateToInit(bool forceReload = false);
    static void NavigateToLogin(bool doseShowLoading = false, Navigated navigated = {});
    static bool CanGoBack();
    static void GoBack(bool doseShowLoading = false, Navigated navigated = {});
    /// Registers a step-wise handler that prepares `scene` before it is shown; it gets the
    /// load's `Operation` and must set it `Successful` for the scene to be shown.
    static ObserverPtr Postloading(const void* registrant, std::string_view scene,
                                   ObserverCoroutineCallback callback);
    static std::string GetPostloadingDispatchKey(std::string_view sceneName);
    /// Destroys the marquee's canvas ("BroadcastCanvas"), which otherwise outlives scenes.
    static void ClearDontDestroyObject();

    /// Progress of the running load, 0..1 ("navigation.loadingProgress").
    double LoadingProgress() const;
    void SetLoadingProgress(double progress);
    const std::string& LastNavigateSceneName() const { return lastNavigateSceneName_; }
    const std::optional<std::string>& LoadedSceneName() const { return loadedSceneName_; }
    std::size_t BackStackSize() const { return _navigations.size(); }
    JsonObjectPtr CurrentSceneContext() const;
    std::optional<std::string> CurrentSceneContextSceneId() const;
    JsonObjectPtr CurrentSceneContextContent() const;

    /// Starts the load task on the main-thread queue.
    void LoadScene(std::string sceneName, bool doseShowLoading, Navigated navigated);
    /// Raises "navigation.navigated".
    void OnNavigated(const std::string& previousScene, const std::string& currentScene);
    /// Reports the scene to the server and runs the commands of the reply.
    void SyncCurrentScene(const std::string& currentScene);

    /// Forgets the back stack, names and contexts (tests).
    void Reset();

private:
    friend class SingletonStore<Navigation>;
    Navigation();
    Task LoadSceneCoroutine(std::shared_ptr<LoadRun> run);
    Task OnLoaded(std::shared_ptr<Operation> operation, std::shared_ptr<LoadRun> run);
    static void SetCurrentSceneName(const std::string& sceneName);

    std::stack<std::string> _navigations;
    // What a request changed, so that an aborted load can put it back.
    struct Request {
        std::string previousLast;
        std::stack<std::string> previousStack;
    };
    std::optional<Request> pendingRequest_;
    std::string lastNavigateSceneName_ = "Login";
    std::optional<std::string> loadedSceneName_;

    static inline std::string currentSceneName_ = "Main";
    static inline bool loading_ = false;
};

}  // namespace dova
