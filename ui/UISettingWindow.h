#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "ui/NodeEntry.h"
#include "ui/SoundTypes.h"

namespace dova {

class Text;
class Toggle;

/// The settings window ("SettingWindow"): music, sound, dialect and click-to-play toggles, the
/// resource version, the player-group number and the buttons "qq", "service", "help",
/// "logout" (each a node of `Buttons` named by its key) and the copy button.
class UISettingWindow : public Component {
public:
    ComponentRef<Toggle> MusicToggle;
    ComponentRef<Toggle> ClickPlayCardToggle;
    ComponentRef<Toggle> SoundToggle;
    ComponentRef<Toggle> DialectToggle;
    ComponentRef<Text> VersionCode;
    ComponentRef<Text> QQGroup;
    std::vector<NodeEntry> Buttons;
    NodeHandle CopyButton;
    /// Raised with the new voice when the dialect toggle changes.
    static Event<VoiceType> OnSetVoiceType;
    /// The game type whose rules "help" shows.
    std::string curGameType = "dztdh";

    void SetData(const Value& data);
    void Init();
    void OnMusicToggleChanged(bool on);
    void OnSoundToggleChanged(bool on);
    void OnClickPlayCardChanged(bool on);
    void OnClickDialectChanged(bool on);
    void OnButtonClicked(const std::string& key);
    void CopyQQ();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<const Value&>::Id dataId_ = 0;
};

}  // namespace dova
