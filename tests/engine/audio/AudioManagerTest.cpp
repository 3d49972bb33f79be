/*
 * Checks how AudioManager turns group, music, volume and mute calls into requests to its backend.
 * A SilentAudioBackend records the paths and volumes it is given, so the tests can read what would
 * have been heard without an audio device. The last test opens the SDL backend and calls it
 * directly instead.
 */
#include "engine/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

class AudioManagerTest : public test::WorldFixture {
protected:
    // The manager is one shared instance, so it is reset before and after each test; otherwise
    // groups would carry over into the next one.
    AudioManagerTest() : audio(AudioManager::Instance()) {
        audio.Reset();
        auto backend = std::make_unique<SilentAudioBackend>();
        // Taken before the move, because the manager owns the backend from then on; the pointer is
        // good only while the manager keeps it.
        silent = backend.get();
        audio.SetBackend(std::move(backend));
        audio.RegisterGroup({"click", {"ui/click.wav"}, "UI", 0.5f});
        audio.RegisterGroup({"peng", {"voice/peng.wav"}, "Sound", 1});
    }
    ~AudioManagerTest() override { audio.Reset(); }
    AudioManager& audio;
    SilentAudioBackend* silent;
};

TEST_F(AudioManagerTest, GroupsPlayAtTheirVolumeAfterTheirDelay) {
    audio.SetMasterVolume(0.8f);
    EXPECT_TRUE(audio.PlayOnce("click", 1));
    ASSERT_EQ(silent->sounds.size(), 1u);
    EXPECT_EQ(silent->sounds[0].path, "ui/click.wav");
    // Master 0.8 times call 1 times group 0.5 gives 0.4.
    EXPECT_FLOAT_EQ(silent->sounds[0].volume, 0.4f);
    EXPECT_FALSE(audio.PlayOnce("missing"));
    // True means accepted, not started: the sound reaches the backend only after its 0.5 s delay.
    EXPECT_TRUE(audio.PlayOnce("peng", 0.5f, 0.5f));
    RunFor(0.4);
    EXPECT_EQ(silent->sounds.size(), 1u);
    RunFor(0.2);
    ASSERT_EQ(silent->sounds.size(), 2u);
    EXPECT_FLOAT_EQ(silent->sounds[1].volume, 0.4f);
}

TEST_F(AudioManagerTest, MutedBusesStaySilent) {
    audio.SetBusMuted("Sound", true);
    // A muted bus doesn't make the call fail; it returns true and the backend gets nothing.
    EXPECT_TRUE(audio.PlayOnce("peng"));
    EXPECT_TRUE(audio.PlayOnce("click"));
    ASSERT_EQ(silent->sounds.size(), 1u);
    EXPECT_EQ(silent->sounds[0].path, "ui/click.wav");
    audio.SetBusMuted("Sound", false);
    EXPECT_TRUE(audio.PlayOnce("peng"));
    EXPECT_EQ(silent->sounds.size(), 2u);
}

TEST_F(AudioManagerTest, MusicPlaylistSwitchesMutesAndScales) {
    audio.AddMusic("lobby", "music/lobby.ogg");
    audio.AddMusic("table", "music/table.ogg");
    EXPECT_FALSE(audio.PlayMusic("nope"));
    EXPECT_TRUE(audio.PlayMusic("lobby"));
    EXPECT_EQ(silent->music, "music/lobby.ogg");
    EXPECT_TRUE(audio.PlayMusic("table"));
    EXPECT_EQ(audio.CurrentMusic(), "table");
    EXPECT_EQ(silent->music, "music/table.ogg");
    audio.SetMusicVolume(0.5f);
    audio.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(silent->musicVolume, 0.25f);
    audio.SetMusicMuted(true);
    EXPECT_FLOAT_EQ(silent->musicVolume, 0);
}

TEST_F(AudioManagerTest, GroupSetsExistWhileTheirNodeIsActive) {
    Node* node = world.CreateScene("GameTable").CreateNode("Voices");
    // Inactive first, so that the group can be filled in before activation registers it.
    node->SetActive(false);
    auto* set = node->AddComponent<SoundGroupSet>();
    set->groups.push_back({"hu", {"voice/hu.wav"}, "Sound2", 1});
    EXPECT_FALSE(audio.HasGroup("hu"));
    node->SetActive(true);
    EXPECT_TRUE(audio.HasGroup("hu"));
    node->SetActive(false);
    EXPECT_FALSE(audio.HasGroup("hu"));
}

TEST_F(AudioManagerTest, SdlBackendOpensOnTheDummyDriver) {
    std::string error;
    auto backend = SdlAudioBackend::Open(&error);
    if (!backend) GTEST_SKIP() << error;
    backend->PlaySound("/nonexistent.wav", 1);  // reported, not fatal
    backend->StopMusic();
}

}  // namespace
}  // namespace dova
