// Cost of one frame: the world's update plus building the draw list (headless), and the same
// drawn by the SDL software renderer offscreen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/input/Screen.h"
#include "engine/render/FrameCollector.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace dova {
namespace {

/// A world on a manual clock with a loading screen: backdrop, panel, status line, progress
/// bar, version text, and a pulsing logo tween.
struct LoadingScreen {
    // Members are built from top to bottom and destroyed in reverse: the loop needs the clock, and
    // the world holds a pointer to the loop, so the world must go first. Keep this order.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    FrameLoop loop{clock};
    World world{&loop};
    // Borrowed from the bar's node, which the world's scene holds. Frame() writes through it, so
    // it must be set before the first frame is asked for.
    UIImage* bar = nullptr;

    explicit LoadingScreen(bool withTable) {
        Screen::SetSize(1334, 750);
        Scene& scene = world.CreateScene("Init");
        Node* canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<Canvas>();
        // Each UI element gets its RectTransform, placed and sized, before the caller adds an
        // image or a text to the returned node.
        auto add = [&](Node* parent, const char* name, Vec2 pos, Vec2 size) {
            Node* n = parent->CreateChild(name);
            auto* r = n->AddComponent<RectTransform>();
            r->anchoredPosition = pos;
            r->sizeDelta = size;
            return n;
        };
        add(canvas, "Backdrop", {0, 0}, {1334, 750})->AddComponent<UIImage>()->color =
            Color::FromBytes(24, 40, 72);
        Node* panel = add(canvas, "Panel", {0, 0}, {900, 400});
        panel->AddComponent<UIImage>()->color = Color(0, 0, 0, 0.4f);
        Node* logo = add(panel, "Logo", {0, 100}, {200, 120});
        logo->AddComponent<UIImage>()->color = Color(1, 0.8f, 0.2f, 1);
        // The pulse gives every measured update a tween to advance; a still screen would leave
        // that cost out.
        Tweens::Scale(*logo, 1.1f, 0.5f)->SetLoops(-1, LoopType::Yoyo);
        auto* status = add(panel, "Status", {0, -40}, {800, 50})->AddComponent<Text>();
        status->SetText("正在检查资源更新，请稍候…");
        status->fontSize = 30;
        status->color = Color::White();
        status->alignment = TextAnchor::MiddleCenter;
        add(panel, "BarBack", {0, -120}, {700, 24})->AddComponent<UIImage>()->color =
            Color(1, 1, 1, 0.2f);
        bar = add(panel, "Bar", {0, -120}, {700, 24})->AddComponent<UIImage>();
        // Frame() changes only fillAmount, which has an effect on a Filled image, so the type must
        // be set for the bar to move.
        bar->type = UIImage::Type::Filled;
        bar->color = Color(0.3f, 0.9f, 0.4f, 1);
        auto* version = add(canvas, "Version", {560, -350}, {200, 30})->AddComponent<Text>();
        version->SetText("Ver.1.5.6.r1024");
        version->fontSize = 20;
        version->color = Color::White();
        if (withTable) {
            Node* cam = scene.CreateNode("Camera");
            cam->AddComponent<Camera>();
            cam->SetLocalPosition({0, 0.6f, -0.6f});
            cam->SetLocalEulerAngles({45, 0, 0});
            // The 136 tiles form 8 rows of 17: columns run from -8 to 8 and rows from -4 to 3.
            // Tile 20, for example, is column 3 of row 1, so x is -5 * 0.028 = -0.14 and z is -3 *
            // 0.039 = -0.117. Neighbours in a row touch, while rows are 0.001 apart.
            for (int i = 0; i < 136; ++i) {
                Node* tile = scene.CreateNode("Mahjong");
                tile->SetLocalPosition({(i % 17 - 8) * 0.028f, 0, (i / 17 - 4) * 0.039f});
                tile->AddComponent<MeshRenderer>()->SetMesh(
                    Mesh::Box({0.028f, 0.02f, 0.038f}, Color(0.9f, 0.9f, 0.85f, 1)));
                // The collider has the same size as the mesh box; change both together.
                tile->AddComponent<BoxCollider>()->size = {0.028f, 0.02f, 0.038f};
            }
        }
        // Two frames run during construction, outside the timed loop, so that first-frame work
        // does not count as the cost of a steady frame.
        loop.RunFrames(2);
    }
    // The fill is set before the tick, so the frame that follows already works with the new
    // progress.
    void Frame(float progress) {
        bar->fillAmount = progress;
        loop.Tick();
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    LoadingScreen screen(state.range(0) != 0);
    HeadlessRenderer renderer(1334, 750);
    float p = 0;
    for (auto _ : state) {
        screen.Frame(p);
        renderer.Render(screen.world);
        // Marks the command list as used, so the compiler can't drop the work that built it.
        benchmark::DoNotOptimize(renderer.LastFrame().commands.data());
        // Progress climbs by 0.01 and returns to 0 after reaching 1, so the bar differs from one
        // frame to the next.
        p = p >= 1 ? 0 : p + 0.01f;
    }
}
// Argument 0 measures the loading screen alone, and 1 adds the camera and the tiles.
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OffscreenFrame(benchmark::State& state) {
    // Checked before anything is built: the benchmark is reported as skipped with an error instead
    // of timing a screen without its font.
    if (!std::filesystem::exists(kDefaultFontPath)) {
        state.SkipWithError("font not installed");
        return;
    }
    LoadingScreen screen(state.range(0) != 0);
    SdlRenderer::Options options;
    options.offscreen = true;
    std::string error;
    auto renderer = SdlRenderer::Create(options, &error);
    if (!renderer) {
        // Create() gives no renderer on failure, so the reason is reported and the function
        // returns before the loop would use the null pointer.
        state.SkipWithError(error.c_str());
        return;
    }
    float p = 0;
    for (auto _ : state) {
        screen.Frame(p);
        renderer->Render(screen.world);
        p = p >= 1 ? 0 : p + 0.01f;
    }
}
BENCHMARK(BM_OffscreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dova

BENCHMARK_MAIN();
