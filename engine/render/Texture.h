#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dova {

/// A picture the renderers can draw: its size and either its pixels (RGBA, 8 bits a channel,
/// rows from the top) or the file they come from. Each texture has its own id, by which the
/// renderers keep their copies.
class Texture {
public:
    Texture(std::string name, int width, int height);

    /// A texture of one colour, e.g. for plain-coloured images and tests.
    static std::shared_ptr<Texture> Solid(std::string name, int width, int height,
                                          std::uint32_t rgba);
    /// A texture from a picture file, decoded by the installed loader; null (with `error` set)
    /// when there is no loader or the file cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string* error = nullptr);
    /// Decodes a picture file into a texture; the SDL layer installs one.
    using Loader = std::function<std::shared_ptr<Texture>(const std::string& path, std::string*)>;
    static void SetLoader(Loader loader);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint64_t Id() const { return id_; }
    /// RGBA pixels, rows from the top; empty when the texture only names its file.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    void SetPixels(std::vector<std::uint8_t> rgba);
    /// Bumped on every pixel change, so renderers know to upload again.
    std::uint64_t Version() const { return version_; }

private:
    std::string name_;
    int width_, height_;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
    std::vector<std::uint8_t> pixels_;
};

/// Textures by name, process-wide (raw images and atlases look theirs up here).
class TextureLibrary {
public:
    static void Add(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Texture> Find(std::string_view name);
    static void Clear();
};

}  // namespace dova
