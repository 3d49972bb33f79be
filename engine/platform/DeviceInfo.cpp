/*
 * Reads the machine's name from the system and keeps one random identifier for the installation in
 * the preferences.
 */
#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <mutex>
#include <random>

#include "engine/platform/Preferences.h"

namespace dova {

std::string DeviceInfo::PlatformName() {
    return "Linux";
}

std::string DeviceInfo::DeviceModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (in && std::getline(in, model)) {
        while (!model.empty() && (model.back() == ' ' || model.back() == '\r')) model.pop_back();
        // A name that is blank after trimming counts as missing, and uname answers instead.
        if (!model.empty()) return model;
    }
    utsname name{};
    if (::uname(&name) == 0) return name.machine;
    return "unknown";
}

namespace {
bool IsInstallId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}
}  // namespace

std::string DeviceInfo::InstallId(Preferences& preferences) {
    // One lock for the whole process spans the lookup and the store. Without it two threads on a
    // first run could each make an id, and one would return an id that the other then overwrites.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // A stored value of the wrong form is replaced by a new id.
    if (auto id = preferences.GetString(kInstallIdKey); id && IsInstallId(*id)) return *id;
    std::random_device random;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    // Four words of four bytes give 32 digits, low byte first: 0x1234abcd becomes "cdab3412".
    for (int i = 0; i < 4; ++i) {
        std::uint32_t word = random();
        for (int j = 0; j < 4; ++j) {
            id.push_back(kDigits[(word >> 4) & 15]);
            id.push_back(kDigits[word & 15]);
            word >>= 8;
        }
    }
    // A failed save throws, so an id that was not stored is not returned.
    preferences.SetString(kInstallIdKey, id);
    return id;
}

std::string DeviceInfo::InstallId() {
    return InstallId(Preferences::Default());
}

}  // namespace dova
