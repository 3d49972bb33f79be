/*
 * Appends commands to the list and returns a reference to the new entry, through which the caller
 * can set further fields.
 */
#include "engine/render/DrawList.h"

namespace dova {

DrawCommand& DrawList::AddQuad(const Vec2 corners[4], Color color,
                               std::shared_ptr<Texture> texture, Vec2 uv0, Vec2 uv1) {
    DrawCommand& cmd = commands.emplace_back();
    cmd.kind = DrawCommand::Kind::Triangles;
    cmd.texture = std::move(texture);
    // The corners must go round the quad in order. With uv0 = (0, 0) and uv1 = (1, 1) they get (0,
    // 1), (0, 0), (1, 0) and (1, 1).
    cmd.vertices = {{corners[0], color, {uv0.x, uv1.y}},
                    {corners[1], color, {uv0.x, uv0.y}},
                    {corners[2], color, {uv1.x, uv0.y}},
                    {corners[3], color, {uv1.x, uv1.y}}};
    // Two triangles share the diagonal from corner 0 to corner 2; the indices count within this
    // command's own vertices.
    cmd.indices = {0, 1, 2, 0, 2, 3};
    return cmd;
}

DrawCommand& DrawList::AddText(std::string text, float pixelSize, bool bold, Color color,
                               Vec2 topLeft) {
    DrawCommand& cmd = commands.emplace_back();
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = std::move(text);
    cmd.pixelSize = pixelSize;
    cmd.bold = bold;
    cmd.color = color;
    cmd.topLeft = topLeft;
    return cmd;
}

std::size_t DrawList::Count(DrawCommand::Kind kind) const {
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& c : commands) n += c.kind == kind;
    return n;
}

}  // namespace dova
