#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "ui/ChatData.h"
#include "ui/SoundTypes.h"

namespace dova {

/// The thin layer between the table, the lobby and the audio manager: the names of the spoken
/// tile, meld and win voices by sex and voice, the background music, and the quick-chat table.
/// Voices do not check the sound setting: turning sound off mutes their buses.
class SoundPlayer {
public:
    enum class MahjongOperation {
        Chi = 0,
        Peng = 1,
        Gang = 2,
        AnGang = 3,
        Hu = 4,
        Zimo = 5,
        Buhua = 6
    };

    /// The quick-chat table: entries by key, in the order added.
    class ChatMap {
    public:
        void AddChatData(const ChatData& data);
        const ChatData* Find(std::string_view key) const;
        const std::vector<ChatData>& ChatDatas() const { return entries_; }

    private:
        std::vector<ChatData> entries_;
        std::map<std::string, std::size_t, std::less<>> index_;
    };

    static VoiceType GameVoiceType();
    /// The current table's game type ("board.config.game"), empty outside a table.
    static std::string CurrentGameType();
    /// Plays the voice of a tile (its id; code = id / 10).
    static bool ReadCard(int cardId, Sex sex);
    static bool ReadOperation(MahjongOperation type, Sex sex, float delay = 0);
    /// Switches the music to the playlist clip unless it is already playing.
    static void SetBGM(const std::string& bgmName);
    static std::vector<ChatData> GetSoundsBySex(Sex sex);
    static std::vector<ChatData> GetEmoticons();
    /// Plays a quick-chat phrase in the chosen voice and returns its entry; null for an
    /// unknown key.
    static const ChatData* PlayChat(const std::string& key);
    static const ChatMap& Chats();

    /// The name `ReadCard` plays (empty when none).
    static std::string CardVoiceName(int cardId, Sex sex);
    static std::string OperationVoiceName(MahjongOperation type, Sex sex);
};

/// Switches between the official and the dialect voice-group sets of the table scene.
class SoundSwitch : public Component {
public:
    NodeHandle Official;
    NodeHandle Localized;
    void SetVoiceType(VoiceType type);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<VoiceType>::Id subscription_ = 0;
};

/// Plays a sound group when its button is clicked, if sound is on.
class UIPlaySoundOnClick : public Component {
public:
    std::string SoundName;
    void OnClick();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

/// Plays a sound group each time its node becomes active, if sound is on.
class UIPlaySoundOnEnable : public Component {
public:
    std::string SoundName;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
};

}  // namespace dova
