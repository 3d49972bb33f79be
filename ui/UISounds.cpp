/*
 * Registers one single-clip group per listed name, taking the clip from the folder as the name
 * plus ".wav", so a further sound needs a list entry and a matching file.
 */
#include "ui/UISounds.h"

#include "engine/audio/AudioManager.h"
#include "ui/SettingController.h"

namespace dova {

void UiSounds::RegisterDefaults(const std::filesystem::path& folder) {
    for (const char* name : {"ButtonClick", "PlayDice"}) {
        SoundGroup group;
        group.name = name;
        group.clips = {(folder / (std::string(name) + ".wav")).string()};
        group.bus = SettingController::SOUND_BUS_NAME;
        AudioManager::Instance().RegisterGroup(std::move(group));
    }
}

}  // namespace dova
