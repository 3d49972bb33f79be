#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace dova {

/// Plays sound through SDL_mixer. Sound files are loaded on first use and kept; a file that
/// cannot be loaded is reported once and then skipped.
class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the audio device; null (with `error`) when there is none (use the silent backend).
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
    ~SdlAudioBackend() override;

    void PlaySound(const std::string& path, float volume) override;
    void PlayMusic(const std::string& path, float volume, bool loop) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;

private:
    SdlAudioBackend() = default;
    std::map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
};

}  // namespace dova
