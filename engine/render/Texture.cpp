/*
 * Makes textures from a solid colour, an image, a file or PNG bytes, and keeps a process-wide
 * library of them by name. PNG bytes stay encoded until Pixels() is first called with a decoder
 * installed; the other in-memory sources are filled at once through SetPixels. One mutex guards
 * the installed loader, the decoder and the library.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/platform/Image.h"

namespace dova {

namespace {
// Atomic, so textures made on different threads still get distinct ids; 0 is not handed out at the
// start.
std::atomic<std::uint64_t> g_nextId{1};
Texture::Loader g_loader;
Texture::Decoder g_decoder;
std::mutex g_mutex;
// Built on first call, so it is ready even for other static initialisers. Callers hold g_mutex.
// The transparent comparator lets Find search by string_view without building a string.
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Library() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> library;
    return library;
}
}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height), id_(g_nextId++) {}

// The colour is packed with red in the highest byte: 0xFF8000FF is red 255, green 128, blue 0,
// alpha 255.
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

std::shared_ptr<Texture> Texture::FromImage(std::string name, const Image& image) {
    auto texture = std::make_shared<Texture>(std::move(name), image.Width(), image.Height());
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(image.Width()) * image.Height() * 4);
    const int bpp = image.BytesPerPixel();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint8_t* p = image.PixelAt(x, y);
            std::uint8_t* q = pixels.data() + (static_cast<std::size_t>(y) * image.Width() + x) * 4;
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            // Three-byte pixels have no alpha, so they become opaque.
            q[3] = bpp == 4 ? p[3] : 255;
        }
    texture->SetPixels(std::move(pixels));
    return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* error) {
    Loader loader;
    {
        // Only the copy is made under the lock. The loader runs outside it, so a slow file blocks
        // nobody and a loader may itself use the library without deadlock.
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

void Texture::SetDecoder(Decoder decoder) {
    std::lock_guard lock(g_mutex);
    g_decoder = std::move(decoder);
}

std::shared_ptr<Texture> Texture::FromPng(std::string name,
                                          std::shared_ptr<const std::string> bytes,
                                          std::string* error) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // Reads `name` by reference, so it must not be called once the name has been moved into the
    // texture.
    auto fail = [&](const char* why) -> std::shared_ptr<Texture> {
        if (error) *error = name + ": " + why;
        return nullptr;
    };
    // 24 bytes reach just past the size: signature 8, chunk length 4, "IHDR" 4, width 4, height 4.
    if (!bytes || bytes->size() < 24 || bytes->compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
        bytes->compare(12, 4, "IHDR") != 0)
        return fail("not a PNG picture");
    // PNG numbers are big-endian: bytes 0, 0, 1, 0 read as 256.
    auto be32 = [&](std::size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes->data() + at);
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
               (std::uint32_t{p[2]} << 8) | p[3];
    };
    const std::uint32_t width = be32(16), height = be32(20);
    // Checked while still unsigned, so a huge value cannot turn negative in the cast to int below.
    if (width == 0 || height == 0 || width > 8192 || height > 8192)
        return fail("picture size out of range");
    auto texture = std::make_shared<Texture>(std::move(name), static_cast<int>(width),
                                             static_cast<int>(height));
    texture->encoded_ = std::move(bytes);
    return texture;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
    if (pixels_.empty() && encoded_) {
        Decoder decoder;
        {
            std::lock_guard lock(g_mutex);
            decoder = g_decoder;
        }
        // Without a decoder the bytes are kept, so one installed later can still decode them.
        if (decoder) {
            std::vector<std::uint8_t> rgba;
            // A result of the wrong size is refused, so callers can index by width and height
            // whenever the pixels are not empty.
            if (decoder(*encoded_, width_, height_, rgba) &&
                rgba.size() == static_cast<std::size_t>(width_) * height_ * 4)
                pixels_ = std::move(rgba);
            // A picture that does not decode stays empty and is not tried again.
            encoded_.reset();
        }
    }
    return pixels_;
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    pixels_ = std::move(rgba);
    // Drops bytes still waiting, or a later Pixels() call could decode the old picture if the new
    // pixels are empty.
    encoded_.reset();
    ++version_;
}

// A texture with the same name is replaced; holders of the old one keep it alive.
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
