/*
 * Turns game events into clip names and plays them, and holds the table of quick-chat phrases and
 * emoticons. Names are put together from sex, tile or operation, and the voice setting, while chat
 * entries are looked up by a key whose letter case tells the two voices apart. SoundSwitch applies
 * the same voice setting to scene nodes, both when it is enabled and when the setting window
 * announces a change. The two small components at the end play a named sound on a click or on
 * activation.
 */
#include "ui/SoundPlayer.h"

#include "core/Store.h"
#include "engine/audio/AudioManager.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "ui/SettingController.h"
#include "ui/UISettingWindow.h"

namespace dova {

namespace {

// The number goes into the chat key and, except for one dialect clip, into the clip name, so
// changing it breaks both lookups.
struct Phrase {
    int number;
    const char* male;
    const char* female;
};

// The numbers have gaps (there is no 8 or 12), so a phrase has to be addressed by its number and
// not by its position here.
constexpr Phrase kPhrases[] = {
    {1, "大家好，初次见面，还请多多关照，一起发财！", "大家好，初次见面，本姑娘有礼了！"},
    {2, "墨迹半天，鸡犬升天，快点出牌啊！", "快点出牌嘛！无尽的等待让本姑娘寂寞！"},
    {3, "土豪，你可真是有求必应，太厉害了！", "土豪，要什么您就给什么，求包养，爱你噢！"},
    {4, "看来今天要把通宵搞起，谁都不许跑！", "房都开好了，今晚谁走我跟谁急！"},
    {5, "4G不行就还wifi喽，有个好网络才能赢得多！", "一直看您在断线，叫人揪心啊！"},
    {6, "土豪留个联系方式呗，下回再凑一桌！", "额呵，土豪怎么联系啊，下回再约！"},
    {7, "你们好吵啊，还能不能让我安静的做个美男子呢！",
     "本姑娘如此闭月羞花，你们却把本姑娘吵成渣！"},
    {9, "呃，不好意思，我可能需要离开一会儿！", "哎呀，不好意思，我需要离开一会儿！"},
    {10, "各位，忽然有点急事儿，牌局解散可好？", "各位，忽然有点儿急事儿，牌局解散了吧！"},
    {11, "你们打个字来碰一下呗，不然我就胡七对了！",
     "哎呀，你们就不能打个来碰下么？对子都快发霉了！"},
    {13, "你们搞来搞去还让不让我打牌啊？", "哎呀，你们怎么忍心就让我酱油啦！"},
};

constexpr const char* kEmoticons[] = {"anger",    "burn",     "confused", "cool",   "cry",
                                      "fire",     "grimace",  "love",     "miao",   "prettiness",
                                      "question", "shout",    "slobber",  "smile",  "spook",
                                      "startle",  "surprise", "sweat",    "thirst", "vomit"};

// Builds four keys for each phrase: M and F for the official voice, m and f for the dialect.
// Phrase 3 gives M3 with m_chat_3, F3 with f_chat_3, m3 with m_chat_local_3 and f3 with
// f_chat_local_3. The order of adding is the order in which the lists are later returned.
SoundPlayer::ChatMap BuildChats() {
    SoundPlayer::ChatMap map;
    auto add = [&](std::string key, const char* text, std::string sound) {
        map.AddChatData(
            ChatData{std::move(key), ChatData::DataType::Sound, text, std::move(sound), {}});
    };
    for (const auto& p : kPhrases)
        add("M" + std::to_string(p.number), p.male, "m_chat_" + std::to_string(p.number));
    for (const auto& p : kPhrases)
        add("F" + std::to_string(p.number), p.female, "f_chat_" + std::to_string(p.number));
    // The dialect clip of phrase 13 is numbered 12, so key m13 plays m_chat_local_12. Only the
    // clip name shifts; the key keeps 13 so that PlayChat can go from one voice to the other by
    // letter case alone.
    for (const auto& p : kPhrases)
        add("m" + std::to_string(p.number), p.male,
            "m_chat_local_" + std::to_string(p.number == 13 ? 12 : p.number));
    for (const auto& p : kPhrases)
        add("f" + std::to_string(p.number), p.female,
            "f_chat_local_" + std::to_string(p.number == 13 ? 12 : p.number));
    // Emoticon keys count from 1, so E1 is kEmoticons[0] and E20 the last one. The bound has to
    // match the length of that array.
    for (int i = 0; i < 20; ++i)
        map.AddChatData(ChatData{
            "E" + std::to_string(i + 1), ChatData::DataType::Emoticon, {}, {}, kEmoticons[i]});
    return map;
}

// Dialect clips for tiles and operations need both the player's choice and this game type; with
// other games the same setting gives the standard names.
bool Dialect() {
    return SettingController::GetVoiceType() == VoiceType::Localized &&
           SoundPlayer::CurrentGameType() == "xzdd";
}

const char* SexPrefix(Sex sex) {
    switch (sex) {
        case Sex::Unknown:
        case Sex::Male:
            return "m_";
        case Sex::Female:
            return "f_";
    }
    // Reached for a number outside the enum. Callers have to test for null before building a
    // string from the result.
    return nullptr;
}

}  // namespace

void SoundPlayer::ChatMap::AddChatData(const ChatData& data) {
    // The first entry under a key wins; a duplicate is logged and dropped, which keeps entries_
    // and index_ in step.
    if (index_.count(data.Key)) {
        Log::Error("！！！");
        return;
    }
    // The index stores a position and not a pointer, because entries_ may move its elements as it
    // grows.
    index_[data.Key] = entries_.size();
    entries_.push_back(data);
}

const ChatData* SoundPlayer::ChatMap::Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

const SoundPlayer::ChatMap& SoundPlayer::Chats() {
    // Built on the first call and constant from then on, so the entry pointers that PlayChat
    // returns stay valid.
    static const ChatMap chats = BuildChats();
    return chats;
}

VoiceType SoundPlayer::GameVoiceType() {
    return SettingController::GetVoiceType();
}

std::string SoundPlayer::CurrentGameType() {
    return Store::Root().GetString("board.config.game").value_or("");
}

std::string SoundPlayer::CardVoiceName(int cardId, Sex sex) {
    const char* prefix = SexPrefix(sex);
    VoiceType voice = GameVoiceType();
    if (!prefix || (voice != VoiceType::Official && voice != VoiceType::Localized)) return {};
    // The last digit of the id is dropped, so tiles 50 to 59 share a voice: id 57 for a male
    // player gives m_5, or m_5_local in dialect.
    std::string name = prefix + std::to_string(cardId / 10);
    if (Dialect()) name += "_local";
    return name;
}

bool SoundPlayer::ReadCard(int cardId, Sex sex) {
    return AudioManager::Instance().PlayOnce(CardVoiceName(cardId, sex), 1, 0);
}

std::string SoundPlayer::OperationVoiceName(MahjongOperation type, Sex sex) {
    static constexpr const char* words[] = {"chi", "peng", "gang", "angang", "hu", "zimo", "buhua"};
    const char* prefix = SexPrefix(sex);
    int t = static_cast<int>(type);
    std::string name;
    // The words array follows the order of MahjongOperation, and the range check keeps a number
    // outside the enum from reading past its end.
    if (prefix && t >= 0 && t < 7) name = std::string(prefix) + words[t];
    if (Dialect()) name += "_local";
    return name;
}

bool SoundPlayer::ReadOperation(MahjongOperation type, Sex sex, float delay) {
    return AudioManager::Instance().PlayOnce(OperationVoiceName(type, sex), 1, delay);
}

void SoundPlayer::SetBGM(const std::string& bgmName) {
    // Asking for the clip that is already playing leaves it running instead of starting it again.
    if (AudioManager::Instance().CurrentMusic() == bgmName) return;
    AudioManager::Instance().PlayMusic(bgmName);
}

std::vector<ChatData> SoundPlayer::GetSoundsBySex(Sex sex) {
    std::string prefix;
    VoiceType voice = GameVoiceType();
    bool male = sex == Sex::Unknown || sex == Sex::Male;
    bool female = sex == Sex::Female;
    if (voice == VoiceType::Official) prefix = male ? "M" : (female ? "F" : "");
    if (voice == VoiceType::Localized) prefix = male ? "m" : (female ? "f" : "");
    std::vector<ChatData> out;
    if (prefix.empty()) return out;
    // The prefix match is case-sensitive, so M picks the official male phrases and m the dialect
    // ones. Emoticons are kept out by their type.
    for (const auto& entry : Chats().ChatDatas())
        if (entry.Type == ChatData::DataType::Sound && entry.Key.rfind(prefix, 0) == 0)
            out.push_back(entry);
    return out;
}

std::vector<ChatData> SoundPlayer::GetEmoticons() {
    std::vector<ChatData> out;
    for (const auto& entry : Chats().ChatDatas())
        if (entry.Type == ChatData::DataType::Emoticon) out.push_back(entry);
    return out;
}

const ChatData* SoundPlayer::PlayChat(const std::string& key) {
    const ChatData* entry = Chats().Find(key);
    if (!entry) return nullptr;
    // Emoticons have to be handled before the case change below, which would turn E1 into e1, a
    // key that is not in the table. The built-in ones have no sound name, so the entry is returned
    // without playing anything.
    if (entry->Type == ChatData::DataType::Emoticon) {
        if (!entry->SoundName.empty()) AudioManager::Instance().PlayOnce(entry->SoundName);
        return entry;
    }
    // The key is moved to this player's own voice by changing its letter case, 32 being the
    // distance between the cases in ASCII. With the dialect chosen, M3 becomes m3 and plays
    // m_chat_local_3; digits are left alone.
    std::string mapped = key;
    VoiceType voice = GameVoiceType();
    for (char& c : mapped) {
        if (voice == VoiceType::Official && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (voice == VoiceType::Localized && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    const ChatData* played = Chats().Find(mapped);
    if (!played) return nullptr;
    AudioManager::Instance().PlayOnce(played->SoundName);
    return played;
}

void SoundSwitch::SetVoiceType(VoiceType type) {
    Node* official = Official.Get();
    Node* localized = Localized.Get();
    auto set = [](Node* hide, Node* show) {
        if (hide) hide->SetActive(false);
        if (show) show->SetActive(true);
    };
    if (type == VoiceType::Official) {
        set(localized, official);
    } else if (type == VoiceType::Localized) {
        // The dialect nodes are shown in this game only; elsewhere a player who chose the dialect
        // still gets the official set.
        if (SoundPlayer::CurrentGameType() == "xzdd")
            set(official, localized);
        else
            set(localized, official);
    }
}

void SoundSwitch::OnEnable() {
    // Applies the current setting first, since changes made while this component was disabled did
    // not reach it.
    SetVoiceType(SettingController::GetVoiceType());
    subscription_ =
        UISettingWindow::OnSetVoiceType.Subscribe([this](VoiceType t) { SetVoiceType(t); });
}

void SoundSwitch::OnDisable() {
    // The callback holds a plain pointer to this component, so it has to be removed whenever the
    // component is disabled.
    UISettingWindow::OnSetVoiceType.Unsubscribe(subscription_);
}

void SoundSwitch::VisitFields(FieldVisitor& v) {
    v.Field("Official", Official);
    v.Field("Localized", Localized);
}

void UIPlaySoundOnClick::OnClick() {
    if (SettingController::SoundEnable()) AudioManager::Instance().PlayOnce(SoundName);
}

void UIPlaySoundOnClick::Awake() {
    // This subscription is not removed on disable. The alive token is checked before the component
    // is touched, as the button may still fire after the component is gone.
    if (auto* button = GetComponent<Button>())
        button->onClick.Subscribe([this, alive = AliveToken()] {
            if (*alive) OnClick();
        });
}

void UIPlaySoundOnClick::VisitFields(FieldVisitor& v) {
    v.Field("SoundName", SoundName);
}

void UIPlaySoundOnEnable::OnEnable() {
    if (SettingController::SoundEnable()) AudioManager::Instance().PlayOnce(SoundName);
}

void UIPlaySoundOnEnable::VisitFields(FieldVisitor& v) {
    v.Field("SoundName", SoundName);
}

}  // namespace dova
