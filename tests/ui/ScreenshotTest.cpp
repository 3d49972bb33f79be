// Offscreen pictures of the message box and toast templates, drawn by the SDL renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UIImage.h"
#include "tests/support/TestData.h"
#include "tests/ui/UIFixture.h"
#include "core/MessageBox.h"
#include "ui/UIGameToastController.h"
#include "ui/UIMessageBox.h"

namespace dova {
namespace {

class ScreenshotTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        if (!std::filesystem::exists(kDefaultFontPath)) GTEST_SKIP() << "font not installed";
        SdlRenderer::Options options;
        options.offscreen = true;
        std::string error;
        renderer = SdlRenderer::Create(options, &error);
        if (!renderer) GTEST_SKIP() << "no SDL renderer: " << error;
        AddAssetWindow("MessageBox");
        AddAssetWindow("GameToast");
        LoadScene();
        // A lobby-like backdrop under the windows.
        Node* backdrop = world->Find("Canvas")->CreateChild("Backdrop");
        backdrop->AddComponent<RectTransform>()->StretchToParent();
        backdrop->AddComponent<UIImage>()->color = Color::FromBytes(46, 107, 138);
        backdrop->SetAsFirstSibling();
        RunFrames(1);
    }
    void TearDown() override {
        renderer.reset();
        FontMetrics::SetCurrent(nullptr);
        UiFixture::TearDown();
    }
    /// Pixels within `tolerance` of the colour inside a screen rectangle (top-left origin).
    int Count(int x0, int y0, int w, int h, std::uint32_t rgb, int tolerance = 24) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                std::uint32_t p = renderer->PixelAt(x, y);
                int dr = static_cast<int>((p >> 16) & 0xff) - static_cast<int>((rgb >> 16) & 0xff);
                int dg = static_cast<int>((p >> 8) & 0xff) - static_cast<int>((rgb >> 8) & 0xff);
                int db = static_cast<int>(p & 0xff) - static_cast<int>(rgb & 0xff);
                if (std::abs(dr) <= tolerance && std::abs(dg) <= tolerance &&
                    std::abs(db) <= tolerance)
                    ++n;
            }
        return n;
    }
    void Save(const std::string& name) {
        auto dir = test::MakeTempDir("ui-shots");
        std::string error;
        ASSERT_TRUE(renderer->SavePng((dir / name).string(), &error)) << error;
        EXPECT_GT(std::filesystem::file_size(dir / name), 1000u);
        // DOVA_UI_SHOTS names a folder that keeps the pictures for a look by eye.
        if (const char* keep = std::getenv("DOVA_UI_SHOTS")) {
            std::filesystem::create_directories(keep);
            std::filesystem::copy_file(dir / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(ScreenshotTest, MessageBoxWithTwoButtons) {
    auto box =
        MessageBox::Create("确认是否退出登录？", true,
                           {ButtonData::Create("取 消", -1), ButtonData::Create("确 定", 1)});
    UIMessageBox::ShowMessageBox(box);
    RunFor(0.5);
    renderer->Render(*world);
    Save("messagebox.png");
    // The panel (720 x 420, centred) and its header band.
    EXPECT_GT(Count(330, 250, 60, 60, 0xF4E9D2), 3000);
    EXPECT_GT(Count(330, 175, 100, 50, 0xC8873A), 4000);
    // Two buttons side by side in the row at the bottom of the panel, a gap between them.
    // "取 消" (level -1) has the grey face, "确 定" (level 1) the blue one.
    EXPECT_GT(Count(423, 475, 220, 60, 0x969696), 6000);
    EXPECT_GT(Count(691, 475, 220, 60, 0x3A7BC8), 6000);
    EXPECT_LT(Count(650, 475, 34, 60, 0x969696) + Count(650, 475, 34, 60, 0x3A7BC8), 100);
    // Caption glyphs (white) inside each button; body text (brown) in the middle.
    EXPECT_GT(Count(463, 480, 140, 50, 0xFFFFFF, 40), 80);
    EXPECT_GT(Count(731, 480, 140, 50, 0xFFFFFF, 40), 80);
    EXPECT_GT(Count(400, 300, 534, 120, 0x5A3A1E, 60), 150);
    // The backdrop around the box is dimmed to 40 %.
    EXPECT_GT(Count(0, 0, 200, 200, 0x122A37, 8), 39000);
}

TEST_F(ScreenshotTest, Toast) {
    ASSERT_NE(UIWindowController::CreateWindow("GameToast"), nullptr);
    RunFrames(1);
    UIGameToastController::AddToast(std::make_shared<GameToastData>("领取成功，已放入道具背包中"));
    RunFor(0.8);
    renderer->Render(*world);
    Save("toast.png");
    // A dark 640 x 80 bar above the centre (its centre 120 above the screen's), white text in it.
    int barTop = 375 - 120 - 40;
    EXPECT_GT(Count(347, barTop + 5, 40, 70, 0x0D1E27, 12), 2500);
    EXPECT_GT(Count(400, barTop, 534, 80, 0xFFFFFF, 40), 150);
    // The backdrop shows untouched away from it.
    EXPECT_GT(Count(0, 600, 200, 100, 0x2E6B8A, 8), 19000);
}

}  // namespace
}  // namespace dova
