// Cost of one frame of the loading scene "Init" with the application object running and
// connected to an in-process stand-in server: the frame itself plus building the draw list
// (headless), and the same drawn by the SDL software renderer offscreen. Then a table frame:
// the full tile set (136 textured tiles: four hands, discards, kongs and the wall) seen from
// the table camera under an overlay of seat panels and buttons drawn from the atlases.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "core/Loom.h"
#include "core/Operation.h"
#include "core/Store.h"
#include "app/App.h"
#include "app/ShellComponents.h"
#include "devserver/DevServer.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleAtlas.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameCollector.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "ui/UIComponents.h"

namespace dova {
namespace {

/// The client's main loop on a manual clock showing "Init", connected to the stand-in.
struct InitScene {
    std::unique_ptr<DevServer> server;
    std::unique_ptr<World> world;
    // Empty means the scene is usable. The constructor can't return a failure, so it leaves the
    // reason here and the benchmarks report it through Ready().
    std::string error;

    InitScene() {
        Log::SetEcho(std::getenv("DOVA_BENCH_LOG") != nullptr);
        DevServerOptions options;
        // Port 0 asks the system for any free port, so a run doesn't collide with another server.
        // The real address is therefore read from GateUrl() after Start.
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        server = std::make_unique<DevServer>(options);
        if (!server->Start(&error)) return;
        // Set before the scene is loaded and before the first tick, so that the client finds the
        // in-process server's address when it starts to connect.
        App::GateUrlOverride = server->GateUrl();
        // The main loop is reset before the World is built on it. Its clock is manual, so scene
        // time doesn't follow the wall clock.
        FrameLoop::Main().Reset(std::make_shared<ManualClock>());
        Loom::Instance();
        Screen::SetSize(1334, 750);
        // Both sets of component types are registered before LoadScene, which has to create the
        // components that Init.scene names.
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterShellComponents(ComponentRegistry::Default());
        world = std::make_unique<World>(&FrameLoop::Main());
        world->Scenes().Templates().AddFile(
            "Init", std::string(DOVA_SOURCE_DIR) + "/assets/bundles/scenes/init/Init.scene");
        if (!world->Scenes().LoadScene("Init", LoadSceneMode::Single, &error)) return;
        // The limit is measured in real time, since the frame loop runs on a manual clock. With a
        // sleep of at least 200 microseconds per turn, ten seconds allow at most about 50,000
        // ticks.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The connection makes progress through the ticks below, so waiting without calling Tick
        // would not do. A state not yet stored reads as -1 and keeps the loop going.
        while (Store::Root().GetInt("network.state", -1) != 2) {
            if (std::chrono::steady_clock::now() > deadline) {
                error = "the client did not connect to the stand-in (state " +
                        std::to_string(Store::Root().GetInt("network.state", -1)) + ")";
                return;
            }
            FrameLoop::Main().Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // The same string was handed to Start and LoadScene. It is emptied on success because
        // Ready() takes any text in it for a failure.
        error.clear();
    }
    // Tears down from the client to the server: application, then world, then the server they talk
    // to. The checks cover a constructor that returned early, before the application or the world
    // was made.
    ~InitScene() {
        if (App::Exists()) App::Destroy();
        world.reset();
        if (server) server->Stop();
    }
    bool Ready() const { return error.empty() && world; }

    /// One frame with a progress report, as the start-up sends them.
    void Frame(float progress) {
        // A new operation is made for every frame, so its allocation is part of the measured cost.
        // The report is sent before Tick so that the same frame can show it.
        auto operation = std::make_shared<Operation>();
        auto args = std::make_shared<JsonObject>();
        args->Set("content", Value(std::string("正在加载资源...")));
        operation->Args = Value(args);
        operation->Progress = progress;
        Store::Root().Do("resource.initing", Value(operation));
        FrameLoop::Main().Tick();
    }
};

// One scene for every run: the application object is made once per process.
std::unique_ptr<InitScene> gScene;

void BM_InitFrameHeadless(benchmark::State& state) {
    InitScene& scene = *gScene;
    if (!scene.Ready()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    HeadlessRenderer renderer(1334, 750);
    // The progress changes from frame to frame, so the loading display has something new to show.
    // It climbs by 0.01 and restarts at 0 after about a hundred frames. Float rounding can carry
    // it slightly past 1, which >= catches and == would miss.
    float p = 0;
    for (auto _ : state) {
        scene.Frame(p);
        renderer.Render(*scene.world);
        benchmark::DoNotOptimize(renderer.LastFrame().commands.data());
        p = p >= 1 ? 0 : p + 0.01f;
    }
}
BENCHMARK(BM_InitFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_InitFrameOffscreen(benchmark::State& state) {
    // Checked before any rendering, so a machine without the font reports a skipped benchmark with
    // its reason rather than a time.
    if (!std::filesystem::exists(kDefaultFontPath)) {
        state.SkipWithError("font not installed");
        return;
    }
    InitScene& scene = *gScene;
    if (!scene.Ready()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    SdlRenderer::Options options;
    options.offscreen = true;
    std::string error;
    // The renderer is created once, outside the loop, so its start-up is not part of the frame
    // time. A null result comes with the reason in error.
    auto renderer = SdlRenderer::Create(options, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    float p = 0;
    for (auto _ : state) {
        scene.Frame(p);
        renderer->Render(*scene.world);
        p = p >= 1 ? 0 : p + 0.01f;
    }
}
BENCHMARK(BM_InitFrameOffscreen)->Unit(benchmark::kMillisecond);

/// A table in play: 136 tiles with their faces from the packed "MahjongTile" atlas, a table
/// top in a lower render queue, and a canvas overlay of four seat panels and a button row.
struct TableFrame {
    // Declaration order matters: the loop is built on the clock and the world on the loop, and
    // destruction runs the other way. This loop is separate from FrameLoop::Main(), which gScene
    // uses.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    FrameLoop loop{clock};
    World world{&loop};
    std::string error;

    // Opens one packed bundle and reads its atlas. Registering it is what lets SetSprite find
    // sprites later by "atlas/sprite" name. On failure the result is null and error holds the
    // reason.
    static std::shared_ptr<SpriteAtlas> Atlas(const char* bundle, std::string& error) {
        auto opened = Bundle::Open(std::filesystem::path(DOVA_PACKED_SET) / "atlas" / bundle);
        if (!opened) {
            error = opened.error;
            return nullptr;
        }
        auto atlas = BundleAtlas::Read(*opened.bundle, &error);
        if (atlas) SpriteAtlas::Register(atlas);
        return atlas;
    }

    // Builds the whole table once; the benchmarks then tick and draw it unchanged. If either atlas
    // is missing it returns early with error set, so callers must ask Ready() first.
    TableFrame() {
        Screen::SetSize(1334, 750);
        auto tiles = Atlas("mahjongtile", error);
        auto table = Atlas("tableatlas", error);
        if (!tiles || !table) return;
        Scene& scene = world.CreateScene("GameTable");
        Node* cam = scene.CreateNode("TableCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->nearClip = 0.05f;
        camera->fieldOfView = 40;
        camera->backgroundColor = Color(0.08f, 0.2f, 0.14f, 1);
        // From a height of 0.6, a pitch of 44 degrees reaches the table 0.6 / tan 44, about 0.62,
        // further on: at z = -0.66 + 0.62, or -0.04, close to the centre.
        cam->SetLocalPosition({0, 0.6f, -0.66f});
        cam->SetLocalEulerAngles({44, 0, 0});
        Node* top = scene.CreateNode("TableTop");
        // The top is 0.01 thick, so a centre at -0.005 puts its upper face at y = 0. Tiles placed
        // at half their height then rest on it.
        top->SetLocalPosition({0, -0.005f, 0});
        auto* topRenderer = top->AddComponent<MeshRenderer>();
        topRenderer->SetMesh(Mesh::Box({0.8f, 0.01f, 0.8f}, Color(0.12f, 0.42f, 0.27f, 1)));
        topRenderer->material.renderQueue = 1000;
        Node* root = scene.CreateNode("TableRoot");
        const Rect body = tiles->GetSprite("body")->UvRect();
        const Rect back = tiles->GetSprite("back")->UvRect();
        // Tile width, thickness and length. A lying tile takes them as x, y, z; a standing one
        // swaps the last two, so its length points up.
        constexpr float W = 0.028f, T = 0.02f, L = 0.038f;
        int made = 0;
        // A tile lying face up (+y) or face down, or standing with its face towards -z.
        auto tile = [&](Node* parent, int code, Vec3 at, bool standing, bool faceUp) {
            // The sprite is used without a null check, so the atlas must hold a face for every
            // code passed in, including 0 for tiles whose face is turned away.
            const Rect face = tiles->GetSprite("face_" + std::to_string(code))->UvRect();
            std::array<Rect, 6> uv{body, body, body, body, body, body};
            Vec3 size{W, T, L};
            // For a standing tile the face and back go on the two z sides and faceUp has no
            // effect. A lying tile has them on the y sides, and faceUp picks which one is on top.
            if (standing) {
                size = {W, L, T};
                uv[Mesh::NegZ] = face;
                uv[Mesh::PosZ] = back;
            } else {
                uv[Mesh::PosY] = faceUp ? face : back;
                uv[Mesh::NegY] = faceUp ? back : face;
            }
            Node* n = parent->CreateChild("Mahjong_" + std::to_string(code));
            n->SetLocalPosition(at);
            auto* r = n->AddComponent<MeshRenderer>();
            r->SetMesh(Mesh::AtlasBox(size, uv));
            r->material.texture = tiles->GetTexture();
            ++made;
        };
        // Three runs of nine and one of seven make 34 codes, the number face() wraps at; change
        // both together. The fixed order gives the same table on every run.
        const int faces[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27,
                             28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 42, 43, 44, 45,
                             46, 47};
        int next = 0;
        auto face = [&] { return faces[next++ % 34]; };
        for (int seat = 0; seat < 4; ++seat) {
            Node* side = root->CreateChild("Seat" + std::to_string(seat));
            // Turning the parent by 0, 90, 180 and 270 degrees lets the four seats share one set
            // of local coordinates.
            side->SetLocalEulerAngles({0, seat * 90.0f, 0});
            // The hand: 13 standing tiles near the edge; others' hands show their backs.
            for (int i = 0; i < 13; ++i)
                tile(side, seat == 0 ? face() : 0, {(i - 6) * W, L / 2, -0.3f}, true, true);
            // Twelve discards in two lines.
            for (int i = 0; i < 12; ++i)
                tile(side, face(), {(i % 6 - 2.5f) * W, T / 2, -0.1f - (i / 6) * L}, false, true);
            // A kong: three face up, the fourth on the middle one.
            for (int i = 0; i < 3; ++i) tile(side, 25, {0.13f + i * W, T / 2, -0.24f}, false, true);
            // The middle tile of the three sits at x = 0.13 + W and its top is at T, so a centre
            // at 1.5 T, or 0.03, rests the fourth exactly on it.
            tile(side, 25, {0.13f + W, T * 1.5f, -0.24f}, false, true);
        }
        // What is left of the wall: stacks two high.
        for (int i = 0; made < 136; ++i) {
            // Four seats of 13 + 12 + 4 tiles make 116, so 20 remain to reach 136. With i / 5 % 4
            // each side gets five: i = 7 goes to Seat1.
            Node* side = root->Find("Seat" + std::to_string(i / 5 % 4));
            tile(side, 0, {(i % 5 - 2) * W, T / 2 + (i / 20) * T, -0.2f}, false, false);
        }

        Node* canvasNode = scene.CreateNode("Canvas");
        canvasNode->AddComponent<RectTransform>();
        canvasNode->AddComponent<Canvas>();
        // Returns the new node with its RectTransform already placed, so the caller just adds the
        // visible component. Positions are relative to the parent, as with the avatar inside its
        // panel.
        auto add = [](Node* parent, const char* name, Vec2 pos, Vec2 size) {
            Node* n = parent->CreateChild(name);
            auto* rt = n->AddComponent<RectTransform>();
            rt->anchoredPosition = pos;
            rt->sizeDelta = size;
            return n;
        };
        const Vec2 seats[] = {{-560, -250}, {590, 40}, {300, 300}, {-590, 40}};
        for (int seat = 0; seat < 4; ++seat) {
            Node* panel = add(canvasNode, "SeatPanel", seats[seat], {150, 190});
            panel->AddComponent<UIImage>()->color = Color(0, 0, 0, 0.45f);
            auto* avatar = add(panel, "Avatar", {0, 30}, {96, 96})->AddComponent<UIImage>();
            (void)avatar->SetSprite("TableAtlas/DefaultAvatar");
            auto* name = add(panel, "Name", {0, -40}, {150, 30})->AddComponent<Text>();
            name->SetText("玩家" + std::to_string(seat + 1));
            name->fontSize = 22;
            name->color = Color::White();
            name->alignment = TextAnchor::MiddleCenter;
            auto* score = add(panel, "Score", {0, -72}, {150, 30})->AddComponent<Text>();
            score->SetText(std::to_string(1000 + seat * 250));
            score->fontSize = 22;
            score->color = Color(1, 0.85f, 0.3f, 1);
            score->alignment = TextAnchor::MiddleCenter;
        }
        const char* buttons[] = {"btn_peng", "btn_gang", "btn_hu", "btn_guo"};
        for (int i = 0; i < 4; ++i) {
            // The buttons start at x = 200, 330, 460 and 590. A step of 130 with a width of 120
            // leaves a gap of 10.
            auto* b = add(canvasNode, "Button", {200.0f + i * 130, -150}, {120, 120})
                          ->AddComponent<UIImage>();
            (void)b->SetSprite(std::string("TableAtlas/") + buttons[i]);
        }
        auto* room = add(canvasNode, "RoomInfo", {-480, 330}, {360, 36})->AddComponent<Text>();
        room->SetText("血战到底 · 底分 100 · 第 3 局");
        room->fontSize = 24;
        room->color = Color::White();
        // Two frames run before any timing, so the first-frame work of the newly made components
        // stays out of the measured ones.
        loop.RunFrames(2);
    }
    // The atlas registry outlives this object, so the names are taken out again before another
    // TableFrame registers its own. This also runs after an early return from the constructor.
    ~TableFrame() {
        SpriteAtlas::Unregister("MahjongTile");
        SpriteAtlas::Unregister("TableAtlas");
    }
    bool Ready() const { return error.empty(); }
};

// The scene is built anew on each call of this function, outside the timed loop. Nothing in the
// table is changed between frames, so this is the cost of a steady frame.
void BM_TableFrameHeadless(benchmark::State& state) {
    TableFrame frame;
    if (!frame.Ready()) {
        state.SkipWithError(frame.error.c_str());
        return;
    }
    HeadlessRenderer renderer(1334, 750);
    for (auto _ : state) {
        frame.loop.Tick();
        renderer.Render(frame.world);
        benchmark::DoNotOptimize(renderer.LastFrame().commands.data());
    }
}
BENCHMARK(BM_TableFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_TableFrameOffscreen(benchmark::State& state) {
    if (!std::filesystem::exists(kDefaultFontPath)) {
        state.SkipWithError("font not installed");
        return;
    }
    // Built after the font check, so a run that is going to be skipped doesn't load the atlases
    // first.
    TableFrame frame;
    if (!frame.Ready()) {
        state.SkipWithError(frame.error.c_str());
        return;
    }
    SdlRenderer::Options options;
    options.offscreen = true;
    std::string error;
    auto renderer = SdlRenderer::Create(options, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        frame.loop.Tick();
        renderer->Render(frame.world);
    }
    // DOVA_BENCH_SHOT names a PNG file that keeps the last table frame for a look.
    if (const char* shot = std::getenv("DOVA_BENCH_SHOT")) (void)renderer->SavePng(shot, &error);
}
BENCHMARK(BM_TableFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dova

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Made after the arguments are checked, so a mistyped flag ends the program before a server
    // starts. A failed set-up doesn't stop the run: the Init benchmarks report it and the table
    // ones don't depend on it.
    dova::gScene = std::make_unique<dova::InitScene>();
    benchmark::RunSpecifiedBenchmarks();
    // Destroyed here rather than at static destruction, so the application, world and server shut
    // down while other global objects still exist.
    dova::gScene.reset();
    benchmark::Shutdown();
    return 0;
}
