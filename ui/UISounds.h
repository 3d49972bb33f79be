#pragma once

#include <filesystem>

namespace dova {

/// The interface's own sound groups ("ButtonClick", "PlayDice") from the short sound files kept
/// in assets/sounds, on the bus "Sound".
class UiSounds {
public:
    /// Registers the groups with the files of `folder` (assets/sounds by default).
    static void RegisterDefaults(const std::filesystem::path& folder);
};

}  // namespace dova
