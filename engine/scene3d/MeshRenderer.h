#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene3d/Mesh.h"
#include "engine/ui/Sprite.h"

namespace dova {

class World;

/// Draws a mesh with a material at its node. Each renderer owns its mesh: copies of a node get
/// meshes of their own, so writing vertex colours tints only this object. Templates give either
/// a primitive ("Box" or "Quad" with "size") or the mesh itself ("meshData").
class MeshRenderer : public Component {
public:
    ~MeshRenderer() override;
    Material material;

    Mesh* GetMesh() const { return mesh_.get(); }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    /// The running mesh renderers of a world.
    static std::vector<MeshRenderer*> Running(const World& world);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::string primitive_;
    Vec3 size_{1, 1, 1};
    Color vertexColor_ = Color::White();
    std::string textureName_;
};

/// A sprite standing in the 3D scene on its node's x-y plane, facing -z; `pixelsPerUnit` pixels
/// of the sprite make one unit.
class SpriteRenderer : public Component {
public:
    ~SpriteRenderer() override;
    Color color = Color::White();
    float pixelsPerUnit = 100;
    int renderQueue = 3000;

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    static std::vector<SpriteRenderer*> Running(const World& world);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::string spriteName_;
};

}  // namespace dova
