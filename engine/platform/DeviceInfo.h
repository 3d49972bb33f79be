#pragma once

#include <string>

namespace dova {

class Preferences;

/// Facts about the device the client runs on.
class DeviceInfo {
public:
    /// The platform's name ("Linux").
    static std::string PlatformName();
    /// The device model: the machine's product name when the system tells it, else its
    /// processor architecture.
    static std::string DeviceModel();
    /// A random identifier of this installation (32 lower-case hexadecimal digits), made on the
    /// first call and kept under "DeviceId" in the preferences, so it stays the same from run to
    /// run. Never derived from the hardware.
    static std::string InstallId(Preferences& preferences);
    /// `InstallId` of the application's preferences.
    static std::string InstallId();
    /// The preference key of the install id.
    static constexpr const char* kInstallIdKey = "DeviceId";
};

}  // namespace dova
