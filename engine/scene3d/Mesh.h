#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "json/JsonValue.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace dova {

/// Triangles of a 3D object: positions, per-vertex colours and texture coordinates, and
/// triangles as index triples. Triangles are seen from the side where their corners run
/// clockwise.
class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Color> colors;  ///< one per vertex (white when missing)
    std::vector<Vec2> uv;       ///< one per vertex, 0..1 from the top left
    std::vector<int> triangles;

    /// A box centred on the origin, each face mapping the whole texture.
    static std::shared_ptr<Mesh> Box(Vec3 size, Color color = Color::White());
    /// Face order of `Box` and `AtlasBox`.
    enum Face { NegZ = 0, PosZ = 1, NegX = 2, PosX = 3, PosY = 4, NegY = 5 };
    /// A box like `Box` whose each face maps its own part of a texture: `uv[face]` is a
    /// rectangle in texture coordinates (0..1 from the top left, e.g. `Sprite::UvRect`), seen
    /// upright from outside (on the +y face "up" is +z, on the -y face -z).
    [[nodiscard]] static std::shared_ptr<Mesh> AtlasBox(Vec3 size, const std::array<Rect, 6>& uv,
                                          Color color = Color::White());
    /// A quad in the x-y plane facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> Quad(Vec2 size, Color color = Color::White());

    /// Writes one colour into every vertex colour.
    void SetColor(Color color);
    /// The mesh as JSON ({"vertices", "colors", "uv", "triangles"} as flat number lists).
    JsonObjectPtr ToJson() const;
    /// A mesh from its JSON form; null when the lists are malformed or indices out of range.
    static std::shared_ptr<Mesh> FromJson(const JsonObject& json);
};

/// How a mesh is drawn: a tint, an optional texture and the render order (lower first; meshes of
/// one order are drawn far to near).
struct Material {
    Color color = Color::White();
    std::shared_ptr<Texture> texture;
    int renderQueue = 2000;
    /// Triangles seen from behind are skipped.
    bool cullBack = true;
};

}  // namespace dova
