/*
 * Turns JSON text into node trees and keeps the parsed templates by name. Building takes two
 * passes: BuildNode creates nodes and components recursively and keeps one field reader per
 * component, then Resolve fills in references to nodes by path, which can only be looked up once
 * the whole tree exists. The library parses a template on the first Find and hands out the shared
 * result afterwards.
 */
#include "engine/scene/Template.h"

#include <fstream>
#include <sstream>

#include "json/JsonLite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldIO.h"
#include "engine/scene/Scene.h"

namespace dova {

namespace {

// State shared by one recursive build. The readers outlive BuildNode because they hold the path
// references that Resolve writes through, so the components they were read into must still exist
// by then.
struct Build {
    const ComponentRegistry& registry;
    std::vector<std::unique_ptr<JsonFieldReader>> readers;
    std::vector<Node*> readerNodes;
    std::string error;
};

// On entry `out` holds the default, which a missing or null key leaves as it is. Two numbers keep
// the default z: "scale": [2, 3] over (1, 1, 1) gives (2, 3, 1). On an error `out` is unchanged,
// since it is written only after all elements pass.
bool ReadVector(const JsonObject& obj, std::string_view key, Vec3& out, std::string& error,
                const std::string& where) {
    const Value* v = obj.Find(key);
    if (!v || v->IsNull()) return true;
    auto* array = v->ArrayPtr();
    if (!array || array->Count() < 2 || array->Count() > 3) {
        error = where + ": \"" + std::string(key) + "\" should be [x, y, z]";
        return false;
    }
    float f[3] = {out.x, out.y, out.z};
    for (std::size_t i = 0; i < array->Count(); ++i) {
        if (!(*array)[i].IsNumber()) {
            error = where + ": \"" + std::string(key) + "\" should be [x, y, z]";
            return false;
        }
        f[i] = static_cast<float>((*array)[i].NumberAsDouble());
    }
    out = {f[0], f[1], f[2]};
    return true;
}

// Returns null with b.error set on the first problem, and the partly built subtree is freed as the
// calls unwind. The path is used for messages only.
std::unique_ptr<Node> BuildNode(const Value& value, const std::string& parentPath, Build& b) {
    auto* obj = value.ObjectPtr();
    if (!obj) {
        b.error = (parentPath.empty() ? std::string("template") : parentPath) +
                  ": a node should be a JSON object";
        return nullptr;
    }
    std::string name = "Node";
    // A name, active flag, tag or layer of the wrong type is ignored and the default stays,
    // whereas a malformed component or children list fails the build.
    if (auto* n = obj->Find("name"); n && n->IsString()) name = n->AsString();
    std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    auto node = Node::Create(name);
    if (auto* a = obj->Find("active"); a && a->IsBool()) node->SetActive(*a->TryGet<bool>());
    if (auto* t = obj->Find("tag"); t && t->IsString()) node->SetTag(t->AsString());
    if (auto* l = obj->Find("layer"); l && l->IsNumber())
        node->SetLayer(static_cast<int>(l->NumberAsDouble()));

    if (auto* comps = obj->Find("components"); comps && !comps->IsNull()) {
        auto* list = comps->ArrayPtr();
        if (!list) {
            b.error = where + ": \"components\" should be a list";
            return nullptr;
        }
        for (auto& c : *list) {
            auto* cobj = c.ObjectPtr();
            auto* type = cobj ? cobj->Find("type") : nullptr;
            if (!type || !type->IsString()) {
                b.error = where + ": a component needs a \"type\"";
                return nullptr;
            }
            auto component = b.registry.Create(type->AsString());
            if (!component) {
                b.error = where + ": unknown component type \"" + type->AsString() + "\"";
                return nullptr;
            }
            if (auto* e = cobj->Find("enabled"); e && e->IsBool())
                component->SetEnabled(*e->TryGet<bool>());
            // The node is outside every scene here, so no Awake or OnEnable runs before the fields
            // below are read.
            Component* raw = node->AddComponent(std::move(component));
            auto reader = std::make_unique<JsonFieldReader>(*cobj, where + " " + type->AsString());
            raw->VisitFields(*reader);
            if (!reader->Errors().empty()) {
                b.error = reader->Errors().front();
                return nullptr;
            }
            b.readers.push_back(std::move(reader));
        }
    }
    // The transform after the components, so a rect node's position lands in its rect.
    Vec3 position = node->LocalPosition(), rotation, scale = Vec3::One();
    if (!ReadVector(*obj, "position", position, b.error, where) ||
        !ReadVector(*obj, "rotation", rotation, b.error, where) ||
        !ReadVector(*obj, "scale", scale, b.error, where))
        return nullptr;
    // Without the key the setter is not called, so a position that came from the components stays.
    // Rotation, in degrees, and scale are written in either case.
    if (obj->Contains("position")) node->SetLocalPosition(position);
    node->SetLocalEulerAngles(rotation);
    node->SetLocalScale(scale);

    if (auto* children = obj->Find("children"); children && !children->IsNull()) {
        auto* list = children->ArrayPtr();
        if (!list) {
            b.error = where + ": \"children\" should be a list";
            return nullptr;
        }
        for (auto& c : *list) {
            auto child = BuildNode(c, where, b);
            if (!child) return nullptr;
            node->AddChild(std::move(child));
        }
    }
    return node;
}

// Paths start below `root`, whose own name is not part of them. From Instantiate the root is the
// template's node, so its child is "Title"; from InstantiateInto it is the holder, so the same
// child is "Panel/Title". A path that leads nowhere leaves an empty handle and a warning but does
// not fail the build.
void Resolve(Build& b, const Node& root, std::vector<std::string>& warnings) {
    for (auto& reader : b.readers)
        for (auto& ref : reader->PathReferences()) {
            Node* target = root.Find(ref.path);
            if (!target) warnings.push_back("no node at \"" + ref.path + "\"");
            *ref.handle = NodeHandle(target);
        }
}

}  // namespace

std::shared_ptr<const Template> Template::Parse(std::string name, std::string_view json,
                                                std::string* error) {
    Value value;
    if (!JsonLite::TryDeserializeObject(json, value) || !value.IsObject()) {
        if (error) *error = "template \"" + name + "\" is not a JSON object";
        return nullptr;
    }
    return std::make_shared<Template>(std::move(name), value.AsObject());
}

TemplateResult Template::Instantiate() const {
    return Instantiate(ComponentRegistry::Default());
}

TemplateResult Template::Instantiate(const ComponentRegistry& registry) const {
    TemplateResult result;
    Build b{registry, {}, {}, {}};
    auto node = BuildNode(Value(root_), "", b);
    if (!node) {
        result.error = "template \"" + name_ + "\": " + b.error;
        return result;
    }
    Resolve(b, *node, result.warnings);
    result.node = std::move(node);
    return result;
}

// Accepts two shapes: an object with a "nodes" list gives several top-level nodes, any other
// object is itself the single one.
bool Template::InstantiateInto(Scene& scene, std::string* error,
                               std::vector<std::string>* warnings) const {
    Build b{ComponentRegistry::Default(), {}, {}, {}};
    // Everything is built and resolved under this temporary holder, so a failure returns with the
    // scene untouched. At the end the first child is moved over repeatedly, which keeps the order
    // of the list.
    auto holder = Node::Create("holder");
    const Value* nodes = root_->Find("nodes");
    if (nodes) {
        auto* list = nodes->ArrayPtr();
        if (!list) {
            if (error) *error = "template \"" + name_ + "\": \"nodes\" should be a list";
            return false;
        }
        for (auto& n : *list) {
            auto child = BuildNode(n, "", b);
            if (!child) {
                if (error) *error = "template \"" + name_ + "\": " + b.error;
                return false;
            }
            holder->AddChild(std::move(child));
        }
    } else {
        auto child = BuildNode(Value(root_), "", b);
        if (!child) {
            if (error) *error = "template \"" + name_ + "\": " + b.error;
            return false;
        }
        holder->AddChild(std::move(child));
    }
    std::vector<std::string> w;
    Resolve(b, *holder, w);
    // Replaces what the caller's list held rather than adding to it.
    if (warnings) *warnings = std::move(w);
    while (holder->ChildCount() > 0) scene.Add(holder->Child(0)->Detach());
    return true;
}

void TemplateLibrary::AddText(std::string name, std::string json) {
    // Drops the parsed copy so that the next Find reads the new text. Templates already handed out
    // live on unchanged through their shared pointers.
    parsed_.erase(name);
    texts_.insert_or_assign(std::move(name), std::move(json));
}

void TemplateLibrary::AddFile(std::string name, std::filesystem::path path) {
    parsed_.erase(name);
    files_.insert_or_assign(std::move(name), std::move(path));
}

void TemplateLibrary::AddDirectory(const std::filesystem::path& dir) {
    // With the error code, a directory that cannot be opened yields no entries instead of
    // throwing. Subdirectories are not entered, and "Menu.json" is registered as "Menu".
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            AddFile(entry.path().stem().string(), entry.path());
}

// Does not ask the provider, so a name known only there counts once Find has parsed it.
bool TemplateLibrary::Contains(std::string_view name) const {
    return texts_.contains(name) || files_.contains(name) || parsed_.contains(name);
}

// Looks in the parsed templates, then texts, files and the provider; the first place that knows
// the name decides. A registered file that cannot be opened is therefore an error, even if the
// provider could supply the name.
std::shared_ptr<const Template> TemplateLibrary::Find(std::string_view name, std::string* error) {
    if (auto it = parsed_.find(name); it != parsed_.end()) return it->second;
    std::optional<std::string> text;
    if (auto it = texts_.find(name); it != texts_.end()) {
        text = it->second;
    } else if (auto f = files_.find(name); f != files_.end()) {
        std::ifstream in(f->second, std::ios::binary);
        if (!in) {
            if (error) *error = "cannot read template file " + f->second.string();
            return nullptr;
        }
        std::ostringstream out;
        out << in.rdbuf();
        text = out.str();
    } else if (provider_) {
        text = provider_(name);
    }
    if (!text) {
        if (error) *error = "no template \"" + std::string(name) + "\"";
        return nullptr;
    }
    auto parsed = Template::Parse(std::string(name), *text, error);
    // Only a successful parse is kept, so a failed one is tried again on the next call.
    if (parsed) parsed_.emplace(std::string(name), parsed);
    return parsed;
}

// The provider stays in place, so names it supplies can still be found afterwards.
void TemplateLibrary::Clear() {
    texts_.clear();
    files_.clear();
    parsed_.clear();
}

}  // namespace dova
