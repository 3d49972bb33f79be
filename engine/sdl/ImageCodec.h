#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Image.h"

namespace dova {

/// PNG and JPEG decoding and encoding (SDL2_image); installed as the engine's `PictureCodec`
/// for the code that must not link SDL.
class ImageCodec {
public:
    /// The picture in a PNG or JPEG file's bytes: RGBA32 when the file has transparency, else
    /// RGB24. Empty when the bytes are not a picture.
    static std::optional<Image> Decode(std::string_view bytes);
    /// The picture as a JPEG file (quality 1 to 100; the client uses 75). Throws
    /// std::runtime_error when encoding fails.
    static std::string EncodeJpeg(const Image& image, int quality = 75);
    /// The picture as a PNG file. Throws std::runtime_error when encoding fails.
    static std::string EncodePng(const Image& image);
    /// Makes this codec the engine's `PictureCodec`.
    static void InstallAsPictureCodec();
};

}  // namespace dova
