#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonValue.h"
#include "engine/scene/Node.h"

namespace dova {

class ComponentRegistry;
class Scene;

/// What building nodes from a template gave: the node (null on failure), the error, and
/// warnings about references that named no node.
struct TemplateResult {
    std::unique_ptr<Node> node;
    std::string error;
    std::vector<std::string> warnings;
    explicit operator bool() const { return node != nullptr; }
};

/// A window, prefab or scene as data: a JSON node tree.
///
/// A node is an object with "name", optional "active" (default true), "tag", "layer",
/// "position", "rotation" (Euler degrees), "scale", "components" (objects with "type", the
/// registered component name, and field values) and "children". A field that refers to a node
/// holds its path from the template's root ("Panel/Title"; "" is the root itself). A scene
/// template is an object with "nodes", the list of its top-level nodes, whose paths start at
/// the top level.
class Template {
public:
    /// Parses template text; null (and `error` set) when the text is not a JSON object.
    static std::shared_ptr<const Template> Parse(std::string name, std::string_view json,
                                                 std::string* error);
    Template(std::string name, JsonObjectPtr root)
        : name_(std::move(name)), root_(std::move(root)) {}

    const std::string& Name() const { return name_; }
    const JsonObject& Root() const { return *root_; }
    bool IsScene() const { return root_->Contains("nodes"); }

    /// Builds the node tree outside every scene. Fails on unknown component types, fields of
    /// the wrong kind and malformed nodes; nothing is built then.
    [[nodiscard]] TemplateResult Instantiate() const;
    [[nodiscard]] TemplateResult Instantiate(const ComponentRegistry& registry) const;
    /// Builds a scene template's top-level nodes into `scene` (a node template becomes its one
    /// top-level node). False, with `error` set and the scene untouched, on failure.
    [[nodiscard]] bool InstantiateInto(Scene& scene, std::string* error,
                                       std::vector<std::string>* warnings = nullptr) const;

private:
    std::string name_;
    JsonObjectPtr root_;
};

/// Templates by name: from files, from memory, or from a provider (the bundles). Parsed
/// templates are kept until `Clear`.
class TemplateLibrary {
public:
    /// Looks a name up when neither memory nor files know it; returns the JSON text or nothing.
    using Provider = std::function<std::optional<std::string>(std::string_view name)>;

    void AddText(std::string name, std::string json);
    void AddFile(std::string name, std::filesystem::path path);
    /// Adds every "*.json" file of a folder under its file name without extension.
    void AddDirectory(const std::filesystem::path& dir);
    void SetProvider(Provider provider) { provider_ = std::move(provider); }
    bool Contains(std::string_view name) const;
    /// The template of that name; null (with `error` set) when unknown or unreadable.
    std::shared_ptr<const Template> Find(std::string_view name, std::string* error = nullptr);
    void Clear();

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::filesystem::path, std::less<>> files_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> parsed_;
    Provider provider_;
};

}  // namespace dova
