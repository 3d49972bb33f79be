/*
 * Keeps the player's preferences in device storage and pushes the audio ones to the audio manager.
 * Init loads four values into variables whose getters then answer from memory, so it has to run
 * before stored choices take effect. A setter updates the variable where there is one, then
 * storage, and for music and sound also the audio manager through the matching Update method.
 */
#include "ui/SettingController.h"

#include "core/Cache.h"
#include "engine/audio/AudioManager.h"

namespace dova {

namespace {
// These start with the same defaults that Init passes to the cache, so a getter called before Init
// answers as if nothing were stored.
bool _musicEnable = true;
bool _soundEnable = true;
bool _clickPlayCardEnable = false;
VoiceType _voiceType = VoiceType::Official;
}  // namespace

void SettingController::Init() {
    _musicEnable = Cache::GetBool("MusicEnable", true);
    _soundEnable = Cache::GetBool("SoundEnable", true);
    _voiceType = Cache::GetEnum("VoiceType", VoiceType::Official);
    _clickPlayCardEnable = Cache::GetBool("ClickPlayCardEnable", false);
    // The two mute updates read the variables filled above, so they have to come after the loads.
    UpdateMusicEnable();
    UpdateMusicLevel();
    UpdateSoundEnable();
    UpdateSoundLevel();
}

bool SettingController::MusicEnable() {
    return _musicEnable;
}
void SettingController::SetMusicEnable(bool value) {
    _musicEnable = value;
    Cache::SetBool("MusicEnable", value);
    UpdateMusicEnable();
}

bool SettingController::SoundEnable() {
    return _soundEnable;
}
void SettingController::SetSoundEnable(bool value) {
    _soundEnable = value;
    Cache::SetBool("SoundEnable", value);
    UpdateSoundEnable();
}

VoiceType SettingController::GetVoiceType() {
    return _voiceType;
}
void SettingController::SetVoiceType(VoiceType value) {
    _voiceType = value;
    Cache::SetEnum("VoiceType", value);
}

bool SettingController::ClickPlayCardEnable() {
    return _clickPlayCardEnable;
}
void SettingController::SetClickPlayCardEnable(bool value) {
    _clickPlayCardEnable = value;
    Cache::SetBool("ClickPlayCardEnable", value);
}

void SettingController::SetMusicLevel(float value) {
    Cache::SetFloat("MusicLevel", value);
    UpdateMusicLevel();
}
void SettingController::SetSoundLevel(float value) {
    Cache::SetFloat("SoundLevel", value);
    UpdateSoundLevel();
}

bool SettingController::VibrationEnable() {
    // Read from storage on every call with no copy in memory, so the answer does not depend on
    // Init having run.
    return Cache::GetBool("VibrationEnable", true);
}
void SettingController::SetVibrationEnable(bool value) {
    Cache::SetBool("VibrationEnable", value);
}
bool SettingController::HandsModelEnable() {
    return Cache::GetBool("HandsModelEnable", true);
}
void SettingController::SetHandsModelEnable(bool value) {
    Cache::SetBool("HandsModelEnable", value);
}

void SettingController::UpdateMusicEnable() {
    AudioManager::Instance().SetMusicMuted(!_musicEnable);
}
void SettingController::UpdateMusicLevel() {
    AudioManager::Instance().SetMusicVolume(MusicLevel());
}
void SettingController::UpdateSoundEnable() {
    // Both buses carry the one sound setting and have to change together, or one would stay
    // audible after the player turns sound off.
    AudioManager::Instance().SetBusMuted(SOUND_BUS_NAME, !_soundEnable);
    AudioManager::Instance().SetBusMuted(SOUND_BUS_NAME2, !_soundEnable);
}
void SettingController::UpdateSoundLevel() {
    AudioManager::Instance().SetMasterVolume(SoundLevel());
}

}  // namespace dova
