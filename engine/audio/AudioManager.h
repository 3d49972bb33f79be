#pragma once

#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace dova {

/// A named set of interchangeable sound files (one is picked at random each time) on a bus.
struct SoundGroup {
    std::string name;
    std::vector<std::string> clips;
    std::string bus = "Sound";
    float volume = 1;
    void VisitFields(FieldVisitor& v);
};

/// The client's sound: named sound groups played once at a volume (now or after a delay in
/// scaled time), buses muted and unmuted by name, a music playlist (current clip, switch to a
/// named clip, mute, volume) and a master volume. Process-wide; plays through a silent backend
/// until a real one is set.
class AudioManager {
public:
    static AudioManager& Instance();

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }

    /// Adds a group, replacing one of the same name.
    void RegisterGroup(SoundGroup group);
    void UnregisterGroup(std::string_view name);
    bool HasGroup(std::string_view name) const;
    /// Plays one clip of the group at `volume` after `delay` seconds; false when the group is
    /// unknown or empty (nothing is played then). A muted bus plays nothing.
    bool PlayOnce(std::string_view group, float volume = 1, float delay = 0);

    void SetBusMuted(std::string_view bus, bool muted);
    bool IsBusMuted(std::string_view bus) const;
    void SetBusVolume(std::string_view bus, float volume);
    float BusVolume(std::string_view bus) const;
    float MasterVolume() const { return master_; }
    void SetMasterVolume(float volume);

    /// Adds a music clip to the playlist.
    void AddMusic(std::string name, std::string path);
    /// Switches to the named clip (looping); false when the playlist lacks it.
    bool PlayMusic(std::string_view name);
    void StopMusic();
    const std::string& CurrentMusic() const { return currentMusic_; }
    bool MusicMuted() const { return musicMuted_; }
    void SetMusicMuted(bool muted);
    float MusicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);

    /// Plays the delayed sounds that are due (the world calls it every frame).
    void Update(float deltaTime);
    /// Forgets groups, playlist, delayed sounds and settings (tests).
    void Reset();

private:
    AudioManager();
    void Play(const SoundGroup& group, float volume);
    float EffectiveMusicVolume() const;

    struct Delayed {
        std::string group;
        float volume;
        float remaining;
    };
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, SoundGroup, std::less<>> groups_;
    std::map<std::string, bool, std::less<>> mutedBuses_;
    std::map<std::string, float, std::less<>> busVolumes_;
    std::map<std::string, std::string, std::less<>> playlist_;
    std::vector<Delayed> delayed_;
    std::string currentMusic_;
    bool musicMuted_ = false;
    float musicVolume_ = 1;
    float master_ = 1;
    std::minstd_rand random_{12345};
};

/// Sound groups that exist while this component's node is active (registered on enable,
/// removed on disable).
class SoundGroupSet : public Component {
public:
    std::vector<SoundGroup> groups;
    void VisitFields(FieldVisitor& visitor) override { visitor.List("groups", groups); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dova
