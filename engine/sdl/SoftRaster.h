#pragma once

#include <cstdint>

#include "engine/render/DrawList.h"

namespace dova {

/// RGBA pixels (byte order red, green, blue, alpha) that `SoftRaster` draws into.
struct RasterTarget {
    std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  ///< bytes a row
};

/// Fills triangles of a draw command straight into memory, span by span: vertex colours and
/// texture coordinates interpolated across each triangle, textures sampled nearest and
/// multiplied by the colour, blended over what is there where alpha is below one; runs of one
/// opaque colour are plain fills. The offscreen renderer draws 3D triangles with it, which the
/// software renderer of SDL rasterizes several times slower.
class SoftRaster {
public:
    /// Draws every triangle of `cmd` (its texture, when it has one with pixels), limited to
    /// `cmd.clip` when it is clipped. A command whose texture has no pixels draws nothing.
    static void Draw(const RasterTarget& target, const DrawCommand& cmd);
};

}  // namespace dova
