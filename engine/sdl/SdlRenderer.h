#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FrameCollector.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace dova {

class World;

/// The default font: WenQuanYi Micro Hei, which covers the Chinese texts.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// Draws frames with SDL2: in a window on a desktop, or offscreen in a software renderer on a
/// surface (no display needed). Text is drawn with SDL2_ttf, pictures are decoded by SDL2_image,
/// 3D triangles and canvas quads go through SDL_RenderGeometry with vertex colours. Creating it
/// installs the font's metrics for text layout and the picture decoder for textures.
class SdlRenderer : public Renderer {
public:
    struct Options {
        int width = 1334;
        int height = 750;
        /// Draw into memory instead of a window.
        bool offscreen = false;
        std::string title = "dova";
        std::string fontPath = kDefaultFontPath;
    };

    /// A renderer, or null (with `error` set) when SDL, the window or the font cannot be opened.
    static std::unique_ptr<SdlRenderer> Create(const Options& options, std::string* error);
    ~SdlRenderer() override;

    /// Writes the last frame as a PNG file; false (with `error`) on failure.
    [[nodiscard]] bool SavePng(const std::string& path, std::string* error) const;
    /// The last frame's pixels as RGB, rows from the top.
    std::vector<std::uint8_t> CaptureRgb() const;
    /// One pixel of the last frame as 0xRRGGBB (x from the left, y from the top).
    std::uint32_t PixelAt(int x, int y) const;
    /// Makes `ScreenCapture::Current()` read this renderer's frames (until it is destroyed).
    void InstallScreenCapture();
    /// Feeds window events into the world: pointer, keys, text, resizes, focus and background.
    /// False once the window was asked to close.
    bool PumpEvents(World& world);

    int Width() const override { return width_; }
    int Height() const override { return height_; }

protected:
    void Present(const DrawList& list) override;

private:
    SdlRenderer() = default;
    struct CachedText;
    TTF_Font* Font(int pixelSize, bool bold, int outline = 0);
    SDL_Texture* TextureFor(const Texture& texture);
    /// The white rendering of a text (with an outline ring only when `outline` > 0), or null.
    CachedText* TextTexture(const std::string& text, int px, bool bold, int outline);
    /// Draws one layer of a text run (shadow, outline or fill) at `offset` base-texture pixels.
    void DrawTextLayer(const DrawCommand& cmd, const CachedText& base, const CachedText& layer,
                       Vec2 offset, Color top, Color bottom);
    void DrawText(const DrawCommand& cmd);
    bool DrawAxisAlignedQuad(const DrawCommand& cmd, SDL_Texture* texture);

    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::int64_t lastUsed = 0;
    };
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };

    int width_ = 0, height_ = 0;
    bool offscreen_ = false;
    std::string fontPath_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::unordered_map<std::string, CachedText> texts_;
    std::int64_t frame_ = 0;
    bool captureInstalled_ = false;
};

}  // namespace dova
