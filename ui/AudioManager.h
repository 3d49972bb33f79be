#pragma once

#include <functional>
#include <string>

namespace dova {

/// The sound player as server commands reach it; the audio subsystem sets `Player`.
class AudioManager {
public:
    static inline std::function<void(const std::string& name, float volume)> Player;
    /// Plays the sound effect of that name once; nothing without a player.
    static void PlaySFX(const std::string& name, float volume = 1.0f) {
        if (Player) Player(name, volume);
    }
};

}  // namespace dova
