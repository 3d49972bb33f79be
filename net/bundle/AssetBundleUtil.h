#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dova {

/// The platforms a bundle set can be built for.
enum class RuntimePlatform {
    OSXEditor,
    OSXPlayer,
    WindowsEditor,
    WindowsPlayer,
    IPhonePlayer,
    Android,
    WebGLPlayer,
    LinuxPlayer,
};

/// Names the platform folder of the bundle sets.
class AssetBundleUtil {
public:
    /// The platform this client stands in for. The Linux build plays the phone client, so its
    /// bundles come from, and are stored under, the phone's folder "Android": that name is part
    /// of the server's file layout.
    static constexpr RuntimePlatform kCurrentPlatform = RuntimePlatform::Android;

    /// Folder name of a platform: "OSX", "Windows", "iOS", "Android", "WebGL"; none for others.
    static std::optional<std::string> GetPlatformName(RuntimePlatform platform);
    /// Folder name of the current platform ("Android").
    static std::string CurrentPlatformName();

    /// True when a scene name or scene id may reach a bundle name or a stored path: not empty,
    /// at most 64 characters, only letters, digits, "_" and "-".
    static bool IsSafeName(std::string_view name) noexcept;
};

}  // namespace dova
