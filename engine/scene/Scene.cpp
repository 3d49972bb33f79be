/*
 * Hangs a scene's top-level nodes under one holder node, through which they are added, started and
 * destroyed.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/World.h"

namespace dova {

Scene::Scene(World& world, std::string name)
    : world_(world), name_(std::move(name)), root_(Node::Create(name_)) {
    root_->scene_ = this;
}

Scene::~Scene() {
    DestroyAll();
    root_.reset();
}

void Scene::Activate() {
    if (activated_) return;
    activated_ = true;
    root_->RefreshActive();
}

Node* Scene::Add(std::unique_ptr<Node> node) { return root_->AddChild(std::move(node)); }

void Scene::DestroyAll() {
    // The pointers are gathered first, so hooks run by Destroy cannot disturb the index walk.
    std::vector<Node*> list;
    for (std::size_t i = 0; i < root_->ChildCount(); ++i) list.push_back(root_->Child(i));
    for (Node* n : list) Node::Destroy(n);
}

}  // namespace dova
