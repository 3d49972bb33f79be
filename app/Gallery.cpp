/*
 * Renders the window and scene templates of an asset set to PNG files and gathers the results in
 * an HTML index. Run first lists the templates found in the bundles, then reads the samples of
 * each. For each sample it builds a Stage, loads the scene or a host scene with the window in it,
 * raises the sample's actions, advances a manual clock and saves the picture. The stage resets
 * process-wide state such as the root store and the navigation, so pictures must be drawn one
 * after another. A problem with one picture is noted in its entry and the run goes on.
 */
#include "app/Gallery.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/GalleryRecords.h"
#include "core/Loom.h"
#include "app/App.h"
#include "app/Main.h"
#include "app/ShellComponents.h"
#include "core/Store.h"
#include "json/JsonLite.h"
#include "core/JsonUtil.h"
#include "engine/bundle/Asset.h"
#include "engine/bundle/AssetBundleManifest.h"
#include "engine/bundle/Bundle.h"
#include "engine/input/Screen.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/sdl/SdlRenderer.h"
#include "net/bundle/AssetBundleManager.h"
#include "net/NetworkSeam.h"
#include "net/bundle/AssetsHelper.h"
#include "ui/Navigation.h"
#include "ui/UIWindowController.h"
#include "ui/UIComponents.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

constexpr double kDefaultSeconds = 1.0;
// Each second of a sample is played frame by frame, so this bounds the work per picture and keeps
// the frame count well within an int.
constexpr double kMaxSeconds = 60.0;
constexpr const char* kHostScene = "GalleryHost";

// The scene windows open in: a neutral ground, the window controller stretched over the canvas,
// and the listener that answers "toast.pop", "window.show" and the message-box actions.
constexpr const char* kHostTemplate = R"({"nodes": [
  {"name": "Canvas",
   "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [
     {"name": "Ground",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                      "sizeDelta": [0, 0]},
                     {"type": "Image", "color": "#3A4250"}]},
     {"name": "Windows",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                      "sizeDelta": [0, 0]},
                     {"type": "UIWindowController"}]}]},
  {"name": "Listener", "components": [{"type": "UIGameEventListenerAcrossScenes"}]}
]})";

// The variant becomes part of the PNG's file name, so dots and path separators are refused, as are
// empty texts and those over 40 characters.
bool SafeVariant(const std::string& text) {
    return !text.empty() && text.size() <= 40 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '_' || c == '-';
           });
}

// The inner cast matters: std::tolower is undefined for negative values, which a plain char may
// hold for bytes outside ASCII.
std::string Lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Fits element text and attributes in double quotes. Single quotes pass through unchanged, so the
// index page must keep to double-quoted attributes.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Turns off, in a template's JSON, every component of the named types, so that their OnEnable
// and Start never run (components that would start the application or a connection).
void MakeInert(const Value& node, const std::set<std::string>& types) {
    // With no types named the tree needs no walk. Otherwise the root's "nodes" and each node's
    // "children" are followed recursively.
    if (types.empty()) return;
    if (JsonArrayPtr nodes = JsonUtil::GetArray(node, "nodes"))
        for (const Value& child : *nodes) MakeInert(child, types);
    if (JsonArrayPtr components = JsonUtil::GetArray(node, "components")) {
        for (const Value& component : *components) {
            auto type = JsonUtil::GetString(component, "type");
            // The change is made through the component's object pointer, so the caller's JSON tree
            // is edited in place although the node is passed as const.
            if (type && types.count(*type) && component.IsObject())
                component.ObjectPtr()->Set("enabled", false);
        }
    }
    if (JsonArrayPtr children = JsonUtil::GetArray(node, "children"))
        for (const Value& child : *children) MakeInert(child, types);
}

/// One sample of a template, as read from its file.
struct Sample {
    // Empty only for a first sample that names none; unique within its file.
    std::string variant;
    std::string title;
    // Handed to the window when it is opened; stays null when the sample gives no "data".
    Value data;
    JsonObjectPtr store;
    JsonArrayPtr actions;
    /// Answers of lobby requests by route, for views that ask the server for what they show.
    JsonObjectPtr replies;
    // Names of the component types to turn off before the template is loaded.
    std::set<std::string> inert;
    // Time on the manual clock between the actions and the picture, not real time.
    double seconds = kDefaultSeconds;
};

/// While it lives, requests get the sample's reply of their route on the next frame (copied,
/// so views may change it); other routes get none.
class SampleReplies {
public:
    // Without replies the request hook is left untouched, and the destructor then leaves it alone
    // too.
    explicit SampleReplies(const JsonObjectPtr& replies) {
        if (!replies) return;
        installed_ = true;
        NetworkSeam::RequestImpl = [replies](const std::string& route, const JsonObjectPtr&,
                                             NetworkSeam::Responded respond, bool, bool, bool) {
            const Value* reply = replies->Find(route);
            // A route without an object as its reply returns without calling back, so the view
            // that asked stays in its waiting state, which is then what the picture shows.
            if (!reply || !reply->IsObject() || !respond) return;
            JsonObjectPtr copy = JsonUtil::Copy(*reply).AsObject();
            // The answer is queued rather than given at once, so a view is not called back from
            // inside its own request.
            Loom::Instance().InvokeOnMainThread([respond, copy] { respond(copy); });
        };
    }
    ~SampleReplies() {
        // The hook is emptied, not put back to an earlier value, so these objects must not be
        // nested.
        if (installed_) NetworkSeam::RequestImpl = nullptr;
    }
    SampleReplies(const SampleReplies&) = delete;
    SampleReplies& operator=(const SampleReplies&) = delete;

private:
    bool installed_ = false;
};

/// A value as the sample means it: `"record": "Type"` beside it makes it that record.
bool SampleValue(const Value& holder, const char* key, Value& out, std::string* error) {
    // A missing key counts as success and leaves `out` as it was; callers pass a null Value and so
    // get null for an absent entry.
    JsonObject* object = holder.ObjectPtr();
    if (!object || !object->Contains(key)) return true;
    out = JsonUtil::Copy(object->Get(key));
    // The type name stands next to the value, not inside it: {"data": {...}, "record":
    // "MessageBox"} turns the "data" object into a MessageBox. A null result means the record
    // could not be made, with the reason in `error`.
    if (auto record = JsonUtil::GetString(holder, "record")) {
        out = GalleryRecords::Make(*record, out, error);
        return !out.IsNull();
    }
    return true;
}

bool ReadSample(const Value& json, std::size_t index, Sample& sample, std::string* error) {
    if (!json.IsObject()) {
        *error = "sample " + std::to_string(index + 1) + " is not an object";
        return false;
    }
    sample.variant = JsonUtil::GetString(json, "variant").value_or("");
    // The index counts from zero, so the second sample of a list, at index 1, is named "2" when it
    // gives no variant.
    if (index > 0 && sample.variant.empty()) sample.variant = std::to_string(index + 1);
    if (!sample.variant.empty() && !SafeVariant(sample.variant)) {
        *error = "variant \"" + sample.variant + "\" may hold only letters, digits, _ and -";
        return false;
    }
    sample.title = JsonUtil::GetString(json, "title").value_or("");
    if (!SampleValue(json, "data", sample.data, error)) return false;
    sample.store = JsonUtil::GetJsonObject(json, "store");
    sample.actions = JsonUtil::GetArray(json, "actions");
    sample.replies = JsonUtil::GetJsonObject(json, "replies");
    if (sample.actions) {
        // Keys are checked here because RaiseActions later dereferences them without a test.
        for (const Value& action : *sample.actions) {
            if (!JsonUtil::GetString(action, "key")) {
                *error = "every action needs a \"key\"";
                return false;
            }
        }
    }
    // List items that are not strings are skipped.
    if (JsonArrayPtr inert = JsonUtil::GetArray(json, "inert"))
        for (const Value& type : *inert)
            if (const auto s = type.TryGetString()) sample.inert.insert(*s);
    sample.seconds = JsonUtil::GetDouble(json, "seconds", kDefaultSeconds);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(sample.seconds >= 0 && sample.seconds <= kMaxSeconds)) {
        *error = "\"seconds\" must lie between 0 and 60";
        return false;
    }
    return true;
}

/// The samples of a file: one object, or a list of them (one picture each).
bool ReadSamples(const fs::path& file, std::vector<Sample>& samples, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "no sample " + file.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    Value json;
    // A file that parses to a bare number, string or null is refused as well, since no sample can
    // be read from it.
    if (!JsonLite::TryDeserializeObject(text.str(), json) || !(json.IsObject() || json.IsArray())) {
        *error = file.string() + ": not a JSON object or list";
        return false;
    }
    std::vector<Value> items;
    // A single object is treated as a list of one, so it gets index 0 and may go without a
    // variant.
    if (json.IsArray())
        items.assign(json.ArrayPtr()->begin(), json.ArrayPtr()->end());
    else
        items.push_back(json);
    if (items.empty()) {
        *error = file.string() + ": no sample in the list";
        return false;
    }
    std::set<std::string> variants;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Sample sample;
        if (!ReadSample(items[i], i, sample, error)) {
            *error = file.string() + ": " + *error;
            return false;
        }
        // Two equal variants would write to the same PNG. Default names count too: if the first
        // sample is called "2" and the second has no name, both become "2" and the file is
        // refused.
        if (!variants.insert(sample.variant).second) {
            *error = file.string() + ": two samples named \"" + sample.variant + "\"";
            return false;
        }
        samples.push_back(std::move(sample));
    }
    return true;
}

/// The world of one picture: a fresh store, main-thread queue, navigator and window list on
/// a manual clock, so no picture depends on the one before.
class Stage {
public:
    // The old main-thread queue goes first, before the frame loop gets its new clock. The new
    // queue, navigation and window list are set up next, and the world comes last because it is
    // built on the reset loop.
    Stage() {
        Loom::Destroy();
        clock_ = std::make_shared<ManualClock>();
        FrameLoop::Main().Reset(clock_);
        FrameLoop::Main().SetTargetFrameRate(FrameLoop::kDefaultFrameRate);
        Store::Root().GetData()->Clear();
        Loom::Instance();
        Navigation::Instance().Reset();
        UIWindowController::ResetShared();
        // Each picture is the first start of its scene, with the manifest loaded (a scene met
        // again unloads every bundle).
        Main::ResetStatics();
        // The manifest is read again only when none is loaded. The outcome is kept for Ready,
        // which the caller must check before loading anything.
        ok_ = AssetBundleManager::Manifest() || AssetBundleManager::InitManifest(1);
        world_ = std::make_unique<World>(&FrameLoop::Main());
    }
    ~Stage() {
        // The world goes first, so that its components are torn down while the window list,
        // navigation, store and queue they may use are still there.
        world_.reset();
        UIWindowController::ResetShared();
        Navigation::Instance().Reset();
        Store::Root().GetData()->Clear();
        Loom::Destroy();
    }
    World& world() { return *world_; }
    [[nodiscard]] bool Ready() const { return ok_; }

private:
    bool ok_ = false;
    std::shared_ptr<ManualClock> clock_;
    std::unique_ptr<World> world_;
};

/// The template's JSON text with the sample's inert components turned off.
std::string Prepared(std::string_view text, const std::set<std::string>& inert) {
    // Without inert types the text is passed on untouched, with no round trip through the JSON
    // parser.
    if (inert.empty()) return std::string(text);
    Value json = JsonLite::DeserializeObject(text);
    MakeInert(json, inert);
    return JsonLite::SerializeObject(json);
}

bool RaiseActions(const Sample& sample, std::string* error) {
    if (!sample.actions) return true;
    // Actions are raised in list order with no frame run between them, and the first failure ends
    // the list.
    for (const Value& action : *sample.actions) {
        Value context;
        if (!SampleValue(action, "context", context, error)) return false;
        const std::string key = *JsonUtil::GetString(action, "key");
        // A false result is taken to mean that no observer completed the action. That fails the
        // picture, which catches misspelt keys.
        if (!Store::Root().Do(key, context)) {
            *error = "nothing answered the action \"" + key + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace

bool Gallery::Run(std::ostream& out, std::ostream& err) {
    entries_.clear();
    // Templates name their components by type, so the types must be registered before the first
    // template is loaded.
    RegisterUiComponents(ComponentRegistry::Default());
    RegisterShellComponents(ComponentRegistry::Default());
    const fs::path platformDir = options_.assets / "Android";
    // The set is read where it lies; the folders the client would use come back afterwards.
    struct RestorePaths {
        // The members read the current folders when the struct is made, which must therefore
        // happen before SetAssetPaths below. The destructor puts them back on every way out of
        // Run, early returns included.
        fs::path persistent = AssetBundleManager::PersistentAssetsPath();
        fs::path packaged = AssetBundleManager::StreamAssetsPath();
        ~RestorePaths() { AssetBundleManager::SetAssetPaths(persistent, packaged); }
    } restorePaths;
    // Both folders point at the same place, so the persistent and the packaged lookup see one and
    // the same set.
    AssetBundleManager::SetAssetPaths(platformDir, platformDir);
    if (!AssetBundleManager::InitManifest(1)) {
        err << "dova: gallery: no asset set in " << platformDir.string() << "\n";
        return false;
    }
    SdlRenderer::Options rendererOptions;
    rendererOptions.offscreen = true;
    std::string error;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::Create(rendererOptions, &error);
    if (!renderer) {
        err << "dova: gallery: cannot open the renderer: " << error << "\n";
        return false;
    }
    // Code that asks Screen for its size must get the size of the picture being rendered.
    Screen::SetSize(renderer->Width(), renderer->Height());
    std::error_code ec;
    fs::create_directories(options_.out, ec);
    if (ec) {
        err << "dova: gallery: cannot make " << options_.out.string() << ": " << ec.message()
            << "\n";
        return false;
    }

    // The engine's chatter stays out of the gallery's output; its errors go with the picture.
    std::vector<std::string> errors;
    // Guards `errors`, so the hook can be called from whichever thread writes to the log.
    std::mutex errorsMutex;
    // DOVA_GALLERY_LOG=1 keeps the whole log on the terminal.
    const char* verbose = std::getenv("DOVA_GALLERY_LOG");
    Log::SetEcho(verbose && *verbose == '1');
    // The hook refers to local variables of Run, so it has to be removed before they go out of
    // scope.
    const Log::HookId hook = Log::AddHook([&](const LogLine& line) {
        if (line.Kind == LogKind::Error || line.Kind == LogKind::Exception ||
            line.Kind == LogKind::Assert) {
            std::lock_guard lock(errorsMutex);
            errors.push_back(line.Text);
        }
    });

    // Every window and scene template of the set, by bundle.
    struct Found {
        std::string kind, bundle, name;
    };
    // Only names are kept, as each bundle opened below goes out of scope with its loop pass; the
    // drawing loop fetches the assets again through the asset manager.
    std::vector<Found> found;
    for (const std::string& bundleName : AssetBundleManager::Manifest()->GetAllAssetBundles()) {
        const bool window = bundleName.rfind("window/", 0) == 0;
        const bool scene = bundleName.rfind("scenes/", 0) == 0;
        if (!window && !scene) continue;
        BundleOpenResult opened = Bundle::Open(platformDir / bundleName);
        if (!opened.bundle) {
            // A bundle that cannot be opened still gets an entry, without a picture, so that it
            // appears on the page and makes the run fail.
            entries_.push_back({window ? "window" : "scene", bundleName, bundleName, "", "", "",
                                "cannot open the bundle: " + opened.error});
            continue;
        }
        if (scene) {
            for (const std::string& path : opened.bundle->GetAllScenePaths())
                found.push_back({"scene", bundleName, path});
        } else {
            // A window bundle may hold other JSON too, so the template is the entry whose
            // lowercase name equals the folder: "window/messagebox" gives "messagebox", which
            // matches "MessageBox".
            const std::string folder = bundleName.substr(std::string("window/").size());
            for (const Bundle::Entry& entry : opened.bundle->Entries())
                if (entry.kind == AssetKind::Json && Lower(entry.name) == folder)
                    found.push_back({"window", bundleName, entry.name});
        }
    }

    for (const Found& f : found) {
        // For a window this gives, for example, bundles/window/messagebox/MessageBox.sample.json.
        const fs::path sampleFile = options_.samples / "bundles" / f.bundle / (f.name + ".sample.json");
        std::vector<Sample> samples;
        std::string problem;
        // The reason stays in `problem` and goes into the entry, so the picture counts as failed
        // even when it draws well. Samples read before the bad one are discarded.
        if (!ReadSamples(sampleFile, samples, &problem)) {
            // Still drawn, bare, so the page shows what lacks its sample.
            samples.assign(1, Sample{});
        }
        for (const Sample& sample : samples) {
            Entry entry{f.kind, f.bundle, f.name, sample.variant, sample.title, "", problem};
            // Gives "window-MessageBox.png" for an unnamed sample and "window-MessageBox-long.png"
            // for the variant "long".
            const std::string file =
                (f.kind == "scene" ? "scene-" : "window-") + f.name +
                (sample.variant.empty() ? "" : "-" + sample.variant) + ".png";
            std::string drawError;
            // An exception ends only this picture. Leaving the block also tears down the stage, so
            // the checks after it run with the world already gone.
            try {
                Stage stage;
                World& world = stage.world();
                if (!stage.Ready()) throw std::runtime_error("the asset manifest cannot be read");
                // The store is filled before the scene loads, so views find the sample's values
                // when they start.
                if (sample.store) Store::Root().Set(sample.store);
                // Declared after the stage and so destroyed before it: while the world is torn
                // down, the canned replies are no longer installed.
                SampleReplies replies(sample.replies);
                TemplateLibrary& library = world.Scenes().Templates();
                bool loaded = true;
                if (f.kind == "scene") {
                    AssetPtr asset = AssetBundleManager::GetAsset(f.bundle, f.name);
                    if (!asset) {
                        drawError = "cannot read the scene";
                        loaded = false;
                    } else {
                        library.AddText(f.name, Prepared(asset->Bytes(), sample.inert));
                        loaded = world.Scenes().LoadScene(f.name, LoadSceneMode::Single, &drawError);
                    }
                } else {
                    library.AddText(kHostScene, kHostTemplate);
                    loaded = world.Scenes().LoadScene(kHostScene, LoadSceneMode::Single, &drawError);
                    if (loaded) {
                        // The loader stays installed after this sample's pass, so it holds its own
                        // copy of the set and not a reference to the sample.
                        const std::set<std::string> inert = sample.inert;
                        UIWindowController::SetWindowLoader(
                            [inert](std::string_view name) -> std::shared_ptr<const Template> {
                                AssetPtr asset = AssetsHelper::LoadWindow(name);
                                if (!asset) return nullptr;
                                std::string parseError;
                                return Template::Parse(std::string(name),
                                                       Prepared(asset->Bytes(), inert), &parseError);
                            });
                        // Gives the host scene's components one frame to start before a window is
                        // asked for.
                        FrameLoop::Main().RunFrames(1);
                        if (!UIWindowController::CreateWindow(f.name, UIWindowState::Show,
                                                              sample.data)) {
                            drawError = "the window could not be opened";
                            loaded = false;
                        }
                    }
                }
                if (loaded) {
                    // The loaded views get a frame to start and register their observers before
                    // the actions are raised.
                    FrameLoop::Main().RunFrames(1);
                    if (RaiseActions(sample, &drawError)) {
                        // The product is cut to whole frames. At 0 seconds no further frame is run
                        // and the picture shows the state right after the actions.
                        const int frames =
                            static_cast<int>(sample.seconds * FrameLoop::kDefaultFrameRate);
                        if (frames > 0) FrameLoop::Main().RunFrames(frames);
                        renderer->Render(world);
                        // The file name is recorded only after a successful save, so the index
                        // never links to a picture that was not written.
                        if (renderer->SavePng((options_.out / file).string(), &drawError))
                            entry.file = file;
                    }
                }
            } catch (const std::exception& e) {
                drawError = std::string("exception: ") + e.what();
            }
            // A picture never connects: a scene logic that starts the client must be inert.
            if (App::Exists()) {
                // Destroyed here so that the next picture does not begin with an application
                // already present.
                App::Destroy();
                drawError += std::string(drawError.empty() ? "" : "; ") +
                             "the application was started (list its component under \"inert\")";
            }
            {
                std::lock_guard lock(errorsMutex);
                // A logged error makes the entry fail even if its PNG was saved. The list is
                // emptied afterwards so that the next picture does not inherit these lines.
                for (const std::string& line : errors)
                    drawError += std::string(drawError.empty() ? "" : "; ") + "log: " + line;
                errors.clear();
            }
            if (!drawError.empty())
                entry.problem += (entry.problem.empty() ? "" : "; ") + drawError;
            if (entry.problem.empty())
                out << "dova: gallery " << (options_.out / file).string() << std::endl;
            else
                err << "dova: gallery: " << f.kind << " " << f.name
                    << (sample.variant.empty() ? "" : " (" + sample.variant + ")") << ": "
                    << entry.problem << "\n";
            entries_.push_back(std::move(entry));
        }
    }
    // The last sample's loader and the loaded bundles are dropped while the log hook is still in
    // place.
    UIWindowController::SetWindowLoader(nullptr);
    AssetBundleManager::UnloadAllBundles();
    Log::RemoveHook(hook);
    Log::SetEcho(true);

    // The index: every picture with its name, its sample's title and any problem.
    std::ofstream index(options_.out / "index.html", std::ios::binary | std::ios::trunc);
    index << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>dova gallery</title>\n"
             "<style>body{font-family:sans-serif;background:#222;color:#eee}"
             "figure{display:inline-block;margin:8px;vertical-align:top}"
             "img{width:667px;border:1px solid #555}.bad{color:#f66}</style></head><body>\n"
             "<h1>dova gallery</h1>\n";
    bool good = true;
    for (const Entry& e : entries_) {
        // One entry with a problem is enough to make the result false, yet the remaining entries
        // are still written.
        good = good && e.problem.empty();
        index << "<figure>";
        if (!e.file.empty()) index << "<img src=\"" << HtmlEscape(e.file) << "\" alt=\"\">";
        index << "<figcaption><b>" << HtmlEscape(e.kind + " " + e.name) << "</b>"
              << (e.variant.empty() ? "" : " (" + HtmlEscape(e.variant) + ")")
              << (e.title.empty() ? "" : " — " + HtmlEscape(e.title));
        if (!e.problem.empty()) index << "<br><span class=\"bad\">" << HtmlEscape(e.problem) << "</span>";
        index << "</figcaption></figure>\n";
    }
    index << "</body></html>\n";
    // One check at the end covers everything: a stream that failed to open or to write stays
    // failed and ignores later output.
    if (!index) {
        err << "dova: gallery: cannot write " << (options_.out / "index.html").string() << "\n";
        return false;
    }
    out << "dova: gallery " << entries_.size() << " pictures, index "
        << (options_.out / "index.html").string() << std::endl;
    return good;
}

}  // namespace dova
