/*
 * Runs the resource start-up as one coroutine and keeps its results in the shared Store under
 * "resource". Init first merges the gate's environment, because the choice between running with or
 * without bundles reads it; then it settles the version list, loads the hot-patch code checked
 * against that list, initialises the bundle manifest and lastly reads the version code from the
 * loader template. Outside start-up, store events and a repeating Loom call drive the rest:
 * bundles of a scene just left are released and the reachability snapshot is renewed. Environment
 * lookups try a scene's own path before the general one.
 */
#include "net/ResourceController.h"

#include <filesystem>

#include "core/Cache.h"
#include "core/MessageBox.h"
#include "core/Configuration.h"
#include "core/FileUtil.h"
#include "core/Loom.h"
#include "json/JsonLite.h"
#include "engine/runtime/Log.h"
#include "engine/script/HotPatchRuntime.h"
#include "net/Bridge.h"
#include "net/HotDownloadManager.h"
#include "net/VersionList.h"
#include "net/bundle/AssetBundleManager.h"
#include "net/bundle/AssetsHelper.h"
#include "core/SafeName.h"
#include "core/SceneRequest.h"

namespace dova {

using CommonUitl::FileUtil;

ResourceController::ResourceController() {
    AssetsHelper::SetCurrentSceneProvider([] { return SceneRequest::CurrentSceneName(); });
    UpdateVersion();
    Loom::Instance().InvokeRepeatedly([this](float delta) { UpdateInternetReachability(delta); },
                                      INTERNET_REACHABILITY_UPDATE_INTERVAL, 0);
    Store::Root().Register(this, "navigation.navigated",
                           [this](Store*, ObserverCallbackEventArgs& e) {
                               auto context = e.Context.AsObject();
                               if (auto previous = JsonUtil::GetString(context, "previousScene"))
                                   UnloadPreviousSceneBundles(*previous);
                           });
    Store::Root().Register(
        this, "package.update.check.finish", [this](Store*, ObserverCallbackEventArgs& e) {
            const std::string text = JsonUtil::ConvertTo<std::string>(e.Context, "");
            Log::Warning("OnCheckUpdateCallback:" + text);
            // Only the text "1" keeps Init waiting; any other, the empty default included, ends
            // its loop. A later event can therefore finish a check that first reported "1".
            packageVersionCheckFinished = text != "1";
        });
}

std::int32_t ResourceController::VersionCode() {
    return Cache::GetInt(std::string(VERSION_CODE_KEY), 0);
}

void ResourceController::SetVersionCode(std::int32_t code) {
    Cache::SetInt(std::string(VERSION_CODE_KEY), code);
    UpdateVersion();
}

std::string ResourceController::Version() {
    return Store::Root().GetString("resource.version").value_or("");
}

void ResourceController::SetVersion(const std::string& version) {
    Store::Root().Set("resource.version", version);
}

JsonObjectPtr ResourceController::Resource() const {
    return Store::Root().GetJsonObject("resource");
}

void ResourceController::SetResource(const JsonObjectPtr& resource) {
    Store::Root().Set("resource", Value(resource));
}

JsonObjectPtr ResourceController::InternetReachability() const {
    return Store::Root().GetJsonObject("resource.internetReachability");
}

void ResourceController::SetInternetReachability(const JsonObjectPtr& reachability) {
    // Null is ignored, so the last snapshot stays in the store.
    if (reachability) Store::Root().Set(reachability, "resource.internetReachability");
}

void ResourceController::UpdateVersion() {
    const int code = Configuration::VERSION_CODE;
    SetVersion(std::to_string(code / 10000) + "." + std::to_string(code % 10000 / 100) + "." +
               std::to_string(code % 100) + "." + std::to_string(VersionCode()));
}

void ResourceController::UpdateInternetReachability(float) {
    if (auto reachability = Bridge::Instance().GetInternetReachability())
        SetInternetReachability(reachability);
}

void ResourceController::ProcessMessage(const JsonObjectPtr& message) {
    if (!message) return;
    // The order matters: "userEnv" is set second, so where both objects hold the same key its
    // value is the one that stays.
    for (const char* key : {"env", "userEnv"})
        if (auto env = JsonUtil::GetJsonObject(message, key)) Store::Root().Set(env, "resource");
}

void ResourceController::ShowQuitBox() {
    auto box = MessageBox::Create(
        "资源加载失败！",
        std::vector<ButtonDataPtr>{ButtonData::Create("退出", [] { Bridge::Instance().ForceQuit(); })});
    Store::Root().Do(MessageBox::SHOW, Value(box));
}

bool ResourceController::RunsWithoutBundles() {
    if (AssetBundleManager::NoAssetsBundle) return true;
    if (Store::Root().GetJsonObject("resource.assetBundle")) return false;
    const auto local = AssetBundleManager::PersistentAssetsPath() / "version.txt";
    const auto packaged = AssetBundleManager::StreamAssetsPath() / "version.txt";
    // With an error_code, exists reports a failure instead of throwing, and a path that cannot be
    // examined counts as absent.
    std::error_code error;
    return !std::filesystem::exists(local, error) && !std::filesystem::exists(packaged, error);
}

// The coroutine can stay suspended over many frames, so message and operation are taken by value
// and live in its frame. A null operation is allowed; each use below checks for it.
Task ResourceController::Init(JsonObjectPtr message, std::shared_ptr<Operation> operation) {
    ResourceController& self = Instance();
    ProcessMessage(message);
    if (RunsWithoutBundles()) {
        self.LoadDll();
        co_return;
    }
    auto startup = std::make_shared<Operation>();
    startup->SetState(OperationState::Processing);
    HotDownloadManager::Report(startup, "正在检测版本...");
    if (Bridge::Instance().GetChannel() == "huawei") {
        Log::Warning("huawei check update start");
        // Cleared before the event is sent: a listener that answers from inside Do would otherwise
        // have its result overwritten, and the loop below would wait on.
        self.packageVersionCheckFinished = false;
        Store::Root().Do("package.update");
        while (!self.packageVersionCheckFinished) co_await WaitForFrames(1);
        Log::Warning("huawei check update finished");
    }
    JsonObjectPtr versionList;
    auto& hot = HotDownloadManager::Instance();
    if (!AssetBundleManager::LocalAssetsBundle) {
        co_await hot.CheckVersion(Store::Root().GetJsonObject("resource.assetBundle"), startup);
        versionList = hot.GetLocalVersionInfo();
    } else {
        auto text =
            FileUtil::ReadString(AssetBundleManager::AssetBundlePath().string() + "/version.txt");
        // A missing, empty or malformed file leaves versionList null and so ends in the same quit
        // box as a version check that gave no list.
        Value parsed;
        if (text && !text->empty() && JsonLite::TryDeserializeObject(*text, parsed))
            versionList = parsed.AsObject();
    }
    // Comes after the version list is settled, because LoadDll compares the code on disk with the
    // list and source that HotDownloadManager holds at this moment.
    self.LoadDll();
    if (versionList) {
        const auto version = JsonUtil::GetUint(versionList, "version");
        if (!AssetBundleManager::InitManifest(version)) {
            const std::string result =
                operation ? JsonUtil::ConvertTo<std::string>(operation->Result, "") : "";
            Log::Error("加载Manifest失败:" + result);
            if (operation) operation->SetState(OperationState::Erred);
            self.ShowQuitBox();
        } else {
            Log::Information("加载Manifest:" + std::to_string(version));
        }
    } else {
        self.ShowQuitBox();
        if (operation) operation->SetState(OperationState::Erred);
    }
    if (!operation || operation->State() != OperationState::Erred) self.ProcessHotfix();
}

// Replaces whatever code the runtime holds. Each path through here calls ReleaseAll, so a patch
// that is absent or refused leaves no patch loaded rather than the previous one.
void ResourceController::LoadDll() {
    Log::Information("Load dll....");
    auto& runtime = HotPatchRuntime::Instance();
    std::optional<Bytes> code, symbols;
    if (RunsWithoutBundles() && !AssetBundleManager::NoAssetsBundle) {
        // No bundle set at all: there is no list to vouch for any code.
        runtime.ReleaseAll();
        return;
    }
    if (AssetBundleManager::NoAssetsBundle) {
        code = FileUtil::ReadBytes("Assets/Hotfix/hot.dll.bytes");
        symbols = FileUtil::ReadBytes("Assets/Hotfix/hot.pdb.bytes");
    } else {
        const std::string folder = AssetBundleManager::HotDLLPath();
        code = FileUtil::ReadBytes(folder + "hot.dll.bytes");
        symbols = FileUtil::ReadBytes(folder + "hot.pdb.bytes");
        auto& hot = HotDownloadManager::Instance();
        auto list = hot.GetLocalVersionInfo();
        auto files = JsonUtil::GetJsonObject(list, "files");
        // Code runs only when the list names it by its digest and the list itself is trusted.
        const bool trusted = VersionList::IsTrustedSource(hot.GetLocalVersionSource());
        // Looks the file up by the MD5 of its own bytes and then compares the path, so one listed
        // file cannot stand in for another: the bytes of the symbol file would be found under
        // their digest, but their path differs from HOT_DLL_PATH.
        auto vouched = [&](const std::optional<Bytes>& bytes, std::string_view path) {
            if (!bytes || !files || !trusted) return false;
            auto digest = FileUtil::GetMD5Hash(std::span(bytes->data(), bytes->size()));
            auto entry = JsonUtil::GetJsonObject(files, digest);
            return entry && JsonUtil::GetString(entry, "path") == std::string(path);
        };
        if (code && !vouched(code, HOT_DLL_PATH)) {
            Log::Warning(trusted ? "hot-patch code does not match the version list"
                                 : "hot-patch code not from a trusted list");
            code.reset();
        }
        // Refused symbols are dropped on their own; the code still loads, with an empty symbol
        // view.
        if (symbols && !vouched(symbols, HOT_PDB_PATH)) symbols.reset();
    }
    runtime.ReleaseAll();
    if (!code) return;
    // Both views borrow the buffers held by code and symbols, which must stay untouched until Load
    // has returned.
    const std::string_view text(reinterpret_cast<const char*>(code->data()), code->size());
    const std::string_view symbolText =
        symbols ? std::string_view(reinterpret_cast<const char*>(symbols->data()), symbols->size())
                : std::string_view();
    if (auto result = runtime.Load(text, symbolText); !result.Ok())
        Log::Error("hot-patch code not loaded: " + result.error);
}

// If the asset, its "HotLoader" object or "_versionCode" is absent, the stored code stays as it
// was. Otherwise SetVersionCode caches the new one and rebuilds the display version from it.
void ResourceController::ProcessHotfix() {
    AssetBundleManager::UnloadBundle(HOTFIX_LOADER_BUNDLE_NAME);
    auto asset =
        AssetBundleManager::GetAsset(HOTFIX_LOADER_BUNDLE_NAME, HOTFIX_LOADER_NAME, std::nullopt);
    if (!asset) return;
    auto loader = JsonUtil::GetJsonObject(asset->Json(), "HotLoader");
    if (!loader || !loader->Contains("_versionCode")) return;
    SetVersionCode(JsonUtil::GetInt(loader, "_versionCode"));
}

void ResourceController::UnloadBundle(const std::string& bundleName) {
    AssetBundleManager::UnloadBundle(bundleName, SceneRequest::CurrentSceneName());
}

void ResourceController::UnloadPreviousSceneBundles(const std::string& previousScene) {
    AssetBundleManager::UnloadBlockBundles(previousScene);
}

std::optional<std::string> ResourceController::CurrentSceneId() {
    return SceneRequest::CurrentSceneContextSceneId();
}

// Picks the path that GetEnvironmentVariable reads. For scene "7" and key "limit" it gives
// "resource.7.limit" if that key exists, else "resource.limit". An id that IsSafeName refuses is
// not spliced into the dotted path and gets the general value.
std::string ResourceController::EnvironmentPath(const std::optional<std::string>& sceneId,
                                                std::string_view key) const {
    if (sceneId && IsSafeName(*sceneId)) {
        const std::string scenePath = "resource." + *sceneId + "." + std::string(key);
        if (hasKey(scenePath)) return scenePath;
    }
    return "resource." + std::string(key);
}

bool ResourceController::hasKey(std::string_view envKey) const {
    const auto dot = envKey.rfind('.');
    if (dot == std::string_view::npos) {
        // Without a dot the parent is the store's root data; an index is cut off first, so
        // "list[2]" asks for "list".
        std::string_view key = envKey.substr(0, envKey.find('['));
        return Store::Root().GetData()->Contains(key);
    }
    auto parent = Store::Root().GetJsonObject(envKey.substr(0, dot));
    if (!parent) return false;
    std::string_view last = envKey.substr(dot + 1);
    last = last.substr(0, last.find('['));
    return parent->Contains(last);
}

}  // namespace dova
