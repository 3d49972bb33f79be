/*
 * Turns glyphs and text into coverage masks and paints anti-aliased shapes and masks onto an RGBA
 * picture. Font rendering passes through MaskOf, which keeps nothing but the alpha of an SDL
 * surface. The shape methods hand Cover an inside test to sample, while DrawMask resamples a mask
 * to the wanted size. Both routes end in Blend, which drops pixels outside the picture and
 * composites over what is there, so the order of calls decides what lies on top.
 */
#include "tools/art/Painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace dova::art {

namespace {

// Takes over the surface and frees it even when the conversion fails, so callers can pass a render
// result straight in. A null surface, from a failed render, gives an empty mask.
Mask MaskOf(SDL_Surface* surface) {
    Mask mask;
    if (!surface) return mask;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return mask;
    mask.width = rgba->w;
    mask.height = rgba->h;
    mask.alpha.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch because SDL may pad them. In RGBA32 the alpha is byte 3 of a
        // pixel on either byte order.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) mask.alpha[y * rgba->w + x] = row[x * 4 + 3];
    }
    SDL_FreeSurface(rgba);
    return mask;
}

}  // namespace

Fonts::~Fonts() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* Fonts::Get(const std::string& path, int pixelSize, bool bold) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = TTF_GetError();
        return nullptr;
    }
    // The style is part of the key because it is set on the font object itself: "a.ttf:32" and
    // "a.ttf:32b" must be two objects, or asking for bold would change the regular one.
    std::string key = path + ":" + std::to_string(pixelSize) + (bold ? "b" : "");
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
    if (!font) error_ = "cannot open font " + path + ": " + TTF_GetError();
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // A failed open is stored as null too, so the same request later returns null at once without
    // trying the file again. The cache owns the fonts, and a pointer handed out dies with it.
    fonts_[key] = font;
    return font;
}

Mask Fonts::Glyph(TTF_Font* font, char32_t codePoint) {
    // Asking first keeps the font's placeholder box from being drawn for a character it lacks.
    if (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint))) return {};
    // White is arbitrary here: the mask keeps alpha alone, and the colour is chosen when the mask
    // is drawn.
    return MaskOf(TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codePoint), {255, 255, 255, 255}));
}

Mask Fonts::Text(TTF_Font* font, std::string_view utf8) {
    if (!font || utf8.empty()) return {};
    // A string_view need not end in a zero byte, which SDL_ttf expects.
    std::string text(utf8);
    return MaskOf(TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255}));
}

Painter::Painter(int width, int height) : image_(width, height, PixelFormat::RGBA32) {}

// Source-over on colours that are not premultiplied, hence the division by the resulting alpha.
// Half-covering an opaque black pixel with opaque white gives alpha 1 and channels 0.5; over a
// fully transparent pixel it gives alpha 0.5 and pure white, so edges pick up no dark fringe.
void Painter::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    std::uint8_t* p = image_.PixelAt(x, y);
    float da = p[3] / 255.0f;
    float oa = a + da * (1 - a);
    auto mix = [&](std::uint8_t dst, float src) {
        float d = dst / 255.0f;
        return oa <= 0 ? 0.0f : (src * a + d * da * (1 - a)) / oa;
    };
    p[0] = Color::ToByte(mix(p[0], c.r));
    p[1] = Color::ToByte(mix(p[1], c.g));
    p[2] = Color::ToByte(mix(p[2], c.b));
    p[3] = Color::ToByte(oa);
}

template <class Inside>
void Painter::Cover(int x0, int y0, int x1, int y1, Color color, Inside inside) {
    // The bounds are inclusive and may be generous, since the inside test decides. A pixel is
    // blended once with its share of hits, 8 of 16 giving 0.5, so a translucent shape does not
    // build up on itself.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, Width() - 1);
    y1 = std::min(y1, Height() - 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++n;
            if (n) Blend(x, y, color, n / 16.0f);
        }
}

void Painter::RoundRect(float x, float y, float w, float h, float r, Color color) {
    // Keeps the clamp ranges below from turning inside out, which std::clamp does not allow.
    r = std::min({r, w / 2, h / 2});
    Cover(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w),
          static_cast<int>(y + h), color, [&](float px, float py) {
              if (px < x || py < y || px > x + w || py > y + h) return false;
              // Measures from the nearest point of the rectangle shrunk by r. For a 10 x 10 square
              // at the origin with r 3, sample (1, 1) clamps to (3, 3) at squared distance 8,
              // inside 9; (0.5, 0.5) gives 12.5 and is cut off.
              float cx = std::clamp(px, x + r, x + w - r), cy = std::clamp(py, y + r, y + h - r);
              return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
          });
}

void Painter::Circle(float cx, float cy, float r, Color color) {
    Cover(static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(cx + r),
          static_cast<int>(cy + r), color, [&](float px, float py) {
              return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
          });
}

void Painter::Ring(float cx, float cy, float r, float t, Color color) {
    Cover(static_cast<int>(cx - r), static_cast<int>(cy - r), static_cast<int>(cx + r),
          static_cast<int>(cy + r), color, [&](float px, float py) {
              // r is the outer edge and the thickness grows inwards: r 10 and t 3 fill distances 7
              // to 10. Comparing squares avoids a root per sample.
              float d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
              return d2 <= r * r && d2 >= (r - t) * (r - t);
          });
}

void Painter::Polygon(const std::vector<std::pair<float, float>>& pts, Color color) {
    if (pts.size() < 3) return;
    float minX = pts[0].first, maxX = minX, minY = pts[0].second, maxY = minY;
    for (auto& [px, py] : pts) {
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    Cover(static_cast<int>(minX), static_cast<int>(minY), static_cast<int>(maxX),
          static_cast<int>(maxY), color, [&](float px, float py) {
              bool in = false;
              // Counts the edges to the right of the sample, flipping at each one. Starting j at
              // the last corner closes the outline, and the first comparison rejects horizontal
              // edges, so the division never meets a zero height.
              for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                  auto [xi, yi] = pts[i];
                  auto [xj, yj] = pts[j];
                  if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                      in = !in;
              }
              return in;
          });
}

void Painter::DrawMask(const Mask& mask, float x, float y, float w, float h,
                       const std::function<Color(float, float)>& paint) {
    if (mask.Empty() || w <= 0 || h <= 0) return;
    // Mask pixels per picture pixel: a mask 4 wide drawn 2 wide has sx 2, so a picture pixel
    // averages two columns.
    const float sx = mask.width / w, sy = mask.height / h;
    for (int py = static_cast<int>(std::floor(y)); py < static_cast<int>(std::ceil(y + h)); ++py)
        for (int px = static_cast<int>(std::floor(x)); px < static_cast<int>(std::ceil(x + w));
             ++px) {
            // Area average of the source pixels under this pixel.
            float fx0 = (px - x) * sx, fx1 = (px + 1 - x) * sx;
            float fy0 = (py - y) * sy, fy1 = (py + 1 - y) * sy;
            float sum = 0, area = 0;
            for (int my = static_cast<int>(std::floor(fy0)); my < static_cast<int>(std::ceil(fy1));
                 ++my)
                for (int mx = static_cast<int>(std::floor(fx0));
                     mx < static_cast<int>(std::ceil(fx1)); ++mx) {
                    // Each mask pixel weighs by its overlap. Those outside the mask read as 0 but
                    // still add area, so a mask starting at x 0.5 at its own size gives its first
                    // picture pixel half of column 0's coverage.
                    float ox = std::min<float>(mx + 1, fx1) - std::max<float>(mx, fx0);
                    float oy = std::min<float>(my + 1, fy1) - std::max<float>(my, fy0);
                    if (ox <= 0 || oy <= 0) continue;
                    sum += mask.At(mx, my) / 255.0f * ox * oy;
                    area += ox * oy;
                }
            if (area <= 0 || sum <= 0) continue;
            // The paint position is the pixel's centre, which on a partly covered edge can fall
            // slightly outside 0 to 1.
            Blend(px, py, paint((px + 0.5f - x) / w, (py + 0.5f - y) / h), sum / area);
        }
}

void Painter::DrawMask(const Mask& mask, float x, float y, float w, float h, Color color) {
    DrawMask(mask, x, y, w, h, [color](float, float) { return color; });
}

void Painter::DrawMaskCentred(const Mask& mask, float cx, float cy, Color color, int outline,
                              Color outlineColor) {
    // Whole-pixel positions at the mask's own size carry its alpha over unchanged instead of
    // smearing it over neighbours.
    float x = std::round(cx - mask.width / 2.0f), y = std::round(cy - mask.height / 2.0f);
    // The outline is the mask stamped at each offset within a disc. The extra 1 rounds the disc
    // out: outline 1 allows a squared distance of 2, so the diagonals join and 8 copies are drawn.
    // Outline 0 draws none.
    for (int dy = -outline; dy <= outline; ++dy)
        for (int dx = -outline; dx <= outline; ++dx)
            if ((dx || dy) && dx * dx + dy * dy <= outline * outline + 1)
                DrawMask(mask, x + dx, y + dy, static_cast<float>(mask.width),
                         static_cast<float>(mask.height), outlineColor);
    // Drawn last, so that the face covers the middle of the stamped copies.
    DrawMask(mask, x, y, static_cast<float>(mask.width), static_cast<float>(mask.height), color);
}

Mask Crop(const Mask& mask, int x, int y, int w, int h) {
    Mask out;
    x = std::max(x, 0);
    y = std::max(y, 0);
    w = std::min(w, mask.width - x);
    h = std::min(h, mask.height - y);
    if (w <= 0 || h <= 0) return out;
    out.width = w;
    out.height = h;
    out.alpha.resize(static_cast<std::size_t>(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.alpha[j * w + i] = mask.At(x + i, y + j);
    return out;
}

bool InkBounds(const Mask& mask, int threshold, int& x0, int& y0, int& x1, int& y1) {
    // The bounds start inverted, so the first pixel found sets all four. The results are
    // inclusive, making the width x1 - x0 + 1; when nothing exceeds the threshold they stay
    // inverted and must not be used.
    x0 = mask.width;
    y0 = mask.height;
    x1 = -1;
    y1 = -1;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (mask.At(x, y) > threshold) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 >= 0;
}

}  // namespace dova::art
