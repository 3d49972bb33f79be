#include "engine/render/Texture.h"

#include <atomic>
#include <map>
#include <mutex>

namespace dova {

namespace {
std::atomic<std::uint64_t> g_nextId{1};
Texture::Loader g_loader;
std::mutex g_mutex;
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> library;
    return library;
}
}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height), id_(g_nextId++) {}

std::shared_ptr<Texture> Texture::Solid(std::string name, int width, int height,
                                        std::uint32_t rgba) {
    auto texture = std::make_shared<Texture>(std::move(name), width, height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = rgba >> 24;
        pixels[i + 1] = (rgba >> 16) & 0xff;
        pixels[i + 2] = (rgba >> 8) & 0xff;
        pixels[i + 3] = rgba & 0xff;
    }
    texture->SetPixels(std::move(pixels));
    return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* error) {
    Loader loader;
    {
        std::lock_guard lock(g_mutex);
        loader = g_loader;
    }
    if (!loader) {
        if (error) *error = "no picture decoder for " + path;
        return nullptr;
    }
    return loader(path, error);
}

void Texture::SetLoader(Loader loader) {
    std::lock_guard lock(g_mutex);
    g_loader = std::move(loader);
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    pixels_ = std::move(rgba);
    ++version_;
}

void TextureLibrary::Add(std::shared_ptr<Texture> texture) {
    if (!texture) return;
    std::lock_guard lock(g_mutex);
    Library().insert_or_assign(texture->Name(), std::move(texture));
}

std::shared_ptr<Texture> TextureLibrary::Find(std::string_view name) {
    std::lock_guard lock(g_mutex);
    auto it = Library().find(name);
    return it == Library().end() ? nullptr : it->second;
}

void TextureLibrary::Clear() {
    std::lock_guard lock(g_mutex);
    Library().clear();
}

}  // namespace dova
