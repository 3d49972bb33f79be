#include "engine/audio/AudioManager.h"

#include <algorithm>

namespace dova {

void SoundGroup::VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("clips", clips);
    v.Field("bus", bus);
    v.Field("volume", volume);
}

AudioManager::AudioManager() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioManager& AudioManager::Instance() {
    static AudioManager* manager = new AudioManager();
    return *manager;
}

void AudioManager::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    if (!currentMusic_.empty()) {
        auto it = playlist_.find(currentMusic_);
        if (it != playlist_.end()) backend_->PlayMusic(it->second, EffectiveMusicVolume(), true);
    }
}

void AudioManager::RegisterGroup(SoundGroup group) {
    std::string name = group.name;
    groups_.insert_or_assign(std::move(name), std::move(group));
}

void AudioManager::UnregisterGroup(std::string_view name) {
    if (auto it = groups_.find(name); it != groups_.end()) groups_.erase(it);
}

bool AudioManager::HasGroup(std::string_view name) const { return groups_.contains(name); }

bool AudioManager::PlayOnce(std::string_view name, float volume, float delay) {
    auto it = groups_.find(name);
    if (it == groups_.end() || it->second.clips.empty()) return false;
    if (delay > 0) {
        delayed_.push_back({std::string(name), volume, delay});
        return true;
    }
    Play(it->second, volume);
    return true;
}

void AudioManager::Play(const SoundGroup& group, float volume) {
    if (IsBusMuted(group.bus) || group.clips.empty()) return;
    std::uniform_int_distribution<std::size_t> pick(0, group.clips.size() - 1);
    float v = std::clamp(volume * group.volume * BusVolume(group.bus) * master_, 0.0f, 1.0f);
    backend_->PlaySound(group.clips[pick(random_)], v);
}

void AudioManager::Update(float deltaTime) {
    if (delayed_.empty()) return;
    std::vector<Delayed> due;
    for (auto& d : delayed_) {
        d.remaining -= deltaTime;
        if (d.remaining <= 0) due.push_back(d);
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.remaining <= 0; });
    for (auto& d : due)
        if (auto it = groups_.find(d.group); it != groups_.end()) Play(it->second, d.volume);
}

void AudioManager::SetBusMuted(std::string_view bus, bool muted) {
    mutedBuses_.insert_or_assign(std::string(bus), muted);
}

bool AudioManager::IsBusMuted(std::string_view bus) const {
    auto it = mutedBuses_.find(bus);
    return it != mutedBuses_.end() && it->second;
}

void AudioManager::SetBusVolume(std::string_view bus, float volume) {
    busVolumes_.insert_or_assign(std::string(bus), std::clamp(volume, 0.0f, 1.0f));
}

float AudioManager::BusVolume(std::string_view bus) const {
    auto it = busVolumes_.find(bus);
    return it == busVolumes_.end() ? 1.0f : it->second;
}

void AudioManager::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMusicVolume(EffectiveMusicVolume());
}

void AudioManager::AddMusic(std::string name, std::string path) {
    playlist_.insert_or_assign(std::move(name), std::move(path));
}

bool AudioManager::PlayMusic(std::string_view name) {
    auto it = playlist_.find(name);
    if (it == playlist_.end()) return false;
    if (currentMusic_ == name) return true;
    currentMusic_ = std::string(name);
    backend_->PlayMusic(it->second, EffectiveMusicVolume(), true);
    return true;
}

void AudioManager::StopMusic() {
    currentMusic_.clear();
    backend_->StopMusic();
}

float AudioManager::EffectiveMusicVolume() const {
    return musicMuted_ ? 0.0f : musicVolume_ * master_;
}

void AudioManager::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    backend_->SetMusicVolume(EffectiveMusicVolume());
}

void AudioManager::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMusicVolume(EffectiveMusicVolume());
}

void AudioManager::Reset() {
    groups_.clear();
    mutedBuses_.clear();
    busVolumes_.clear();
    playlist_.clear();
    delayed_.clear();
    currentMusic_.clear();
    musicMuted_ = false;
    musicVolume_ = 1;
    master_ = 1;
    random_.seed(12345);
    backend_ = std::make_unique<SilentAudioBackend>();
}

void SoundGroupSet::OnEnable() {
    for (auto& g : groups) AudioManager::Instance().RegisterGroup(g);
}

void SoundGroupSet::OnDisable() {
    for (auto& g : groups) AudioManager::Instance().UnregisterGroup(g.name);
}

}  // namespace dova
