#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/JsonValue.h"
#include "engine/bundle/Asset.h"

namespace dova {

class AssetBundleManifest;
using AssetBundleManifestPtr = std::shared_ptr<const AssetBundleManifest>;

/// Outcome of building or reading a manifest: the manifest, or what is wrong.
struct [[nodiscard]] ManifestResult {
    AssetBundleManifestPtr manifest;
    std::string error;
    explicit operator bool() const noexcept { return manifest != nullptr; }
};

/// The list of every bundle of a set and, for each, all its dependencies, direct and indirect.
///
/// Dependency order is fixed: for each direct dependency in the order it was declared, that
/// dependency's own dependencies come first, then the dependency itself; a name appears once.
/// So every bundle comes after everything it needs. Bundles are listed by name.
///
/// Stored as the JSON asset `kAssetName` of the manifest bundle:
/// {"bundles": [{"name": "...", "dependencies": ["...", ...]}, ...]}.
class AssetBundleManifest : public Record {
public:
    /// Asset name of the manifest inside the manifest bundle.
    static constexpr std::string_view kAssetName = "AssetBundleManifest";

    /// Builds the manifest from each bundle's direct dependencies. Refuses invalid names, a
    /// dependency that is not one of the bundles, a bundle that needs itself, and cycles.
    static ManifestResult Build(
        const std::vector<std::pair<std::string, std::vector<std::string>>>& directDependencies);
    /// Reads a manifest from its JSON form and checks it as `Build` does (except for the order).
    static ManifestResult FromJson(const Value& json);
    /// Reads a manifest from the manifest bundle's asset.
    static ManifestResult FromAsset(const Asset& asset);

    std::string TypeName() const override { return "AssetBundleManifest"; }
    Value ToJson() const override;

    /// Every bundle of the set, by name.
    std::vector<std::string> GetAllAssetBundles() const;
    /// True when the set lists the bundle.
    bool Contains(std::string_view bundleName) const;
    /// All dependencies of a bundle in the fixed order; empty for an unknown bundle.
    const std::vector<std::string>& GetAllDependencies(std::string_view bundleName) const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> dependencies_;
};

}  // namespace dova
