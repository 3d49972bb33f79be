/*
 * Runs a world's scenes in two steps per frame, called from subscriptions on a frame loop or
 * directly through Update. Each step walks the active node trees, gathers handles to the
 * components that have started, and then calls their hooks. New components wait in startQueue_ and
 * join that round once RunStarts has started them. Destroyed nodes and components move into two
 * graveyard lists, which the late step empties after its hooks.
 */
#include "engine/scene/World.h"

#include "engine/audio/AudioManager.h"
#include "engine/input/EventSystem.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"

namespace dova {

namespace {
World* g_current = nullptr;
}

namespace {
FrameTime TimeOf(const FrameLoop& loop) {
    return {static_cast<float>(loop.DeltaTime()), static_cast<float>(loop.UnscaledDeltaTime()),
            loop.Time(), loop.UnscaledTime(), loop.FrameCount()};
}
}  // namespace

World::World(FrameLoop* loop)
    : persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      sceneManager_(std::make_unique<SceneManager>(*this)),
      tweens_(std::make_unique<TweenManager>()),
      input_(std::make_unique<Input>()),
      events_(std::make_unique<EventSystem>(*this)),
      loop_(loop ? loop : &FrameLoop::Main()),
      previous_(g_current) {
    persistent_->Activate();
    // The initializer list has already saved the old value in previous_, so worlds that end in
    // reverse order of creation hand the role back one by one.
    g_current = this;
    updateId_ = loop_->Update.Subscribe([this] { UpdateStep(TimeOf(*loop_)); });
    lateUpdateId_ = loop_->LateUpdate.Subscribe([this] { LateUpdateStep(TimeOf(*loop_)); });
    pauseId_ = loop_->Application().PauseChanged.Subscribe([this](bool paused) {
        ForEachRunning([&](Component& c) { c.OnApplicationPause(paused); });
    });
    focusId_ = loop_->Application().FocusChanged.Subscribe([this](bool focused) {
        ForEachRunning([&](Component& c) { c.OnApplicationFocus(focused); });
    });
}

// Unsubscribes first, because the handlers captured `this` and the loop must not call into a world
// that is being taken apart.
World::~World() {
    loop_->Update.Unsubscribe(updateId_);
    loop_->LateUpdate.Unsubscribe(lateUpdateId_);
    loop_->Application().PauseChanged.Unsubscribe(pauseId_);
    loop_->Application().FocusChanged.Unsubscribe(focusId_);
    tweens_->KillAll();
    while (!scenes_.empty()) CloseScene(*scenes_.back());
    persistent_->DestroyAll();
    FreeDestroyed();
    persistent_.reset();
    // A second pass, for whatever the persistent scene's own destruction buries.
    FreeDestroyed();
    if (g_current == this) g_current = previous_;
}

World* World::Current() { return g_current; }

Scene& World::CreateScene(std::string name, bool activate) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
    Scene& scene = *scenes_.back();
    if (activate) scene.Activate();
    return scene;
}

void World::CloseScene(Scene& scene) {
    if (&scene == persistent_.get()) return;
    scene.DestroyAll();
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
        if (it->get() == &scene) {
            // The nodes wait in the graveyard, so the scene object can go now.
            auto owned = std::move(*it);
            // `owned` ends with this block, so the scene's destructor runs when the list no longer
            // holds it.
            scenes_.erase(it);
            break;
        }
}

Scene* World::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

void World::DontDestroyOnLoad(Node* node) {
    if (!node || !node->IsAlive()) return;
    while (node->Parent() && !node->Parent()->scene_) node = node->Parent();
    // The climb ended just below the first ancestor with scene_ set, or at a node without parent.
    // With a holder above A above B, passing B moves A and B together.
    if (node->GetScene() == persistent_.get()) return;
    node->SetParent(&persistent_->Holder(), false);
}

Node* World::Find(std::string_view path) const {
    for (auto& s : scenes_)
        if (Node* n = s->Find(path)) return n;
    return persistent_->Find(path);
}

// Queueing a component twice does no harm: RunStarts skips one whose started_ is set.
void World::QueueStart(Component* component) { startQueue_.emplace_back(component); }

// A component that is not running when its turn comes loses its place, since the queue is cleared
// at the end; it must be queued again to get its Start.
void World::RunStarts() {
    // Starts queued by Starts run in the same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        // Read by index because a Start may append to the queue and move its storage.
        Component* c = startQueue_[i].Get();
        if (!c || c->started_ || !c->running_) continue;
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

// Rebuilds running_ depth first, a node's components before its children's, with the persistent
// scene last. A component queued during Update of frame 5 has not started yet, so its first Update
// comes in frame 6, after RunStarts.
void World::CollectRunning() {
    running_.clear();
    auto walk = [this](auto& self, Node& node) -> void {
        if (!node.activeInHierarchy_) return;
        for (auto& c : node.components_)
            if (c->running_ && c->started_) running_.emplace_back(c.get());
        for (auto& child : node.children_) self(self, *child);
    };
    for (auto& s : scenes_) walk(walk, s->Holder());
    walk(walk, persistent_->Holder());
}

template <class Fn>
void World::ForEachRunning(Fn&& fn) {
    CollectRunning();
    for (auto& handle : running_) {
        Component* c = handle.Get();
        // Checked again here, since an earlier call in the same round may have destroyed or
        // stopped this component.
        if (c && c->running_) fn(*c);
    }
}

void World::Update(const FrameTime& time) {
    UpdateStep(time);
    LateUpdateStep(time);
}

void World::UpdateStep(const FrameTime& time) {
    time_ = time;
    // Events go before the Starts, so a component queued by an event handler still gets Start and
    // Update this frame.
    events_->Process();
    RunStarts();
    ForEachRunning([&](Component& c) { c.Update(time); });
    // Starts queued by scene loading here wait for the next update step.
    sceneManager_->Update();
}

void World::LateUpdateStep(const FrameTime& time) {
    time_ = time;
    // Tweens move before the LateUpdate hooks, which therefore see this frame's tweened values.
    tweens_->Update(time.deltaTime, time.unscaledDeltaTime);
    AudioManager::Instance().Update(time.deltaTime);
    ForEachRunning([&](Component& c) { c.LateUpdate(time); });
    FreeDestroyed();
    input_->EndFrame();
}

void World::SetApplicationPaused(bool paused) { loop_->Application().SetPaused(paused); }

void World::SetApplicationFocused(bool focused) { loop_->Application().SetFocused(focused); }

void World::Bury(std::unique_ptr<Node> node) {
    if (node) deadNodes_.push_back(std::move(node));
}

void World::Bury(std::unique_ptr<Component> component) {
    if (component) deadComponents_.push_back(std::move(component));
}

void World::FreeDestroyed() {
    // Destructors may destroy more; loop until nothing is left.
    while (!deadNodes_.empty() || !deadComponents_.empty()) {
        // Moving both lists into locals leaves the members free to take what the destructors bury.
        // The locals die at the end of each round, components before nodes.
        auto nodes = std::move(deadNodes_);
        auto components = std::move(deadComponents_);
        deadNodes_.clear();
        deadComponents_.clear();
    }
}

}  // namespace dova
