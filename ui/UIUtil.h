#pragma once

#include <functional>

#include "engine/math/Vector.h"
#include "engine/platform/Image.h"

namespace dova {

class Node;

/// Screen capture, picture scaling, child clearing and the usable screen size.
class UiUtil {
public:
    /// Destroys every child of `parent` for which `predicate` is absent or true.
    static void Clear(Node& parent, const std::function<bool(Node&)>& predicate = {});
    /// The screen as an RGB picture of the size asked (0 means the screen's width or height).
    static Image ScreenShot(int width = 0, int height = 0);
    /// Resizes the picture by `factor` in place (sizes rounded down).
    static void Scale(Image& texture, float factor);
    static void Scale(Image& texture, int width, int height);
    /// A resized copy; the source is unchanged.
    static Image ToScale(const Image& texture, float factor);
    static Image ToScale(const Image& texture, int width, int height);
    /// The screen less twice the notch width on the long edge.
    static Vec2 GetGameSize();
    /// The notch width in pixels (0: no notch); the native layer reports none here.
    static int ScreenNotchWidth() { return 0; }
};

}  // namespace dova
