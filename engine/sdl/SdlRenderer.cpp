/*
 * Draws the engine's command lists with SDL, either into a window or into a memory surface, and
 * feeds window events to the World. Create sets up SDL and then installs the font metrics, picture
 * loader and picture decoder that the rest of the engine uses. For each frame, Present walks the
 * commands in order and sends each to the text path, a fast rectangle path or a triangle path.
 * Text and picture textures are cached between frames, stamped with the frame of their last use
 * and dropped when idle. The capture methods read back what was drawn.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Log.h"
#include "engine/scene/World.h"
#include "engine/sdl/ImageCodec.h"
#include "engine/sdl/SoftRaster.h"
#include "engine/ui/CodePoints.h"
#include "engine/ui/FontMetrics.h"

namespace dova {

namespace {

constexpr int kMetricsSize = 64;

/// Character widths of the real font, measured once at 64 pixels and scaled.
class TtfFontMetrics : public FontMetrics {
public:
    // Takes ownership of both fonts, which must have been opened at kMetricsSize. Line height and
    // ascent come from the regular font and serve bold text too.
    TtfFontMetrics(TTF_Font* regular, TTF_Font* bold) : regular_(regular), bold_(bold) {
        height_ = static_cast<float>(TTF_FontHeight(regular));
        ascent_ = static_cast<float>(TTF_FontAscent(regular));
    }
    ~TtfFontMetrics() override {
        TTF_CloseFont(regular_);
        TTF_CloseFont(bold_);
    }
    float Advance(char32_t c, float size, bool bold) const override {
        // Advance is const but fills the caches, so the lock lets several threads measure text at
        // once.
        std::lock_guard lock(mutex_);
        auto& cache = bold ? boldAdvances_ : advances_;
        auto it = cache.find(c);
        if (it == cache.end()) {
            int minx, maxx, miny, maxy, advance = 0;
            if (TTF_GlyphMetrics32(bold ? bold_ : regular_, static_cast<Uint32>(c), &minx, &maxx,
                                   &miny, &maxy, &advance) != 0)
                advance = kMetricsSize / 2;
            it = cache.emplace(c, static_cast<float>(advance)).first;
        }
        // Widths scale linearly from the 64-pixel measurement: an advance of 40 at size 16 gives
        // 40 * 16 / 64 = 10. The result is not rounded, so it can differ slightly from the width
        // of text rendered at that size.
        return it->second * size / kMetricsSize;
    }
    float LineHeight(float size) const override { return height_ * size / kMetricsSize; }
    float Ascent(float size) const override { return ascent_ * size / kMetricsSize; }

private:
    TTF_Font* regular_;
    TTF_Font* bold_;
    float height_, ascent_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<char32_t, float> advances_, boldAdvances_;
};

std::shared_ptr<Texture> LoadPicture(const std::string& path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (error) *error = "cannot read picture " + path + ": " + IMG_GetError();
        return nullptr;
    }
    // Whatever the file's format, the pixels become R, G, B, A in byte order, the layout
    // TextureFor uploads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = "cannot convert picture " + path;
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(path, rgba->w, rgba->h);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // The texture wants rows without gaps, while an SDL surface may pad them, so each row is
    // copied from its own pitch offset.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    texture->SetPixels(std::move(pixels));
    return texture;
}

bool DecodePicture(std::string_view bytes, int width, int height,
                   std::vector<std::uint8_t>& rgba) {
    auto image = ImageCodec::Decode(bytes);
    // The caller states the size it expects; a picture of another size is refused, and rgba is
    // then left untouched.
    if (!image || image->Width() != width || image->Height() != height) return false;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    const int bpp = image->BytesPerPixel();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = image->PixelAt(x, y);
            std::uint8_t* q = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            // Decode gives three bytes per pixel for a picture without transparency, so alpha is
            // filled in as opaque.
            q[3] = bpp == 4 ? p[3] : 255;
        }
    return true;
}

Key MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        // SDL reports the Android back button as this key, so back acts like Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_F1:
            return Key::F1;
        default:
            return Key::Other;
    }
}

/// The screen capture of the platform layer, answered from the renderer's last frame.
class RendererCapture : public ScreenCapture {
public:
    // Keeps a reference, so the capture must be uninstalled before the renderer dies; the
    // renderer's destructor does that.
    explicit RendererCapture(const SdlRenderer& renderer) : renderer_(renderer) {}
    int ScreenWidth() const override { return renderer_.Width(); }
    int ScreenHeight() const override { return renderer_.Height(); }
    Image CaptureScreen() override {
        Image image(renderer_.Width(), renderer_.Height(), PixelFormat::RGB24);
        auto rgb = renderer_.CaptureRgb();
        // The pixels are taken over only when their size fits the image; otherwise the image keeps
        // its initial contents.
        if (rgb.size() == image.Pixels().size()) image.Pixels() = std::move(rgb);
        return image;
    }

private:
    const SdlRenderer& renderer_;
};

SDL_Color ToSdl(Color c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const Options& options, std::string* error) {
    // Returning null also destroys the half-built renderer, so the destructor has to cope with
    // members that were not yet created.
    auto fail = [&](std::string why) -> std::unique_ptr<SdlRenderer> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->width_ = std::max(1, options.width);
    r->height_ = std::max(1, options.height);
    r->offscreen_ = options.offscreen;
    r->fontPath_ = options.fontPath;
    if (!TTF_WasInit() && TTF_Init() != 0) return fail(std::string("SDL_ttf: ") + TTF_GetError());
    // The offscreen branch needs no video subsystem: a software renderer draws into a plain RGBA
    // surface, whose bytes are later read directly.
    if (options.offscreen) {
        r->surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, r->width_, r->height_, 32, SDL_PIXELFORMAT_RGBA32);
        if (!r->surface_) return fail(std::string("surface: ") + SDL_GetError());
        r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return fail(std::string("SDL video: ") + SDL_GetError());
        r->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, r->width_, r->height_,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!r->window_) return fail(std::string("window: ") + SDL_GetError());
        r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_PRESENTVSYNC);
        // Falls back to software drawing when no renderer with vertical sync can be made.
        if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
        // Makes SDL send the SDL_TEXTINPUT events that PumpEvents passes on as typed text.
        SDL_StartTextInput();
    }
    if (!r->renderer_) return fail(std::string("renderer: ") + SDL_GetError());
    // Blending for fills is set once here; code that switches it off must switch it back on.
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);

    // The same file is opened twice because a style belongs to the font handle: bold must not
    // change the regular widths.
    TTF_Font* regular = TTF_OpenFontIndex(options.fontPath.c_str(), kMetricsSize, 0);
    TTF_Font* bold = TTF_OpenFontIndex(options.fontPath.c_str(), kMetricsSize, 0);
    if (!regular || !bold) {
        if (regular) TTF_CloseFont(regular);
        if (bold) TTF_CloseFont(bold);
        return fail("cannot open font " + options.fontPath + ": " + TTF_GetError());
    }
    TTF_SetFontStyle(bold, TTF_STYLE_BOLD);
    // The engine-wide hooks come after the last possible failure, so a failed Create leaves the
    // previous ones in place. None of them refers to this renderer: the metrics own their two
    // fonts, and the others are plain functions.
    FontMetrics::SetCurrent(std::make_shared<TtfFontMetrics>(regular, bold));
    Texture::SetLoader(LoadPicture);
    Texture::SetDecoder(DecodePicture);
    Screen::SetSize(r->width_, r->height_);
    return r;
}

void SdlRenderer::InstallScreenCapture() {
    ScreenCapture::Install(std::make_unique<RendererCapture>(*this));
    captureInstalled_ = true;
}

SdlRenderer::~SdlRenderer() {
    // The installed capture refers to this renderer, so it goes first.
    if (captureInstalled_) ScreenCapture::Install(nullptr);
    // Textures are destroyed before the renderer they belong to, and the renderer before the
    // surface or window it draws on.
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

TTF_Font* SdlRenderer::Font(int pixelSize, bool bold, int outline) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 32);
    // Packs size, weight and outline into one number: size 24, bold, outline 2 gives (24 * 2 + 1)
    // * 64 + 2 = 3138. The outline is clamped to 32, below the factor 64, so two combinations
    // cannot share a key.
    int key = (pixelSize * 2 + (bold ? 1 : 0)) * 64 + outline;
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(fontPath_.c_str(), pixelSize, 0);
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (font && outline > 0) TTF_SetFontOutline(font, outline);
    // A font that could not be opened is stored as null, so the file is not tried again for every
    // text.
    fonts_[key] = font;
    return font;
}

SDL_Texture* SdlRenderer::TextureFor(const Texture& texture) {
    // Entries are keyed by texture id, and the version tells whether the pixels have changed since
    // the upload. The returned pointer belongs to the cache, so callers must not destroy it.
    auto& cached = textures_[texture.Id()];
    cached.lastUsed = frame_;
    if (cached.texture && cached.version == texture.Version()) return cached.texture;
    // An outdated texture is replaced, not updated in place, since the new version may have
    // another size.
    if (cached.texture) SDL_DestroyTexture(cached.texture);
    cached.texture = nullptr;
    const auto& pixels = texture.Pixels();
    // Guards the upload, which reads width * height * 4 bytes. The entry stays with a null
    // texture, so the next draw tries again, for instance once the pixels have arrived.
    if (pixels.size() < static_cast<std::size_t>(texture.Width()) * texture.Height() * 4 ||
        texture.Width() <= 0)
        return nullptr;
    cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture.Width(), texture.Height());
    if (!cached.texture) return nullptr;
    SDL_UpdateTexture(cached.texture, nullptr, pixels.data(), texture.Width() * 4);
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    cached.version = texture.Version();
    return cached.texture;
}

SdlRenderer::CachedText* SdlRenderer::TextTexture(const std::string& text, int px, bool bold,
                                                  int outline) {
    // Size, weight and outline come before the first colon, so the text may contain anything: "OK"
    // at 24 pixels, bold, outline 2, has the key "24bo2:OK".
    std::string key = std::to_string(px) + (bold ? "b" : "") +
                      (outline > 0 ? "o" + std::to_string(outline) : std::string()) + ":" + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        CachedText entry;
        if (TTF_Font* font = Font(px, bold, outline)) {
            // Rendered white once; colour and alpha are applied per draw.
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
            if (s) {
                entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
                entry.width = s->w;
                entry.height = s->h;
                SDL_FreeSurface(s);
                if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            }
        }
        // Stored even when rendering failed, so the same text is not rendered again at each draw;
        // the result is then null until the entry expires.
        it = texts_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void SdlRenderer::DrawTextLayer(const DrawCommand& cmd, const CachedText& base,
                                const CachedText& layer, Vec2 offset, Color top, Color bottom) {
    // The layer's rectangle in the base texture's pixels, then in screen pixels.
    Vec2 origin = cmd.topLeft, ex{1, 0}, ey{0, 1};
    if (cmd.mapped && base.width > 0 && base.height > 0) {
        origin = cmd.quad[0];
        // ex and ey are the screen steps for one pixel of the base texture along its width and
        // height. With a base 100 pixels wide and a top edge 200 long, ex has length 2, so an
        // inset of -2 moves the layer 4 screen pixels. Layers larger than the base thus keep their
        // place and scale with it.
        ex = (cmd.quad[1] - cmd.quad[0]) * (1.0f / base.width);
        ey = (cmd.quad[3] - cmd.quad[0]) * (1.0f / base.height);
    }
    // Upright text of one colour needs just a tinted copy. A gradient or a mapped quad needs the
    // triangles below, because a copy takes one tint and an upright rectangle.
    if (!cmd.mapped && top == bottom) {
        SDL_Color c = ToSdl(top);
        SDL_SetTextureColorMod(layer.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(layer.texture, c.a);
        SDL_FRect dst{origin.x + offset.x, origin.y + offset.y, static_cast<float>(layer.width),
                      static_cast<float>(layer.height)};
        SDL_RenderCopyF(renderer_, layer.texture, nullptr, &dst);
        return;
    }
    // The texture is cached and may carry the tint of an earlier copy, so it is set back to white;
    // the vertices bring the colour here.
    SDL_SetTextureColorMod(layer.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(layer.texture, 255);
    float w = static_cast<float>(layer.width), h = static_cast<float>(layer.height);
    auto at = [&](float x, float y) {
        Vec2 p = origin + ex * (x + offset.x) + ey * (y + offset.y);
        return SDL_FPoint{p.x, p.y};
    };
    SDL_Color t = ToSdl(top), b = ToSdl(bottom);
    // The upper corners get the top colour and the lower ones the bottom colour; SDL blends
    // between them.
    SDL_Vertex v[4] = {
        {at(0, 0), t, {0, 0}}, {at(w, 0), t, {1, 0}}, {at(w, h), b, {1, 1}}, {at(0, h), b, {0, 1}}};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, layer.texture, v, 4, kIndices, 6);
}

void SdlRenderer::DrawText(const DrawCommand& cmd) {
    // Sizes are rounded to whole pixels so that close sizes share a cached texture; below half a
    // pixel nothing is drawn.
    int px = static_cast<int>(std::lround(cmd.pixelSize));
    if (px <= 0 || cmd.text.empty()) return;
    CachedText* base = TextTexture(cmd.text, px, cmd.bold, 0);
    if (!base) return;
    // Taken by value, so it does not depend on what the next TextTexture call does to the cache.
    CachedText fill = *base;
    Color top = cmd.color, bottom = cmd.gradient ? cmd.gradientBottom : cmd.color;
    int outline =
        cmd.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(cmd.outlineWidth))) : 0;
    CachedText* ring = outline > 0 ? TextTexture(cmd.text, px, cmd.bold, outline) : nullptr;
    // The shadow takes the outlined shape when there is one. If that could not be rendered, the
    // plain text stands in for it, without the inset.
    const CachedText& silhouette = ring ? *ring : fill;
    // Outlined text is larger by the outline on each side, so it starts that much further up and
    // left to stay centred on the fill.
    float inset = ring ? static_cast<float>(-outline) : 0.0f;
    if (cmd.shadow) {
        // The text's own alpha scales the shadow, so both fade together: a shadow alpha of 0.5 on
        // text at 0.5 gives 0.25. The outline does the same.
        Color shade = cmd.shadowColor.WithAlpha(cmd.shadowColor.a * cmd.color.a);
        DrawTextLayer(cmd, fill, silhouette,
                      {inset + cmd.shadowOffset.x, inset + cmd.shadowOffset.y}, shade, shade);
    }
    if (ring) {
        Color edge = cmd.outlineColor.WithAlpha(cmd.outlineColor.a * cmd.color.a);
        DrawTextLayer(cmd, fill, *ring, {inset, inset}, edge, edge);
    }
    // Drawn last, so the letters lie over their outline and shadow.
    DrawTextLayer(cmd, fill, fill, {0, 0}, top, bottom);
}

bool SdlRenderer::DrawAxisAlignedQuad(const DrawCommand& cmd, SDL_Texture* texture) {
    // Most canvas quads are upright rectangles of one colour; the software renderer fills
    // and blits those far faster than it rasterizes two triangles.
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // Every rejection comes before anything is drawn or changed, so on false the caller can draw
    // the same command by the general path.
    if (cmd.vertices.size() != 4 || cmd.indices.size() != 6 ||
        !std::equal(cmd.indices.begin(), cmd.indices.end(), kQuad))
        return false;
    const auto& v = cmd.vertices;
    // Accepts the corner order lower left, upper left, upper right, lower right. The comparisons
    // are exact, so a quad turned even slightly goes to the triangle path.
    if (v[0].position.x != v[1].position.x || v[2].position.x != v[3].position.x ||
        v[1].position.y != v[2].position.y || v[0].position.y != v[3].position.y)
        return false;
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    float x0 = std::min(v[0].position.x, v[2].position.x);
    float x1 = std::max(v[0].position.x, v[2].position.x);
    float y0 = std::min(v[0].position.y, v[2].position.y);
    float y1 = std::max(v[0].position.y, v[2].position.y);
    // Only the plain orientation (upper-left corner at the top left of the texture).
    if (v[1].position.x != x0 || v[1].position.y != y0) return false;
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    SDL_Color c = ToSdl(v[0].color);
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        // Opaque fills need no blending, which the software renderer does pixel by pixel.
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer_, &dst);
        // Later fills count on the blending that Create switched on.
        if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }
    // Vertex 1 is the upper left corner and vertex 3 the lower right, so these two span the
    // texture region. A mirrored region is refused below.
    Vec2 uv0 = v[1].uv, uv1 = v[3].uv;
    if (uv0.x > uv1.x || uv0.y > uv1.y) return false;
    int tw = cmd.texture->Width(), th = cmd.texture->Height();
    // Texture coordinates become whole texels: 0.25 to 0.75 on a width of 128 gives x 32 and width
    // 64. A region that rounds to nothing is left to the triangle path.
    SDL_Rect src{static_cast<int>(std::lround(uv0.x * tw)),
                 static_cast<int>(std::lround(uv0.y * th)),
                 static_cast<int>(std::lround((uv1.x - uv0.x) * tw)),
                 static_cast<int>(std::lround((uv1.y - uv0.y) * th))};
    if (src.w <= 0 || src.h <= 0) return false;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    // The tint stays on a texture until changed, and this one is shared by all commands using the
    // picture, so it is set back to white.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlRenderer::Present(const DrawList& list) {
    // Counts presented frames; the caches stamp their entries with it, so it must advance before
    // any drawing.
    ++frame_;
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    // Kept outside the loop so its memory is reused from one command to the next.
    std::vector<SDL_Vertex> vertices;
    bool clipped = false;
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.clipped) {
            SDL_Rect r{static_cast<int>(std::floor(cmd.clip.x)),
                       static_cast<int>(std::floor(cmd.clip.y)),
                       static_cast<int>(std::ceil(cmd.clip.width)),
                       static_cast<int>(std::ceil(cmd.clip.height))};
            SDL_RenderSetClipRect(renderer_, &r);
            clipped = true;
        } else if (clipped) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipped = false;
        }
        if (cmd.kind == DrawCommand::Kind::Text) {
            DrawText(cmd);
            continue;
        }
        if (cmd.vertices.empty() || cmd.indices.empty()) continue;
        SDL_Texture* texture = cmd.texture ? TextureFor(*cmd.texture) : nullptr;
        // A picture that could not be uploaded is skipped; going on with null would draw a plain
        // coloured shape in its place.
        if (cmd.texture && !texture) continue;
        if (DrawAxisAlignedQuad(cmd, texture)) continue;
        if (surface_) {
            // Offscreen, triangles go straight into the surface: SDL's software renderer
            // rasterizes them several times slower. What SDL has queued goes first.
            SDL_RenderFlush(renderer_);
            if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
            // Writes to the surface bypass SDL's clip rectangle, so the rasterizer gets the whole
            // command.
            SoftRaster::Draw({static_cast<std::uint8_t*>(surface_->pixels), surface_->w,
                              surface_->h, surface_->pitch},
                             cmd);
            if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
            continue;
        }
        vertices.resize(cmd.vertices.size());
        for (std::size_t i = 0; i < cmd.vertices.size(); ++i) {
            const DrawVertex& v = cmd.vertices[i];
            vertices[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
        }
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           cmd.indices.data(), static_cast<int>(cmd.indices.size()));
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
    if (!offscreen_) SDL_RenderPresent(renderer_);
    // Text not drawn for a while goes, so changing labels do not pile up.
    if (frame_ % 60 == 0) {
        std::erase_if(texts_, [&](auto& entry) {
            // Checked every 60 frames: a text last drawn in frame 100 survives frame 180 (80
            // frames idle) and goes in frame 240 (140 idle).
            if (frame_ - entry.second.lastUsed < 120) return false;
            if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
            return true;
        });
        std::erase_if(textures_, [&](auto& entry) {
            // Pictures are kept longer than text; one that is dropped is uploaded again from its
            // Texture at the next use.
            if (frame_ - entry.second.lastUsed < 600) return false;
            if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
            return true;
        });
    }
}

std::vector<std::uint8_t> SdlRenderer::CaptureRgb() const {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width_) * height_ * 3);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * height_ * 4);
    if (offscreen_) {
        for (int y = 0; y < height_; ++y)
            std::memcpy(rgba.data() + static_cast<std::size_t>(y) * width_ * 4,
                        static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch,
                        static_cast<std::size_t>(width_) * 4);
    } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                    width_ * 4) != 0) {
        // A failed read gives an all-black picture of the right size, not an empty one.
        return rgb;
    }
    for (std::size_t i = 0, n = static_cast<std::size_t>(width_) * height_; i < n; ++i) {
        // Alpha is dropped, leaving three bytes per pixel without row padding.
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    return rgb;
}

std::uint32_t SdlRenderer::PixelAt(int x, int y) const {
    // Outside the picture the result is 0, the same as for a black pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    std::uint8_t p[4] = {0, 0, 0, 0};
    if (offscreen_) {
        std::memcpy(p, static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4,
                    4);
    } else {
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4);
    }
    // Packs the colour as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
    return (static_cast<std::uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
}

bool SdlRenderer::SavePng(const std::string& path, std::string* error) const {
    auto rgb = CaptureRgb();
    // The surface borrows the bytes of rgb, which must live until the file is written.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width_, height_, 24, width_ * 3,
                                                        SDL_PIXELFORMAT_RGB24);
    if (!s) {
        if (error) *error = std::string("surface: ") + SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        if (error) *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool SdlRenderer::PumpEvents(World& world) {
    // There is no window offscreen, hence no events, and the caller is told to carry on.
    if (offscreen_) return true;
    Input& input = world.GetInput();
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Events already queued behind the quit are still handled; the caller learns of it
                // from the result.
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL counts y down from the top, while Input receives it counted up from the
                // bottom: at height 720, a click at y 20 arrives as 700.
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.PointerDown(
                        {static_cast<float>(e.button.x), static_cast<float>(height_ - e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.PointerUp(
                        {static_cast<float>(e.button.x), static_cast<float>(height_ - e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                input.PointerMove(
                    {static_cast<float>(e.motion.x), static_cast<float>(height_ - e.motion.y)});
                break;
            case SDL_KEYDOWN:
                // Unmapped keys arrive as Key::Other. Typed characters come separately, through
                // SDL_TEXTINPUT.
                input.KeyDown(MapKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                input.KeyUp(MapKey(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                input.TypeText(e.text.text);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                world.SetApplicationPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                world.SetApplicationPaused(false);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int w = 0, h = 0;
                    // Asks for the output size in pixels, because on a high-density display the
                    // window size in the event can be smaller.
                    SDL_GetRendererOutputSize(renderer_, &w, &h);
                    width_ = w;
                    height_ = h;
                    Screen::SetSize(w, h);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    world.SetApplicationFocused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    world.SetApplicationFocused(false);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // Minimizing pauses the application just as going to the background does,
                    // while losing focus is reported separately and does not pause it here.
                    world.SetApplicationPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    world.SetApplicationPaused(false);
                }
                break;
            default:
                break;
        }
    }
    return open;
}

}  // namespace dova
