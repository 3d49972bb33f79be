#include "net/bundle/AssetBundleUtil.h"

namespace dova {

std::optional<std::string> AssetBundleUtil::GetPlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::OSXPlayer:
            return "OSX";
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::WindowsPlayer:
            return "Windows";
        case RuntimePlatform::IPhonePlayer:
            return "iOS";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::WebGLPlayer:
            return "WebGL";
        default:
            return std::nullopt;
    }
}

std::string AssetBundleUtil::CurrentPlatformName() {
    return *GetPlatformName(kCurrentPlatform);
}

bool AssetBundleUtil::IsSafeName(std::string_view name) noexcept {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace dova
