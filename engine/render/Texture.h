#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dova {

class Image;

/// A picture the renderers can draw: its size and either its pixels (RGBA, 8 bits a channel,
/// rows from the top) or the file they come from. Each texture has its own id, by which the
/// renderers keep their copies.
class Texture {
public:
    Texture(std::string name, int width, int height);

    /// A texture of one colour, e.g. for plain-coloured images and tests.
    static std::shared_ptr<Texture> Solid(std::string name, int width, int height,
                                          std::uint32_t rgba);
    /// A texture of an in-memory picture (RGB24 or RGBA32).
    static std::shared_ptr<Texture> FromImage(std::string name, const Image& image);
    /// A texture from a picture file, decoded by the installed loader; null (with `error` set)
    /// when there is no loader or the file cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string* error = nullptr);
    /// Decodes a picture file into a texture; the SDL layer installs one.
    using Loader = std::function<std::shared_ptr<Texture>(const std::string& path, std::string*)>;
    static void SetLoader(Loader loader);

    /// A texture of a PNG file's bytes: its size is read from the header at once, its pixels
    /// are decoded on first use by the installed decoder (headless programs, which install none,
    /// never pay for it). Null (with `error`) when the bytes are no PNG picture.
    [[nodiscard]] static std::shared_ptr<Texture> FromPng(std::string name,
                                            std::shared_ptr<const std::string> bytes,
                                            std::string* error = nullptr);
    /// Decodes picture bytes into RGBA pixels of the given size; false when it cannot.
    using Decoder = std::function<bool(std::string_view bytes, int width, int height,
                                       std::vector<std::uint8_t>& rgba)>;
    static void SetDecoder(Decoder decoder);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint64_t Id() const { return id_; }
    /// RGBA pixels, rows from the top; empty when the texture only names its file (or holds
    /// undecoded bytes and no decoder is installed).
    const std::vector<std::uint8_t>& Pixels() const;
    void SetPixels(std::vector<std::uint8_t> rgba);
    /// Bumped on every pixel change, so renderers know to upload again.
    std::uint64_t Version() const { return version_; }

private:
    std::string name_;
    int width_, height_;
    std::uint64_t id_;
    std::uint64_t version_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    // Encoded bytes not yet decoded; dropped once decoded.
    mutable std::shared_ptr<const std::string> encoded_;
};

/// Textures by name, process-wide (raw images and atlases look theirs up here).
class TextureLibrary {
public:
    static void Add(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Texture> Find(std::string_view name);
    static void Clear();
};

}  // namespace dova
