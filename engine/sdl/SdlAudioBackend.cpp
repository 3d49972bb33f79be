/*
 * Plays short sounds on a pool of mixer channels and one piece of music at a time. Sounds stay
 * cached by path, while music is loaded again at each PlayMusic call.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/runtime/Log.h"

namespace dova {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = std::string("audio: ") + SDL_GetError();
        return nullptr;
    }
    // Up to 16 sounds can play at once.
    Mix_AllocateChannels(16);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops first, then the sounds and music are freed, and the device closes last, since
    // they belong to the open mixer.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
}

void SdlAudioBackend::PlaySound(const std::string& path, float volume) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) Log::Warning("cannot load sound " + path + ": " + Mix_GetError());
        // A failed load is stored as null, which is what keeps it from being tried and reported
        // again.
        it = chunks_.emplace(path, chunk).first;
    }
    if (!it->second) return;
    // With -1 the mixer picks a free channel; when none is free it returns -1 and the sound is
    // dropped. The volume belongs to the channel, so it is set for each play: 0.5 gives 64 of 128.
    int channel = Mix_PlayChannel(-1, it->second, 0);
    if (channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioBackend::PlayMusic(const std::string& path, float volume, bool loop) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    // On failure this leaves music_ null, so the freed piece is not freed again later.
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        Log::Warning("cannot load music " + path + ": " + Mix_GetError());
        return;
    }
    SetMusicVolume(volume);
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioBackend::SetMusicVolume(float volume) {
    Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The piece stays loaded until the next PlayMusic or the destructor.
void SdlAudioBackend::StopMusic() { Mix_HaltMusic(); }

}  // namespace dova
