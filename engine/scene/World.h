#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FrameTime.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

namespace dova {

class EventSystem;
class FrameLoop;
class Input;
class SceneManager;
class TweenManager;

/// Everything that runs: the loaded scenes, the scene of persistent nodes, and the per-frame
/// services (input, pointer events, scene loading, tweens). One world is current at a time; it
/// is the one the code without a node at hand (tweens, scene loads) works in.
///
/// A world runs on a frame loop: in the loop's Update step it sends pointer events, runs
/// pending Starts, the components' Update and one step of scene loading; in the loop's
/// LateUpdate step (after the loop's tasks) it advances tweens and delayed sounds, runs LateUpdate and frees what
/// was destroyed. The loop's pause and focus changes reach every running component.
class World {
public:
    /// A world on `loop` (the main loop when null).
    explicit World(FrameLoop* loop = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world (the last one made that still lives), or null.
    static World* Current();

    /// A new empty scene, activated unless told otherwise.
    Scene& CreateScene(std::string name, bool activate = true);
    /// Destroys the scene's nodes (with their hooks) and forgets the scene.
    void CloseScene(Scene& scene);
    /// The first loaded scene of that name, or null.
    Scene* FindScene(std::string_view name) const;
    std::size_t SceneCount() const { return scenes_.size(); }
    Scene& SceneAt(std::size_t index) const { return *scenes_[index]; }
    /// The scene whose nodes survive scene loads ("DontDestroyOnLoad").
    Scene& Persistent() const { return *persistent_; }
    /// Moves a top-level node (or the top-level node above it) into the persistent scene.
    void DontDestroyOnLoad(Node* node);
    /// The node at `path` in the first scene that has one (persistent scene last), or null.
    Node* Find(std::string_view path) const;

    SceneManager& Scenes() const { return *sceneManager_; }
    TweenManager& Tweens() const { return *tweens_; }
    Input& GetInput() const { return *input_; }
    EventSystem& Events() const { return *events_; }

    FrameLoop& Loop() const { return *loop_; }
    /// Runs both steps of one frame with the given times, without the loop (tests, tools).
    void Update(const FrameTime& time);
    void UpdateStep(const FrameTime& time);
    void LateUpdateStep(const FrameTime& time);
    /// The times of the frame being run (or of the last one).
    const FrameTime& Time() const { return time_; }
    /// Sets the loop's pause state (true: in the background); running components hear of it.
    void SetApplicationPaused(bool paused);
    /// Sets the loop's focus state; running components hear of it.
    void SetApplicationFocused(bool focused);

    /// Keeps a destroyed node until the end of the frame.
    void Bury(std::unique_ptr<Node> node);
    void Bury(std::unique_ptr<Component> component);
    /// Frees what was destroyed.
    void FreeDestroyed();
    /// Asks for the component's Start before its first Update.
    void QueueStart(Component* component);

private:
    void RunStarts();
    void CollectRunning();
    template <class Fn>
    void ForEachRunning(Fn&& fn);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<EventSystem> events_;
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Component>> running_;
    std::vector<std::unique_ptr<Node>> deadNodes_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    FrameTime time_;
    FrameLoop* loop_;
    std::uint64_t updateId_ = 0, lateUpdateId_ = 0, pauseId_ = 0, focusId_ = 0;
    World* previous_ = nullptr;
};

}  // namespace dova
