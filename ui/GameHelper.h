#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace dova {

class CanvasGroup;
class Graphic;
class Node;
class Text;
class UIImage;

/// Small widget helpers shared by the windows.
class GameHelper {
public:
    /// Shows the sprite `imageName` of the atlas `atlasName`; false, with the image unchanged,
    /// when a name is empty or the sprite is unknown.
    static bool SetSprite(UIImage* image, std::string_view atlasName, std::string_view imageName,
                          bool setNativeSize = false);
    /// A tween of a graphic's alpha from its current value.
    static TweenPtr DOAlpha(Graphic& target, float endValue, float duration);
    static TweenPtr DOAlpha(CanvasGroup& target, float endValue, float duration);
    /// Sets a graphic's alpha, keeping its colour.
    static void SetAlpha(Graphic& graphic, float value);
    /// A copy of `source` under `parent` at local position 0 and scale 1, active.
    static Node* CreateChild(Node& parent, const Node& source);
    /// The width of the widget's text without wrapping, whole units.
    static int GetTextWidth(const Text& text);
    /// "<color=#RRGGBBAA>" with each channel times 255, truncated, in upper-case hex.
    static std::string ToBBCode(const Color& color);
};

}  // namespace dova
