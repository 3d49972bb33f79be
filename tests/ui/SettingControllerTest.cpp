/*
 * Exercises the player settings, the voice and chat lookups that depend on them, and the window
 * that edits them. A setter stores its value and, for sound and music, also drives the audio
 * manager; Init brings the stored values back after a restart. Preferences, audio state and the
 * store are shared by the whole process, so each test starts from cleared preferences and cleans
 * up after itself.
 */
#include "ui/SettingController.h"

#include <gtest/gtest.h>

#include "core/Cache.h"
#include "engine/audio/AudioManager.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Selectable.h"
#include "tests/ui/UIFixture.h"
#include "ui/SoundPlayer.h"
#include "ui/UISettingWindow.h"

namespace dova {
namespace {

class SettingControllerTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Cleared before Init, which picks up stored values; a leftover from another test would
        // hide the first-start defaults.
        Preferences::Default().DeleteAll();
        AudioManager::Instance().Reset();
        SettingController::Init();
    }
    void TearDown() override {
        Preferences::Default().DeleteAll();
        AudioManager::Instance().Reset();
        // The voice test sets a table under this key in the shared store, where it would otherwise
        // outlive the test.
        Store::Root().Unset("board");
        UiFixture::TearDown();
    }
    // Imitates a new process: preferences are read again and the audio manager loses its mutes, so
    // mutes seen afterwards must have been reapplied by Init from stored values.
    static void Restart() {
        Preferences::Default().Reload();
        AudioManager::Instance().Reset();
        SettingController::Init();
    }
};

TEST_F(SettingControllerTest, FirstStartDefaults) {
    EXPECT_TRUE(SettingController::MusicEnable());
    EXPECT_TRUE(SettingController::SoundEnable());
    EXPECT_EQ(SettingController::GetVoiceType(), VoiceType::Official);
    EXPECT_FALSE(SettingController::ClickPlayCardEnable());
    EXPECT_TRUE(SettingController::HandsModelEnable());
    EXPECT_TRUE(SettingController::VibrationEnable());
}

TEST_F(SettingControllerTest, SettingsPersistAcrossARestart) {
    // The five values are the opposite of the first-start defaults, so a setting that was not
    // stored would show up as its default after Restart.
    SettingController::SetSoundEnable(false);
    SettingController::SetMusicEnable(false);
    SettingController::SetVoiceType(VoiceType::Localized);
    SettingController::SetClickPlayCardEnable(true);
    SettingController::SetHandsModelEnable(false);
    // One sound switch mutes two buses.
    EXPECT_TRUE(AudioManager::Instance().IsBusMuted("Sound"));
    EXPECT_TRUE(AudioManager::Instance().IsBusMuted("Sound2"));
    Restart();
    EXPECT_FALSE(SettingController::SoundEnable());
    EXPECT_TRUE(AudioManager::Instance().IsBusMuted("Sound"));
    EXPECT_TRUE(AudioManager::Instance().IsBusMuted("Sound2"));
    EXPECT_TRUE(AudioManager::Instance().MusicMuted());
    EXPECT_EQ(SettingController::GetVoiceType(), VoiceType::Localized);
    // The voice type is stored by name rather than as a number.
    EXPECT_EQ(Cache::GetString("VoiceType"), "Localized");
    EXPECT_TRUE(SettingController::ClickPlayCardEnable());
    EXPECT_FALSE(SettingController::HandsModelEnable());
    // The fallback of -1 tells a stored "off" (0) from a missing key.
    EXPECT_EQ(Cache::GetInt("SoundEnable", -1), 0);
}

TEST_F(SettingControllerTest, LevelsAreStoredButReadAsFull) {
    // The level reaches the cache as 0.3, while the getter and the actual music volume stay at
    // 1.0.
    SettingController::SetMusicLevel(0.3f);
    EXPECT_FLOAT_EQ(Cache::GetFloat("MusicLevel"), 0.3f);
    EXPECT_FLOAT_EQ(SettingController::MusicLevel(), 1.0f);
    EXPECT_FLOAT_EQ(AudioManager::Instance().MusicVolume(), 1.0f);
}

TEST_F(SettingControllerTest, VoicesFollowSexVoiceAndTable) {
    SettingController::SetVoiceType(VoiceType::Localized);
    Store::Root().Set("board.config.game", Value("xzdd"));
    // The name joins the sex prefix, the card id without its last digit (251 gives 25) and, for
    // this table with the localized voice, a "_local" suffix.
    EXPECT_EQ(SoundPlayer::CardVoiceName(251, Sex::Female), "f_25_local");
    Store::Root().Set("board.config.game", Value("dztdh"));
    // The voice type is still Localized; the table alone makes the suffix go away.
    EXPECT_EQ(SoundPlayer::CardVoiceName(251, Sex::Female), "f_25");
    EXPECT_EQ(SoundPlayer::CardVoiceName(111, Sex::Male), "m_11");
    SettingController::SetVoiceType(VoiceType::Official);
    // An unknown sex falls back to the male prefix, while a number outside the enum, as below,
    // yields an empty name.
    EXPECT_EQ(SoundPlayer::OperationVoiceName(SoundPlayer::MahjongOperation::Hu, Sex::Unknown),
              "m_hu");
    EXPECT_EQ(SoundPlayer::CardVoiceName(251, static_cast<Sex>(7)), "");
}

TEST_F(SettingControllerTest, QuickChatTable) {
    EXPECT_EQ(SoundPlayer::Chats().ChatDatas().size(), 64u);
    auto female = SoundPlayer::GetSoundsBySex(Sex::Female);
    // Keys run from F1 to F13 but there are 11 entries, so the numbering has gaps and a key cannot
    // serve as an index.
    ASSERT_EQ(female.size(), 11u);
    EXPECT_EQ(female.front().Key, "F1");
    EXPECT_EQ(female.back().Key, "F13");
    AudioManager::Instance().RegisterGroup({"f_chat_13", {"a.wav"}});
    AudioManager::Instance().RegisterGroup({"f_chat_local_12", {"a.wav"}});
    // The lookup ignores case: "f13" finds the entry keyed "F13".
    const ChatData* played = SoundPlayer::PlayChat("f13");
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->Key, "F13");
    SettingController::SetVoiceType(VoiceType::Localized);
    // The same key now resolves to a localized entry, whose sound number (12) differs from the
    // key's (13).
    EXPECT_EQ(SoundPlayer::PlayChat("f13")->SoundName, "f_chat_local_12");
    EXPECT_EQ(SoundPlayer::PlayChat("E5")->SpriteName, "cry");
    // An unmatched key gives null rather than a default entry.
    EXPECT_EQ(SoundPlayer::PlayChat("M8"), nullptr);
    EXPECT_TRUE(SoundPlayer::GetSoundsBySex(static_cast<Sex>(5)).empty());
}

TEST_F(SettingControllerTest, MusicSwitchesOnce) {
    AudioManager::Instance().AddMusic("Lobby_BGM2", "lobby.ogg");
    SoundPlayer::SetBGM("Lobby_BGM2");
    SoundPlayer::SetBGM("Lobby_BGM2");
    EXPECT_EQ(AudioManager::Instance().CurrentMusic(), "Lobby_BGM2");
}

TEST_F(SettingControllerTest, WindowShowsAndStoresTheToggles) {
    AddAssetWindow("SettingWindow");
    AddWindow("RuleWindow");
    // Set before the window opens, so that the dialect toggle has to start switched on.
    SettingController::SetVoiceType(VoiceType::Localized);
    LoadScene();
    RunFrames(1);
    std::vector<VoiceType> raised;
    // Subscribed before the window is created, so the later check for exactly one event also shows
    // that filling in the toggles raises none.
    auto id = UISettingWindow::OnSetVoiceType.Subscribe([&](VoiceType v) { raised.push_back(v); });
    UIWindow* window = UIWindowController::CreateWindow("SettingWindow");
    ASSERT_NE(window, nullptr);
    auto* settings = window->GetComponent<UISettingWindow>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->DialectToggle.Get()->IsOn());
    EXPECT_TRUE(settings->ClickPlayCardToggle.Get()->IsOn());  // inverted: click-to-play is off
    EXPECT_EQ(settings->curGameType, "");                      // no window data clears it
    // Switching the toggle from code takes the same path as a player's tap: the setting is stored
    // and the event raised.
    settings->DialectToggle.Get()->SetIsOn(false);
    EXPECT_EQ(SettingController::GetVoiceType(), VoiceType::Official);
    EXPECT_EQ(raised, (std::vector<VoiceType>{VoiceType::Official}));
    settings->SoundToggle.Get()->SetIsOn(false);
    EXPECT_FALSE(SettingController::SoundEnable());
    settings->OnButtonClicked("help");
    EXPECT_TRUE(UIWindowController::CheckWindow("RuleWindow"));
    // The event is static and the handler holds a reference to the local vector, so it must be
    // removed before the vector goes out of scope.
    UISettingWindow::OnSetVoiceType.Unsubscribe(id);
}

}  // namespace
}  // namespace dova
