#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Operation.h"
#include "json/JsonValue.h"
#include "engine/bundle/Asset.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/Bundle.h"
#include "engine/runtime/Task.h"

namespace dova {

/// Loads bundles with their dependencies from the local folder, as the bundle manifest lists
/// them; keeps one record per loaded bundle with two reference counts; unloads a bundle when its
/// last reference goes; and keeps per-scene lists ("blocks") of loads so that leaving a scene
/// releases them. Main thread only.
///
/// A record is a JSON object: "name", "dependencies" (all of them, in the manifest's order),
/// "bundle" (the `Bundle`), "referenceCount" (unreleased direct loads of the bundle and of the
/// bundles that need it) and "directReferenceCount" (unreleased direct loads of the bundle).
///
/// Every failure gives none and a log line; a partly loaded dependency chain is unloaded again,
/// so no record ever needs a bundle that is not loaded. Bundle and scene names are checked before
/// they reach a path.
class AssetBundleManager {
public:
    /// Asset name of the manifest inside the manifest bundle.
    static constexpr std::string_view MANIFEST_NAME = "AssetBundleManifest";

    /// Bundles live in the local folder and the hot update keeps them current.
    static constexpr bool RemoteAssetsBundle = true;
    /// Bundles live in the local folder and are used as they are.
    static constexpr bool LocalAssetsBundle = false;
    /// No bundles: scenes load by their plain names and the asset helpers give nothing.
    static constexpr bool NoAssetsBundle = false;

    /// The local folder (persistent data joined with the platform folder).
    static const std::filesystem::path& PersistentAssetsPath();
    /// The packaged folder (packaged files joined with the platform folder).
    static const std::filesystem::path& StreamAssetsPath();
    /// Sets both folders (start-up and tests). Defaults: "$XDG_DATA_HOME/dova/Android" (or
    /// "~/.local/share/dova/Android") and "$DOVA_PACKAGED_ASSETS/Android" (or "assets/Android").
    static void SetAssetPaths(std::filesystem::path persistent, std::filesystem::path packaged);
    /// Where bundles are loaded from: `PersistentAssetsPath`.
    static const std::filesystem::path& AssetBundlePath() { return PersistentAssetsPath(); }
    /// Folder of the hot-patch code: `AssetBundlePath` followed by "/hotfix/".
    static std::string HotDLLPath();

    /// Loads the manifest for a version list version; the held one when the version is the
    /// same, else every bundle is unloaded first. None when the manifest cannot be read.
    static AssetBundleManifestPtr InitManifest(std::uint32_t bundleVersion);
    /// The manifest loaded, or null.
    static AssetBundleManifestPtr Manifest();

    /// Loads the bundle (and its dependencies) and one asset from it.
    static AssetPtr GetAsset(std::string_view bundleName, std::string_view assetName,
                             const std::optional<std::string>& blockKey = std::nullopt);
    static AssetPtr GetAsset(std::string_view bundleName, std::string_view assetName,
                             bool isManifest, const std::optional<std::string>& blockKey);
    /// Takes a reference to a bundle, loading it when needed, and lists the load in the block.
    static BundlePtr GetBundle(std::string_view bundleName, bool isManifestBundle = false,
                               const std::optional<std::string>& blockKey = std::nullopt);
    /// Takes a reference to a bundle that is already loaded; none when it is not.
    static BundlePtr GetBundleFromMemory(std::string_view bundleName);
    /// Loads a bundle and its missing dependencies from file and takes a reference to it.
    static BundlePtr GetBundleFromFile(std::string_view bundleName, bool isManifestBundle);
    /// The same as a step-wise task reporting through the operation: Processing while it runs,
    /// then Successful with the bundle as `Result`, or Erred with the error text as `Result`.
    /// A preload reads the files on a worker thread and takes no reference: the bundles stay in
    /// memory with zero counts until a later `GetBundle` takes them.
    static Task GetBundleFromFileAsync(std::string bundleName, bool isManifestBundle, bool preload,
                                       std::shared_ptr<Operation> operation);

    /// Releases one direct load of the bundle; a bundle held only as a dependency, or only by a
    /// preload, is not released by name.
    static void UnloadBundle(std::string_view bundleName);
    /// Removes one entry of the bundle from the block, then releases one direct load.
    static void UnloadBundle(std::string_view bundleName,
                             const std::optional<std::string>& blockKey);

    /// The name under which a scene is to be loaded: the scene path inside its bundle, or the
    /// plain name for the built-in scenes "Main" and "Init"; none when the scene's bundle cannot
    /// be loaded, has no scene, or the name is not a safe scene name.
    static std::optional<std::string> GetScene(std::string_view sceneName);
    /// "scenes/" and the scene name in lower case; empty for a name that is not safe.
    static std::string GetSceneBundleName(std::string_view scene);
    /// Releases the load of the scene's bundle.
    static void UnloadScene(std::string_view sceneName);

    /// True when the manifest is loaded and lists the bundle.
    static bool ContainsBundle(std::string_view bundleName);

    /// Appends a load to a block (nothing for no key); the same name may stand several times.
    static void BlockAdd(const std::optional<std::string>& blockKey, std::string_view bundleName);
    /// Removes the first entry of the name from a known block.
    static void BlockRemove(const std::optional<std::string>& blockKey,
                            std::string_view bundleName);
    /// Forgets the block, then releases each of its loads once.
    static void UnloadBlockBundles(std::string_view blockKey);
    /// Entries of a block, in order (empty for an unknown block).
    static std::vector<std::string> BlockEntries(std::string_view blockKey);

    /// Forgets every block and unloads every bundle (the manifest with its bundle).
    static void UnloadAllBundles();
    /// Logs the records that are referenced directly.
    static void PrintCurrentBundleInfo();

    /// The record of a loaded bundle, or null.
    static JsonObjectPtr FindRecord(std::string_view bundleName);
    /// Names of the loaded bundles.
    static std::vector<std::string> LoadedBundles();

private:
    static bool LoadList(std::string_view bundleName, bool isManifestBundle,
                         std::vector<std::string>& list, std::string& error);
    static BundleOpenResult OpenBundle(const std::string& name);
    static bool LoadMissing(const std::vector<std::string>& names);
    static void Count(const std::vector<std::string>& list, bool preload);
};

}  // namespace dova
