// The client program: starts the engine, the main-thread queue and the first scene "Main"; the
// scenes take it from there (splash, loading scene, application object, gate connection).
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/EventShots.h"
#include "app/Gallery.h"
#include "core/Loom.h"
#include "core/Store.h"
#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "app/App.h"
#include "app/ShellComponents.h"
#include "app/ShellScenes.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/SoundBundles.h"
#include "engine/platform/Paths.h"
#include "engine/input/Screen.h"
#include "engine/platform/DataFolders.h"
#include "engine/platform/HomeLock.h"
#include "engine/platform/Paths.h"
#include "engine/render/FrameCollector.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/sdl/ImageCodec.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "account/UserController.h"
#include "net/bundle/AssetBundleManager.h"
#include "ui/UIComponents.h"

namespace fs = std::filesystem;

namespace dova {
namespace {

constexpr const char* kUsage =
    "usage: dova [--headless] [--screenshot DIR] [--frames N] [--seconds S] [--gate URL]\n"
    "            [--assets DIR] [--guest] [--report FILE] [--shot-on EVENT[,EVENT...]]\n"
    "       dova --gallery DIR [--assets DIR] [--samples DIR]\n"
    "  --headless        run without a window (also when no display is present)\n"
    "  --screenshot DIR  write a PNG of every scene reached, and of the last frame\n"
    "  --frames N        stop after N frames\n"
    "  --seconds S       stop after S seconds\n"
    "  --gate URL        the gate entry to use instead of the stored gate index's\n"
    "  --assets DIR      the packed asset set (the folder that holds Android/)\n"
    "  --guest           log in as the device's guest when the login scene comes up\n"
    "  --report FILE     write \"board.players\" to FILE at every \"board.finished\"\n"
    "  --shot-on EVENTS  a PNG each time one of these store actions or board events is raised\n"
    "                    (into the --screenshot folder, else ./screenshots)\n"
    "  --gallery DIR     draw every window and scene template with its sample into DIR, and\n"
    "                    DIR/index.html; fails when a template has no sample\n"
    "  --samples DIR     the asset sources holding the samples (default: this build's assets/)\n";

// Set by Ctrl-C or a termination request: the run ends after the frame, as if bounded.
std::atomic<bool> gStopRequested{false};

// A signal handler may do very little, so it only sets the atomic flag; the Update observer in Run
// reads it each frame and quits the loop.
extern "C" void RequestStop(int) {
    gStopRequested.store(true);
}

// Frames after a scene became active before its picture is taken, so that its first tweens,
// texts and store observers have shown.
constexpr int kShotDelayFrames = 20;

// An empty optional means the option was not given: no bound for frames and seconds, a default
// folder for assets and samples.
struct Options {
    bool headless = false;
    std::optional<fs::path> screenshotDir;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<std::string> gate;
    std::optional<fs::path> assets;
    bool guest = false;
    std::optional<fs::path> report;
    std::vector<std::string> shotOn;
    std::optional<fs::path> gallery;
    std::optional<fs::path> samples;
};

// The whole text has to be the number: "12x" fails because parsing stops at the x, and an empty
// text or a value too large for T fails through the error code.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

/// Reads the command line; nullopt (after saying why) when it is not usable.
std::optional<Options> ParseArguments(int argc, char** argv, bool* help) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // An option that lacks its value falls through to the last branch and is reported as
        // incomplete. A following argument is taken as the value whatever it looks like, so
        // "--report --guest" names a file "--guest".
        bool hasValue = i + 1 < argc;
        // Returns nullopt, so a caller can print the reason and leave in one statement.
        auto fail = [&](const std::string& why) {
            std::cerr << "dova: " << why << "\n" << kUsage;
            return std::nullopt;
        };
        if (arg == "--help" || arg == "-h") {
            *help = true;
            // Help ends the reading at once; later arguments are not checked, though a bad one
            // before it has already failed.
            return options;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshotDir = fs::path(argv[++i]);
        } else if (arg == "--frames" && hasValue) {
            long n = 0;
            if (!ParseNumber(argv[++i], n) || n <= 0) return fail("--frames needs a count above 0");
            options.frames = n;
        } else if (arg == "--seconds" && hasValue) {
            char* end = nullptr;
            double s = std::strtod(argv[++i], &end);
            // strtod also accepts "nan" and "inf". Writing the test as !(s > 0) rejects NaN, and
            // the upper limit rejects infinity; the first two tests reject empty text and trailing
            // characters.
            if (end == argv[i] || *end != '\0' || !(s > 0) || s > 1e7)
                return fail("--seconds needs a number of seconds above 0");
            options.seconds = s;
        } else if (arg == "--gate" && hasValue) {
            std::string url = argv[++i];
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
                return fail("--gate needs an http:// or https:// address");
            options.gate = url;
        } else if (arg == "--assets" && hasValue) {
            options.assets = fs::path(argv[++i]);
        } else if (arg == "--guest") {
            options.guest = true;
        } else if (arg == "--report" && hasValue) {
            options.report = fs::path(argv[++i]);
        } else if (arg == "--shot-on" && hasValue) {
            std::string why;
            auto keys = EventShots::ParseKeys(argv[++i], &why);
            if (!keys) return fail(why);
            options.shotOn = *keys;
        } else if (arg == "--gallery" && hasValue) {
            options.gallery = fs::path(argv[++i]);
        } else if (arg == "--samples" && hasValue) {
            options.samples = fs::path(argv[++i]);
        } else {
            return fail("unknown or incomplete argument: " + std::string(arg));
        }
    }
    return options;
}

fs::path DefaultAssets(const char* argv0) {
    // An environment variable that is set but empty counts as unset.
    if (const char* packaged = std::getenv("DOVA_PACKAGED_ASSETS"); packaged && *packaged)
        return packaged;
    std::error_code ec;
    // On Linux this link names the running binary, so the result does not depend on the working
    // directory. argv[0] is the fallback when the link cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    // build/app/dova reads build/assets.
    return exe.parent_path().parent_path() / "assets";
}

// Looks only at the X11 and Wayland variables and opens no connection, so creating the window can
// still fail later.
bool DisplayPresent() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

/// Takes the pictures: one of each scene a little after it became active, one at the end.
class SceneShots {
public:
    // The renderer is kept by reference and has to outlive this object.
    SceneShots(fs::path dir, SdlRenderer& renderer) : dir_(std::move(dir)), renderer_(renderer) {}

    // A scene that becomes active during the countdown replaces the waiting one and restarts the
    // count, so the earlier scene gets no picture of its own. lastName_ is kept apart because
    // Final needs it after the pending name is cleared.
    void SceneActivated(const std::string& name) {
        pendingName_ = name;
        pendingFrames_ = kShotDelayFrames;
        lastName_ = name;
    }
    /// After each drawn frame.
    void Rendered() {
        // Starting from 20, the first 19 calls return here and the 20th brings the count to 0 and
        // saves.
        if (pendingName_.empty() || --pendingFrames_ > 0) return;
        Save(pendingName_);
        pendingName_.clear();
    }
    void Final() {
        if (!lastName_.empty()) Save(lastName_ + "-last");
    }

private:
    void Save(const std::string& name) {
        // The count gives file names that sort in order, "01-Main.png" and then "02-Init.png". It
        // goes up even if the save fails, so a gap in the numbers marks a failed picture.
        std::string number = std::to_string(++count_);
        if (number.size() < 2) number.insert(0, "0");
        fs::path path = dir_ / (number + "-" + name + ".png");
        std::string error;
        if (renderer_.SavePng(path.string(), &error))
            std::cout << "dova: screenshot " << path.string() << std::endl;
        else
            std::cerr << "dova: screenshot " << path.string() << " failed: " << error << "\n";
    }

    fs::path dir_;
    SdlRenderer& renderer_;
    std::string pendingName_;
    std::string lastName_;
    int pendingFrames_ = 0;
    int count_ = 0;
};

// Run starts with state -1, so a run that saw no network state ends with "unknown".
const char* StateName(int state) {
    switch (state) {
        case 0:
            return "closed";
        case 1:
            return "connecting";
        case 2:
            return "connected";
        case 3:
            return "erred";
        default:
            return "unknown";
    }
}

// Returns 0 after a normal run or help, 1 when set-up or the gallery fails, 2 for bad arguments
// and 3 when the home lock is not obtained. Many lambdas below capture locals by reference, so
// what they use has to live until the loop has ended.
int Run(int argc, char** argv) {
    bool help = false;
    std::optional<Options> parsed = ParseArguments(argc, argv, &help);
    if (!parsed) return 2;
    if (help) {
        std::cout << kUsage;
        return 0;
    }
    Options options = *parsed;
    // The gallery returns before the home lock is requested, so this function does not hold it
    // back while a client is running.
    if (options.gallery) {
        Gallery gallery({options.assets ? *options.assets : DefaultAssets(argv[0]),
                         options.samples ? *options.samples : fs::path(DOVA_ASSET_SOURCES),
                         *options.gallery});
        return gallery.Run(std::cout, std::cerr) ? 0 : 1;
    }
    // Setting the folder here also makes a headless run create the SDL renderer below, and it lets
    // the EventShots set-up dereference screenshotDir unchecked.
    if (!options.shotOn.empty() && !options.screenshotDir) options.screenshotDir = "screenshots";
    // One client per home: two would make two guests and finish one update twice.
    std::string lockError;
    // Held in a local until Run returns, so the lock covers the whole run including the teardown.
    const auto homeLock = HomeLock::Acquire(Paths::DataDirectory(), &lockError);
    if (!homeLock) {
        std::cerr << "dova: " << lockError << "\n";
        return 3;
    }
    DataFolders::Prepare();
    // Decided before the renderer and the audio are set up, since both depend on this flag.
    if (!options.headless && !DisplayPresent()) {
        std::cout << "dova: no display found; running headless" << std::endl;
        options.headless = true;
    }
    if (options.screenshotDir) {
        std::error_code ec;
        fs::create_directories(*options.screenshotDir, ec);
        // The error code is tested, not the return value, because create_directories also returns
        // false for a folder that already exists.
        if (ec) {
            std::cerr << "dova: cannot make " << options.screenshotDir->string() << ": "
                      << ec.message() << "\n";
            return 1;
        }
    }

    fs::path assets = options.assets ? *options.assets : DefaultAssets(argv[0]);
    fs::path platformDir = assets / "Android";
    AssetBundleManager::SetAssetPaths(AssetBundleManager::PersistentAssetsPath(), platformDir);
    App::GateUrlOverride = options.gate;

    // The caches and screen captures decode and encode pictures through SDL2_image.
    ImageCodec::InstallAsPictureCodec();
    // Templates refer to components by name, so both groups are registered before the first scene
    // is loaded.
    ComponentRegistry& registry = ComponentRegistry::Default();
    RegisterUiComponents(registry);
    RegisterShellComponents(registry);

    // A window, or pictures drawn in memory, or no drawing at all.
    std::unique_ptr<SdlRenderer> sdl;
    std::unique_ptr<HeadlessRenderer> headless;
    // A window run uses SDL on screen, a headless run with pictures uses SDL offscreen, and a
    // plain headless run uses HeadlessRenderer. Exactly one of the two pointers is set from here
    // on, which the Render observer relies on.
    if (!options.headless || options.screenshotDir) {
        SdlRenderer::Options sdlOptions;
        sdlOptions.offscreen = options.headless;
        std::string error;
        sdl = SdlRenderer::Create(sdlOptions, &error);
        if (!sdl) {
            std::cerr << "dova: cannot open the renderer: " << error << "\n";
            return 1;
        }
        sdl->InstallScreenCapture();
    } else {
        headless = std::make_unique<HeadlessRenderer>(1334, 750);
    }
    Screen::SetSize(sdl ? sdl->Width() : 1334, sdl ? sdl->Height() : 750);

    FrameLoop& loop = FrameLoop::Main();
    long frame = 0;
    double startTime = loop.UnscaledTime();
    // Input first, so the frame sees this frame's events; then the bounds of the run.
    World* worldPtr = nullptr;
    // Subscribed before the World exists, which is why the lambda goes through worldPtr and tests
    // it for null.
    loop.Update.Subscribe([&] {
        if (sdl && !options.headless && worldPtr && !sdl->PumpEvents(*worldPtr)) loop.Quit();
        ++frame;
        if (gStopRequested.load()) loop.Quit();
        // The counter has already been raised, so with --frames 3 the updates 1 to 3 pass and the
        // fourth asks to quit.
        if (options.frames && frame > *options.frames) loop.Quit();
        if (options.seconds && loop.UnscaledTime() - startTime >= *options.seconds) loop.Quit();
    });
    World world(&loop);
    worldPtr = &world;
    Loom::Instance();

    std::string error;
    // These two templates have to be in the library before "Main" is loaded below; the remaining
    // scenes come through the provider when they are first needed.
    if (!AddShellScenes(world.Scenes().Templates(), platformDir, &error)) {
        std::cerr << "dova: " << error << "\n(build the asset set first: cmake --build build)\n";
        return 1;
    }
    UseBundleScenes(world.Scenes().Templates());

    std::unique_ptr<SceneShots> shots;
    if (options.screenshotDir && sdl)
        shots = std::make_unique<SceneShots>(*options.screenshotDir, *sdl);
    std::unique_ptr<EventShots> eventShots;
    // Without an SDL renderer there is nothing to capture; shotOn being non-empty guarantees that
    // the folder is set.
    if (!options.shotOn.empty() && sdl)
        eventShots = std::make_unique<EventShots>(*options.screenshotDir, *sdl, options.shotOn);
    world.Scenes().sceneLoaded.Subscribe([&](Scene& scene) {
        std::cout << "dova: scene " << scene.Name() << std::endl;
        if (shots) shots->SceneActivated(scene.Name());
        // What the guest button would do, for runs nobody clicks in.
        if (options.guest && scene.Name() == "Login")
            UserController::Instance().Login(LoginType::Guest);
    });
    // Observed with a low priority, so the table view (when there is one) sees the event first;
    // the file is replaced whole so a reader never sees half of it.
    int reportObserver = 0;
    if (options.report) {
        Store::Root().Register(
            &reportObserver, "board.finished",
            [&](Store*, ObserverCallbackEventArgs&) {
                JsonArrayPtr players = Store::Root().GetArray("board.players");
                // A missing player list is written as an empty array, so the report is still valid
                // JSON.
                std::string text = players ? JsonLite::SerializeObject(Value(players)) : "[]";
                // The temporary file lies beside the target, so the rename stays within one
                // folder.
                fs::path temporary = *options.report;
                temporary += ".part";
                {
                    // The enclosing block closes the stream, and so flushes it, before the file is
                    // renamed.
                    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
                    out << text << "\n";
                }
                std::error_code ec;
                fs::rename(temporary, *options.report, ec);
                if (ec)
                    std::cerr << "dova: cannot write " << options.report->string() << ": "
                              << ec.message() << "\n";
                else
                    std::cout << "dova: board finished, report " << options.report->string()
                              << std::endl;
            },
            -100);
    }
    loop.Render.Subscribe([&] {
        if (sdl) {
            sdl->Render(world);
            // Counted after drawing, so a picture shows the frame that has just been rendered.
            if (shots) shots->Rendered();
            if (eventShots) eventShots->Rendered();
        } else {
            headless->Render(world);
        }
    });
    // Serves twice: its address is the observer key, and its value is the last state printed. -1
    // differs from each named state, so the first of those is printed.
    int lastState = -1;
    Store::Root().Updated(&lastState, "network.state", [&](Store*, ObserverCallbackEventArgs& e) {
        if (e.Context.IsNull()) return;
        int state = JsonUtil::ConvertTo<int>(e.Context, -1);
        // A repeated state is not printed again.
        if (state == lastState) return;
        lastState = state;
        std::cout << "dova: network " << StateName(state) << std::endl;
    });

    if (!options.headless) {
        std::string audioError;
        // A missing audio device does not stop the run; the client goes on without a backend being
        // set.
        if (auto backend = SdlAudioBackend::Open(&audioError))
            AudioManager::Instance().SetBackend(std::move(backend));
        // The packed voices, effects and music: an updated set first, else the installed one.
        fs::path sounds = Paths::CacheDirectory() / "sounds";
        // The installed set is tried only when the updated one registered nothing.
        if (SoundBundles::RegisterInstalled(AssetBundleManager::AssetBundlePath(), sounds) == 0)
            (void)SoundBundles::RegisterInstalled(platformDir, sounds);
    }

    if (!world.Scenes().LoadScene("Main", LoadSceneMode::Single, &error)) {
        std::cerr << "dova: cannot load the first scene: " << error << "\n";
        return 1;
    }
    // Installed once set-up is complete, replacing any handler set earlier, so that an interrupt
    // ends the loop and the teardown below still runs.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    loop.Run();

    // The last picture is taken while the scene and App still exist, and the event pictures stop
    // before App is destroyed.
    if (shots) shots->Final();
    eventShots.reset();
    if (App::Exists()) App::Destroy();
    // The root store is not owned by this function, while both observers refer to its locals, so
    // they are removed before it returns. This follows the destruction of App, so a state change
    // raised there still reaches lastState.
    Store::Root().Unregister(&lastState);
    Store::Root().Unregister(&reportObserver);
    // The frame that asked to quit is not counted: with --frames 3 the counter stands at 4 and 3
    // is printed.
    std::cout << "dova: finished after " << frame - 1 << " frames, network " << StateName(lastState)
              << std::endl;
    return 0;
}

}  // namespace
}  // namespace dova

int main(int argc, char** argv) {
    return dova::Run(argc, argv);
}
