#include "net/bundle/AssetBundleManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>

#include "engine/bundle/BundleAtlas.h"
#include "engine/bundle/BundleName.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/ThreadPool.h"
#include "engine/ui/Sprite.h"
#include "json/JsonLite.h"
#include "net/bundle/AssetBundleUtil.h"

namespace dova {

namespace fs = std::filesystem;

namespace {

struct ManagerState {
    fs::path persistentAssetsPath;
    fs::path streamAssetsPath;
    AssetBundleManifestPtr _manifest;
    std::uint32_t _manifestVersion = 0;
    std::map<std::string, JsonObjectPtr, std::less<>> _bundles;
    std::map<std::string, std::vector<std::string>, std::less<>> _blocks;
};

fs::path DefaultPersistentPath() {
    fs::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local/share";
    } else {
        base = ".";
    }
    return base / "dova" / AssetBundleUtil::CurrentPlatformName();
}

fs::path DefaultPackagedPath() {
    const char* packaged = std::getenv("DOVA_PACKAGED_ASSETS");
    return fs::path(packaged && *packaged ? packaged : "assets") /
           AssetBundleUtil::CurrentPlatformName();
}

ManagerState& S() {
    static ManagerState state = [] {
        ManagerState made;
        made.persistentAssetsPath = DefaultPersistentPath();
        made.streamAssetsPath = DefaultPackagedPath();
        return made;
    }();
    return state;
}

int Int(const JsonObjectPtr& record, std::string_view key) {
    const Value* value = record->Find(key);
    const auto* number = value ? value->TryGet<std::int32_t>() : nullptr;
    return number ? *number : 0;
}

void Add(const JsonObjectPtr& record, std::string_view key, int delta) {
    record->Set(key, static_cast<std::int32_t>(Int(record, key) + delta));
}

BundlePtr BundleOf(const JsonObjectPtr& record) {
    return record->Get("bundle").AsRecord<Bundle>();
}

std::vector<std::string> DependenciesOf(const JsonObjectPtr& record) {
    std::vector<std::string> names;
    if (auto list = record->Get("dependencies").AsArray()) {
        for (const auto& item : *list) {
            if (const auto text = item.TryGetString()) names.push_back(*text);
        }
    }
    return names;
}

JsonObjectPtr NewRecord(const std::string& name, bool isManifestBundle, BundlePtr bundle) {
    auto record = JsonObject::Create();
    record->Set("name", name);
    auto dependencies = JsonArray::Create();
    if (!isManifestBundle && S()._manifest) {
        for (const auto& dependency : S()._manifest->GetAllDependencies(name)) {
            dependencies->Add(dependency);
        }
    }
    record->Set("dependencies", dependencies);
    record->Set("bundle", std::move(bundle));
    record->Set("referenceCount", std::int32_t{0});
    record->Set("directReferenceCount", std::int32_t{0});
    return record;
}

void Drop(const std::string& name) {
    auto it = S()._bundles.find(name);
    if (it == S()._bundles.end()) return;
    if (auto bundle = BundleOf(it->second)) bundle->Unload();
    S()._bundles.erase(it);
}

// Bundles opened by one load but not yet recorded.
struct PendingLoad {
    std::vector<std::pair<std::string, BundlePtr>> opened;
    void UnloadAll() {
        for (auto& [name, bundle] : opened) bundle->Unload();
        opened.clear();
    }
};

}  // namespace

const fs::path& AssetBundleManager::PersistentAssetsPath() {
    return S().persistentAssetsPath;
}

const fs::path& AssetBundleManager::StreamAssetsPath() {
    return S().streamAssetsPath;
}

void AssetBundleManager::SetAssetPaths(fs::path persistent, fs::path packaged) {
    S().persistentAssetsPath = std::move(persistent);
    S().streamAssetsPath = std::move(packaged);
}

std::string AssetBundleManager::HotDLLPath() {
    if (NoAssetsBundle) return "Assets/Hotfix/";
    return AssetBundlePath().string() + "/hotfix/";
}

AssetBundleManifestPtr AssetBundleManager::Manifest() {
    return S()._manifest;
}

AssetBundleManifestPtr AssetBundleManager::InitManifest(std::uint32_t bundleVersion) {
    auto& s = S();
    if (s._manifest) {
        if (bundleVersion == s._manifestVersion) return s._manifest;
        s._manifest = nullptr;
        s._manifestVersion = 0;
        UnloadBundle(AssetBundleUtil::CurrentPlatformName());
        UnloadAllBundles();
    }
    AssetPtr asset =
        GetAsset(AssetBundleUtil::CurrentPlatformName(), MANIFEST_NAME, true, std::nullopt);
    if (asset) {
        auto read = AssetBundleManifest::FromAsset(*asset);
        if (read) {
            s._manifest = read.manifest;
        } else {
            Log::Error(fmt::format("Bundle manifest unreadable: {}", read.error));
        }
    }
    if (s._manifest) {
        s._manifestVersion = bundleVersion;
        // Atlases asked for by name come from the bundle "atlas/" + the name in lower case.
        SpriteAtlas::SetProvider([](std::string_view atlasName) {
            std::string bundle = "atlas/";
            for (char c : atlasName)
                bundle += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (IsValidBundleName(bundle) && ContainsBundle(bundle))
                (void)GetBundle(bundle, false, std::nullopt);
        });
        Log::Information(fmt::format("InitManifest success ,version:{}", bundleVersion));
    } else {
        Log::Error(fmt::format("InitManifest error ,version:{}", bundleVersion));
        s._manifestVersion = 0;
    }
    return s._manifest;
}

AssetPtr AssetBundleManager::GetAsset(std::string_view bundleName, std::string_view assetName,
                                      const std::optional<std::string>& blockKey) {
    return GetAsset(bundleName, assetName, false, blockKey);
}

AssetPtr AssetBundleManager::GetAsset(std::string_view bundleName, std::string_view assetName,
                                      bool isManifest, const std::optional<std::string>& blockKey) {
    BundlePtr bundle = GetBundle(bundleName, isManifest, blockKey);
    if (!bundle || !bundle->Contains(assetName)) {
        Log::Information(fmt::format("Assetbundle {} null, or no asset {}", bundleName, assetName));
        return nullptr;
    }
    AssetPtr asset = bundle->LoadAsset(assetName);
    if (!asset) UnloadBundle(bundleName, blockKey);
    return asset;
}

BundlePtr AssetBundleManager::GetBundle(std::string_view bundleName, bool isManifestBundle,
                                        const std::optional<std::string>& blockKey) {
    BundlePtr bundle = GetBundleFromMemory(bundleName);
    if (!bundle) bundle = GetBundleFromFile(bundleName, isManifestBundle);
    if (bundle) BlockAdd(blockKey, bundleName);
    return bundle;
}

BundlePtr AssetBundleManager::GetBundleFromMemory(std::string_view bundleName) {
    auto it = S()._bundles.find(bundleName);
    if (it == S()._bundles.end()) return nullptr;
    JsonObjectPtr record = it->second;
    // A preloaded bundle may have lost a dependency since (released by name); load it again
    // rather than hand out a bundle whose dependencies are gone.
    const std::vector<std::string> dependencies = DependenciesOf(record);
    if (!LoadMissing(dependencies)) return nullptr;
    Add(record, "referenceCount", 1);
    Add(record, "directReferenceCount", 1);
    for (const auto& dependency : dependencies) {
        if (auto found = S()._bundles.find(dependency); found != S()._bundles.end()) {
            Add(found->second, "referenceCount", 1);
        }
    }
    return BundleOf(record);
}

bool AssetBundleManager::LoadList(std::string_view bundleName, bool isManifestBundle,
                                  std::vector<std::string>& list, std::string& error) {
    const auto& manifest = S()._manifest;
    if (!isManifestBundle && (!manifest || !manifest->Contains(bundleName))) {
        error = fmt::format("Asset bundle manifest is {} null or not contains {}",
                            manifest ? "not" : "", bundleName);
        return false;
    }
    if (!IsValidBundleName(bundleName)) {
        error = fmt::format("Asset bundle name is not valid: {}", bundleName);
        return false;
    }
    list.assign(1, std::string(bundleName));
    if (!isManifestBundle) {
        const auto& dependencies = manifest->GetAllDependencies(bundleName);
        list.insert(list.end(), dependencies.begin(), dependencies.end());
    }
    return true;
}

BundleOpenResult AssetBundleManager::OpenBundle(const std::string& name) {
    auto opened = Bundle::Open(AssetBundlePath() / name);
    if (opened && opened.bundle->Name() != name) {
        return {nullptr, fmt::format("file {} holds the bundle {}",
                                     (AssetBundlePath() / name).string(), opened.bundle->Name())};
    }
    return opened;
}

bool AssetBundleManager::LoadMissing(const std::vector<std::string>& names) {
    PendingLoad pending;
    for (const auto& name : names) {
        if (S()._bundles.count(name)) continue;
        auto opened = OpenBundle(name);
        if (!opened) {
            Log::Error(fmt::format("Asset bundle load error:   name: {}   url: {}   ({})", name,
                                   (AssetBundlePath() / name).string(), opened.error));
            pending.UnloadAll();
            return false;
        }
        pending.opened.emplace_back(name, opened.bundle);
    }
    for (auto& [name, bundle] : pending.opened) {
        S()._bundles.emplace(name, NewRecord(name, false, bundle));
        (void)BundleAtlas::Register(*bundle);
    }
    return true;
}

void AssetBundleManager::Count(const std::vector<std::string>& list, bool preload) {
    if (preload) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto it = S()._bundles.find(list[i]);
        if (it == S()._bundles.end()) continue;
        Add(it->second, "referenceCount", 1);
        if (i == 0) Add(it->second, "directReferenceCount", 1);
    }
}

BundlePtr AssetBundleManager::GetBundleFromFile(std::string_view bundleName,
                                                bool isManifestBundle) {
    std::vector<std::string> list;
    std::string error;
    if (!LoadList(bundleName, isManifestBundle, list, error)) {
        Log::Information(error);
        return nullptr;
    }
    if (!LoadMissing(list)) return nullptr;
    Count(list, false);
    return BundleOf(S()._bundles.at(list.front()));
}

Task AssetBundleManager::GetBundleFromFileAsync(std::string bundleName, bool isManifestBundle,
                                                bool preload,
                                                std::shared_ptr<Operation> operation) {
    std::vector<std::string> list;
    std::string error;
    if (!LoadList(bundleName, isManifestBundle, list, error)) {
        operation->Result = error;
        operation->SetState(OperationState::Erred);
        co_return;
    }
    operation->SetState(OperationState::Processing);
    PendingLoad pending;
    // By index and by copy: references held across a suspension are fragile in coroutines.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string name = list[i];
        if (S()._bundles.count(name)) continue;
        BundleOpenResult opened;
        if (preload) {
            struct Shared {
                std::atomic<bool> done{false};
                BundleOpenResult result;
            };
            auto shared = std::make_shared<Shared>();
            const fs::path path = AssetBundlePath() / name;
            ThreadPool::Shared().Post([shared, path] {
                shared->result = Bundle::Open(path);
                shared->done.store(true, std::memory_order_release);
            });
            auto done = [shared] { return shared->done.load(std::memory_order_acquire); };
            co_await WaitUntil(done);
            opened = std::move(shared->result);
            if (opened && opened.bundle->Name() != name) {
                opened = {nullptr, fmt::format("file {} holds the bundle {}", path.string(),
                                               opened.bundle->Name())};
            }
        } else {
            opened = OpenBundle(name);
        }
        if (!opened) {
            Log::Error(opened.error);
            pending.UnloadAll();
            operation->Result = fmt::format("Asset bundle load error:   name: {}   url: {}", name,
                                            (AssetBundlePath() / name).string());
            operation->SetState(OperationState::Erred);
            co_return;
        }
        pending.opened.emplace_back(name, opened.bundle);
    }
    for (auto& [name, bundle] : pending.opened) {
        // Another load may have brought the same bundle in while this one waited.
        if (S()._bundles.count(name)) {
            bundle->Unload();
            continue;
        }
        S()._bundles.emplace(name,
                             NewRecord(name, isManifestBundle && name == list.front(), bundle));
        (void)BundleAtlas::Register(*bundle);
    }
    Count(list, preload);
    operation->Result = Value(BundleOf(S()._bundles.at(list.front())));
    operation->SetState(OperationState::Successful);
}

void AssetBundleManager::UnloadBundle(std::string_view bundleName) {
    auto it = S()._bundles.find(bundleName);
    if (it == S()._bundles.end()) return;
    JsonObjectPtr record = it->second;
    if (Int(record, "directReferenceCount") == 0) return;
    Add(record, "directReferenceCount", -1);
    std::vector<std::string> names{std::string(bundleName)};
    const auto dependencies = DependenciesOf(record);
    names.insert(names.end(), dependencies.begin(), dependencies.end());
    for (const auto& name : names) {
        auto found = S()._bundles.find(name);
        if (found == S()._bundles.end()) continue;
        Add(found->second, "referenceCount", -1);
        if (Int(found->second, "referenceCount") <= 0) Drop(name);
    }
}

void AssetBundleManager::UnloadBundle(std::string_view bundleName,
                                      const std::optional<std::string>& blockKey) {
    BlockRemove(blockKey, bundleName);
    UnloadBundle(bundleName);
}

std::optional<std::string> AssetBundleManager::GetScene(std::string_view sceneName) {
    if (sceneName == "Main" || sceneName == "Init") {
        Log::Information(fmt::format("Load scene:{}", sceneName));
        return std::string(sceneName);
    }
    if (!AssetBundleUtil::IsSafeName(sceneName)) {
        Log::Error(fmt::format("Scene name refused: {}", sceneName));
        return std::nullopt;
    }
    if (NoAssetsBundle) return std::string(sceneName);
    const std::string bundleName = GetSceneBundleName(sceneName);
    BundlePtr bundle = GetBundle(bundleName, false, std::nullopt);
    if (!bundle) return std::nullopt;
    auto paths = bundle->GetAllScenePaths();
    if (paths.empty()) {
        Log::Information(fmt::format("No scene in asset bundle '{}'.", bundleName));
        UnloadScene(sceneName);
        return std::nullopt;
    }
    return paths.front();
}

std::string AssetBundleManager::GetSceneBundleName(std::string_view scene) {
    if (!AssetBundleUtil::IsSafeName(scene)) return {};
    std::string name = "scenes/";
    for (char c : scene)
        name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return name;
}

void AssetBundleManager::UnloadScene(std::string_view sceneName) {
    const std::string bundleName = GetSceneBundleName(sceneName);
    if (bundleName.empty()) {
        Log::Error(fmt::format("Scene name refused: {}", sceneName));
        return;
    }
    UnloadBundle(bundleName);
}

bool AssetBundleManager::ContainsBundle(std::string_view bundleName) {
    return S()._manifest && S()._manifest->Contains(bundleName);
}

void AssetBundleManager::BlockAdd(const std::optional<std::string>& blockKey,
                                  std::string_view bundleName) {
    if (!blockKey) return;
    auto it = S()._blocks.find(*blockKey);
    if (it == S()._blocks.end())
        it = S()._blocks.emplace(*blockKey, std::vector<std::string>{}).first;
    it->second.emplace_back(bundleName);
}

void AssetBundleManager::BlockRemove(const std::optional<std::string>& blockKey,
                                     std::string_view bundleName) {
    if (!blockKey) return;
    auto it = S()._blocks.find(*blockKey);
    if (it == S()._blocks.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), bundleName);
    if (found != list.end()) list.erase(found);
}

void AssetBundleManager::UnloadBlockBundles(std::string_view blockKey) {
    auto it = S()._blocks.find(blockKey);
    if (it == S()._blocks.end()) return;
    std::vector<std::string> list = std::move(it->second);
    S()._blocks.erase(it);
    for (const auto& name : list) UnloadBundle(name);
}

std::vector<std::string> AssetBundleManager::BlockEntries(std::string_view blockKey) {
    auto it = S()._blocks.find(blockKey);
    return it == S()._blocks.end() ? std::vector<std::string>{} : it->second;
}

void AssetBundleManager::UnloadAllBundles() {
    auto& s = S();
    s._blocks.clear();
    for (auto& [name, record] : s._bundles) {
        record->Set("referenceCount", std::int32_t{0});
        record->Set("directReferenceCount", std::int32_t{0});
        if (auto bundle = BundleOf(record)) bundle->Unload();
    }
    s._bundles.clear();
    // The manifest goes with its bundle.
    s._manifest = nullptr;
    s._manifestVersion = 0;
}

void AssetBundleManager::PrintCurrentBundleInfo() {
    for (const auto& [name, record] : S()._bundles) {
        if (Int(record, "directReferenceCount") == 0) continue;
        Log::Information(
            fmt::format("+++++++++++++{}:{}", name, JsonLite::SerializeObject(record)));
    }
}

JsonObjectPtr AssetBundleManager::FindRecord(std::string_view bundleName) {
    auto it = S()._bundles.find(bundleName);
    return it == S()._bundles.end() ? nullptr : it->second;
}

std::vector<std::string> AssetBundleManager::LoadedBundles() {
    std::vector<std::string> names;
    for (const auto& [name, record] : S()._bundles) names.push_back(name);
    return names;
}

}  // namespace dova
