#pragma once

#include <string>
#include <vector>

namespace dova {

/// What plays the sound: SDL_mixer on a device, or nothing at all. Volumes are 0..1 and already
/// include the bus and master volumes.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Plays a sound file once.
    virtual void PlaySound(const std::string& path, float volume) = 0;
    /// Starts a music file, replacing the current music.
    virtual void PlayMusic(const std::string& path, float volume, bool loop) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
};

/// A backend that plays nothing and remembers what it was asked, for tests and headless runs.
class SilentAudioBackend : public AudioBackend {
public:
    struct Played {
        std::string path;
        float volume;
    };
    void PlaySound(const std::string& path, float volume) override {
        sounds.push_back({path, volume});
    }
    void PlayMusic(const std::string& path, float volume, bool loop) override {
        music = path;
        musicVolume = volume;
    }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    void StopMusic() override { music.clear(); }

    std::vector<Played> sounds;
    std::string music;
    float musicVolume = 0;
};

}  // namespace dova
