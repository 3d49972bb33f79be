#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace dova {

class UIImage;

/// Helpers the market views share. Main thread only.
class MarketWidgets {
public:
    /// Shows the sprite of the shop atlas ("ShopAtlas"), else the one of the same name in the
    /// item atlas ("ItemAtlas"); false, with the image left as it was, when neither has it.
    static bool ShowShopSprite(const ComponentRef<UIImage>& image, std::string_view name,
                               bool nativeSize = false);
    /// Whether the atlas is loaded and has the sprite.
    [[nodiscard]] static bool HasSprite(std::string_view atlas, std::string_view name);
    /// Shows or hides a node when the handle is set.
    static void SetActive(const NodeHandle& node, bool active);
};

}  // namespace dova
