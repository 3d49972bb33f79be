#pragma once

#include <filesystem>

namespace dova {

/// The application's folders, after the XDG base directory rules: $XDG_DATA_HOME/dova
/// (~/.local/share/dova), $XDG_CACHE_HOME/dova (~/.cache/dova), $XDG_CONFIG_HOME/dova
/// (~/.config/dova). Read from the environment on every call; the folders are not created.
class Paths {
public:
    /// Persistent data: preferences, screenshots, downloaded bundles.
    static std::filesystem::path DataDirectory();
    /// Data the system may delete at any time: the file cache.
    static std::filesystem::path CacheDirectory();
    /// Settings and protected documents.
    static std::filesystem::path ConfigDirectory();
    /// The folder's name under each base directory.
    static constexpr const char* kAppFolder = "dova";
};

}  // namespace dova
