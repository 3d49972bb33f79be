#pragma once

#include <memory>
#include <string>

namespace dova {

class Bundle;
class SpriteAtlas;

/// The sprite atlas a bundle carries: the JSON asset "sprites" ({"atlas", "texture",
/// "sprites": {name: {"x", "y", "w", "h"[, "border": [left, bottom, right, top]]}}}) and the
/// PNG asset it names. The packer writes both from a folder of pictures.
class BundleAtlas {
public:
    /// The atlas of the bundle; null when the bundle holds none (no error) or when its
    /// description or picture is broken (`error` says why).
    [[nodiscard]] static std::shared_ptr<SpriteAtlas> Read(const Bundle& bundle, std::string* error);
    /// Reads the bundle's atlas and registers it under its name. A broken atlas is logged in one
    /// line and skipped; false then.
    [[nodiscard]] static bool Register(const Bundle& bundle);
};

}  // namespace dova
