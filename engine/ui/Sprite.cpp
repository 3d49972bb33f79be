/*
 * Builds sprites and keeps a process-wide list of atlases that can be searched by name. Find
 * reaches a named atlas through Get, which asks the installed provider for one it lacks and then
 * searches the list again. g_mutex guards the list, the provider and the set of reported texts; it
 * is not recursive, so it is released before the provider or the log runs.
 */
#include "engine/ui/Sprite.h"

#include <mutex>
#include <set>
#include <vector>

#include "engine/runtime/Log.h"

namespace dova {

namespace {
std::mutex g_mutex;
SpriteAtlas::Provider g_provider;
std::set<std::string, std::less<>> g_reported;

// Asks the provider for an atlas once it is found missing; not under the lock, since loading
// the bundle registers it.
void Provide(std::string_view atlasName) {
    SpriteAtlas::Provider provider;
    {
        std::lock_guard lock(g_mutex);
        provider = g_provider;
    }
    // A provider that itself looks up a missing atlas gets null instead of being called again; the
    // flag is per thread, so other threads can still load.
    static thread_local bool providing = false;
    if (!provider || providing) return;
    providing = true;
    provider(atlasName);
    providing = false;
}
// Callers hold g_mutex while they use the list.
std::vector<std::shared_ptr<SpriteAtlas>>& Atlases() {
    static std::vector<std::shared_ptr<SpriteAtlas>> atlases;
    return atlases;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name.empty() && texture ? texture->Name() : std::move(name);
    if (texture)
        sprite->rect = {0, 0, static_cast<float>(texture->Width()),
                        static_cast<float>(texture->Height())};
    sprite->texture = std::move(texture);
    return sprite;
}

SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<Texture> texture)
    : name_(std::move(name)), texture_(std::move(texture)) {}

std::shared_ptr<Sprite> SpriteAtlas::Add(std::string name, Rect rect) {
    // The sprite takes a copy of the name because the next line moves it into the key. Replacing
    // an entry leaves the old sprite alive for whoever still holds it.
    auto sprite = std::make_shared<Sprite>(Sprite{name, texture_, rect});
    sprites_.insert_or_assign(std::move(name), sprite);
    return sprite;
}

std::shared_ptr<Sprite> SpriteAtlas::Add(std::string name, Rect rect, float left, float bottom,
                                         float right, float top) {
    auto sprite = Add(std::move(name), rect);
    sprite->borderLeft = left;
    sprite->borderBottom = bottom;
    sprite->borderRight = right;
    sprite->borderTop = top;
    return sprite;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

void SpriteAtlas::Register(std::shared_ptr<SpriteAtlas> atlas) {
    if (!atlas) return;
    std::lock_guard lock(g_mutex);
    auto& list = Atlases();
    // An atlas of the same name is replaced, and the new one goes to the end of Find's search
    // order.
    std::erase_if(list, [&](auto& a) { return a->Name() == atlas->Name(); });
    list.push_back(std::move(atlas));
}

void SpriteAtlas::Unregister(std::string_view name) {
    std::lock_guard lock(g_mutex);
    std::erase_if(Atlases(), [&](auto& a) { return a->Name() == name; });
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Get(std::string_view name) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            std::lock_guard lock(g_mutex);
            for (auto& a : Atlases())
                if (a->Name() == name) return a;
        }
        if (attempt == 0 && !name.empty()) Provide(name);
    }
    return nullptr;
}

void SpriteAtlas::SetProvider(Provider provider) {
    std::lock_guard lock(g_mutex);
    g_provider = std::move(provider);
}

void SpriteAtlas::ReportMissing(const std::string& what) {
    {
        std::lock_guard lock(g_mutex);
        if (!g_reported.insert(what).second) return;
    }
    Log::Warning(what);
}

std::shared_ptr<Sprite> SpriteAtlas::Find(std::string_view name) {
    auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        // "ui/icon" asks atlas ui for icon, and its answer stands even when null. With no such
        // atlas the whole text is tried as a sprite name in the registered atlases, earliest
        // first. Plain names do not reach the provider.
        if (auto atlas = Get(name.substr(0, slash))) return atlas->GetSprite(name.substr(slash + 1));
    }
    std::lock_guard lock(g_mutex);
    for (auto& a : Atlases())
        if (auto s = a->GetSprite(name)) return s;
    return nullptr;
}

}  // namespace dova
