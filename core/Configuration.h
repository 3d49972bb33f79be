#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dova {

/// The client's build settings: version codes, product code, gate entry points, document pages
/// and design resolutions. Version codes, product code and the gate entry form are part of the
/// protocol with the servers. The hosts are deployment settings, read once on first use from the
/// environment and the settings file (docs/configuration.md); every gate entry keeps the form
/// "http://{host}:6088/gate/entry", which the debug console relies on.
class Configuration {
public:
    /// The package version, major * 10000 + minor * 100 + patch (1.5.6).
    static constexpr int VERSION_CODE = 10506;
    /// The version of the resources packed into the package.
    static constexpr int RES_VERSION_CODE = 10606;
    /// The product code, also the "app" of the client information.
    static constexpr const char* APP = "dova";
    /// Port and path of every gate entry.
    static constexpr int GATE_PORT = 6088;
    static constexpr const char* GATE_PATH = "/gate/entry";
    static constexpr std::size_t GATE_SERVER_COUNT = 7;

    /// A width and height in design pixels.
    struct Size {
        float Width;
        float Height;
    };
    /// The narrowest and the widest design resolution of the screen layout.
    static constexpr Size DesignMinSize{1334, 750};
    static constexpr Size DesignMaxSize{1624, 750};

    /// The gate entries chosen by the stored gate index: 0 production, 1 development, 2 to 6
    /// gates on the developers' network.
    static const std::array<std::string, GATE_SERVER_COUNT>& GATE_SERVER_URLS();
    /// The gate entry of index -1, on the device itself.
    static const std::string& LOCAL_HOST_URL();
    /// The pages of the user agreement and the privacy policy.
    static const std::string& USER_AGREEMENT_URL();
    static const std::string& USER_PRIVACY_URL();

    /// Where a screen of that size sits between the two design resolutions: 0 at or below the
    /// narrow aspect ratio, 1 at or above the wide one, linear between.
    static float AdaptationFactor(float screenWidth, float screenHeight);

    /// The largest body a download of a server-supplied address (a picture, a page, a replay)
    /// may have, in bytes: "downloadMaxBytes" of the settings file or `DOVA_DOWNLOAD_MAX_BYTES`,
    /// 8 MB by default.
    static std::uint64_t DOWNLOAD_MAX_BYTES();
    static constexpr std::uint64_t DEFAULT_DOWNLOAD_MAX_BYTES = 8u * 1024 * 1024;

    /// Reads the settings again (after the environment or the file changed).
    static void ReloadSettings();

    Configuration() = default;
};

}  // namespace dova
