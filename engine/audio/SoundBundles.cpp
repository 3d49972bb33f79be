#include "engine/audio/SoundBundles.h"

#include <fstream>
#include <system_error>

#include "engine/audio/AudioManager.h"
#include "engine/bundle/Bundle.h"
#include "engine/runtime/Log.h"

namespace dova {

namespace fs = std::filesystem;

namespace {

bool PlainName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

/// Writes the sound once (again only when its size changed); the path, or "" on failure.
std::string Extract(const Bundle& bundle, const Bundle::Entry& entry, const fs::path& cacheDir) {
    if (!PlainName(entry.name)) {
        Log::Warning("sound bundle " + bundle.Name() + ": skipped asset name " + entry.name);
        return {};
    }
    std::string folder = bundle.Name();
    for (char& c : folder)
        if (c == '/') c = '_';
    fs::path dir = cacheDir / folder;
    fs::path file = dir / (entry.name + ".wav");
    std::error_code ec;
    if (fs::file_size(file, ec) == entry.length && !ec) return file.string();
    auto asset = bundle.LoadAsset(entry.name);
    if (!asset) return {};
    fs::create_directories(dir, ec);
    fs::path partial = file;
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(asset->Bytes().data(), static_cast<std::streamsize>(asset->Bytes().size()));
        if (!out) {
            Log::Warning("cannot write sound " + partial.string());
            return {};
        }
    }
    fs::rename(partial, file, ec);
    if (ec) {
        Log::Warning("cannot write sound " + file.string() + ": " + ec.message());
        return {};
    }
    return file.string();
}

}  // namespace

int SoundBundles::RegisterGroups(const Bundle& bundle, const fs::path& cacheDir,
                                 std::string_view bus) {
    int n = 0;
    for (const auto& entry : bundle.Entries()) {
        if (entry.kind != AssetKind::Sound) continue;
        std::string path = Extract(bundle, entry, cacheDir);
        if (path.empty()) continue;
        SoundGroup group;
        group.name = entry.name;
        group.clips = {path};
        group.bus = std::string(bus);
        AudioManager::Instance().RegisterGroup(std::move(group));
        ++n;
    }
    return n;
}

int SoundBundles::RegisterMusic(const Bundle& bundle, const fs::path& cacheDir) {
    int n = 0;
    for (const auto& entry : bundle.Entries()) {
        if (entry.kind != AssetKind::Sound) continue;
        std::string path = Extract(bundle, entry, cacheDir);
        if (path.empty()) continue;
        AudioManager::Instance().AddMusic(entry.name, path);
        ++n;
    }
    return n;
}

int SoundBundles::RegisterInstalled(const fs::path& platformDir, const fs::path& cacheDir) {
    int n = 0;
    struct Source {
        const char* bundle;
        const char* bus;  // null: music
    };
    for (Source s : {Source{"sound/voice", "Sound2"}, Source{"sound/effect", "Sound"},
                     Source{"sound/music", nullptr}}) {
        fs::path file = platformDir / s.bundle;
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            Log::Information(std::string("no sound bundle ") + s.bundle);
            continue;
        }
        auto opened = Bundle::Open(file);
        if (!opened) {
            Log::Warning(std::string("sound bundle ") + s.bundle + ": " + opened.error);
            continue;
        }
        n += s.bus ? RegisterGroups(*opened.bundle, cacheDir, s.bus)
                   : RegisterMusic(*opened.bundle, cacheDir);
    }
    return n;
}

}  // namespace dova
