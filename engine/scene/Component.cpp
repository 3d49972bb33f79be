/*
 * Derives a component's running state from its enabled flag and its node's activity, and calls the
 * matching hooks. Awake comes once, before the first OnEnable, and each OnDisable answers an
 * earlier OnEnable. Tasks live in a host made on first use.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"

namespace dova {

Component::~Component() {
    *alive_ = false;
    tasks_.reset();
}

TaskHandle Component::StartTask(Task task) {
    if (!tasks_) {
        World* world = GetWorld();
        tasks_ = std::make_unique<TaskHost>(world ? &world->Loop() : nullptr);
    }
    return tasks_->Start(std::move(task));
}

void Component::StopAllTasks() {
    if (tasks_) tasks_->StopAll();
}

World* Component::GetWorld() const { return node_ ? node_->GetWorld() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive node only the flag changes; Activate reads it later.
    if (!node_ || !node_->ActiveInHierarchy() || !IsAlive()) return;
    if (enabled)
        Activate();
    else
        Deactivate();
}

void Component::Activate() {
    if (!IsAlive() || destroying_) return;
    if (!awoken_) {
        awoken_ = true;
        Awake();
        // Awake may have switched the node off or destroyed the component.
        if (!IsAlive() || destroying_ || !node_->ActiveInHierarchy()) return;
    }
    if (enabled_ && !running_) {
        running_ = true;
        OnEnable();
        if (!started_)
            if (World* world = GetWorld()) world->QueueStart(this);
    }
}

void Component::Deactivate() {
    if (!running_) return;
    // Cleared before the hook, so a nested Deactivate returns at once.
    running_ = false;
    OnDisable();
    // Tasks end with their node's activity; merely disabling the component keeps them.
    if (!node_->ActiveInHierarchy() || destroying_) StopAllTasks();
}

void Component::RunDestroyHooks() {
    // Set first, so Deactivate also stops the tasks on an active node and no hook can activate the
    // component again.
    destroying_ = true;
    Deactivate();
    if (awoken_) OnDestroy();
    // Still needed for a disabled component, where Deactivate returns early and leaves tasks
    // running.
    StopAllTasks();
}

void Component::Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->destroying_) return;
    component->RunDestroyHooks();
    *component->alive_ = false;
    Node* node = component->node_;
    if (!node) return;
    auto owned = node->TakeComponent(component);
    if (World* world = node->GetWorld())
        world->Bury(std::move(owned));
}

}  // namespace dova
