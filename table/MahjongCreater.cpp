/*
 * Builds tile model templates and makes the table's tiles as copies of them. On enable, templates
 * are generated if needed and the node's children are entered by name into a process-wide map; the
 * static creation methods look a tile's key up there, so they find nothing before that or after
 * disable. A second map ties a template's renderers to meshes that its copies share, which keeps a
 * full table cheap. Creating a view makes a node, adds a copied model below it, then sets pose and
 * data.
 */
#include "table/MahjongCreater.h"

#include <cmath>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "table/MahjongView.h"

namespace dova {

namespace {

// The nodes are not owned here: they are children of the creater's node. The transparent
// comparator lets HasKey search with a string_view without building a string.
std::map<std::string, Node*, std::less<>>& Models() {
    static std::map<std::string, Node*, std::less<>> models;
    return models;
}

// Meshes of the generated templates, shared by every copy until a tint gives a tile its own.
std::map<const MeshRenderer*, std::shared_ptr<Mesh>>& SharedMeshes() {
    // Keyed by the template's renderer, so CopyModel can tell a shareable mesh from one it must
    // duplicate.
    static std::map<const MeshRenderer*, std::shared_ptr<Mesh>> meshes;
    return meshes;
}

// Gives the renderer its mesh and registers the same one for sharing; the move into the map comes
// last because SetMesh still needs the pointer.
MeshRenderer* AddShared(Node& node, std::shared_ptr<Mesh> mesh) {
    auto* r = node.AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    SharedMeshes()[r] = std::move(mesh);
    return r;
}

// Registers a fresh duplicate of each mesh in the subtree rather than the template's own, so
// copies share with one another but not with the template. Renderers without a mesh are passed
// over.
void ShareMeshesOf(Node& node) {
    if (auto* r = node.GetComponent<MeshRenderer>(); r && r->GetMesh())
        SharedMeshes()[r] = std::make_shared<Mesh>(*r->GetMesh());
    for (std::size_t i = 0; i < node.ChildCount(); ++i) ShareMeshesOf(*node.Child(i));
}

// Models are copied by hand: a generic clone goes through the fields as JSON, which is far too
// slow for the hundred and more tiles of a table rebuild.
std::unique_ptr<Node> CopyModel(const Node& source) {
    auto copy = Node::Create(source.Name());
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    copy->SetLocalPosition(source.LocalPosition());
    copy->SetLocalRotation(source.LocalRotation());
    copy->SetLocalScale(source.LocalScale());
    for (std::size_t i = 0; i < source.ComponentCount(); ++i) {
        Component* c = source.ComponentAt(i);
        // Components that are no longer alive are left out of the copy.
        if (!c->IsAlive()) continue;
        if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
            auto* r = copy->AddComponent<MeshRenderer>();
            r->material = mr->material;
            // A registered mesh is handed on as it is; any other is duplicated, so that changing
            // the copy leaves the source untouched.
            auto shared = SharedMeshes().find(mr);
            if (shared != SharedMeshes().end())
                r->SetMesh(shared->second);
            else if (mr->GetMesh())
                r->SetMesh(std::make_shared<Mesh>(*mr->GetMesh()));
            r->SetEnabled(mr->Enabled());
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
            auto* r = copy->AddComponent<SpriteRenderer>();
            r->color = sr->color;
            r->pixelsPerUnit = sr->pixelsPerUnit;
            r->renderQueue = sr->renderQueue;
            r->SetSprite(sr->GetSprite());
        } else {
            // The half-made copy is dropped here. This applies to the node that holds the other
            // component and its subtree; its parents are still copied by hand.
            return source.Clone();  // anything else: the engine's full copy
        }
    }
    for (std::size_t i = 0; i < source.ChildCount(); ++i) copy->AddChild(CopyModel(*source.Child(i)));
    copy->SetActive(source.ActiveSelf());
    return copy;
}

// Gives 0, 1 to 8, 11 to 19, 21 to 29, 31 to 39 and 41 to 47: 43 codes, and so 43 templates. A
// code not listed here gets no generated model, and creating such a tile fails with the logged
// key.
const std::vector<int>& AllCodes() {
    static const std::vector<int> codes = [] {
        std::vector<int> c{0};
        for (int i = 1; i <= 8; ++i) c.push_back(i);
        for (int s = 1; s <= 3; ++s)
            for (int n = 1; n <= 9; ++n) c.push_back(s * 10 + n);
        for (int n = 1; n <= 7; ++n) c.push_back(40 + n);
        return c;
    }();
    return codes;
}

// Native frame of a model: length 0.038 along x (its top at +x), width 0.028 along y,
// thickness 0.02 along z with the face at +z; the poses turn it from there.
constexpr Color kIvory{0.96f, 0.94f, 0.86f, 1};
constexpr Color kBackGreen{0.13f, 0.50f, 0.30f, 1};

// One face of a box: corners clockwise as seen from outside (top left first), the uv rectangle
// of a sprite mapped upright with `up` towards the texture's top.
void AddFace(Mesh& mesh, Vec3 half, Vec3 n, Vec3 up, const Rect& uv) {
    // For the face with n = +z and up = +x this gives right = +y, so with half sizes 0.019, 0.014
    // and 0.01 the first corner is (0.019, -0.014, 0.01).
    Vec3 right = Vec3::Cross(up, -n);
    // For an axis-aligned unit vector this picks the half size along that axis, whatever its sign.
    auto extent = [&](Vec3 axis) {
        return std::abs(axis.x) * half.x + std::abs(axis.y) * half.y + std::abs(axis.z) * half.z;
    };
    Vec3 c = n * extent(n), u = up * extent(up), r = right * extent(right);
    // Taken before the insert, so the indices point at this face's own corners: the second face
    // starts at 4 and uses 4, 5, 6 and 4, 6, 7. Corners are not shared between faces because their
    // uv differ.
    int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {c + u - r, c + u + r, c - u + r, c - u - r});
    mesh.uv.insert(mesh.uv.end(), {{uv.x, uv.y}, {uv.x + uv.width, uv.y},
                                   {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}});
    mesh.colors.insert(mesh.colors.end(), 4, Color::White());
    mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Rect UvOf(const SpriteAtlas& atlas, const std::string& name) {
    auto sprite = atlas.GetSprite(name);
    const auto& tex = atlas.GetTexture();
    // A missing sprite or texture, or one without size, falls back to the whole texture, which
    // also avoids dividing by zero.
    if (!sprite || !tex || tex->Width() <= 0 || tex->Height() <= 0) return {0, 0, 1, 1};
    // Pixels become fractions of the texture: x = 256 in a width of 1024 gives 0.25.
    const float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
    return {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w, sprite->rect.height / h};
}

// A tile of the 3D tile texture: one box, the face on +z (its top at +x), the back on -z.
std::unique_ptr<Node> BuildTexturedModel(int code, const SpriteAtlas& atlas) {
    // The node name is the lookup key, so it has to match what KeyOf returns for the same code.
    auto model = Node::Create(std::string(MahjongCreater::kFrontKey) + std::to_string(code));
    auto mesh = std::make_shared<Mesh>();
    const Vec3 half{0.019f, 0.014f, 0.01f};
    const Rect body = UvOf(atlas, "body"), back = UvOf(atlas, "back");
    // Code 0 shows the back on both sides and needs no face sprite.
    const Rect face = code == 0 ? back : UvOf(atlas, "face_" + std::to_string(code));
    AddFace(*mesh, half, {0, 0, 1}, {1, 0, 0}, face);
    AddFace(*mesh, half, {0, 0, -1}, {1, 0, 0}, back);
    AddFace(*mesh, half, {1, 0, 0}, {0, 0, 1}, body);
    AddFace(*mesh, half, {-1, 0, 0}, {0, 0, 1}, body);
    AddFace(*mesh, half, {0, 1, 0}, {1, 0, 0}, body);
    AddFace(*mesh, half, {0, -1, 0}, {1, 0, 0}, body);
    // All six faces are in one mesh with one texture, so a tile needs a single renderer.
    AddShared(*model, mesh)->material.texture = atlas.GetTexture();
    return model;
}

std::unique_ptr<Node> BuildModel(int code) {
    // The textured box is used only when the atlas also has its texture; otherwise the model is
    // put together from a body, a face quad and a plate.
    if (auto atlas = SpriteAtlas::Get(MahjongCreater::kTileAtlas); atlas && atlas->GetTexture())
        return BuildTexturedModel(code, *atlas);
    auto model = Node::Create(std::string(MahjongCreater::kFrontKey) + std::to_string(code));
    auto* body = AddShared(*model, Mesh::Box({0.038f, 0.028f, 0.012f}, Color::White()));
    body->material.color = kIvory;
    // Boxes are centred: the ivory part holds the front, the green plate the back.
    auto face = Node::Create("Face");
    face->SetLocalPosition({0, 0, 0.004f + 0.0061f});
    // The quad is 0.025 by 0.035 while the tile's length runs along x: the quarter turn about z
    // brings the long side there, and the half turn about y flips the quad front to back.
    face->SetLocalRotation(Quaternion::AngleAxis(-90, {0, 0, 1}) * Quaternion::AngleAxis(180, {0, 1, 0}));
    auto quad = Mesh::Quad({0.025f, 0.035f}, Color::White());
    Material faceMaterial;
    faceMaterial.renderQueue = 2001;
    if (code == 0) {
        faceMaterial.color = kBackGreen;
    } else if (auto sprite = SpriteAtlas::Find(std::string(MahjongCreater::kAtlas) + "/" +
                                               MahjongCreater::FaceSpriteName(code));
               sprite && sprite->texture && sprite->texture->Width() > 0) {
        auto& tex = *sprite->texture;
        // The corners of the sprite's rectangle as fractions of the atlas, so that the quad shows
        // this one face and not the whole sheet.
        float u0 = sprite->rect.x / tex.Width(), v0 = sprite->rect.y / tex.Height();
        float u1 = (sprite->rect.x + sprite->rect.width) / tex.Width();
        float v1 = (sprite->rect.y + sprite->rect.height) / tex.Height();
        quad->uv = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
        faceMaterial.texture = sprite->texture;
    } else {
        faceMaterial.color = kIvory;  // no atlas yet: a plain face
    }
    AddShared(*face, quad)->material = faceMaterial;
    model->AddChild(std::move(face));
    auto back = Node::Create("BackPlate");
    back->SetLocalPosition({0, 0, -0.006f});
    auto* plate = AddShared(*back, Mesh::Box({0.038f, 0.028f, 0.008f}, Color::White()));
    plate->material.color = kBackGreen;
    model->AddChild(std::move(back));
    return model;
}

}  // namespace

std::string MahjongCreater::FaceSpriteName(int code) {
    return "card_tile_" + std::to_string(code);
}

// Only adds the nodes; they cannot be found until OnEnable enters the holder's children into the
// map.
void MahjongCreater::BuildStandardModels(Node& holder) {
    for (int code : AllCodes()) {
        auto model = BuildModel(code);
        model->SetActive(false);
        holder.AddChild(std::move(model));
    }
}

std::string MahjongCreater::KeyOf(const CardPtr& card) {
    return kFrontKey + std::to_string(card ? card->Code() : 0);
}

bool MahjongCreater::HasKey(std::string_view key) {
    return Models().count(key) > 0;
}

Node* MahjongCreater::CreateMahjongModel(const CardPtr& card, Node* parent) {
    std::string key = KeyOf(card);
    auto it = Models().find(key);
    // A missing parent ends here too, with the same message as a missing key.
    if (it == Models().end() || !parent) {
        Log::Error("Has not key " + key + ".");
        return nullptr;
    }
    auto copy = CopyModel(*it->second);
    // Templates are kept inactive and CopyModel carries that flag over, so the copy has to be
    // switched on. The template's scale is replaced by one.
    copy->SetActive(true);
    copy->SetLocalScale(Vec3::One());
    return parent->AddChild(std::move(copy));
}

MahjongView* MahjongCreater::CreateMahjongView(const CardPtr& card, Node* parent, MjState state,
                                               std::string_view name) {
    std::string key = KeyOf(card);
    // Checked before anything is created, so a missing template leaves no tile node without a
    // model under the parent.
    if (!HasKey(key)) {
        Log::Error("Has not key " + key + ".");
        return nullptr;
    }
    return Create(card, parent, state, name);
}

// Does not check the key itself: without a template the node and view are still made, and
// AttachModel receives null. A null card becomes a back card, and an empty name is replaced by the
// tile's text.
MahjongView* MahjongCreater::Create(const CardPtr& card, Node* parent, MjState state,
                                    std::string_view name) {
    if (!parent) return nullptr;
    CardPtr tile = card ? card : Card::CreateBackCard();
    Node* node = parent->CreateChild(name.empty() ? tile->ToString() : std::string(name));
    auto* view = node->AddComponent<MahjongView>();
    view->AttachModel(CreateMahjongModel(tile, node));
    view->SetMahjongState(state);
    view->SetData(tile);
    return view;
}

void MahjongCreater::OnEnable() {
    // Children that are already there, whether placed by hand or built earlier, are kept and
    // nothing is generated.
    if (GenerateModels && GetNode().ChildCount() == 0) {
        BuildStandardModels(GetNode());
    } else if (GenerateModels && SharedMeshes().empty()) {
        // Built before (the creater was switched off and on): the models share again.
        for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) ShareMeshesOf(*GetNode().Child(i));
    }
    // Has to follow the building step, since new templates become known through this loop.
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
        Node* child = GetNode().Child(i);
        Models().try_emplace(child->Name(), child);  // the first child of a name wins
    }
}

// The map holds plain pointers, so it is emptied while the creater is off. The template nodes
// themselves stay and are entered again on the next enable.
void MahjongCreater::OnDisable() {
    Models().clear();
    SharedMeshes().clear();
}

void MahjongCreater::VisitFields(FieldVisitor& v) {
    v.Field("GenerateModels", GenerateModels);
}

}  // namespace dova
