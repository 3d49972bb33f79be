#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/Image.h"

typedef struct _TTF_Font TTF_Font;

namespace dova::art {

/// Coverage of a drawn shape or glyph, one byte a pixel (0 empty, 255 covered).
struct Mask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
    std::uint8_t At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : alpha[y * width + x];
    }
    [[nodiscard]] bool Empty() const { return width == 0 || height == 0; }
};

/// Fonts opened by path and pixel size, rendering glyphs and lines of text as masks.
class Fonts {
public:
    Fonts() = default;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();
    /// The font, or null (with the reason in `LastError`) when it cannot be opened.
    TTF_Font* Get(const std::string& path, int pixelSize, bool bold = false);
    /// One glyph; empty when the font lacks it.
    Mask Glyph(TTF_Font* font, char32_t codePoint);
    /// A line of UTF-8 text.
    Mask Text(TTF_Font* font, std::string_view utf8);
    const std::string& LastError() const { return error_; }

private:
    std::map<std::string, TTF_Font*> fonts_;
    std::string error_;
};

/// Draws anti-aliased shapes, masks and text onto an RGBA picture, blending over what is there.
class Painter {
public:
    Painter(int width, int height);

    Image& Picture() { return image_; }
    int Width() const { return image_.Width(); }
    int Height() const { return image_.Height(); }

    void Blend(int x, int y, Color color, float coverage = 1);
    /// A rectangle with corners rounded by `radius`.
    void RoundRect(float x, float y, float w, float h, float radius, Color color);
    void Circle(float cx, float cy, float radius, Color color);
    void Ring(float cx, float cy, float radius, float thickness, Color color);
    /// A filled polygon (even-odd), corners in pixels.
    void Polygon(const std::vector<std::pair<float, float>>& corners, Color color);
    /// A mask scaled into the rectangle, each covered pixel coloured by `paint(u, v)` with u and
    /// v from 0 to 1 across the rectangle.
    void DrawMask(const Mask& mask, float x, float y, float w, float h,
                  const std::function<Color(float u, float v)>& paint);
    /// The same in one colour.
    void DrawMask(const Mask& mask, float x, float y, float w, float h, Color color);
    /// A mask centred on (cx, cy) at its own size, optionally with a dark outline.
    void DrawMaskCentred(const Mask& mask, float cx, float cy, Color color, int outline = 0,
                         Color outlineColor = Color::Black());

private:
    // Coverage of a pixel by a shape given as an inside test, 4 x 4 samples.
    template <class Inside>
    void Cover(int x0, int y0, int x1, int y1, Color color, Inside inside);
    Image image_;
};

/// The part of a mask inside `x, y, w, h` (clipped), as a mask of its own.
Mask Crop(const Mask& mask, int x, int y, int w, int h);
/// The smallest rectangle holding every pixel above `threshold`; false for an empty mask.
[[nodiscard]] bool InkBounds(const Mask& mask, int threshold, int& x0, int& y0, int& x1, int& y1);

}  // namespace dova::art
