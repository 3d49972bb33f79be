/*
 * Feeds scene templates to a library in two ways. The start-up scenes are read eagerly from bundle
 * files on disk, and a failure stops at the first bad one; other scenes are looked up on demand
 * through a provider that asks the asset manager.
 */
#include "app/ShellScenes.h"

#include "engine/bundle/Asset.h"
#include "engine/bundle/Bundle.h"
#include "engine/scene/Template.h"
#include "net/bundle/AssetBundleManager.h"

namespace dova {

bool AddShellScenes(TemplateLibrary& library, const std::filesystem::path& platformDir,
                    std::string* error) {
    for (const char* scene : {"Main", "Init"}) {
        std::string bundleName = std::string("scenes/") + scene;
        // "Init" gives "scenes/init". The cast to unsigned char is needed because tolower is
        // undefined for negative char values.
        for (auto& c : bundleName)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::filesystem::path path = platformDir / bundleName;
        BundleOpenResult opened = Bundle::Open(path);
        if (!opened.bundle) {
            if (error) *error = path.string() + ": " + opened.error;
            return false;
        }
        std::vector<std::string> scenes = opened.bundle->GetAllScenePaths();
        // Only the first scene path in the bundle is used.
        AssetPtr asset = scenes.empty() ? nullptr : opened.bundle->LoadAsset(scenes.front());
        if (!asset) {
            if (error) *error = path.string() + ": no scene in the bundle";
            return false;
        }
        // The bytes are copied into a string, so the template does not depend on the bundle opened
        // in this iteration.
        library.AddText(scene, std::string(asset->Bytes()));
    }
    return true;
}

void UseBundleScenes(TemplateLibrary& library) {
    library.SetProvider([](std::string_view name) -> std::optional<std::string> {
        const std::string bundleName = AssetBundleManager::GetSceneBundleName(name);
        if (bundleName.empty() || !AssetBundleManager::ContainsBundle(bundleName))
            return std::nullopt;
        AssetPtr asset = AssetBundleManager::GetAsset(bundleName, name);
        if (!asset) return std::nullopt;
        return std::string(asset->Bytes());
    });
}

}  // namespace dova
