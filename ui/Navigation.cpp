/*
 * Changes scenes in two stages. The static navigation calls update the back stack and the last
 * requested name, then LoadScene packs what the load needs into a LoadRun and starts
 * LoadSceneCoroutine. That task loads the scene beside those on show, holds it and raises its
 * post-loading action; OnLoaded then activates it or undoes the change. The static loading_ flag
 * spans both tasks, so a path that ends a load must clear it or later loads keep waiting.
 */
#include "ui/Navigation.h"

#include "core/DataUtil.h"
#include "core/Loom.h"
#include "core/CallbackRecord.h"
#include "core/Store.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "net/CommandController.h"
#include "net/NetworkController.h"
#include "net/bundle/AssetBundleManager.h"
#include "net/bundle/AssetsHelper.h"
#include "ui/ActiveScene.h"

namespace dova {

namespace {

constexpr std::string_view kProgressPath = "navigation.loadingProgress";

std::string ScenePath(const std::string& sceneName) {
    std::optional<std::string> path = AssetBundleManager::GetScene(sceneName);
    return path && !path->empty() ? *path : sceneName;
}

}  // namespace

// State of one load, shared by LoadSceneCoroutine, OnLoaded and the callback between them; the
// shared pointer keeps it alive when the first task has ended before the handlers finish.
struct LoadRun {
    std::string sceneName;
    std::string unloadSceneName;
    std::string previousCurrent;
    bool showedLoading = false;
    std::shared_ptr<AsyncOperation> load;
    Navigation::Navigated navigated;
    std::string scenePath;
    // Filled only for loads begun by Navigate or GoBack; for others they stay empty and an aborted
    // load leaves the history as the caller set it.
    std::optional<std::string> previousLast;
    std::optional<std::stack<std::string>> previousStack;
};

Navigation::Navigation() {
    // "navigation" lives in the root's document, where views observe it through the root.
    AssetsHelper::SetCurrentSceneProvider([] { return currentSceneName_; });
    Store::Root().Register(this, SceneRequest::BACK,
                           [](Store*, ObserverCallbackEventArgs&) { GoBack(); });
    // Code below the window framework (the server commands) navigates through the store.
    Store::Root().Register(this, NAVIGATE, [](Store*, ObserverCallbackEventArgs& e) {
        if (!e.Context.IsObject()) return;
        auto scene = JsonUtil::GetString(e.Context, "scene");
        // The name is checked here for each request from the store, since Navigate checks it only
        // when a context comes along.
        if (!scene || !IsSafeName(*scene)) {
            Log::Error("Navigation: refused scene name in " + std::string(NAVIGATE));
            return;
        }
        Navigated navigated;
        if (const Value* member = e.Context.AsObject()->Find("navigated"))
            if (auto callback = member->AsRecord<CallbackRecord<>>())
                navigated = [callback] { (*callback)(); };
        Navigate(*scene, JsonUtil::GetBool(e.Context, "showLoading"),
                 JsonUtil::GetJsonObject(e.Context, "context"), std::move(navigated));
    });
}

void Navigation::Navigate(const std::string& sceneName, bool doseShowLoading,
                          const JsonObjectPtr& sceneContext, Navigated navigated) {
    // Main and Init start a new history, so they branch off before a context is stored or a back
    // entry pushed.
    if (sceneName == MAIN_SCENE_NAME) return NavigateToMain();
    if (sceneName == INIT_SCENE_NAME) return NavigateToInit(true);
    Navigation& self = Instance();
    if (sceneContext) {
        if (!IsSafeName(sceneName)) {
            Log::Error("Navigation: scene name not usable in a path: " + sceneName);
        } else {
            Store::Root().Set("navigation.sceneContexts." + sceneName, Value(sceneContext));
            if (JsonObjectPtr content = JsonUtil::GetJsonObject(Value(sceneContext), "content")) {
                std::string sceneId =
                    JsonUtil::GetString(Value(sceneContext), "sceneId").value_or("");
                // A refused scene id only skips the copy under "resource."; the context stays
                // stored and the navigation goes on.
                if (IsSafeName(sceneId))
                    Store::Root().Set("resource." + sceneId, Value(content));
                else
                    Log::Error("Navigation: scene id not usable in a path: " + sceneId);
            }
        }
    }
    // Compared with the last requested scene, not the shown one, so repeating a request during its
    // load starts no second load; a context passed with it has already been stored.
    if (self.lastNavigateSceneName_ == sceneName) return;
    // Snapshot taken before the push. With "Lobby" last and Login on the stack, going to "Shop"
    // leaves Login and Lobby stacked and Shop last; an abort restores Lobby and the one-entry
    // stack.
    Request request{self.lastNavigateSceneName_, self._navigations};
    if (!self.lastNavigateSceneName_.empty()) self._navigations.push(self.lastNavigateSceneName_);
    self.lastNavigateSceneName_ = sceneName;
    // Has to be set right before LoadScene, which moves it into the run and clears it.
    self.pendingRequest_ = std::move(request);
    self.LoadScene(sceneName, doseShowLoading, std::move(navigated));
}

void Navigation::NavigateToMain() {
    Navigation& self = Instance();
    ClearDontDestroyObject();
    self._navigations = {};
    // An empty last name makes the next Navigate push nothing, so GoBack can't return to Main or
    // to anything before it.
    self.lastNavigateSceneName_.clear();
    self.LoadScene(std::string(MAIN_SCENE_NAME), false, {});
}

void Navigation::NavigateToInit(bool forceReload) {
    Navigation& self = Instance();
    if (!forceReload && currentSceneName_ == INIT_SCENE_NAME) return;
    ClearDontDestroyObject();
    self._navigations = {};
    self.lastNavigateSceneName_.clear();
    self.LoadScene(std::string(INIT_SCENE_NAME), false, {});
}

void Navigation::NavigateToLogin(bool doseShowLoading, Navigated navigated) {
    Navigation& self = Instance();
    if (currentSceneName_ == LOGIN_SCENE_NAME) return;
    self._navigations = {};
    // Unlike Main and Init, Login becomes the last name, so the next Navigate to another scene
    // pushes it and GoBack can return to it.
    self.lastNavigateSceneName_ = LOGIN_SCENE_NAME;
    self.LoadScene(std::string(LOGIN_SCENE_NAME), doseShowLoading, std::move(navigated));
}

bool Navigation::CanGoBack() {
    return !Instance()._navigations.empty();
}

void Navigation::GoBack(bool doseShowLoading, Navigated navigated) {
    Navigation& self = Instance();
    if (self._navigations.empty()) return;
    Request request{self.lastNavigateSceneName_, self._navigations};
    std::string name = self._navigations.top();
    self._navigations.pop();
    // The scene left isn't pushed anywhere, so there is no way forward again.
    self.lastNavigateSceneName_ = name;
    self.pendingRequest_ = std::move(request);
    self.LoadScene(name, doseShowLoading, std::move(navigated));
}

ObserverPtr Navigation::Postloading(const void* registrant, std::string_view scene,
                                    ObserverCoroutineCallback callback) {
    // The key must equal the one LoadSceneCoroutine raises, so handlers for a scene whose name
    // contains "GameTable" register under plain "GameTable".
    return Instance().RegisterCoroutineCallback(registrant, GetPostloadingDispatchKey(scene),
                                                std::move(callback), 0);
}

std::string Navigation::GetPostloadingDispatchKey(std::string_view sceneName) {
    return std::string(POSTLOADING_DISPATCH_KEY) + std::string(sceneName);
}

void Navigation::ClearDontDestroyObject() {
    World* world = World::Current();
    if (!world) return;
    if (Node* canvas = world->Find("BroadcastCanvas")) Node::Destroy(canvas);
}

double Navigation::LoadingProgress() const {
    return Store::Root().GetDouble(kProgressPath, 0);
}

void Navigation::SetLoadingProgress(double progress) {
    Store::Root().Set(kProgressPath, Value(progress));
}

JsonObjectPtr Navigation::CurrentSceneContext() const {
    if (!IsSafeName(currentSceneName_)) return nullptr;
    return Store::Root().GetJsonObject("navigation.sceneContexts." + currentSceneName_);
}

std::optional<std::string> Navigation::CurrentSceneContextSceneId() const {
    if (!IsSafeName(currentSceneName_)) return std::nullopt;
    return Store::Root().GetString("navigation.sceneContexts." + currentSceneName_ + ".sceneId");
}

JsonObjectPtr Navigation::CurrentSceneContextContent() const {
    if (!IsSafeName(currentSceneName_)) return nullptr;
    return Store::Root().GetJsonObject("navigation.sceneContexts." + currentSceneName_ +
                                       ".content");
}

void Navigation::LoadScene(std::string sceneName, bool doseShowLoading, Navigated navigated) {
    auto run = std::make_shared<LoadRun>();
    run->sceneName = std::move(sceneName);
    run->navigated = std::move(navigated);
    run->showedLoading = doseShowLoading;
    // Each run takes its own snapshot, so queued loads don't share one and the reload after an
    // abort doesn't inherit an old one.
    if (pendingRequest_) {
        run->previousLast = std::move(pendingRequest_->previousLast);
        run->previousStack = std::move(pendingRequest_->previousStack);
        pendingRequest_.reset();
    }
    Loom::Instance().Start(LoadSceneCoroutine(std::move(run)));
}

Task Navigation::LoadSceneCoroutine(std::shared_ptr<LoadRun> run) {
    if (loading_) co_await WaitWhile([] { return loading_; });
    loading_ = true;
    World* world = World::Current();
    if (!world) {
        Log::Error("Navigation: no world to load " + run->sceneName + " into");
        loading_ = false;
        co_return;
    }
    // Read before SetCurrentSceneName overwrites it: an abort returns to previousCurrent, while
    // unloadSceneName tells whose bundles to free.
    run->previousCurrent = currentSceneName_;
    run->unloadSceneName = ActiveSceneName();
    SetLoadingProgress(0);
    SetCurrentSceneName(run->sceneName);
    SceneManager& scenes = world->Scenes();

    if (run->showedLoading) {
        auto loadingOp = scenes.LoadSceneAsync(ScenePath(std::string(LOADING_SCENE_NAME)));
        while (!loadingOp->IsDone()) co_await WaitForFrames(1);
        // The progress scene has replaced the old one by now, so the old bundles can go. From here
        // the progress scene counts as the scene left, and listeners get two events: Lobby to
        // Loading, then Loading to Shop.
        AssetBundleManager::UnloadScene(run->unloadSceneName);
        OnNavigated(run->unloadSceneName, std::string(LOADING_SCENE_NAME));
        run->unloadSceneName = LOADING_SCENE_NAME;
    }

    // Loaded beside the scenes now shown, so that a scene whose preparation fails can be
    // dropped without ever running.
    run->scenePath = ScenePath(run->sceneName);
    run->load = scenes.LoadSceneAsync(run->scenePath, LoadSceneMode::Additive);
    run->load->allowSceneActivation = false;
    while (true) {
        float p = run->load->Progress();
        SetLoadingProgress(DataUtil::CalculateProgress(2, 1, p));
        // A held load is taken as ready at 0.9; IsDone also ends the wait for one that finishes
        // without stopping there.
        if (p == 0.9f || run->load->IsDone()) break;
        co_await WaitForFrames(1);
    }

    auto operation = std::make_shared<Operation>();
    const std::string& name = run->sceneName;
    std::string key =
        GetPostloadingDispatchKey(name.find("GameTable") != std::string::npos ? "GameTable" : name);
    // When a handler exists, this task ends without clearing loading_, and the callback starts
    // OnLoaded to finish the load.
    bool handled = Do(key, Value(operation),
                      [this, operation, run] { Loom::Instance().Start(OnLoaded(operation, run)); });
    if (!handled) {
        // With no handler nothing else would set the state, and OnLoaded would treat the load as
        // aborted.
        operation->SetState(OperationState::Successful);
        loadedSceneName_ = currentSceneName_;
        co_await OnLoaded(operation, run);
    }
}

Task Navigation::OnLoaded(std::shared_ptr<Operation> operation, std::shared_ptr<LoadRun> run) {
    World* world = World::Current();
    bool ready = operation->State() == OperationState::Successful && !run->load->Failed();
    if (!ready) {
        // Never let the unprepared scene run: switch its nodes off, let the engine finish the
        // held load, then drop it.
        if (!run->load->Failed() && world) {
            if (Scene* pending = world->FindScene(run->scenePath);
                pending && !pending->IsActivated())
                for (std::size_t i = 0; i < pending->RootCount(); ++i)
                    pending->RootAt(i)->SetActive(false);
            run->load->allowSceneActivation = true;
            while (!run->load->IsDone()) co_await WaitForFrames(1);
            auto unload = world->Scenes().UnloadSceneAsync(run->scenePath);
            while (!unload->IsDone()) co_await WaitForFrames(1);
        }
        Log::Error("Navigation: scene " + run->sceneName + " was not prepared; staying in " +
                   run->previousCurrent +
                   (run->load->Failed() ? " (" + run->load->Error() + ")" : std::string()));
        SetCurrentSceneName(run->previousCurrent);
        if (run->previousLast) lastNavigateSceneName_ = *run->previousLast;
        if (run->previousStack) _navigations = *run->previousStack;
        // Cleared first, because the reload below waits while it is set.
        loading_ = false;
        // Without the progress scene the old one is still in place. Reloading the scene that just
        // failed is avoided, and the reload runs without the progress scene, so its own failure
        // can't start another.
        if (run->showedLoading && run->previousCurrent != run->sceneName) {
            // The progress scene replaced the scene left: bring that one back.
            LoadScene(run->previousCurrent, false, {});
        }
        co_return;
    }
    SetLoadingProgress(1);
    run->load->allowSceneActivation = true;
    while (!run->load->IsDone()) co_await WaitForFrames(1);
    if (world) {
        const std::string& loaded = run->scenePath;
        // Names are collected first because unloading changes the count and indexes that the loop
        // walks.
        std::vector<std::string> others;
        for (std::size_t i = 0; i < world->SceneCount(); ++i)
            if (world->SceneAt(i).Name() != loaded) others.push_back(world->SceneAt(i).Name());
        for (const auto& name : others) {
            auto unload = world->Scenes().UnloadSceneAsync(name);
            while (!unload->IsDone()) co_await WaitForFrames(1);
        }
    }
    AssetBundleManager::UnloadScene(run->unloadSceneName);
    // Runs before the navigated event and with loading_ still set, so a scene change begun in the
    // callback waits until this load has ended.
    if (run->navigated) run->navigated();
    OnNavigated(run->unloadSceneName, currentSceneName_);
    SyncCurrentScene(currentSceneName_);
    loading_ = false;
}

void Navigation::OnNavigated(const std::string& previousScene, const std::string& currentScene) {
    auto context = std::make_shared<JsonObject>();
    context->Set("previousScene", previousScene);
    context->Set("currentScene", currentScene);
    Do(NAVIGATED, Value(context));
}

void Navigation::SyncCurrentScene(const std::string& currentScene) {
    auto message = std::make_shared<JsonObject>();
    message->Set("scene", currentScene);
    message->Set("client", Value(NetworkController::GetClientInfo()));
    NetworkController::Instance().Request(
        "lobby.handler.reportClientScene", message,
        [](const NetworkRequestPtr&, const JsonObjectPtr& reply) {
            CommandController::ProcessMessage(reply, "cmds");
        },
        true, true, true);
}

// Keeps the static name and its copy in the store in step; assigning only the static would leave
// store readers with the old scene.
void Navigation::SetCurrentSceneName(const std::string& sceneName) {
    currentSceneName_ = sceneName;
    Store::Root().Set(SceneRequest::CURRENT_SCENE, sceneName);
}

void Navigation::Reset() {
    _navigations = {};
    pendingRequest_.reset();
    lastNavigateSceneName_ = "Login";
    loadedSceneName_.reset();
    currentSceneName_ = "Main";
    loading_ = false;
    // Drops the contexts, progress and current scene name kept under this path; contents stored
    // under "resource." stay.
    Store::Root().Unset("navigation");
}

}  // namespace dova
