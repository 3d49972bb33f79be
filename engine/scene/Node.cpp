/*
 * Implements the node tree: ownership, active state, transforms, destruction and cloning. A node
 * runs while it is set active, is not being destroyed and its parent runs, or for a root its scene
 * is activated. RefreshActive recomputes this and passes changes down, so adding, detaching and
 * reparenting end with it. World transforms are not cached; they are computed through the chain of
 * parents. Destroy runs the hooks of the whole subtree before unlinking it, and Clone builds the
 * whole tree before it restores any fields.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldIO.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace dova {

Node::Node(std::string name) : name_(std::move(name)), alive_(std::make_shared<bool>(true)) {}

// The token goes first, so handles to this node read as empty while its children and components
// are torn down.
Node::~Node() {
    *alive_ = false;
    // Children and components go without lifecycle calls: a node dropped by its owner never
    // ran, and a destroyed one has run its hooks already.
    children_.clear();
    components_.clear();
}

// The parent's stored flag is enough, because RefreshActive updates a node before its children.
bool Node::ParentRunning() const {
    if (parent_) return parent_->activeInHierarchy_;
    return scene_ && scene_->IsActivated();
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void Node::RefreshActive() {
    bool now = activeSelf_ && IsAlive() && !destroying_ && ParentRunning();
    // Children depend on this node only through the flag, so an unchanged flag ends the walk here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Hooks may add or remove components and children; walk by index and re-check.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now) return;  // a hook flipped the node back
        Component* c = components_[i].get();
        if (now)
            c->Activate();
        else
            c->Deactivate();
    }
    // Each child compares against its own stored flag, so one that a hook has already refreshed
    // does not run its hooks twice.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

Node* Node::AddChild(std::unique_ptr<Node> child, int index) {
    if (!child) return nullptr;
    Node* raw = child.get();
    // A negative or too large index appends.
    if (index < 0 || index > static_cast<int>(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    // The link must be set before the refresh, which reads the parent and may run the child's
    // hooks at once.
    raw->parent_ = this;
    raw->RefreshActive();
    return raw;
}

Node* Node::CreateChild(std::string name) { return AddChild(Create(std::move(name))); }

// Only unlinks: no hooks run and the active flag stays as it was, so a caller that keeps the node
// alive has to refresh it. Gives null when the node is not a direct child.
std::unique_ptr<Node> Node::TakeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

std::unique_ptr<Component> Node::TakeComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it == components_.end()) return nullptr;
    auto owned = std::move(*it);
    components_.erase(it);
    // `rect_` is a plain pointer into the component list and would dangle once the caller frees
    // the component.
    if (rect_ == component) rect_ = nullptr;
    return owned;
}

std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    auto owned = parent_->TakeChild(this);
    RefreshActive();
    return owned;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_ || !parent_ || !parent) return;
    for (Node* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose has to be read before the move, while the old parent still counts.
    Vec3 position = Position();
    Quaternion rotation = Rotation();
    Vec3 scale = LossyScale();
    auto owned = parent_->TakeChild(this);
    // Pushed directly, because AddChild would refresh, and so run hooks, before the world pose is
    // restored.
    parent->children_.push_back(std::move(owned));
    parent_ = parent;
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // Divides out the new parent's scale: world scale 6 under a parent of scale 2 gives local
        // 3. An axis where the parent's scale is 0 takes the world value instead of dividing by
        // zero.
        Vec3 ps = parent->LossyScale();
        localScale_ = {ps.x ? scale.x / ps.x : scale.x, ps.y ? scale.y / ps.y : scale.y,
                       ps.z ? scale.z / ps.z : scale.z};
    }
    RefreshActive();
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    int from = SiblingIndex();
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index counts positions after the node was taken out: in [A, B, C], moving A to 2 gives
    // [B, C, A]. A negative or too large index means last.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, std::move(owned));
}

// Empty parts and "." are skipped, so "a//b" equals "a/b" and an empty path gives the node itself.
// Each step takes the first living child of that name and does not go back to try a later one with
// the same name.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Node* next = nullptr;
        for (auto& child : current->children_)
            if (child->IsAlive() && child->name_ == part) {
                next = child.get();
                break;
            }
        current = next;
    }
    return const_cast<Node*>(current);
}

// Searches depth first, so a match deep below the first child wins over the second child itself.
Node* Node::FindInDescendants(std::string_view name) const {
    for (auto& child : children_) {
        if (child->IsAlive() && child->name_ == name) return child.get();
        if (Node* n = child->FindInDescendants(name)) return n;
    }
    return nullptr;
}

std::string Node::Path() const {
    // The scene root's name is left out: Button under UI under the root gives "UI/Button".
    if (!parent_ || parent_->scene_) return name_;
    return parent_->Path() + "/" + name_;
}

Scene* Node::GetScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

World* Node::GetWorld() const {
    Scene* scene = GetScene();
    return scene ? &scene->GetWorld() : nullptr;
}

Component* Node::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    // The first RectTransform wins. It is recorded before activation, so hooks already see the
    // rect position.
    if (auto* rect = dynamic_cast<RectTransform*>(raw); rect && !rect_) rect_ = rect;
    if (activeInHierarchy_) raw->Activate();
    return raw;
}

Vec3 Node::LocalPosition() const {
    // On a rect node x and y come from the anchors and only z from `localPosition_`: reference
    // (100, 50) plus anchored (10, -5) gives (110, 45).
    if (rect_) return {rect_->AnchorReference() + rect_->anchoredPosition, localPosition_.z};
    return localPosition_;
}

void Node::SetLocalPosition(Vec3 position) {
    if (rect_) rect_->anchoredPosition = position.XY() - rect_->AnchorReference();
    localPosition_ = position;
}

Matrix4x4 Node::LocalToWorld() const {
    Matrix4x4 local = Matrix4x4::TRS(LocalPosition(), localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 Node::Position() const {
    return parent_ ? parent_->LocalToWorld().MultiplyPoint(LocalPosition()) : LocalPosition();
}

void Node::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->WorldToLocal().MultiplyPoint(position) : position);
}

Quaternion Node::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Node::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * rotation).Normalized()
                             : rotation.Normalized();
}

// Multiplies the scales axis by axis and ignores rotations, so it is not exact below a rotated,
// unevenly scaled parent.
Vec3 Node::LossyScale() const {
    return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Node::RunDestroyHooks() {
    // Set before any hook runs, so a hook that destroys this node again returns at once and
    // SetActive cannot revive it.
    destroying_ = true;
    bool wasRunning = activeInHierarchy_;
    activeInHierarchy_ = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!wasRunning) c->running_ = false;
        c->RunDestroyHooks();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node* child = children_[i].get();
        if (child->IsAlive() && !child->destroying_) child->RunDestroyHooks();
    }
    // Handles to this node resolve until its components and children have run their hooks; the
    // node's own token is cleared last.
    for (auto& c : components_) *c->alive_ = false;
    *alive_ = false;
}

void Node::Destroy(Node* node) {
    if (!node || !node->IsAlive() || node->destroying_) return;
    // Looked up first, because the world is reached through the parent chain, which TakeChild
    // cuts.
    World* world = node->GetWorld();
    node->RunDestroyHooks();
    // A node without a parent stays with its owner; only its hooks have run and its tokens are
    // cleared.
    if (!node->parent_ || node->scene_) return;
    auto owned = node->parent_->TakeChild(node);
    // With no world to hold it, the node is freed when `owned` goes out of scope.
    if (world)
        world->Bury(std::move(owned));
}

void Node::DestroyChildren() {
    // Works from a copy of the list, because Destroy removes entries from `children_`.
    std::vector<Node*> list;
    for (auto& c : children_) list.push_back(c.get());
    for (Node* c : list) Destroy(c);
}

namespace {

struct CloneState {
    // Maps source nodes to their copies, so references inside the tree can be redirected.
    std::unordered_map<const Node*, Node*> copies;
    std::vector<std::pair<Component*, JsonObjectPtr>> fields;
};

std::unique_ptr<Node> CopyTree(const Node& source, CloneState& state) {
    auto copy = Node::Create(source.Name());
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    // The copy has no parent or scene yet, so this only stores the flag and runs no hooks.
    copy->SetActive(source.ActiveSelf());
    state.copies[&source] = copy.get();
    auto& registry = ComponentRegistry::Default();
    for (std::size_t i = 0; i < source.ComponentCount(); ++i) {
        Component* c = source.ComponentAt(i);
        if (!c->IsAlive()) continue;
        auto name = registry.NameOf(*c);
        if (!name) continue;  // code-only components are not copied
        auto fresh = registry.Create(*name);
        auto fields = JsonObject::Create();
        JsonFieldWriter writer(*fields);
        c->VisitFields(writer);
        fresh->SetEnabled(c->Enabled());
        // The fields wait here until the whole tree exists, since a reference may name a node that
        // is copied later.
        state.fields.emplace_back(copy->AddComponent(std::move(fresh)), fields);
    }
    // Transforms after the components, so rect nodes take their anchored position.
    copy->SetLocalRotation(source.LocalRotation());
    copy->SetLocalScale(source.LocalScale());
    for (std::size_t i = 0; i < source.ChildCount(); ++i) {
        const Node* child = source.Child(i);
        if (child->IsAlive()) copy->AddChild(CopyTree(*child, state));
    }
    return copy;
}

}  // namespace

std::unique_ptr<Node> Node::Clone() const {
    CloneState state;
    auto copy = CopyTree(*this, state);
    auto mapRef = [&](NodeHandle& handle) {
        // A reference into the cloned tree moves to the matching copy; one to a node outside it
        // keeps its target.
        auto it = state.copies.find(handle.Get());
        if (it != state.copies.end()) handle = NodeHandle(it->second);
    };
    for (auto& [component, fields] : state.fields) {
        JsonFieldReader reader(*fields, {});
        component->VisitFields(reader);
        reader.ForEachReference(mapRef);
    }
    // Position last: a rect node's local position depends on its restored anchors.
    std::vector<std::pair<const Node*, Node*>> pairs(state.copies.begin(), state.copies.end());
    // Writes the member directly, because SetLocalPosition would change a rect node's anchored
    // position; there only z is taken over.
    for (auto& [src, dst] : pairs)
        if (!dst->rect_) dst->localPosition_ = src->localPosition_;
        else dst->localPosition_.z = src->localPosition_.z;
    return copy;
}

Node* Node::Instantiate(const Node& source, Node* parent) {
    auto copy = source.Clone();
    // With no parent to own it, the copy is freed on return.
    if (!parent) return nullptr;
    // The copy's hooks can first run here, once its fields and references are in place.
    return parent->AddChild(std::move(copy));
}

}  // namespace dova
