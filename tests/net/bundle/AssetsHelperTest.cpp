/*
 * Loads windows, atlases, templates and typed assets from a bundle set on disk and checks what the
 * bundle manager records for them. A load is booked under the scene that is current at that
 * moment, so the tests look at a scene's block entries and at the reference counts of its bundles.
 * The fixture supplies the scene name through a provider, and a test changes scene by assigning
 * scene_.
 */
#include "net/bundle/AssetsHelper.h"

#include <gtest/gtest.h>

#include "net/bundle/AssetBundleManager.h"
#include "tests/net/bundle/BundleSet.h"

namespace dova {
namespace {

using Names = std::vector<std::string>;

class AssetsHelperTest : public test::BundleSetTest {
protected:
    void SetUp() override {
        BundleSetTest::SetUp();
        // InitManifest needs the manifest bundle that WriteSet puts into the folder, so the set
        // has to be written first.
        WriteSet(test::StandardSet());
        ASSERT_TRUE(AssetBundleManager::InitManifest(1));
        AssetsHelper::SetCurrentSceneProvider([this] { return scene_; });
    }
    void TearDown() override {
        // The provider captures this fixture, so it has to go before the fixture is destroyed.
        AssetsHelper::SetCurrentSceneProvider(nullptr);
        BundleSetTest::TearDown();
    }

    std::string scene_ = "Lobby";
};

TEST_F(AssetsHelperTest, WindowsLoadFromTheirLowerCaseBundle) {
    EXPECT_EQ(AssetsHelper::GetWindowBundleName("MessageBox"), "window/messagebox");
    AssetPtr window = AssetsHelper::LoadWindow("MessageBox");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Name(), "MessageBox");
    ASSERT_TRUE(window->Json());
    EXPECT_EQ(window->Json()->Get("asset"), Value("MessageBox"));
    EXPECT_EQ(AssetBundleManager::BlockEntries("Lobby"), Names{"window/messagebox"});
    // The atlas comes in as a dependency of the window: one reference, not a direct one, and no
    // block entry of its own.
    EXPECT_EQ(Counts("atlas/common"), std::make_pair(1, 0));
}

TEST_F(AssetsHelperTest, LeavingTheSceneReleasesEveryLoadMadeInIt) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(AssetsHelper::LoadAtlas("Common") == nullptr);
    // The asset name keeps its case: "Common" is not the asset "common".
    EXPECT_EQ(AssetBundleManager::BlockEntries("Lobby"),
              (Names{"atlas/common", "atlas/common", "atlas/common"}));
    // A load that finds the bundle but not the asset still holds its reference, hence 3 and 3.
    EXPECT_EQ(Counts("atlas/common"), std::make_pair(3, 3));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(AssetsHelper::LoadAtlas("common"));
    EXPECT_EQ(AssetBundleManager::BlockEntries("Lobby").size(), 6u);
    scene_ = "GameTable";
    ASSERT_TRUE(AssetsHelper::LoadTemplate("a", "A"));
    AssetBundleManager::UnloadBlockBundles("Lobby");
    // The six Lobby references go together and the atlas is unloaded, while "a" was loaded under
    // GameTable and stays.
    EXPECT_EQ(Counts("atlas/common"), std::make_pair(-1, -1));
    EXPECT_EQ(Counts("a"), std::make_pair(1, 1));
}

TEST_F(AssetsHelperTest, AMissingWindowGivesNoneAndAnErrorLine) {
    EXPECT_EQ(AssetsHelper::LoadWindow("Lonely"), nullptr);  // bundle exists, asset is "Other"
    EXPECT_EQ(AssetsHelper::LoadWindow("Absent"), nullptr);  // no bundle at all
    int errors = 0;
    for (const auto& line : log_) {
        if (line.Kind == LogKind::Error &&
            line.Text.rfind("Load window error!!Window name is ", 0) == 0) {
            ++errors;
        }
    }
    EXPECT_EQ(errors, 2);
}

TEST_F(AssetsHelperTest, LoadAssetsChecksTheKind) {
    EXPECT_TRUE((AssetsHelper::LoadAssets<AssetKind::Json>("a", "A")));
    EXPECT_EQ((AssetsHelper::LoadAssets<AssetKind::Json>("a", "Missing")), nullptr);
    // An asset of another kind throws, while a missing one gives null.
    EXPECT_THROW((AssetsHelper::LoadAssets<AssetKind::Image>("a", "A")), std::runtime_error);
    EXPECT_EQ(AssetsHelper::LoadTexture("bg"), nullptr);
}

TEST(AssetsHelperSceneTest, TheSceneIsMainUntilANavigatorTellsOtherwise) {
    AssetsHelper::SetCurrentSceneProvider(nullptr);
    EXPECT_EQ(AssetsHelper::CurrentSceneName(), "Main");
}

}  // namespace
}  // namespace dova
