// Windows come from the bundle "window/" + the lower-case name when no other source is set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "json/JsonLite.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/BundleWriter.h"
#include "net/bundle/AssetBundleManager.h"
#include "tests/support/TestData.h"
#include "tests/ui/UIFixture.h"
#include "ui/UIMessageBox.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

// A failed ASSERT leaves only this helper, not SetUp. The file is then not written, and the checks
// that follow in SetUp have to notice.
void WriteBundle(const fs::path& file, const std::string& name, const std::string& asset,
                 const std::string& text) {
    BundleWriter writer(name);
    ASSERT_TRUE(writer.Add(asset, AssetKind::Json, text).Ok());
    std::string bytes;
    ASSERT_TRUE(writer.Build(bytes).Ok());
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class WindowBundleTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Removes the loader that the base fixture may have set, so that window names are looked
        // up in bundles.
        UIWindowController::SetWindowLoader(nullptr);
        folder = test::MakeTempDir("ui-bundles") / "Android";
        fs::create_directories(folder);
        AssetBundleManager::SetAssetPaths(folder, folder);
        AssetBundleManager::UnloadAllBundles();
        std::string box = test::ReadFile(fs::path(DOVA_SOURCE_DIR) /
                                         "assets/bundles/window/messagebox/MessageBox.json");
        // The bundle name is lower case, while the asset inside keeps the window's own spelling.
        WriteBundle(folder / "window/messagebox", "window/messagebox", "MessageBox", box);
        auto manifest = AssetBundleManifest::Build({{"window/messagebox", {}}});
        ASSERT_TRUE(manifest) << manifest.error;
        // The manifest bundle is named like its folder, and it must be on disk before InitManifest
        // reads it.
        WriteBundle(folder / "Android", "Android", "AssetBundleManifest",
                    JsonLite::SerializeObject(manifest.manifest->ToJson()));
        ASSERT_TRUE(AssetBundleManager::InitManifest(1));
        LoadScene();
        RunFrames(1);
    }
    // Loaded bundles are held in static state, so they are dropped here to keep them from the next
    // test.
    void TearDown() override {
        AssetBundleManager::UnloadAllBundles();
        UiFixture::TearDown();
    }
    fs::path folder;
};

// Finding the record shows that the window really came through the bundle manager and not from a
// template in the fixture.
TEST_F(WindowBundleTest, MessageBoxComesFromItsBundle) {
    UIMessageBox::ShowMessageBox(MessageBox::Create("hi", std::function<void()>()));
    ASSERT_EQ(UIMessageBox::OpenBoxes().size(), 1u);
    EXPECT_TRUE(AssetBundleManager::FindRecord("window/messagebox"));
}

TEST_F(WindowBundleTest, MissingWindowLogsBothLines) {
    CaptureLog();
    EXPECT_EQ(UIWindowController::CreateWindow("NoSuchWindow"), nullptr);
    bool loader = false, controller = false;
    // The loader and the controller each report the missing window. The whole log is searched, so
    // other lines and their order do not matter.
    for (const auto& line : logLines) {
        loader |= line.Text == "Load window error!!Window name is NoSuchWindow";
        controller |= line.Text == "Can not find NoSuchWindow!";
    }
    EXPECT_TRUE(loader);
    EXPECT_TRUE(controller);
}

}  // namespace
}  // namespace dova
