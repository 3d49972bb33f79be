/*
 * Carries out scene loads and unloads as operations that Step moves forward one stage at a time.
 * The async calls only queue an operation, and Update steps the front one until it is done, so
 * later ones wait behind it. LoadScene steps a private operation in a loop instead and does not
 * touch the queue.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace dova {

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string name,
                                                             LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Load;
    op->sceneName_ = std::move(name);
    op->mode_ = mode;
    queue_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string name) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Unload;
    op->sceneName_ = std::move(name);
    queue_.push_back(op);
    return op;
}

// The loop ends because nobody else can reach this local operation: allowSceneActivation keeps its
// default of true, so two steps finish a good load.
bool SceneManager::LoadScene(std::string name, LoadSceneMode mode, std::string* error) {
    AsyncOperation op;
    op.sceneName_ = std::move(name);
    op.mode_ = mode;
    while (!op.done_) Step(op);
    if (op.Failed() && error) *error = op.error_;
    return !op.Failed();
}

Scene* SceneManager::ActiveScene() const {
    return activeName_.empty() ? nullptr : world_.FindScene(activeName_);
}

// A load held back by allowSceneActivation stays at the front, and everything queued after it
// waits too.
void SceneManager::Update() {
    if (queue_.empty()) return;
    auto op = queue_.front();
    Step(*op);
    if (op->done_) queue_.pop_front();
}

// An empty error means success. A failed load keeps the progress it had reached, 0 from Fetch or
// 0.3 from Build. The event comes last, so handlers see the final state.
void SceneManager::Finish(AsyncOperation& op, std::string error) {
    op.error_ = std::move(error);
    op.done_ = true;
    op.stage_ = AsyncOperation::Stage::Finished;
    if (!op.Failed()) op.progress_ = 1;
    op.completed.Raise(op);
}

void SceneManager::Unload(Scene& scene) {
    std::string name = scene.Name();
    world_.CloseScene(scene);
    // Another loaded scene may bear the same name, for example when the active scene is loaded
    // again, and then the name still leads to a scene.
    if (name == activeName_ && !world_.FindScene(name)) activeName_.clear();
    sceneUnloaded.Raise(name);
}

void SceneManager::Step(AsyncOperation& op) {
    using Stage = AsyncOperation::Stage;
    if (op.kind_ == AsyncOperation::Kind::Unload) {
        Scene* scene = world_.FindScene(op.sceneName_);
        if (!scene) return Finish(op, "scene \"" + op.sceneName_ + "\" is not loaded");
        Unload(*scene);
        return Finish(op);
    }
    switch (op.stage_) {
        case Stage::Fetch: {
            std::string error;
            // The operation shares ownership of the template, so a change to the library before
            // the next step does not affect this load.
            op.template_ = templates_.Find(op.sceneName_, &error);
            if (!op.template_) return Finish(op, error);
            op.progress_ = 0.3f;
            op.stage_ = Stage::Build;
            return;
        }
        case Stage::Build: {
            Scene& scene = world_.CreateScene(op.sceneName_, false);
            std::string error;
            if (!op.template_->InstantiateInto(scene, &error)) {
                world_.CloseScene(scene);
                return Finish(op, error);
            }
            op.scene_ = &scene;
            op.progress_ = 0.9f;
            op.stage_ = Stage::Waiting;
            [[fallthrough]];
        }
        case Stage::Waiting: {
            if (!op.allowSceneActivation) return;
            Scene* scene = op.scene_;
            // The other scenes go only now, with the new one fully built, so a load that fails
            // earlier leaves them in place.
            if (op.mode_ == LoadSceneMode::Single) {
                std::vector<Scene*> others;
                for (std::size_t i = 0; i < world_.SceneCount(); ++i)
                    if (&world_.SceneAt(i) != scene) others.push_back(&world_.SceneAt(i));
                for (Scene* s : others) Unload(*s);
            }
            // Set before Activate, so hooks that run during activation already find this scene
            // through ActiveScene. Handlers of the operation's completed event run before those of
            // sceneLoaded.
            activeName_ = scene->Name();
            scene->Activate();
            Finish(op);
            sceneLoaded.Raise(*scene);
            return;
        }
        case Stage::Finished: return;
    }
}

}  // namespace dova
