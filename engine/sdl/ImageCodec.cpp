/*
 * Turns picture bytes into an Image and back through SDL surfaces. Decoding reads straight from
 * the caller's bytes and copies the result into an Image of its own. Encoding wraps the Image's
 * pixels in a surface without copying and writes through a custom SDL stream into a string. A
 * small adapter at the end offers the same functions to the engine as its PictureCodec.
 */
#include "engine/sdl/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/platform/PictureCodec.h"

namespace dova {

namespace {

void InitOnce() {
    // The decoder and both encoders come through here, so the flag keeps simultaneous first calls
    // from initializing SDL_image twice.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL stream that appends to a string, so encoders write to memory.
struct Sink {
    // Borrowed: the string must outlive the stream, and closing the stream leaves it alone.
    std::string* out;
    std::size_t position;
};

Sink* SinkOf(SDL_RWops* ops) {
    return static_cast<Sink*>(ops->hidden.unknown.data1);
}

Sint64 SinkSize(SDL_RWops* ops) {
    return static_cast<Sint64>(SinkOf(ops)->out->size());
}

Sint64 SinkSeek(SDL_RWops* ops, Sint64 offset, int whence) {
    Sink* sink = SinkOf(ops);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink->position)
                                          : static_cast<Sint64>(sink->out->size());
    Sint64 target = base + offset;
    // SDL_SetError returns -1, the failure value of a seek. A target past the end is accepted; the
    // next write then fills the gap with zero bytes.
    if (target < 0) return SDL_SetError("seek before start");
    sink->position = static_cast<std::size_t>(target);
    return target;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t SinkWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    Sink* sink = SinkOf(ops);
    std::size_t n = size * count;
    // Grows the string just as far as needed, so a write after seeking back overwrites in place:
    // with 10 bytes held and position 4, writing 8 bytes gives 12.
    if (sink->position + n > sink->out->size()) sink->out->resize(sink->position + n);
    std::memcpy(sink->out->data() + sink->position, data, n);
    sink->position += n;
    // SDL expects the number of items written, not of bytes.
    return count;
}

int SinkClose(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}

SDL_RWops* MakeSink(Sink* sink) {
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) throw std::runtime_error("out of memory");
    ops->size = SinkSize;
    ops->seek = SinkSeek;
    ops->read = SinkRead;
    ops->write = SinkWrite;
    ops->close = SinkClose;
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->hidden.unknown.data1 = sink;
    return ops;
}

SurfacePtr SurfaceOf(const Image& image) {
    Uint32 format =
        image.Format() == PixelFormat::RGB24 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    // The surface borrows the image's pixels, so the image must stay alive and unresized while the
    // surface is in use; SDL_FreeSurface does not free them. The const_cast is there because SDL
    // takes a non-const pointer.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.Pixels().data()), image.Width(), image.Height(),
        image.BytesPerPixel() * 8, static_cast<int>(image.Pitch()), format));
    if (!surface) throw std::runtime_error(std::string("cannot make surface: ") + SDL_GetError());
    return surface;
}

}  // namespace

std::optional<Image> ImageCodec::Decode(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    InitOnce();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return std::nullopt;
    // The 1 makes SDL_image close the stream, also when loading fails, so it needs no cleanup
    // here.
    SurfacePtr loaded(IMG_Load_RW(source, 1));
    if (!loaded) return std::nullopt;
    // Transparency may come from an alpha channel or from a colour key, which marks one colour as
    // transparent in a surface without alpha.
    bool alpha = loaded->format->Amask != 0 || SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) ||
                 SDL_HasColorKey(loaded.get());
    PixelFormat format = alpha ? PixelFormat::RGBA32 : PixelFormat::RGB24;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(
        loaded.get(), alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0));
    if (!converted) return std::nullopt;
    Image image(converted->w, converted->h, format);
    if (SDL_MUSTLOCK(converted.get())) SDL_LockSurface(converted.get());
    const auto* pixels = static_cast<const std::uint8_t*>(converted->pixels);
    // Copied row by row because SDL may pad its rows: five RGB24 pixels take 15 bytes in a row of
    // 16.
    for (int row = 0; row < image.Height(); ++row)
        std::memcpy(image.PixelAt(0, row),
                    pixels + static_cast<std::size_t>(row) * converted->pitch, image.Pitch());
    if (SDL_MUSTLOCK(converted.get())) SDL_UnlockSurface(converted.get());
    return image;
}

std::string ImageCodec::EncodeJpeg(const Image& image, int quality) {
    if (image.Width() == 0 || image.Height() == 0) throw std::runtime_error("empty image");
    InitOnce();
    auto surface = SurfaceOf(image);
    std::string out;
    Sink sink{&out, 0};
    // The 1 closes the stream through SinkClose, which frees the SDL_RWops; the encoded bytes stay
    // in out.
    if (IMG_SaveJPG_RW(surface.get(), MakeSink(&sink), 1, quality) != 0)
        throw std::runtime_error(std::string("cannot encode JPEG: ") + SDL_GetError());
    return out;
}

std::string ImageCodec::EncodePng(const Image& image) {
    if (image.Width() == 0 || image.Height() == 0) throw std::runtime_error("empty image");
    InitOnce();
    auto surface = SurfaceOf(image);
    std::string out;
    Sink sink{&out, 0};
    if (IMG_SavePNG_RW(surface.get(), MakeSink(&sink), 1) != 0)
        throw std::runtime_error(std::string("cannot encode PNG: ") + SDL_GetError());
    return out;
}

namespace {

// Holds no state, so one shared instance can serve all callers.
class SdlPictureCodec : public PictureCodec {
protected:
    std::optional<Image> DecodePicture(std::string_view bytes) const override {
        return ImageCodec::Decode(bytes);
    }
    std::string EncodePictureJpeg(const Image& image, int quality) const override {
        return ImageCodec::EncodeJpeg(image, quality);
    }
    std::string EncodePicturePng(const Image& image) const override {
        return ImageCodec::EncodePng(image);
    }
};

}  // namespace

void ImageCodec::InstallAsPictureCodec() { PictureCodec::Install(std::make_shared<SdlPictureCodec>()); }

}  // namespace dova
