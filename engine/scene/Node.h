#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace dova {

class RectTransform;
class Scene;
class World;

/// An object of the scene tree: a name, a tag and a layer, an active flag, a transform (local
/// position, rotation and scale), ordered children it owns, and components.
///
/// A node runs (its components get their lifecycle calls) only while it and all its ancestors
/// are active and it belongs to an activated scene; a node outside every scene (a template in
/// memory, a fresh clone) holds its components without running them.
class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// A new node outside every scene.
    static std::unique_ptr<Node> Create(std::string name = "Node") {
        return std::make_unique<Node>(std::move(name));
    }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    /// True when this node and every ancestor are active and the scene is activated.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Sets the node's own active flag, running OnEnable/OnDisable below it as needed.
    void SetActive(bool active);

    Node* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    /// The child at `index` (from 0), or null when out of range.
    Node* Child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    /// Takes ownership of `child` and puts it at `index` among the children (-1: last).
    Node* AddChild(std::unique_ptr<Node> child, int index = -1);
    /// A new active child with this name, last among the children.
    Node* CreateChild(std::string name);
    /// Moves the node under `parent` (last among its children). With `worldPositionStays` the
    /// world position, rotation and scale are kept, otherwise the local ones.
    void SetParent(Node* parent, bool worldPositionStays = false);
    /// Takes the node out of its parent; the caller owns it from then on.
    std::unique_ptr<Node> Detach();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    /// The descendant at `path`, names separated by '/' ("Panel/Title"); at each step the first
    /// child of that name, active or not. An empty path or "." is the node itself.
    Node* Find(std::string_view path) const;
    /// The first descendant (depth first, this node excluded) with that name, or null.
    Node* FindInDescendants(std::string_view name) const;
    /// The names from the scene's top-level node down to this one, joined by '/'.
    std::string Path() const;
    /// The scene the node belongs to, or null.
    Scene* GetScene() const;
    /// The world of the node's scene, or null.
    World* GetWorld() const;

    /// Adds a component and runs its Awake and OnEnable when the node is running.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    /// The first living component of type T (or derived from it), or null.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// GetComponent, or a new one when there is none.
    template <class T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    /// The first component of type T on this node or below (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every component of type T on this node and below, depth first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    /// The first component of type T on this node or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const { return components_[index].get(); }

    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation.Normalized(); }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }
    /// From this node's local space to world space.
    Matrix4x4 LocalToWorld() const;
    Matrix4x4 WorldToLocal() const { return LocalToWorld().InverseAffine(); }
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    /// Product of the scales up the tree (ignores rotation skew).
    Vec3 LossyScale() const;
    /// The canvas layout of the node, when it has one.
    RectTransform* Rect() const { return rect_; }

    bool IsAlive() const { return *alive_; }
    std::shared_ptr<const bool> AliveToken() const { return alive_; }

    /// Destroys a node and everything below it: OnDisable and OnDestroy run now and handles read
    /// as empty at once; the memory goes at the end of the frame. A node without a parent belongs
    /// to its caller, who frees it. Destroying twice or destroying null does nothing.
    static void Destroy(Node* node);
    /// Destroys every child.
    void DestroyChildren();

    /// A deep copy outside every scene: names, tags, layers, active flags, transforms, children
    /// and the fields of every registered component. References to nodes inside the copied tree
    /// point into the copy; references to nodes outside stay as they are.
    std::unique_ptr<Node> Clone() const;
    /// A copy of `source` placed under `parent` (last child), running when the parent runs.
    static Node* Instantiate(const Node& source, Node* parent);

private:
    friend class Component;
    friend class RectTransform;
    friend class Scene;
    friend class World;
    void RefreshActive();
    bool ParentRunning() const;
    void RunDestroyHooks();
    std::unique_ptr<Node> TakeChild(Node* child);
    std::unique_ptr<Component> TakeComponent(Component* component);

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on a scene's root holder only
    RectTransform* rect_ = nullptr;
    Vec3 localPosition_;
    Quaternion localRotation_;
    Vec3 localScale_ = Vec3::One();
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<bool> alive_;
};

template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}

template <class T>
T* ComponentRef<T>::Get() const {
    Node* n = node.Get();
    return n ? n->GetComponent<T>() : nullptr;
}

}  // namespace dova
