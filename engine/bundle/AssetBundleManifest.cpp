#include "engine/bundle/AssetBundleManifest.h"

#include <fmt/format.h>

#include <functional>
#include <set>

#include "json/JsonLite.h"
#include "engine/bundle/BundleName.h"

namespace dova {

namespace {

using DirectMap = std::map<std::string, std::vector<std::string>, std::less<>>;

// Depth-first closure; `onPath` catches cycles.
bool Collect(const DirectMap& direct, const std::string& name, std::set<std::string>& onPath,
             std::vector<std::string>& order, std::set<std::string>& added, std::string& error) {
    for (const auto& dependency : direct.at(name)) {
        if (added.count(dependency)) continue;  // its own closure is already in place
        if (onPath.count(dependency)) {
            error = fmt::format("dependency cycle through {} and {}", name, dependency);
            return false;
        }
        onPath.insert(dependency);
        if (!Collect(direct, dependency, onPath, order, added, error)) return false;
        onPath.erase(dependency);
        added.insert(dependency);
        order.push_back(dependency);
    }
    return true;
}

}  // namespace

ManifestResult AssetBundleManifest::Build(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& directDependencies) {
    DirectMap direct;
    for (const auto& [name, dependencies] : directDependencies) {
        if (!IsValidBundleName(name))
            return {nullptr, fmt::format("invalid bundle name '{}'", name)};
        if (!direct.emplace(name, dependencies).second) {
            return {nullptr, fmt::format("bundle {} is listed twice", name)};
        }
    }
    for (const auto& [name, dependencies] : direct) {
        for (const auto& dependency : dependencies) {
            if (dependency == name) return {nullptr, fmt::format("bundle {} needs itself", name)};
            if (!direct.count(dependency)) {
                return {nullptr,
                        fmt::format("bundle {} needs {}, which is not a bundle", name, dependency)};
            }
        }
    }
    auto manifest = std::make_shared<AssetBundleManifest>();
    for (const auto& [name, dependencies] : direct) {
        std::set<std::string> onPath{name};
        std::set<std::string> added;
        std::vector<std::string> order;
        std::string error;
        if (!Collect(direct, name, onPath, order, added, error)) return {nullptr, error};
        manifest->dependencies_.emplace(name, std::move(order));
    }
    return {std::move(manifest), {}};
}

ManifestResult AssetBundleManifest::FromJson(const Value& json) {
    auto root = json.AsObject();
    auto bundles = root ? root->Get("bundles").AsArray() : nullptr;
    if (!bundles) return {nullptr, "manifest has no \"bundles\" list"};
    auto manifest = std::make_shared<AssetBundleManifest>();
    for (const auto& item : *bundles) {
        auto entry = item.AsObject();
        const Value* nameValue = entry ? entry->Find("name") : nullptr;
        const auto name = nameValue ? nameValue->TryGetString() : std::nullopt;
        auto dependencies = entry ? entry->Get("dependencies").AsArray() : nullptr;
        if (!name || !dependencies) return {nullptr, "manifest entry without name or dependencies"};
        if (!IsValidBundleName(*name)) {
            return {nullptr, fmt::format("manifest names an invalid bundle '{}'", *name)};
        }
        std::vector<std::string> names;
        for (const auto& dependency : *dependencies) {
            const auto text = dependency.TryGetString();
            if (!text)
                return {nullptr,
                        fmt::format("bundle {} has a dependency that is not a name", *name)};
            if (*text == *name) return {nullptr, fmt::format("bundle {} needs itself", *name)};
            names.push_back(*text);
        }
        if (!manifest->dependencies_.emplace(*name, std::move(names)).second) {
            return {nullptr, fmt::format("bundle {} is listed twice", *name)};
        }
    }
    for (const auto& [name, dependencies] : manifest->dependencies_) {
        for (const auto& dependency : dependencies) {
            if (!manifest->dependencies_.count(dependency)) {
                return {nullptr,
                        fmt::format("bundle {} needs {}, which is not a bundle", name, dependency)};
            }
        }
    }
    return {std::move(manifest), {}};
}

ManifestResult AssetBundleManifest::FromAsset(const Asset& asset) {
    Value json;
    if (!JsonLite::TryDeserializeObject(asset.Bytes(), json)) {
        return {nullptr, "manifest asset is not JSON text"};
    }
    return FromJson(json);
}

Value AssetBundleManifest::ToJson() const {
    auto bundles = JsonArray::Create();
    for (const auto& [name, dependencies] : dependencies_) {
        auto entry = JsonObject::Create();
        entry->Set("name", name);
        auto list = JsonArray::Create();
        for (const auto& dependency : dependencies) list->Add(dependency);
        entry->Set("dependencies", list);
        bundles->Add(entry);
    }
    auto root = JsonObject::Create();
    root->Set("bundles", bundles);
    return root;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    names.reserve(dependencies_.size());
    for (const auto& [name, dependencies] : dependencies_) names.push_back(name);
    return names;
}

bool AssetBundleManifest::Contains(std::string_view bundleName) const {
    return dependencies_.find(bundleName) != dependencies_.end();
}

const std::vector<std::string>& AssetBundleManifest::GetAllDependencies(
    std::string_view bundleName) const {
    static const std::vector<std::string> none;
    auto it = dependencies_.find(bundleName);
    return it == dependencies_.end() ? none : it->second;
}

}  // namespace dova
