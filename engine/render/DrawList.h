#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace dova {

/// A corner of a drawn triangle: screen pixels (origin at the top left, y down), colour and
/// texture coordinates (0..1 from the top left).
struct DrawVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

/// One thing to draw, in order: coloured (optionally textured) triangles, or a run of text.
struct DrawCommand {
    enum class Kind { Triangles, Text };
    Kind kind = Kind::Triangles;
    std::shared_ptr<Texture> texture;  ///< null: vertex colours only
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    // Text runs: UTF-8 text at a pixel size, its top-left corner in screen pixels.
    std::string text;
    float pixelSize = 0;
    bool bold = false;
    Color color;
    Vec2 topLeft;
    // Text looks: an outline `outlineWidth` pixels wide, a shadow offset by `shadowOffset`
    // pixels (y down), and a vertical gradient from `color` at the top to `gradientBottom`.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    bool shadow = false;
    Vec2 shadowOffset;
    Color shadowColor = Color::Black();
    bool gradient = false;
    Color gradientBottom = Color::White();
    // Rotated or world text: the rendered run is drawn onto these corners (top left, top right,
    // bottom right, bottom left) instead of upright at `topLeft`.
    bool mapped = false;
    Vec2 quad[4];
    // Drawing is limited to `clip` (screen pixels, y down) when `clipped`.
    bool clipped = false;
    Rect clip;
};

/// What one frame draws, back to front: what the renderers execute and what tests look at.
struct DrawList {
    int width = 0;
    int height = 0;
    Color clearColor = Color::Black();
    std::vector<DrawCommand> commands;

    void Clear() { commands.clear(); }
    /// Adds a quad from four corners in screen pixels (lower left, upper left, upper right,
    /// lower right) with uv rectangle (u0, v0) top left to (u1, v1) bottom right.
    DrawCommand& AddQuad(const Vec2 corners[4], Color color, std::shared_ptr<Texture> texture,
                         Vec2 uvTopLeft = {0, 0}, Vec2 uvBottomRight = {1, 1});
    /// Adds a run of text.
    DrawCommand& AddText(std::string text, float pixelSize, bool bold, Color color, Vec2 topLeft);
    /// Number of commands of a kind.
    std::size_t Count(DrawCommand::Kind kind) const;
};

}  // namespace dova
