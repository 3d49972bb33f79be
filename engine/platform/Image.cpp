/*
 * Builds a zero-filled picture from a size and a pixel format.
 */
#include "engine/platform/Image.h"

#include <algorithm>

namespace dova {

Image::Image(int width, int height, PixelFormat format)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format) {
    // Pitch() reads width_ and format_, which are set by now: 2 by 2 in RGB24 takes 6 * 2 = 12
    // bytes.
    pixels_.assign(Pitch() * static_cast<std::size_t>(height_), 0);
}

}  // namespace dova
