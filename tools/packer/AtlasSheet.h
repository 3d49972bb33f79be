#pragma once

#include <array>
#include <string>
#include <vector>

#include "json/JsonValue.h"
#include "engine/platform/Image.h"

namespace dova {

/// One picture going into an atlas, with its slicing borders (left, bottom, right, top).
struct AtlasPicture {
    std::string name;
    Image image{0, 0, PixelFormat::RGBA32};
    std::array<int, 4> border{};
};

/// A packed atlas: the sheet and the sprites' description
/// ({"atlas", "texture", "sprites": {name: {"x", "y", "w", "h"[, "border"]}}}).
struct AtlasSheet {
    Image sheet{0, 0, PixelFormat::RGBA32};
    JsonObjectPtr description;
};

/// Packs pictures into one sheet (tallest first on shelves, `padding` transparent pixels
/// between them, the sheet's sides powers of two), sprites named as the pictures. `texture`
/// names the sheet's asset. Empty `error` on success.
[[nodiscard]] AtlasSheet PackAtlasSheet(const std::string& atlasName, const std::string& texture,
                                        std::vector<AtlasPicture> pictures, int padding,
                                        std::string* error);

}  // namespace dova
