#pragma once

#include <memory>

#include "engine/runtime/Task.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/FrameTime.h"

namespace dova {

class Node;
class World;

/// Behaviour attached to a node. The node tree calls the lifecycle hooks in this order:
/// `Awake` once, when the component first finds its node active in a scene; `OnEnable` each time
/// it becomes active and enabled; `Start` once, before its first `Update`; `Update` and
/// `LateUpdate` every frame while active and enabled; `OnDisable` when it stops being so;
/// `OnDestroy` once when destroyed (only if it was awoken).
class Component {
public:
    Component() : alive_(std::make_shared<bool>(true)) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The node the component is on.
    Node& GetNode() const { return *node_; }
    /// The world of the node's scene, or null while the node is outside every scene.
    World* GetWorld() const;
    /// The component of type T on the same node, or null.
    template <class T>
    T* GetComponent() const;

    bool Enabled() const { return enabled_; }
    /// Enables or disables the component; on an active node this calls OnEnable or OnDisable.
    void SetEnabled(bool enabled);
    /// True while the component is enabled and its node is active in the hierarchy.
    bool IsActiveAndEnabled() const { return running_; }
    bool IsAlive() const { return *alive_; }
    std::shared_ptr<const bool> AliveToken() const { return alive_; }

    /// Destroys the component: OnDisable and OnDestroy run now, the memory goes at the end of
    /// the frame. Destroying twice or destroying null does nothing.
    static void Destroy(Component* component);

    /// Starts a step-wise task owned by this component, running on the world's frame loop. The
    /// task is stopped when the node stops running (deactivated) or the component is destroyed.
    TaskHandle StartTask(Task task);
    /// Stops every task of this component.
    void StopAllTasks();

    /// Lists the component's fields for templates and clones; the default has none.
    virtual void VisitFields(FieldVisitor& visitor) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(const FrameTime& time) {}
    virtual void LateUpdate(const FrameTime& time) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The application went into (true) or came back from (false) the background.
    virtual void OnApplicationPause(bool paused) {}
    /// The window gained (true) or lost (false) the input focus.
    virtual void OnApplicationFocus(bool focused) {}

private:
    friend class Node;
    friend class World;
    void Activate();
    void Deactivate();
    void RunDestroyHooks();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;  // OnEnable called and OnDisable not yet
    bool destroying_ = false;
    std::shared_ptr<bool> alive_;
    std::unique_ptr<TaskHost> tasks_;
};

}  // namespace dova
