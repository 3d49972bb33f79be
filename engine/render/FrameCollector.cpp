/*
 * Flattens a world into one draw list whose order alone decides what covers what, since the
 * commands carry no depth. For each camera, mesh and sprite triangles are projected to pixels here
 * on the CPU, gathered in shared scratch buffers, sorted back to front and merged into commands by
 * texture. That camera's world text follows, and the canvases come after all cameras. A renderer
 * then gets the finished list through Present.
 */
#include "engine/render/FrameCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace dova {

namespace {

struct Triangle {
    DrawVertex v[3];
    float depth;
    float objectDepth;  // the whole mesh's, so one object's triangles stay together
    int queue;
    // A pointer rather than a shared_ptr copy, so gathering a triangle touches no reference count;
    // the material it points into must not move until the commands are built.
    const std::shared_ptr<Texture>* texture;  // the material's, alive for the whole frame
};

struct SortKey {
    int queue;
    float objectDepth, depth;
    std::uint32_t index;  // submission order among equals
};

// A vertex in screen pixels (y down), with its eye-space distance kept for sorting and a flag for
// lying between the clip planes.
struct Projected {
    Vec2 position;
    float z;
    bool visible;
};

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A pinhole projection: `focal` is in pixels and (cx, cy) is the screen centre measured y up.
struct Projector {
    Matrix4x4 view;
    float focal, cx, cy, nearClip, farClip;
    int height;
    Projected Project(const Matrix4x4& modelView, Vec3 local) const {
        Vec3 p = modelView.MultiplyPoint(local);
        // There is no clipping at the planes: AddMesh drops a triangle, and CollectWorldText a
        // whole run, as soon as one corner falls outside.
        if (p.z < nearClip || p.z > farClip) return {{}, p.z, false};
        // Subtracting from the height turns y up into y down. With height 600, cy 300, focal 500
        // and a point at y 1, z 5, the offset is 100 and the result 200, above the centre.
        return {{cx + p.x * focal / p.z, height - (cy + p.y * focal / p.z)}, p.z, true};
    }
};

void AddMesh(const Projector& pr, const Matrix4x4& model, const Mesh& mesh, const Material& mat,
             std::vector<Triangle>& out, std::vector<Projected>& scratch) {
    // Each vertex is projected once, however many triangles share it.
    Matrix4x4 modelView = pr.view * model;
    scratch.resize(mesh.vertices.size());
    Vec3 sum{0, 0, 0};
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        scratch[i] = pr.Project(modelView, mesh.vertices[i]);
        sum = sum + mesh.vertices[i];
    }
    // The distance of the object's centre from the eye: of two neighbours at one depth, the one
    // off to the side is the farther and goes first, so its inner side never covers the other.
    const float objectDepth =
        mesh.vertices.empty()
            ? 0
            : modelView.MultiplyPoint(sum * (1.0f / static_cast<float>(mesh.vertices.size())))
                  .Length();
    const int count = static_cast<int>(mesh.vertices.size());
    // One or two indices left over at the end form no triangle and are ignored.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        int idx[3] = {mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]};
        if (idx[0] >= count || idx[1] >= count || idx[2] >= count) continue;
        const Projected &a = scratch[idx[0]], &b = scratch[idx[1]], &c = scratch[idx[2]];
        if (!a.visible || !b.visible || !c.visible) continue;
        // Twice the signed area, positive when the corners run clockwise on the y-down screen:
        // (0,0), (10,0), (10,10) gives 100. Culling also drops edge-on triangles, whose area is 0.
        float cross = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                      (b.position.y - a.position.y) * (c.position.x - a.position.x);
        if (mat.cullBack && cross <= 0) continue;
        Triangle& t = out.emplace_back();
        for (int k = 0; k < 3; ++k) {
            int v = idx[k];
            t.v[k].position = scratch[v].position;
            // Colours and uvs may be shorter than the vertex list: a missing colour counts as
            // white, leaving the material's colour unchanged, and a missing uv as the top left.
            Color col = v < static_cast<int>(mesh.colors.size()) ? mesh.colors[v] : Color::White();
            t.v[k].color = col * mat.color;
            t.v[k].uv = v < static_cast<int>(mesh.uv.size()) ? mesh.uv[v] : Vec2{0, 0};
        }
        t.depth = (a.z + b.z + c.z) / 3;
        t.objectDepth = objectDepth;
        t.queue = mat.renderQueue;
        t.texture = &mat.texture;
    }
}

// Places each text run as a flat rectangle in its node's space, then adds the runs far to near
// with their projected corners, so the renderer can draw the text onto that quad.
void CollectWorldText(const World& world, const Camera& camera, const Projector& pr,
                      DrawList& list) {
    struct Placed {
        TextMesh* mesh;
        Projected corners[4];
        float depth;
    };
    std::vector<Placed> placed;
    for (TextMesh* t : TextMesh::Running(world)) {
        if (!(camera.cullingMask & (1 << (t->GetNode().Layer() & 31)))) continue;
        float w = t->Width(), h = t->Height();
        // Alignment 0 starts the run at the node's origin, 2 ends it there and other values centre
        // it: a width of 4 gives x0 = 0, -4 or -2.
        float x0 = t->alignment == 0 ? 0 : t->alignment == 2 ? -w : -w / 2;
        Matrix4x4 mv = pr.view * t->GetNode().LocalToWorld();
        Placed p{t,
                 {pr.Project(mv, {x0, h / 2, 0}), pr.Project(mv, {x0 + w, h / 2, 0}),
                  pr.Project(mv, {x0 + w, -h / 2, 0}), pr.Project(mv, {x0, -h / 2, 0})},
                 0};
        bool visible = true;
        for (auto& c : p.corners) {
            visible = visible && c.visible;
            p.depth += c.z / 4;
        }
        if (visible) placed.push_back(p);
    }
    // Stable, so runs at equal depth keep the order in which they were listed.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
    for (const Placed& p : placed) {
        TextMesh& t = *p.mesh;
        const FontStyle* style = FontStyles::Find(t.fontStyle);
        Color c = style ? style->color * t.color : t.color;
        // The longer of the left and right sides sets the text size, so under perspective the
        // nearer end keeps its detail.
        float edge = std::max(Length(p.corners[3].position - p.corners[0].position),
                              Length(p.corners[2].position - p.corners[1].position));
        // Scales the character size by pixels per unit of height: a side of 90 pixels, a height of
        // 3 and a character size of 1 give 30. The lower bound keeps a zero height from dividing
        // by zero.
        float pixelSize = edge * t.characterSize / std::max(1e-6f, t.Height());
        if (pixelSize < 1) continue;
        auto& cmd = list.AddText(t.text, pixelSize, t.bold || (style && style->bold), c,
                                 p.corners[0].position);
        cmd.mapped = true;
        for (int k = 0; k < 4; ++k) cmd.quad[k] = p.corners[k].position;
        // Outline and shadow keep their proportion to the style's own size.
        float designSize = style && style->size > 0 ? static_cast<float>(style->size) : 32.0f;
        Text::ApplyLook(cmd, style, nullptr, pixelSize / designSize, c.a);
    }
}

void CollectCamera(const World& world, const Camera& camera, int width, int height,
                   DrawList& list) {
    // The focal length is rescaled from the screen's height to this target's, so a target half as
    // high gets half the focal length and shows the same vertical view.
    Projector pr{camera.GetNode().WorldToLocal(),
                 camera.FocalLength() * height / std::max(1, Screen::Height()),
                 width * 0.5f,
                 height * 0.5f,
                 camera.nearClip,
                 camera.farClip,
                 height};
    // Kept between frames so steady scenes do not allocate.
    static thread_local std::vector<Triangle> tris;
    static thread_local std::vector<Projected> scratch;
    static thread_local std::vector<Material> spriteMaterials;
    tris.clear();
    spriteMaterials.clear();
    auto sprites = SpriteRenderer::Running(world);
    // Triangles point into these materials, so the vector must not reallocate while sprites are
    // added; at most one material per sprite is stored, which this capacity covers.
    spriteMaterials.reserve(sprites.size());
    for (MeshRenderer* r : MeshRenderer::Running(world)) {
        // The mask has 32 bits, so the layer wraps: layer 35 tests bit 3.
        if (!r->GetMesh() || !(camera.cullingMask & (1 << (r->GetNode().Layer() & 31)))) continue;
        AddMesh(pr, r->GetNode().LocalToWorld(), *r->GetMesh(), r->material, tris, scratch);
    }
    for (SpriteRenderer* s : sprites) {
        auto& sprite = s->GetSprite();
        if (!sprite || !(camera.cullingMask & (1 << (s->GetNode().Layer() & 31)))) continue;
        // Copied because the uvs below are replaced for this sprite alone. A size of 100 at 50
        // pixels per unit becomes 2 units.
        Mesh quad = *Mesh::Quad(sprite->Size() / std::max(s->pixelsPerUnit, 1e-3f));
        auto& tex = sprite->texture;
        if (tex && tex->Width() > 0 && tex->Height() > 0) {
            // Turns the sprite's pixel rectangle into 0..1 coordinates: x 64 and width 64 in a
            // texture 256 wide give u from 0.25 to 0.5.
            float u0 = sprite->rect.x / tex->Width(), v0 = sprite->rect.y / tex->Height();
            float u1 = (sprite->rect.x + sprite->rect.width) / tex->Width();
            float v1 = (sprite->rect.y + sprite->rect.height) / tex->Height();
            quad.uv = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
        }
        const Material& m =
            spriteMaterials.emplace_back(Material{s->color, tex, s->renderQueue, false});
        AddMesh(pr, s->GetNode().LocalToWorld(), quad, m, tris, scratch);
    }
    // Painter's order by object, then by triangle: separate convex objects such as tiles
    // (stacked, side by side, a kong's fourth on top) never show through one another, which a
    // sort of triangles alone gets wrong where a thin side meets a large top. Objects that
    // enclose others (the table, a floor) take a lower render queue.
    // Sorted through small keys: moving whole triangles costs more than the comparisons.
    static thread_local std::vector<SortKey> keys;
    keys.clear();
    keys.reserve(tris.size());
    for (std::size_t i = 0; i < tris.size(); ++i)
        keys.push_back({tris[i].queue, tris[i].objectDepth, tris[i].depth,
                        static_cast<std::uint32_t>(i)});
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.objectDepth != b.objectDepth) return a.objectDepth > b.objectDepth;
        if (a.depth != b.depth) return a.depth > b.depth;
        // std::sort is not stable; the index settles ties, so equal triangles do not swap places
        // between identical frames.
        return a.index < b.index;
    });
    DrawCommand* current = nullptr;
    for (const SortKey& key : keys) {
        const Triangle& t = tris[key.index];
        // Only neighbours in the sorted order share a command, which keeps that order intact:
        // textures A, A, B, A make three commands, not two.
        if (!current || current->texture != *t.texture) {
            current = &list.commands.emplace_back();
            current->texture = *t.texture;
        }
        // Indices count from the command's own first vertex, so its second triangle gets 3, 4, 5.
        int base = static_cast<int>(current->vertices.size());
        for (auto& v : t.v) current->vertices.push_back(v);
        current->indices.insert(current->indices.end(), {base, base + 1, base + 2});
    }
    // Added after the sorted triangles, so this camera's text covers its meshes even where a mesh
    // is nearer.
    CollectWorldText(world, camera, pr, list);
}

}  // namespace

void FrameCollector::Collect(const World& world, int width, int height, DrawList& list) {
    list.Clear();
    list.width = width;
    list.height = height;
    auto cameras = Camera::Running(world);
    // The first camera alone sets the background; later cameras draw over what is already there.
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
            // Canvas clips are y up with their origin at the bottom. On a screen 600 high, y 100
            // and height 50 give a top edge of 450.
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
