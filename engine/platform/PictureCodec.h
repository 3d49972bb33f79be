#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Image.h"

namespace dova {

/// PNG and JPEG decoding and encoding for code that must not link a platform library (the
/// caches, screen captures). The engine holds no codec itself: a platform library installs one
/// (the SDL library's `ImageCodec::InstallAsPictureCodec`). Until then nothing decodes and
/// encoding throws std::runtime_error.
class PictureCodec {
public:
    virtual ~PictureCodec() = default;

    /// Makes the codec the one every call below uses; null removes it.
    static void Install(std::shared_ptr<PictureCodec> codec);

    /// The picture in a PNG or JPEG file's bytes; empty when the bytes are not a picture.
    [[nodiscard]] static std::optional<Image> Decode(std::string_view bytes);
    /// The picture as a JPEG file (quality 1 to 100).
    [[nodiscard]] static std::string EncodeJpeg(const Image& image, int quality = 75);
    /// The picture as a PNG file.
    [[nodiscard]] static std::string EncodePng(const Image& image);

protected:
    virtual std::optional<Image> DecodePicture(std::string_view bytes) const = 0;
    virtual std::string EncodePictureJpeg(const Image& image, int quality) const = 0;
    virtual std::string EncodePicturePng(const Image& image) const = 0;
};

}  // namespace dova
