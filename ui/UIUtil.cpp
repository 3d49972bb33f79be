/*
 * Provides helpers for clearing child nodes, capturing the screen, resizing images and finding the
 * usable screen size. ScreenShot and the Scale and factor overloads end in the one ToScale that
 * takes a width and height, which picks the nearest source pixel without blending.
 */
#include "ui/UIUtil.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/input/Screen.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/scene/Node.h"

namespace dova {

void UiUtil::Clear(Node& parent, const std::function<bool(Node&)>& predicate) {
    // The children are collected first and destroyed afterwards, so the loop over indexes never
    // runs on a child list that is changing.
    std::vector<Node*> doomed;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (Node* child = parent.Child(i); !predicate || predicate(*child)) doomed.push_back(child);
    for (Node* child : doomed) Node::Destroy(child);
}

Image UiUtil::ScreenShot(int width, int height) {
    if (width == 0) width = Screen::Width();
    if (height == 0) height = Screen::Height();
    Image shot = ScreenCapture::Current().CaptureScreen();
    if (shot.Format() != PixelFormat::RGB24) {
        Image rgb(shot.Width(), shot.Height(), PixelFormat::RGB24);
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x)
                std::memcpy(rgb.PixelAt(x, y), shot.PixelAt(x, y), 3);
        shot = std::move(rgb);
    }
    if (shot.Width() != width || shot.Height() != height) return ToScale(shot, width, height);
    return shot;
}

Image UiUtil::ToScale(const Image& source, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    Image out(width, height, source.Format());
    // An empty source has no pixel to read, and the clamp below would give index -1; the result
    // keeps the requested size.
    if (source.Width() == 0 || source.Height() == 0) return out;
    int bpp = source.BytesPerPixel();
    for (int y = 0; y < height; ++y) {
        // Samples at pixel centres: reducing 4 rows to 2 reads rows 1 and 3. The clamp keeps
        // rounding from reaching past the last row.
        int sy =
            std::min(source.Height() - 1, static_cast<int>((y + 0.5) * source.Height() / height));
        for (int x = 0; x < width; ++x) {
            int sx =
                std::min(source.Width() - 1, static_cast<int>((x + 0.5) * source.Width() / width));
            std::memcpy(out.PixelAt(x, y), const_cast<Image&>(source).PixelAt(sx, sy), bpp);
        }
    }
    return out;
}

Image UiUtil::ToScale(const Image& source, float factor) {
    // Rounding down turns a width of 101 at factor 0.5 into 50; a factor small enough gives an
    // empty image.
    return ToScale(source, static_cast<int>(std::floor(source.Width() * factor)),
                   static_cast<int>(std::floor(source.Height() * factor)));
}

void UiUtil::Scale(Image& texture, int width, int height) {
    texture = ToScale(texture, width, height);
}

void UiUtil::Scale(Image& texture, float factor) {
    texture = ToScale(texture, factor);
}

Vec2 UiUtil::GetGameSize() {
    // The notch is taken off both sides, which keeps the remaining area centred.
    return {static_cast<float>(Screen::Width() - 2 * ScreenNotchWidth()),
            static_cast<float>(Screen::Height())};
}

}  // namespace dova
