#include "engine/render/FrameCollector.h"

#include <algorithm>

#include "engine/input/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace dova {

namespace {

struct Triangle {
    DrawVertex v[3];
    float depth;
    int queue;
    const Texture* texture;
    std::shared_ptr<Texture> textureRef;
    std::size_t order;  // keeps submission order among equals
};

struct Projector {
    Matrix4x4 view;
    float focal, cx, cy, nearClip, farClip;
    int height;
    bool Project(Vec3 world, Vec2& out, float& z) const {
        Vec3 p = view.MultiplyPoint(world);
        if (p.z < nearClip || p.z > farClip) return false;
        out = {cx + p.x * focal / p.z, height - (cy + p.y * focal / p.z)};
        z = p.z;
        return true;
    }
};

void AddMesh(const Projector& pr, const Matrix4x4& model, const Mesh& mesh, const Material& mat,
             std::vector<Triangle>& out) {
    const auto& verts = mesh.vertices;
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        Triangle t;
        float zsum = 0;
        bool visible = true;
        for (int k = 0; k < 3; ++k) {
            int idx = mesh.triangles[i + k];
            float z;
            if (!pr.Project(model.MultiplyPoint(verts[idx]), t.v[k].position, z)) {
                visible = false;
                break;
            }
            zsum += z;
            Color c = idx < static_cast<int>(mesh.colors.size()) ? mesh.colors[idx] : Color::White();
            t.v[k].color = c * mat.color;
            t.v[k].uv = idx < static_cast<int>(mesh.uv.size()) ? mesh.uv[idx] : Vec2{0, 0};
        }
        if (!visible) continue;
        Vec2 a = t.v[0].position, b = t.v[1].position, c = t.v[2].position;
        float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (mat.cullBack && cross <= 0) continue;
        t.depth = zsum / 3;
        t.queue = mat.renderQueue;
        t.textureRef = mat.texture;
        t.texture = mat.texture.get();
        t.order = out.size();
        out.push_back(std::move(t));
    }
}

void CollectCamera(const World& world, const Camera& camera, int width, int height,
                   DrawList& list) {
    Projector pr{camera.GetNode().WorldToLocal(), camera.FocalLength() * height /
                                                       std::max(1, Screen::Height()),
                 width * 0.5f,  height * 0.5f, camera.nearClip, camera.farClip, height};
    std::vector<Triangle> tris;
    for (MeshRenderer* r : MeshRenderer::Running(world)) {
        if (!r->GetMesh() || !(camera.cullingMask & (1 << (r->GetNode().Layer() & 31)))) continue;
        AddMesh(pr, r->GetNode().LocalToWorld(), *r->GetMesh(), r->material, tris);
    }
    for (SpriteRenderer* s : SpriteRenderer::Running(world)) {
        auto& sprite = s->GetSprite();
        if (!sprite || !(camera.cullingMask & (1 << (s->GetNode().Layer() & 31)))) continue;
        Mesh quad = *Mesh::Quad(sprite->Size() / std::max(s->pixelsPerUnit, 1e-3f));
        auto& tex = sprite->texture;
        if (tex && tex->Width() > 0 && tex->Height() > 0) {
            float u0 = sprite->rect.x / tex->Width(), v0 = sprite->rect.y / tex->Height();
            float u1 = (sprite->rect.x + sprite->rect.width) / tex->Width();
            float v1 = (sprite->rect.y + sprite->rect.height) / tex->Height();
            quad.uv = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
        }
        Material m{s->color, tex, s->renderQueue, false};
        AddMesh(pr, s->GetNode().LocalToWorld(), quad, m, tris);
    }
    std::sort(tris.begin(), tris.end(), [](const Triangle& a, const Triangle& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    DrawCommand* current = nullptr;
    for (auto& t : tris) {
        if (!current || current->texture.get() != t.texture) {
            current = &list.commands.emplace_back();
            current->texture = t.textureRef;
        }
        int base = static_cast<int>(current->vertices.size());
        for (auto& v : t.v) current->vertices.push_back(v);
        current->indices.insert(current->indices.end(), {base, base + 1, base + 2});
    }
}

}  // namespace

void FrameCollector::Collect(const World& world, int width, int height, DrawList& list) {
    list.Clear();
    list.width = width;
    list.height = height;
    auto cameras = Camera::Running(world);
    list.clearColor = cameras.empty() ? Color::Black() : cameras.front()->backgroundColor;
    for (Camera* camera : cameras) CollectCamera(world, *camera, width, height, list);

    std::vector<Canvas::Entry> entries;
    for (Canvas* canvas : Canvas::Running(world)) {
        entries.clear();
        canvas->Collect(entries);
        for (auto& e : entries) {
            DrawContext ctx;
            ctx.alpha = e.alpha;
            ctx.clipped = e.clipped;
            ctx.clip = {e.clip.x, height - (e.clip.y + e.clip.height), e.clip.width, e.clip.height};
            ctx.screenHeight = height;
            e.graphic->Draw(list, ctx);
        }
    }
}

void Renderer::Render(const World& world) {
    FrameCollector::Collect(world, Width(), Height(), list_);
    Present(list_);
}

}  // namespace dova
