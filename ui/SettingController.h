#pragma once

#include "ui/SoundTypes.h"

namespace dova {

/// The player's sound and play preferences, stored on the device ("MusicEnable",
/// "SoundEnable", "VoiceType", "ClickPlayCardEnable", "MusicLevel", "SoundLevel",
/// "VibrationEnable", "HandsModelEnable"), with the sound ones applied to the audio manager.
/// The four read often are kept in memory; `Init` reads them at start.
class SettingController {
public:
    static constexpr const char* SOUND_BUS_NAME = "Sound";
    static constexpr const char* SOUND_BUS_NAME2 = "Sound2";

    /// Reads the stored settings and applies music mute, music volume, bus mute and master
    /// volume, in that order.
    static void Init();

    static bool MusicEnable();
    static void SetMusicEnable(bool value);
    static bool SoundEnable();
    static void SetSoundEnable(bool value);
    static VoiceType GetVoiceType();
    static void SetVoiceType(VoiceType value);
    static bool ClickPlayCardEnable();
    static void SetClickPlayCardEnable(bool value);
    /// Always full volume; a level set is stored but not read back.
    static float MusicLevel() { return 1.0f; }
    static void SetMusicLevel(float value);
    static float SoundLevel() { return 1.0f; }
    static void SetSoundLevel(float value);
    static bool VibrationEnable();
    static void SetVibrationEnable(bool value);
    static bool HandsModelEnable();
    static void SetHandsModelEnable(bool value);

    static void UpdateMusicEnable();
    static void UpdateMusicLevel();
    static void UpdateSoundEnable();
    static void UpdateSoundLevel();
};

}  // namespace dova
