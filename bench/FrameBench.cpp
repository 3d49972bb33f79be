// Cost of one frame of the loading scene "Init" with the application object running and
// connected to an in-process stand-in server: the frame itself plus building the draw list
// (headless), and the same drawn by the SDL software renderer offscreen.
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
#include "engine/input/Screen.h"
#include "engine/render/FrameCollector.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sdl/SdlRenderer.h"
#include "ui/UiComponents.h"

namespace dova {
namespace {

/// The client's main loop on a manual clock showing "Init", connected to the stand-in.
struct InitScene {
    std::unique_ptr<DevServer> server;
    std::unique_ptr<World> world;
    std::string error;

    InitScene() {
        Log::SetEcho(std::getenv("DOVA_BENCH_LOG") != nullptr);
        DevServerOptions options;
        options.GatePort = 0;
        options.ConnectorPort = 0;
        options.HeartbeatSeconds = 0;
        server = std::make_unique<DevServer>(options);
        if (!server->Start(&error)) return;
        App::GateUrlOverride = server->GateUrl();
        FrameLoop::Main().Reset(std::make_shared<ManualClock>());
        Loom::Instance();
        Screen::SetSize(1334, 750);
        RegisterUiComponents(ComponentRegistry::Default());
        RegisterShellComponents(ComponentRegistry::Default());
        world = std::make_unique<World>(&FrameLoop::Main());
        world->Scenes().Templates().AddFile(
            "Init", std::string(DOVA_SOURCE_DIR) + "/assets/bundles/scenes/init/Init.scene");
        if (!world->Scenes().LoadScene("Init", LoadSceneMode::Single, &error)) return;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Store::Root().GetInt("network.state", -1) != 2) {
            if (std::chrono::steady_clock::now() > deadline) {
                error = "the client did not connect to the stand-in (state " +
                        std::to_string(Store::Root().GetInt("network.state", -1)) + ")";
                return;
            }
            FrameLoop::Main().Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        error.clear();
    }
    ~InitScene() {
        if (App::Exists()) App::Destroy();
        world.reset();
        if (server) server->Stop();
    }
    bool Ready() const { return error.empty() && world; }

    /// One frame with a progress report, as the start-up sends them.
    void Frame(float progress) {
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

}  // namespace
}  // namespace dova

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dova::gScene = std::make_unique<dova::InitScene>();
    benchmark::RunSpecifiedBenchmarks();
    dova::gScene.reset();
    benchmark::Shutdown();
    return 0;
}
