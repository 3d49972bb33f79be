#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "json/JsonValue.h"

namespace dova {

/// Pixel layouts of an `Image`.
enum class PixelFormat : std::uint8_t {
    RGB24,   // 3 bytes a pixel: red, green, blue
    RGBA32,  // 4 bytes a pixel: red, green, blue, alpha
};

/// A picture in memory: rows from the top, pixels packed without padding. It stands for a
/// texture until the renderer uploads it; decoding and encoding are in `ImageCodec`. A record, so
/// that operation results and memory caches can hold it as a value.
class Image : public Record {
public:
    /// A black (transparent for RGBA32) picture; sizes below 0 count as 0.
    Image(int width, int height, PixelFormat format = PixelFormat::RGB24);

    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    PixelFormat Format() const noexcept { return format_; }
    int BytesPerPixel() const noexcept { return format_ == PixelFormat::RGB24 ? 3 : 4; }
    std::size_t Pitch() const noexcept {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(BytesPerPixel());
    }
    std::vector<std::uint8_t>& Pixels() noexcept { return pixels_; }
    const std::vector<std::uint8_t>& Pixels() const noexcept { return pixels_; }
    /// The bytes of one pixel (x from the left, y from the top); no bounds check.
    std::uint8_t* PixelAt(int x, int y) noexcept {
        return pixels_.data() + static_cast<std::size_t>(y) * Pitch() +
               static_cast<std::size_t>(x) * static_cast<std::size_t>(BytesPerPixel());
    }
    const std::uint8_t* PixelAt(int x, int y) const noexcept {
        return const_cast<Image*>(this)->PixelAt(x, y);
    }
    std::string TypeName() const override { return "Image"; }

private:
    int width_;
    int height_;
    PixelFormat format_;
    std::vector<std::uint8_t> pixels_;
};

/// Textures are shared between the caches and the views that show them.
using ImagePtr = std::shared_ptr<Image>;

}  // namespace dova
