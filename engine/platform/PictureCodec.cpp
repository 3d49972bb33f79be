/*
 * Holds the one installed codec and passes the static calls on to it. Each call copies the shared
 * pointer under the lock and then works without the lock, so decoding on several threads does not
 * queue up, and a codec replaced in the meantime lives until its last call ends. An implementation
 * must therefore allow calls from several threads at once.
 */
#include "engine/platform/PictureCodec.h"

#include <mutex>
#include <stdexcept>

namespace dova {

namespace {

// Installed once at start-up and read from worker threads (the caches decode off the main one).
std::mutex& Guard() {
    static std::mutex mutex;
    return mutex;
}

// A local static is built on first use, so Install also works during the start-up of other static
// objects. Touch the slot only with Guard() held.
std::shared_ptr<PictureCodec>& Slot() {
    static std::shared_ptr<PictureCodec> codec;
    return codec;
}

std::shared_ptr<PictureCodec> Installed() {
    std::lock_guard lock(Guard());
    return Slot();
}

std::shared_ptr<PictureCodec> Require() {
    auto codec = Installed();
    if (!codec) throw std::runtime_error("no picture codec installed");
    return codec;
}

}  // namespace

void PictureCodec::Install(std::shared_ptr<PictureCodec> codec) {
    std::lock_guard lock(Guard());
    Slot() = std::move(codec);
}

std::optional<Image> PictureCodec::Decode(std::string_view bytes) {
    auto codec = Installed();
    // Without a codec decoding gives an empty result, the same as for bytes that are no picture,
    // while encoding throws through Require.
    if (!codec) return std::nullopt;
    return codec->DecodePicture(bytes);
}

std::string PictureCodec::EncodeJpeg(const Image& image, int quality) {
    return Require()->EncodePictureJpeg(image, quality);
}

std::string PictureCodec::EncodePng(const Image& image) {
    return Require()->EncodePicturePng(image);
}

}  // namespace dova
