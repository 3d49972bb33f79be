#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dova {

class Bundle;

/// Makes the packed sound bundles playable: each sound asset becomes a sound group (or a
/// playlist clip) of the asset's name, its bytes written once to a cache folder so the audio
/// backend can open them. Asset names that are not plain (letters, digits, "_", "-") are
/// skipped with a log line, so a bundle can never steer a path.
class SoundBundles {
public:
    /// Registers every sound of `bundle` as a group on `bus`; returns how many.
    static int RegisterGroups(const Bundle& bundle, const std::filesystem::path& cacheDir,
                              std::string_view bus);
    /// Adds every sound of `bundle` to the music playlist; returns how many.
    static int RegisterMusic(const Bundle& bundle, const std::filesystem::path& cacheDir);
    /// Opens "sound/voice" (bus "Sound2"), "sound/effect" (bus "Sound") and "sound/music" (the
    /// playlist) from a platform folder; a missing or broken bundle is logged and skipped.
    /// Returns the number of sounds registered.
    static int RegisterInstalled(const std::filesystem::path& platformDir,
                                 const std::filesystem::path& cacheDir);
};

}  // namespace dova
