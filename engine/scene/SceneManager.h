#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/Event.h"
#include "engine/scene/Template.h"

namespace dova {

class Scene;
class World;

/// How a loaded scene joins the others: replacing every loaded scene (persistent nodes stay),
/// or beside them.
enum class LoadSceneMode { Single, Additive };

/// A scene load or unload in progress. A load reaches progress 0.9 once the scene is built and
/// holds there while `allowSceneActivation` is false; activating takes it to 1 and done.
class AsyncOperation {
public:
    /// 0..1.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    /// The reason it failed, or empty.
    const std::string& Error() const { return error_; }
    bool Failed() const { return !error_.empty(); }
    /// When false, a load stops at 0.9 until set true.
    bool allowSceneActivation = true;
    /// Raised once when the operation is done (also when it failed).
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    enum class Kind { Load, Unload };
    enum class Stage { Fetch, Build, Waiting, Finished };
    Kind kind_ = Kind::Load;
    Stage stage_ = Stage::Fetch;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    std::shared_ptr<const Template> template_;
    Scene* scene_ = nullptr;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

/// Loads scenes by name from scene templates, one operation at a time in the order asked, one
/// step per frame; unloads them; knows the active scene.
class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    /// Where scene templates are found, by scene name.
    TemplateLibrary& Templates() { return templates_; }

    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads and activates a scene at once; false (with `error`) when it cannot be loaded, in
    /// which case the loaded scenes stay as they were.
    [[nodiscard]] bool LoadScene(std::string name, LoadSceneMode mode, std::string* error);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string name);

    /// The scene last activated by a load (null before the first).
    Scene* ActiveScene() const;
    /// True while operations wait or run.
    bool Busy() const { return !queue_.empty(); }

    /// Raised after a loaded scene has been activated.
    Event<Scene&> sceneLoaded;
    /// Raised with the name of each scene unloaded.
    Event<const std::string&> sceneUnloaded;

    /// Advances the first operation by one step (the world calls it once a frame).
    void Update();

private:
    void Step(AsyncOperation& op);
    void Finish(AsyncOperation& op, std::string error = {});
    void Unload(Scene& scene);

    World& world_;
    TemplateLibrary templates_;
    std::deque<std::shared_ptr<AsyncOperation>> queue_;
    std::string activeName_;
};

}  // namespace dova
