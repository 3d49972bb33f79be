/*
 * Turns short asset names into bundle requests for AssetBundleManager. The atlas, window and
 * texture loaders build a bundle name with Prefixed and then go through GetAsset, which adds the
 * current scene's name. That name comes from one shared callback, so a provider must be set before
 * the first load that should count for a scene other than "Main".
 */
#include "net/bundle/AssetsHelper.h"

#include <algorithm>
#include <cctype>

#include "engine/runtime/Log.h"
#include "net/bundle/AssetBundleManager.h"

namespace dova {

namespace {

// The static is built on first use, so a provider set during another file's static initialisation
// still finds a constructed object.
std::function<std::string()>& Provider() {
    static std::function<std::string()> provider;
    return provider;
}

std::string Prefixed(std::string_view prefix, std::string_view name) {
    std::string bundle(prefix);
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the unsigned cast. "window/" and "BagPanel" give "window/bagpanel".
    for (char c : name)
        bundle.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return bundle;
}

}  // namespace

void AssetsHelper::SetCurrentSceneProvider(std::function<std::string()> provider) {
    Provider() = std::move(provider);
}

std::string AssetsHelper::CurrentSceneName() {
    return Provider() ? Provider()() : std::string("Main");
}

AssetPtr AssetsHelper::GetAsset(std::string_view bundleName, std::string_view assetName) {
    return AssetBundleManager::GetAsset(bundleName, assetName, CurrentSceneName());
}

AssetPtr AssetsHelper::LoadAtlas(std::string_view atlasName) {
    if (AssetBundleManager::NoAssetsBundle) return nullptr;
    return GetAsset(Prefixed(AtlasBunlePath, atlasName), atlasName);
}

std::string AssetsHelper::GetWindowBundleName(std::string_view windowName) {
    return Prefixed(UIWindowBundlePath, windowName);
}

AssetPtr AssetsHelper::LoadWindow(std::string_view windowName) {
    if (AssetBundleManager::NoAssetsBundle) return nullptr;
    AssetPtr asset = GetAsset(GetWindowBundleName(windowName), windowName);
    if (!asset) Log::Error("Load window error!!Window name is " + std::string(windowName));
    return asset;
}

AssetPtr AssetsHelper::LoadTexture(std::string_view textureName) {
    if (AssetBundleManager::NoAssetsBundle) return nullptr;
    return GetAsset(Prefixed(TextureBundlePath, textureName), textureName);
}

AssetPtr AssetsHelper::LoadTemplate(std::string_view bundleName, std::string_view objectName) {
    return GetAsset(bundleName, objectName);
}

}  // namespace dova
