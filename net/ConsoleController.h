#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace dova {

/// The client's own debug-console commands for testers (gate switch, gate address, clearing
/// stored data and downloaded bundles, replay, stored preferences, statistics overlay), and the
/// console's visibility and version line as the server environment sets them.
class ConsoleController {
public:
    /// Registers the commands and observes "resource.version" and "resource.debugger"; a second
    /// call does nothing.
    static void Init();

    static void GateSwitch(std::int32_t index);
    static void GateUrl();
    static void CacheClear();
    static void StatsMoniterOnOff();
    static void StatsMoniterTransform();
    static void Replay(const std::string& id, std::int32_t targetUid = 0);
    static void SetCache(const std::string& key, const std::string& value);
    static void ClearAllAssetBunldFiles();
    static void ClearAssetBunldFilesInitVersionFile(std::int32_t versionCode = 10001);

private:
    static inline bool _inited = false;
};

}  // namespace dova
