#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/bundle/Asset.h"

namespace dova {

/// The one door through which the client loads assets by a short name: a window template, an
/// atlas, a texture, or any template of a named bundle. Bundle names are the folder prefix and
/// the short name in lower case; the asset is looked up by the short name unchanged. Every load
/// is listed under the current scene, so leaving the scene releases it. Nothing is cached here.
class AssetsHelper {
public:
    static constexpr std::string_view AtlasBunlePath = "atlas/";
    static constexpr std::string_view UIWindowBundlePath = "window/";
    static constexpr std::string_view TextureBundlePath = "texture/";
    static constexpr std::string_view FontBundlePath = "font/";

    /// The atlas `atlasName` from "atlas/" + lower-case name; none without bundles.
    static AssetPtr LoadAtlas(std::string_view atlasName);
    /// The window template `windowName` from `GetWindowBundleName`; none (and an error line)
    /// when it is missing or there are no bundles.
    static AssetPtr LoadWindow(std::string_view windowName);
    /// "window/" + lower-case window name.
    static std::string GetWindowBundleName(std::string_view windowName);
    /// The texture `textureName` from "texture/" + lower-case name; none without bundles.
    static AssetPtr LoadTexture(std::string_view textureName);
    /// The template `objectName` from the bundle named exactly `bundleName`.
    static AssetPtr LoadTemplate(std::string_view bundleName, std::string_view objectName);
    /// The asset, or none; an asset of another kind than `Kind` throws std::runtime_error.
    template <AssetKind Kind>
    static AssetPtr LoadAssets(std::string_view bundleName, std::string_view assetsName) {
        AssetPtr asset = GetAsset(bundleName, assetsName);
        if (asset && asset->Kind() != Kind) {
            throw std::runtime_error(std::string("Asset ") + std::string(assetsName) + " is " +
                                     AssetKindName(asset->Kind()) + ", not " + AssetKindName(Kind));
        }
        return asset;
    }
    /// The asset, loaded with the current scene's name as block key; or none.
    static AssetPtr GetAsset(std::string_view bundleName, std::string_view assetName);

    /// Who tells the current scene name (the scene navigator, once it exists); "Main" until set.
    static void SetCurrentSceneProvider(std::function<std::string()> provider);
    /// The current scene name as the provider tells it.
    static std::string CurrentSceneName();
};

}  // namespace dova
