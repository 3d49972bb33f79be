#include "engine/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/scene/Node.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/TextMesh.h"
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
    /// Summed brightness (0..765 a pixel) of a screen rectangle, and how many pixels are lit.
    struct Light {
        long sum = 0;
        int lit = 0;
        int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    };
    Light Measure(int x0, int y0, int w, int h, int threshold = 60) const {
        Light l;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                std::uint32_t p = renderer->PixelAt(x, y);
                int v = static_cast<int>((p >> 16) + ((p >> 8) & 0xff) + (p & 0xff));
                l.sum += v;
                if (v > threshold) {
                    ++l.lit;
                    l.minX = std::min(l.minX, x);
                    l.maxX = std::max(l.maxX, x);
                    l.minY = std::min(l.minY, y);
                    l.maxY = std::max(l.maxY, y);
                }
            }
        return l;
    }
    /// Keeps the picture when DOVA_ENGINE_SHOTS names a folder.
    void Shot(const std::string& name) const {
        if (const char* dir = std::getenv("DOVA_ENGINE_SHOTS"))
            (void)renderer->SavePng((std::filesystem::path(dir) / (name + ".png")).string(),
                                    nullptr);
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

    // The platform's screen capture reads the same frame.
    renderer->InstallScreenCapture();
    Image shot = ScreenCapture::Current().CaptureRect(667 - 150, 375 - 200 - 5, 10, 10);
    EXPECT_EQ(shot.PixelAt(5, 5)[0], 255);
    EXPECT_EQ(shot.PixelAt(5, 5)[1], 0);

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

TEST_F(SdlRendererTest, ACaptionClipPopsInAndFadesOverItsLength) {
    Rectangle("Backdrop", {0, 0}, {1334, 750})->AddComponent<UIImage>()->color = Color::Black();
    Node* fx = Rectangle("Effect", {0, 0}, {400, 200});
    auto* anim = fx->AddComponent<SkeletonAnimation>();
    anim->clips = {{"Peng", 1.0f}, {"Shine", 1.0f}};
    anim->captions = {{"Peng", "碰"}};
    std::vector<std::string> done;
    anim->complete.Subscribe([&](const std::string& n) { done.push_back(n); });
    ASSERT_TRUE(anim->Play("Peng"));
    RunFor(0.3);
    renderer->Render(world);
    Shot("caption-0.3");
    Light early = Measure(467, 275, 400, 200);
    EXPECT_GT(early.lit, 500);
    // Gold: red and green well above blue somewhere in the glyph.
    bool gold = false;
    for (int y = 300; y < 450 && !gold; ++y)
        for (int x = 560; x < 780 && !gold; ++x) {
            std::uint32_t p = renderer->PixelAt(x, y);
            gold = (p >> 16) > 220 && ((p >> 8) & 0xff) > 150 && (p & 0xff) < 120;
        }
    EXPECT_TRUE(gold);
    // Centred on the node.
    EXPECT_NEAR((early.minX + early.maxX) / 2, 667, 20);
    RunFor(0.5);  // 0.8 s into the clip: fading
    renderer->Render(world);
    Shot("caption-0.8");
    Light late = Measure(467, 275, 400, 200);
    EXPECT_LT(late.sum, early.sum * 0.6);
    EXPECT_GT(late.lit, 0);
    RunFor(0.3);  // over
    renderer->Render(world);
    EXPECT_EQ(Measure(467, 275, 400, 200).lit, 0);
    EXPECT_EQ(done, std::vector<std::string>{"Peng"});

    // A clip without a caption flashes the node's rectangle briefly.
    ASSERT_TRUE(anim->Play("Shine"));
    RunFrames(1);
    renderer->Render(world);
    Light flash = Measure(467, 275, 400, 200, 30);
    EXPECT_GT(flash.lit, 400 * 200 * 9 / 10);
    EXPECT_EQ(Measure(467 - 20, 275, 10, 200, 30).lit, 0);
    RunFor(0.3);
    renderer->Render(world);
    EXPECT_EQ(Measure(467, 275, 400, 200, 30).lit, 0);
}

TEST_F(SdlRendererTest, TableCaptionsReadOnTheFelt) {
    Rectangle("Backdrop", {0, 0}, {1334, 750})->AddComponent<UIImage>()->color =
        Color::FromBytes(30, 80, 50);
    const char* clips[] = {"Peng", "ZiMo", "YiPaoShuangXiang", "XueZhanDaoDi", "LiuJu", "BSKS"};
    for (int i = 0; i < 6; ++i) {
        Node* n = Rectangle(clips[i], {(i % 2) * 600.0f - 300, 220 - (i / 2) * 220.0f}, {560, 180});
        auto* a = n->AddComponent<SkeletonAnimation>();
        a->captionSet = "table";
        a->clips = {{clips[i], 2}};
        ASSERT_TRUE(a->Play(clips[i]));
    }
    RunFor(0.6);
    renderer->Render(world);
    Shot("table-captions");
    for (int i = 0; i < 6; ++i) {
        int cx = 667 + (i % 2) * 600 - 300, cy = 375 - (220 - (i / 2) * 220);
        EXPECT_GT(Measure(cx - 280, cy - 90, 560, 180, 500).lit, 300) << clips[i];
    }
}

TEST_F(SdlRendererTest, FontStylesDrawOutlineShadowAndGradient) {
    Rectangle("Backdrop", {0, 0}, {1334, 750})->AddComponent<UIImage>()->color =
        Color::FromBytes(40, 90, 60);
    auto* win = Rectangle("Win", {-250, 0}, {400, 120})->AddComponent<Text>();
    win->SetText("+128");
    win->fontSize = 96;
    win->fontStyle = "WinScoreFont";
    win->alignment = TextAnchor::MiddleCenter;
    auto* lose = Rectangle("Lose", {250, 0}, {400, 120})->AddComponent<Text>();
    lose->SetText("-64");
    lose->fontSize = 96;
    lose->fontStyle = "LoseScoreFont";
    lose->alignment = TextAnchor::MiddleCenter;
    renderer->Render(world);
    Shot("font-styles");
    // The winning score: dark brown outline pixels, and a gradient from pale at the top of the
    // glyphs to deep gold at the bottom (blue falls).
    int outline = 0;
    double topBlue = 0, bottomBlue = 0;
    int topN = 0, bottomN = 0;
    Light l = Measure(217, 315, 400, 120, 500);
    ASSERT_GT(l.lit, 200);
    int mid = (l.minY + l.maxY) / 2;
    for (int y = 315; y < 435; ++y)
        for (int x = 217; x < 617; ++x) {
            std::uint32_t p = renderer->PixelAt(x, y);
            int r = p >> 16, g = (p >> 8) & 0xff, b = p & 0xff;
            if (r > 80 && r < 130 && g > 40 && g < 80 && b < 30) ++outline;
            if (r > 230 && g > 150) {
                if (y < mid - 10) topBlue += b, ++topN;
                if (y > mid + 10) bottomBlue += b, ++bottomN;
            }
        }
    EXPECT_GT(outline, 50);
    ASSERT_GT(topN, 20);
    ASSERT_GT(bottomN, 20);
    EXPECT_GT(topBlue / topN, bottomBlue / bottomN + 30);
    // The losing score is blue: blue above red.
    bool blue = false;
    for (int y = 315; y < 435 && !blue; ++y)
        for (int x = 717; x < 1117 && !blue; ++x) {
            std::uint32_t p = renderer->PixelAt(x, y);
            blue = (p & 0xff) > 200 && (p >> 16) < 170;
        }
    EXPECT_TRUE(blue);
}

TEST_F(SdlRendererTest, RotatedWorldAndOverflowingText) {
    Rectangle("Backdrop", {0, 0}, {1334, 750})->AddComponent<UIImage>()->color = Color::Black();
    // A long line in a short box is cut at the box; with overflow it spills.
    auto* cut = Rectangle("Cut", {-400, 250}, {200, 60})->AddComponent<Text>();
    cut->SetText("一二三四五六七八九十");
    cut->fontSize = 40;
    cut->wrap = false;
    cut->color = Color::White();
    cut->alignment = TextAnchor::MiddleLeft;
    auto* spill = Rectangle("Spill", {-400, 150}, {200, 60})->AddComponent<Text>();
    spill->SetText("一二三四五六七八九十");
    spill->fontSize = 40;
    spill->wrap = false;
    spill->overflow = true;
    spill->color = Color::White();
    spill->alignment = TextAnchor::MiddleLeft;
    // Turned a quarter: the text reads upwards.
    Node* turned = Rectangle("Turned", {300, 0}, {400, 60});
    turned->SetLocalEulerAngles({0, 0, 90});
    auto* up = turned->AddComponent<Text>();
    up->SetText("东南西北");
    up->fontSize = 48;
    up->color = Color::White();
    up->alignment = TextAnchor::MiddleCenter;
    // Text on a quad in the 3D scene in front of a camera.
    Node* cam = scene->CreateNode("Camera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    cam->SetLocalPosition({0, 0, -5});
    Node* clock = scene->CreateNode("Clock");
    clock->SetLocalPosition({-0.8f, -1.2f, 0});
    auto* tm = clock->AddComponent<TextMesh>();
    tm->text = "15";
    tm->characterSize = 0.5f;
    tm->color = Color(1, 1, 0, 1);
    canvas->Find("Backdrop")->SetActive(false);
    renderer->Render(world);
    Shot("text-kinds");

    // Cut: nothing right of the box (box spans x 167..367 on screen), but glyphs inside it.
    EXPECT_GT(Measure(167, 95, 200, 60).lit, 100);
    EXPECT_EQ(Measure(372, 95, 300, 60).lit, 0);
    EXPECT_GT(Measure(372, 195, 200, 60).lit, 100);
    // Turned: the lit area is taller than wide.
    Light t = Measure(867, 100, 200, 550);
    ASSERT_GT(t.lit, 100);
    EXPECT_GT(t.maxY - t.minY, 2 * (t.maxX - t.minX));
    // World text: yellow pixels where the camera sees the clock.
    Vec3 at = cam->GetComponent<Camera>()->WorldToScreenPoint({-0.8f, -1.2f, 0});
    int sx = static_cast<int>(at.x), sy = 750 - static_cast<int>(at.y);
    int yellow = 0;
    for (int y = sy - 40; y < sy + 40; ++y)
        for (int x = sx - 60; x < sx + 60; ++x) {
            std::uint32_t p = renderer->PixelAt(x, y);
            if ((p >> 16) > 200 && ((p >> 8) & 0xff) > 200 && (p & 0xff) < 80) ++yellow;
        }
    EXPECT_GT(yellow, 100);
}

TEST_F(SdlRendererTest, ParticlesDrawAsQuadsThatFade) {
    Rectangle("Backdrop", {0, 0}, {1334, 750})->AddComponent<UIImage>()->color = Color::Black();
    Node* n = Rectangle("Sparks", {0, 0}, {10, 10});
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->emissionRate = 0;
    ps->bursts = {{0, 40}};
    ps->looping = false;
    ps->speed = 200;
    ps->spread = 180;
    ps->lifetime = 1;
    ps->startSize = 12;
    ps->endSize = 4;
    ps->startColor = Color(1, 0.6f, 0.1f, 1);
    ps->endColor = Color(1, 0.2f, 0, 0);
    RunFor(0.25);
    renderer->Render(world);
    Shot("particles");
    Light l = Measure(467, 175, 400, 400, 30);
    EXPECT_GT(l.lit, 1000);
    // Spread around the emitter, not stuck on it.
    EXPECT_GT(l.maxX - l.minX, 50);
    RunFor(1.0);
    renderer->Render(world);
    EXPECT_EQ(Measure(467, 175, 400, 400, 30).lit, 0);
}

}  // namespace
}  // namespace dova
