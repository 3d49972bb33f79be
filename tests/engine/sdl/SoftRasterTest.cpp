/*
 * Draws quads into a small in-memory RGBA canvas and reads single bytes back to check coverage,
 * sampling, tint, clipping and colour interpolation. The quads share one layout, so tests can
 * change its vertices or indices by position.
 */
#include "engine/sdl/SoftRaster.h"

#include <gtest/gtest.h>

#include <vector>

namespace dova {
namespace {

// The target from Target() points into px, so the canvas must outlive the drawing. The size is
// written twice: change w or h and the px length together.
struct Canvas {
    int w = 40, h = 30;
    std::vector<std::uint8_t> px = std::vector<std::uint8_t>(40 * 30 * 4, 0);
    RasterTarget Target() { return {px.data(), w, h, w * 4}; }
    const std::uint8_t* At(int x, int y) const { return px.data() + (y * w + x) * 4; }
};

// Two triangles share the diagonal from vertex 0 to 2. Vertices 2 and 3 lie on the right side.
DrawCommand Quad(float x0, float y0, float x1, float y1, Color c) {
    DrawCommand cmd;
    cmd.vertices = {{{x0, y1}, c, {0, 1}}, {{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}},
                    {{x1, y1}, c, {1, 1}}};
    cmd.indices = {0, 1, 2, 0, 2, 3};
    return cmd;
}

TEST(SoftRasterTest, AQuadCoversEveryPixelCentreInsideItOnce) {
    Canvas canvas;
    // Half-transparent red over black: a pixel blended twice (a seam) would come out redder.
    SoftRaster::Draw(canvas.Target(), Quad(4.2f, 3.0f, 20.7f, 17.5f, Color(1, 0, 0, 0.5f)));
    for (int y = 0; y < canvas.h; ++y)
        for (int x = 0; x < canvas.w; ++x) {
            // Columns 4 to 20 and rows 3 to 17 count as inside. The lower edge runs exactly
            // through the centres of row 17 (17 + 0.5 = 17.5), which must be filled.
            const bool inside = x + 0.5f >= 4.2f && x + 0.5f <= 20.7f && y + 0.5f >= 3.0f &&
                                y + 0.5f <= 17.5f;
            EXPECT_EQ(canvas.At(x, y)[0], inside ? 128 : 0) << x << "," << y;
        }
}

TEST(SoftRasterTest, TexturesAreSampledNearestAndTintedByTheColour) {
    auto texture = std::make_shared<Texture>("t", 2, 1);
    texture->SetPixels({255, 255, 255, 255, 0, 0, 255, 255});  // white, blue
    Canvas canvas;
    // Two texels span 20 pixels: x 5 samples u = 5.5 / 20 = 0.275, the white one, and x 15 samples
    // 0.775, the blue one.
    DrawCommand cmd = Quad(0, 0, 20, 10, Color(1, 0.5f, 1, 1));
    cmd.texture = texture;
    SoftRaster::Draw(canvas.Target(), cmd);
    EXPECT_EQ(canvas.At(5, 5)[0], 255);
    EXPECT_EQ(canvas.At(5, 5)[1], 128);
    EXPECT_EQ(canvas.At(15, 5)[0], 0);
    EXPECT_EQ(canvas.At(15, 5)[2], 255);
    // Untinted, texels are copied as they are; a texture without pixels draws nothing.
    cmd.vertices[0].color = cmd.vertices[1].color = cmd.vertices[2].color =
        cmd.vertices[3].color = Color::White();
    SoftRaster::Draw(canvas.Target(), cmd);
    EXPECT_EQ(canvas.At(5, 5)[1], 255);
    Canvas other;
    cmd.texture = std::make_shared<Texture>("empty", 2, 1);
    SoftRaster::Draw(other.Target(), cmd);
    EXPECT_EQ(other.At(5, 5)[3], 0);
}

TEST(SoftRasterTest, ClipsAndInterpolatesVertexColours) {
    Canvas canvas;
    DrawCommand cmd = Quad(0, 0, 40, 30, Color(0, 1, 0, 1));
    cmd.vertices[2].color = cmd.vertices[3].color = Color(1, 1, 0, 1);  // red grows to the right
    cmd.clipped = true;
    cmd.clip = {10, 10, 20, 10};
    SoftRaster::Draw(canvas.Target(), cmd);
    EXPECT_EQ(canvas.At(9, 15)[3], 0);
    EXPECT_EQ(canvas.At(30, 15)[3], 0);
    EXPECT_EQ(canvas.At(15, 9)[3], 0);
    EXPECT_EQ(canvas.At(15, 20)[3], 0);
    EXPECT_LT(canvas.At(11, 15)[0], canvas.At(28, 15)[0]);
    // Red at x 20 is 20.5 / 40 of 255, about 131.
    EXPECT_NEAR(canvas.At(20, 15)[0], 130, 4);
    // Out-of-range indices are skipped, never read.
    cmd.indices = {0, 1, 9};
    SoftRaster::Draw(canvas.Target(), cmd);
}

}  // namespace
}  // namespace dova
