/*
 * Keeps the enabled mesh and sprite renderers in two lists, common to all worlds, and moves their
 * state through field visitors. The lists follow enabling and disabling, and Running filters them
 * by world. A visitor that reads also makes the renderer rebuild its mesh or look up its texture
 * or sprite by name.
 */
#include "engine/scene3d/MeshRenderer.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace dova {

namespace {
std::vector<MeshRenderer*>& Meshes() {
    static std::vector<MeshRenderer*> list;
    return list;
}
std::vector<SpriteRenderer*>& Sprites() {
    static std::vector<SpriteRenderer*> list;
    return list;
}
// Returns a fresh list, so enabling or disabling a renderer while a caller walks it does not
// disturb the walk.
template <class T>
std::vector<T*> RunningOf(const std::vector<T*>& all, const World& world) {
    std::vector<T*> out;
    for (T* r : all)
        if (r->GetWorld() == &world && r->IsActiveAndEnabled()) out.push_back(r);
    return out;
}
}  // namespace

MeshRenderer::~MeshRenderer() {
    std::erase(Meshes(), this);
}
void MeshRenderer::OnEnable() {
    Meshes().push_back(this);
}
void MeshRenderer::OnDisable() {
    std::erase(Meshes(), this);
}
std::vector<MeshRenderer*> MeshRenderer::Running(const World& world) {
    return RunningOf(Meshes(), world);
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
    v.Field("color", material.color);
    v.Field("renderQueue", material.renderQueue);
    v.Field("cullBack", material.cullBack);
    v.Field("texture", textureName_);
    // Writing ends in this branch: the primitive fields are not written, and meshData is null when
    // there is no mesh.
    if (!v.IsReading()) {
        // Copies take the mesh itself, so their vertex colours are their own.
        Value data = mesh_ ? Value(mesh_->ToJson()) : Value();
        v.Field("meshData", data);
        return;
    }
    v.Field("primitive", primitive_);
    v.Field("size", size_);
    v.Field("vertexColor", vertexColor_);
    Value data;
    v.Field("meshData", data);
    // Mesh data wins over a primitive. If the data is malformed, mesh_ becomes null and the
    // primitive is not tried; with neither data nor a known primitive name, the mesh stays as it
    // was.
    if (auto* obj = data.ObjectPtr())
        mesh_ = Mesh::FromJson(*obj);
    else if (primitive_ == "Box")
        mesh_ = Mesh::Box(size_, vertexColor_);
    else if (primitive_ == "Quad")
        mesh_ = Mesh::Quad(size_.XY(), vertexColor_);
    // An empty name leaves the current texture in place.
    if (!textureName_.empty()) material.texture = TextureLibrary::Find(textureName_);
}

SpriteRenderer::~SpriteRenderer() {
    std::erase(Sprites(), this);
}
void SpriteRenderer::OnEnable() {
    Sprites().push_back(this);
}
void SpriteRenderer::OnDisable() {
    std::erase(Sprites(), this);
}
std::vector<SpriteRenderer*> SpriteRenderer::Running(const World& world) {
    return RunningOf(Sprites(), world);
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // Keeps the name in step with the sprite, since VisitFields passes on only the name.
    spriteName_ = sprite_ ? sprite_->name : std::string();
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("pixelsPerUnit", pixelsPerUnit);
    v.Field("renderQueue", renderQueue);
    v.Field("sprite", spriteName_);
    // Looks the sprite up only when the name read differs from the one held, so a sprite set
    // directly survives reading its own name. Otherwise an empty name clears it.
    if (v.IsReading() && !(sprite_ && sprite_->name == spriteName_))
        sprite_ = spriteName_.empty() ? nullptr : FindSprite(spriteName_);
}

}  // namespace dova
