#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/Node.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/WorldFixture.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

class SdlRendererTest : public test::WorldFixture {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDefaultFontPath)) GTEST_SKIP() << "font not installed";
        SdlRenderer::Options options;
        options.offscreen = true;
        std::string error;
        renderer = SdlRenderer::Create(options, &error);
        ASSERT_TRUE(renderer) << error;
        scene = &world.CreateScene("Init");
        canvas = scene->CreateNode("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        CloseAllScenes();
        renderer.reset();
        FontMetrics::SetCurrent(nullptr);
    }
    Node* Rectangle(const char* name, Vec2 position, Vec2 size) {
        Node* n = canvas->CreateChild(name);
        auto* r = n->AddComponent<RectTransform>();
        r->anchoredPosition = position;
        r->sizeDelta = size;
        return n;
    }
    /// Bright pixels (all channels above 200) inside a screen rectangle (top-left origin).
    int BrightPixels(int x0, int y0, int w, int h) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                std::uint32_t p = renderer->PixelAt(x, y);
                if ((p >> 16) > 200 && ((p >> 8) & 0xff) > 200 && (p & 0xff) > 200) ++n;
            }
        return n;
    }
    std::unique_ptr<SdlRenderer> renderer;
    Scene* scene = nullptr;
    Node* canvas = nullptr;
};

TEST_F(SdlRendererTest, DrawsImagesTextAndMeshes) {
    // A dark backdrop, a red progress bar filled to half, and a white status line.
    Rectangle("Backdrop", {0, 0}, {1334, 750})->AddComponent<UIImage>()->color =
        Color::FromBytes(20, 30, 60);
    auto* bar = Rectangle("Bar", {0, -200}, {600, 30})->AddComponent<UIImage>();
    bar->color = Color(1, 0, 0, 1);
    bar->type = UIImage::Type::Filled;
    bar->fillAmount = 0.5f;
    auto* text = Rectangle("Status", {0, 100}, {600, 60})->AddComponent<Text>();
    text->SetText("正在检查更新 <b>50%</b>");
    text->fontSize = 40;
    text->color = Color::White();
    text->alignment = TextAnchor::MiddleCenter;
    // A green box in 3D behind the canvas, seen by a camera straight on.
    Node* cam = scene->CreateNode("Camera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    cam->SetLocalPosition({0, 0, -5});
    canvas->Find("Backdrop")->SetActive(false);
    Node* box = scene->CreateNode("Box");
    auto* mesh = box->AddComponent<MeshRenderer>();
    mesh->SetMesh(Mesh::Box({1, 1, 1}, Color(0, 1, 0, 1)));
    renderer->Render(world);
    // The box covers the middle of the screen.
    EXPECT_EQ(renderer->PixelAt(667, 375), 0x00ff00u);
    EXPECT_EQ(renderer->PixelAt(20, 20), 0x000000u);

    canvas->Find("Backdrop")->SetActive(true);
    renderer->Render(world);
    // Bar: its left half is red, its right half not drawn (backdrop colour).
    EXPECT_EQ(renderer->PixelAt(667 - 150, 375 + 200), 0xff0000u);
    EXPECT_EQ(renderer->PixelAt(667 + 150, 375 + 200), 0x141e3cu);
    // Text: white glyph pixels inside the status line's rectangle, none just outside it.
    int inside = BrightPixels(667 - 300, 375 - 130, 600, 60);
    EXPECT_GT(inside, 300);
    EXPECT_EQ(BrightPixels(667 - 300, 375 - 60, 600, 40), 0);
    // The text layout used the real font's widths: centred text starts left of centre.
    TextLayout layout = text->Layout(600);
    EXPECT_GT(layout.width, 200);
    EXPECT_LT(layout.width, 600);

    auto dir = test::MakeTempDir("shot");
    std::string error;
    ASSERT_TRUE(renderer->SavePng((dir / "init.png").string(), &error)) << error;
    auto bytes = test::ReadFile(dir / "init.png");
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST_F(SdlRendererTest, NearerTrianglesCoverFartherOnes) {
    Node* cam = scene->CreateNode("Camera");
    cam->AddComponent<Camera>();
    cam->SetLocalPosition({0, 0, -5});
    Node* far = scene->CreateNode("Far");
    far->AddComponent<MeshRenderer>()->SetMesh(Mesh::Box({2, 2, 0.1f}, Color(0, 0, 1, 1)));
    far->SetLocalPosition({0, 0, 1});
    // Added after the far one, and also before it in the tree: depth decides, not order.
    Node* near = scene->CreateNode("Near");
    near->AddComponent<MeshRenderer>()->SetMesh(Mesh::Box({1, 1, 0.1f}, Color(1, 1, 0, 1)));
    near->SetAsFirstSibling();
    renderer->Render(world);
    EXPECT_EQ(renderer->PixelAt(667, 375), 0xffff00u);
    // Beside the near box the far one shows.
    Vec3 p = cam->GetComponent<Camera>()->WorldToScreenPoint({0.8f, 0, 1});
    EXPECT_EQ(renderer->PixelAt(static_cast<int>(p.x), 750 - static_cast<int>(p.y)), 0x0000ffu);
}

}  // namespace
}  // namespace dova
