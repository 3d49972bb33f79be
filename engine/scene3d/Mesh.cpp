/*
 * Builds box and quad meshes and turns meshes into JSON and back. The vertex, colour and uv lists
 * run in parallel, and triangles index into them. Box fixes the order of faces and corners, which
 * AtlasBox relies on to replace the texture coordinates. FromJson checks list lengths and indices
 * before it hands out a mesh.
 */
#include "engine/scene3d/Mesh.h"

namespace dova {

// Makes 24 vertices instead of 8, because a corner shared by three faces needs separate texture
// coordinates on each. The rows of the table must keep the order of the Face enum.
std::shared_ptr<Mesh> Mesh::Box(Vec3 size, Color color) {
    auto mesh = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    // Each face: its four corners as seen from outside, clockwise from lower left.
    const Vec3 faces[6][4] = {
        {{-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}},  // -z
        {{h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}},      // +z
        {{-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}},  // -x
        {{h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}},      // +x
        {{-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}},      // +y
        {{-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}},  // -y
    };
    // Matches the corner order of the table; v grows downwards, so the lower left corner gets v =
    // 1.
    const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (auto& face : faces) {
        int base = static_cast<int>(mesh->vertices.size());
        for (int i = 0; i < 4; ++i) {
            mesh->vertices.push_back(face[i]);
            mesh->colors.push_back(color);
            mesh->uv.push_back(uvs[i]);
        }
        // Splits the face along one diagonal and keeps both halves clockwise. The second face has
        // base 4 and gives 4, 5, 6 and 4, 6, 7.
        mesh->triangles.insert(mesh->triangles.end(),
                               {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::AtlasBox(Vec3 size, const std::array<Rect, 6>& uv, Color color) {
    auto mesh = Box(size, color);
    // Box gives each face's corners lower left, upper left, upper right, lower right.
    for (int f = 0; f < 6; ++f) {
        const Rect& r = uv[f];
        Vec2* q = mesh->uv.data() + f * 4;
        // The lower edge is at y + height because y grows downwards. A rectangle at (0.25, 0.5)
        // sized 0.25 by 0.5 puts this corner at (0.25, 1).
        q[0] = {r.x, r.y + r.height};
        q[1] = {r.x, r.y};
        q[2] = {r.x + r.width, r.y};
        q[3] = {r.x + r.width, r.y + r.height};
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad(Vec2 size, Color color) {
    auto mesh = std::make_shared<Mesh>();
    Vec2 h = size * 0.5f;
    // Clockwise as seen from -z, like the -z face of Box.
    mesh->vertices = {{-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}};
    mesh->colors.assign(4, color);
    mesh->uv = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

void Mesh::SetColor(Color color) {
    // Sizes the list to the vertices, so a mesh without colours gets a full set.
    colors.assign(vertices.size(), color);
}

JsonObjectPtr Mesh::ToJson() const {
    auto json = JsonObject::Create();
    auto v = JsonArray::Create(), c = JsonArray::Create(), u = JsonArray::Create(),
         t = JsonArray::Create();
    // Lists are flat, three numbers per vertex here: two vertices give six entries. Widening a
    // float to double loses nothing.
    for (auto& p : vertices)
        for (float f : {p.x, p.y, p.z}) v->Add(static_cast<double>(f));
    for (auto& col : colors)
        for (float f : {col.r, col.g, col.b, col.a}) c->Add(static_cast<double>(f));
    for (auto& p : uv)
        for (float f : {p.x, p.y}) u->Add(static_cast<double>(f));
    for (int i : triangles) t->Add(i);
    json->Set("vertices", v);
    json->Set("colors", c);
    json->Set("uv", u);
    json->Set("triangles", t);
    return json;
}

std::shared_ptr<Mesh> Mesh::FromJson(const JsonObject& json) {
    auto numbers = [&](const char* key, std::size_t stride, std::vector<float>& out) {
        const Value* v = json.Find(key);
        // A missing or null list counts as empty, so a mesh may leave out its colours or uv.
        if (!v || v->IsNull()) return true;
        auto* a = v->ArrayPtr();
        // A count that is no multiple of the stride would leave a partial vertex or triangle, and
        // fails the whole mesh.
        if (!a || a->Count() % stride) return false;
        for (auto& item : *a) {
            if (!item.IsNumber()) return false;
            out.push_back(static_cast<float>(item.NumberAsDouble()));
        }
        return true;
    };
    std::vector<float> v, c, u, t;
    if (!numbers("vertices", 3, v) || !numbers("colors", 4, c) || !numbers("uv", 2, u) ||
        !numbers("triangles", 3, t))
        return nullptr;
    auto mesh = std::make_shared<Mesh>();
    std::size_t n = v.size() / 3;
    for (std::size_t i = 0; i < n; ++i)
        mesh->vertices.push_back({v[i * 3], v[i * 3 + 1], v[i * 3 + 2]});
    for (std::size_t i = 0; i < c.size() / 4; ++i)
        mesh->colors.push_back({c[i * 4], c[i * 4 + 1], c[i * 4 + 2], c[i * 4 + 3]});
    for (std::size_t i = 0; i < u.size() / 2; ++i) mesh->uv.push_back({u[i * 2], u[i * 2 + 1]});
    // Colours and uv may be absent, but when present they need exactly one entry per vertex.
    if ((!mesh->colors.empty() && mesh->colors.size() != n) ||
        (!mesh->uv.empty() && mesh->uv.size() != n))
        return nullptr;
    for (float f : t) {
        // The fraction is cut before the range check, so 1.9 counts as 1. With four vertices,
        // index 3 passes and 4 fails.
        int i = static_cast<int>(f);
        if (i < 0 || static_cast<std::size_t>(i) >= n) return nullptr;
        mesh->triangles.push_back(i);
    }
    return mesh;
}

}  // namespace dova
