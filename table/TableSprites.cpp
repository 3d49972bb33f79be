/*
 * Creates child nodes that show an atlas sprite, or a coloured square when the atlas has none, and
 * swaps the sprite later. Which renderer the node gets is settled at creation.
 */
#include "table/TableSprites.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Sprite.h"

namespace dova {

Node* TableSprites::CreateImage(Node& parent, std::string_view atlas, std::string_view sprite,
                                std::string_view name, Color fallback,
                                float pixelsPerUnit) {
    Node* node = parent.CreateChild(std::string(name));
    node->SetLayer(parent.Layer());
    auto found = SpriteAtlas::Find(std::string(atlas) + "/" + std::string(sprite));
    if (found) {
        auto* r = node->AddComponent<SpriteRenderer>();
        r->pixelsPerUnit = pixelsPerUnit;
        r->SetSprite(found);
    } else {
        auto* r = node->AddComponent<MeshRenderer>();
        // The side is 48 / `pixelsPerUnit`: 48 units at 1, 0.48 at 100.
        r->SetMesh(Mesh::Quad(Vec2{48, 48} / pixelsPerUnit, Color::White()));
        r->material.color = fallback;
        // Keeps the square visible from behind as well.
        r->material.cullBack = false;
        r->material.renderQueue = 3000;
    }
    return node;
}

void TableSprites::SetSprite(Node& image, std::string_view atlas, std::string_view sprite) {
    auto found = SpriteAtlas::Find(std::string(atlas) + "/" + std::string(sprite));
    if (auto* r = image.GetComponent<SpriteRenderer>()) r->SetSprite(found);
}

}  // namespace dova
