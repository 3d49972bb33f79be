/*
 * Writes a small set of bundles to a temporary directory and checks what
 * SoundBundles::RegisterInstalled hands to the AudioManager from it. Sounds are unpacked into
 * files under a cache directory, and the test follows them through by playing a group or music
 * clip and reading the file whose path reached the backend.
 */
#include "engine/audio/SoundBundles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioManager.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleWriter.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

// The payload is RIFF plus the asset's name, so a file read back later shows which asset it came
// from. A failed ASSERT_TRUE leaves only this helper, and the calling test runs on.
void WriteBundle(const fs::path& file, const std::string& name,
                 const std::vector<std::pair<std::string, AssetKind>>& assets) {
    BundleWriter writer(name);
    for (auto& [asset, kind] : assets) ASSERT_TRUE(writer.Add(asset, kind, "RIFF" + asset).Ok());
    std::string bytes;
    ASSERT_TRUE(writer.Build(bytes).Ok());
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class SoundBundlesTest : public ::testing::Test {
protected:
    void SetUp() override { AudioManager::Instance().Reset(); }
    void TearDown() override { AudioManager::Instance().Reset(); }
};

TEST_F(SoundBundlesTest, EverySoundOfTheSetBecomesAGroupOrAClip) {
    fs::path root = test::MakeTempDir("sounds");
    fs::path set = root / "Android";
    WriteBundle(set / "sound/voice", "sound/voice",
                {{"m_11", AssetKind::Sound},
                 {"f_peng", AssetKind::Sound},
                 {"..", AssetKind::Sound},
                 {"notes", AssetKind::Json}});
    WriteBundle(set / "sound/music", "sound/music", {{"Lobby_BGM2", AssetKind::Sound}});
    std::ofstream(set / "sound/effect", std::ios::binary) << "broken";
    auto* backend = new SilentAudioBackend();
    AudioManager& audio = AudioManager::Instance();
    audio.SetBackend(std::unique_ptr<AudioBackend>(backend));

    // The three are m_11, f_peng and Lobby_BGM2; the broken bundle adds nothing and doesn't stop
    // the others from being registered.
    EXPECT_EQ(SoundBundles::RegisterInstalled(set, root / "cache"), 3);
    EXPECT_TRUE(audio.HasGroup("m_11"));
    EXPECT_TRUE(audio.HasGroup("f_peng"));
    EXPECT_FALSE(audio.HasGroup(".."));
    EXPECT_FALSE(audio.HasGroup("notes"));
    // The slash in the bundle's name becomes an underscore in the cache, and this is the path that
    // the asset named with two dots would get once .wav is added.
    EXPECT_FALSE(fs::exists(root / "cache" / "sound_voice" / "...wav"));
    ASSERT_TRUE(audio.PlayOnce("m_11"));
    ASSERT_EQ(backend->sounds.size(), 1u);
    EXPECT_EQ(test::ReadFile(backend->sounds[0].path), "RIFFm_11");
    // Voices sit on the second sound bus: muting it silences them.
    audio.SetBusMuted("Sound2", true);
    audio.PlayOnce("f_peng");
    EXPECT_EQ(backend->sounds.size(), 1u);
    EXPECT_TRUE(audio.PlayMusic("Lobby_BGM2"));
    EXPECT_EQ(test::ReadFile(backend->music), "RIFFLobby_BGM2");
    // Registering again reuses the files.
    EXPECT_EQ(SoundBundles::RegisterInstalled(set, root / "cache"), 3);
}

}  // namespace
}  // namespace dova
