#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace dova {

class Node;

/// Small pictures standing on the 3D table (arrows, badges, marks), sized in sprite pixels so a
/// node scale of 0.0005 makes a 60-pixel sprite 0.03 table units wide.
class TableSprites {
public:
    /// A new child of `parent` showing "atlas/sprite"; without that sprite a plain square of
    /// 48 pixels in `fallback` stands in.
    static Node* CreateImage(Node& parent, std::string_view atlas, std::string_view sprite,
                             std::string_view name, Color fallback = {1, 0.6f, 0.1f, 1},
                             float pixelsPerUnit = 1);
    /// Shows another sprite on an image made by `CreateImage`.
    static void SetSprite(Node& image, std::string_view atlas, std::string_view sprite);
};

}  // namespace dova
