#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace dova {

class World;

/// A set of top-level nodes that load, run and unload together. Nodes of a scene run only while
/// the scene is activated.
class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    World& GetWorld() const { return world_; }
    bool IsActivated() const { return activated_; }
    /// Starts the scene: its active nodes get Awake, OnEnable and (next frame) Start.
    void Activate();

    /// Adds a top-level node (last).
    Node* Add(std::unique_ptr<Node> node);
    /// A new empty top-level node.
    Node* CreateNode(std::string name) { return Add(Node::Create(std::move(name))); }
    std::size_t RootCount() const { return root_->ChildCount(); }
    Node* RootAt(std::size_t index) const { return root_->Child(index); }
    /// The node at `path` from the top level ("Canvas/Panel/Title"), or null.
    Node* Find(std::string_view path) const { return path.empty() ? nullptr : root_->Find(path); }
    /// Destroys every top-level node (with their lifecycle hooks).
    void DestroyAll();

    /// The holder of the top-level nodes; it is not part of any path.
    Node& Holder() const { return *root_; }

private:
    World& world_;
    std::string name_;
    bool activated_ = false;
    std::unique_ptr<Node> root_;
};

}  // namespace dova
