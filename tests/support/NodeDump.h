#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace dova::test {

/// What `DumpNodes` leaves out.
struct NodeDumpOptions {
    /// Inactive nodes and what lies below them.
    bool includeInactive = true;
    /// Positions and sizes (leave them out where the layout is not the point).
    bool positions = true;
};

/// The state of a node subtree as text, one line per node, indented two spaces a level:
/// name, "off" when the node is not active in the hierarchy, the rectangle on the screen
/// ("at X,Y size WxH", pixels from the lower left, rounded) or the world position, the text of a
/// Text, the sprite of an Image ("sprite NAME", or "#RRGGBB" for a plain colour). Assertions
/// compare it with a expected text or look for a line; a failing one prints the whole tree.
///
///     GuestButton at 517,107 size 300x96 #E8A33C
///       Label at 517,107 size 300x96 text "游客登录"
inline std::vector<std::string> DumpNodeLines(const Node& root, const NodeDumpOptions& options = {},
                                              int depth = 0) {
    std::vector<std::string> lines;
    if (!options.includeInactive && !root.ActiveInHierarchy()) return lines;
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += root.Name();
    if (!root.ActiveInHierarchy()) line += " off";
    char buffer[96];
    auto round = [](float v) { return static_cast<long>(std::lround(v)); };
    if (options.positions) {
        if (const auto* rect = root.GetComponent<RectTransform>()) {
            const Rect r = rect->WorldRect();
            std::snprintf(buffer, sizeof buffer, " at %ld,%ld size %ldx%ld", round(r.x), round(r.y),
                          round(r.width), round(r.height));
        } else {
            const Vec3 p = root.Position();
            std::snprintf(buffer, sizeof buffer, " at %ld,%ld,%ld", round(p.x), round(p.y),
                          round(p.z));
        }
        line += buffer;
    }
    if (const auto* text = root.GetComponent<Text>()) line += " text \"" + text->GetText() + "\"";
    if (const auto* image = root.GetComponent<UIImage>()) {
        if (const auto& sprite = image->GetSprite()) {
            line += " sprite " + (sprite->name.empty() ? std::string("(unnamed)") : sprite->name);
        } else {
            const Color c = image->color;
            std::snprintf(buffer, sizeof buffer, " #%02X%02X%02X", Color::ToByte(c.r),
                          Color::ToByte(c.g), Color::ToByte(c.b));
            line += buffer;
        }
    }
    lines.push_back(std::move(line));
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        auto below = DumpNodeLines(*root.Child(i), options, depth + 1);
        lines.insert(lines.end(), below.begin(), below.end());
    }
    return lines;
}

/// `DumpNodeLines` joined with newlines.
inline std::string DumpNodes(const Node& root, const NodeDumpOptions& options = {}) {
    std::string out;
    for (const std::string& line : DumpNodeLines(root, options)) out += line + "\n";
    return out;
}

/// The texts of the active Text components below `root` (itself included), in tree order.
inline std::vector<std::string> ShownTexts(const Node& root) {
    std::vector<std::string> texts;
    if (!root.ActiveInHierarchy()) return texts;
    if (const auto* text = root.GetComponent<Text>(); text && text->Enabled())
        texts.push_back(text->GetText());
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        auto below = ShownTexts(*root.Child(i));
        texts.insert(texts.end(), below.begin(), below.end());
    }
    return texts;
}

}  // namespace dova::test
