#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Operation.h"
#include "core/SingletonStore.h"
#include "engine/runtime/Task.h"

namespace dova {

/// Keeps the server environment under "resource" (switches, limits, addresses, per-scene
/// values), the display version and a reachability snapshot, and runs the resource start-up
/// after the gate has answered: environment, hot update, hot-patch code, bundle manifest,
/// hot-fix loader. Also releases a scene's bundles when it is left. Main thread only.
class ResourceController : public SingletonStore<ResourceController> {
public:
    static constexpr std::string_view VERSION_CODE_KEY = "VersionCode";
    static constexpr std::string_view HOTFIX_LOADER_BUNDLE_NAME = "hotfix/hotfixloader";
    static constexpr std::string_view HOTFIX_LOADER_NAME = "HotfixLoader";
    static constexpr float INTERNET_REACHABILITY_UPDATE_INTERVAL = 2.0f;
    static constexpr std::string_view INITING = "resource.initing";
    /// Path of the hot-patch code in the version lists.
    static constexpr std::string_view HOT_DLL_PATH = "hotfix/hot.dll.bytes";
    static constexpr std::string_view HOT_PDB_PATH = "hotfix/hot.pdb.bytes";

    /// Whether the "huawei" store-package check has finished.
    bool packageVersionCheckFinished = false;

    /// The stored resource version code (0 when none); setting it renews the display version.
    static std::int32_t VersionCode();
    void SetVersionCode(std::int32_t code);
    /// The display version at "resource.version" (empty when absent).
    static std::string Version();
    void SetVersion(const std::string& version);
    /// The whole "resource" subtree.
    JsonObjectPtr Resource() const;
    void SetResource(const JsonObjectPtr& resource);
    JsonObjectPtr InternetReachability() const;
    void SetInternetReachability(const JsonObjectPtr& reachability);

    /// The start-up after a gate reply; sets `operation` Erred on failure, else leaves it.
    static Task Init(JsonObjectPtr message, std::shared_ptr<Operation> operation);
    /// Sets the reply's "env", then its "userEnv", key by key under "resource".
    static void ProcessMessage(const JsonObjectPtr& message);
    /// True when the client runs without bundles: built so, or nothing names a bundle set (no
    /// hot-update server in the environment, no local and no packaged version list).
    static bool RunsWithoutBundles();
    /// Loads the hot-patch code when the local version list vouches for it.
    void LoadDll();
    /// Reads the resource version code from the hot-fix loader template.
    void ProcessHotfix();
    void UnloadBundle(const std::string& bundleName);
    void UnloadPreviousSceneBundles(const std::string& previousScene);

    /// The value of the current scene (or `sceneId`) when "resource.{sceneId}.{key}" exists,
    /// else of "resource.{key}"; the type's default when neither does.
    template <class T>
    T GetEnvironmentVariable(std::string_view key) const {
        return GetEnvironmentVariable<T>(CurrentSceneId(), key);
    }
    template <class T>
    T GetEnvironmentVariable(std::optional<std::string> sceneId, std::string_view key) const {
        return Store::Root().Get<T>(EnvironmentPath(sceneId, key), T{});
    }
    /// Whether the parent of the path holds its last key ("resource.list[2]" asks for "list").
    bool hasKey(std::string_view envKey) const;

    void UpdateVersion();
    void UpdateInternetReachability(float delta);

private:
    friend class SingletonStore<ResourceController>;
    ResourceController();

    static std::optional<std::string> CurrentSceneId();
    std::string EnvironmentPath(const std::optional<std::string>& sceneId,
                                std::string_view key) const;
    void ShowQuitBox();
};

}  // namespace dova
