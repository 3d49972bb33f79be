/*
 * Rasterizes the triangles of a draw command on the CPU into RGBA memory. The entry point checks
 * the texture, turns the clip into inclusive pixel limits and passes on each triangle whose
 * indices are valid. A triangle is set up once, as planes for its colours and texture coordinates,
 * then filled row by row by a loop chosen for its texture and colours. Nothing is kept between
 * calls except the target's pixels, so draw order decides what blends over what.
 */
#include "engine/sdl/SoftRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dova {

namespace {

// An attribute's plane over the screen: value = base + dx * x + dy * y.
struct Plane {
    float base = 0, dx = 0, dy = 0;
    float At(float x, float y) const { return base + dx * x + dy * y; }
};

// Cramer's rule on the two edges leaving corner 0. `inverseArea` must be one over the signed area
// of the same corners in the same order, so that the winding's sign cancels out. Corners (0,0),
// (4,0), (0,2) with values 0, 8, 2 have area 8 and give dx = 2, dy = 1, base = 0.
Plane PlaneOf(const Vec2 p[3], const float v[3], float inverseArea) {
    // Solve v = base + dx x + dy y through the three corners.
    const float x1 = p[1].x - p[0].x, y1 = p[1].y - p[0].y;
    const float x2 = p[2].x - p[0].x, y2 = p[2].y - p[0].y;
    const float v1 = v[1] - v[0], v2 = v[2] - v[0];
    Plane plane;
    plane.dx = (v1 * y2 - v2 * y1) * inverseArea;
    plane.dy = (v2 * x1 - v1 * x2) * inverseArea;
    plane.base = v[0] - plane.dx * p[0].x - plane.dy * p[0].y;
    return plane;
}

inline std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Source-over with colour not premultiplied by alpha. Alpha outside 0..255 is tolerated: it counts
// as opaque or as nothing to draw.
inline void BlendPixel(std::uint8_t* d, int r, int g, int b, int a) {
    if (a >= 255) {
        d[0] = static_cast<std::uint8_t>(r);
        d[1] = static_cast<std::uint8_t>(g);
        d[2] = static_cast<std::uint8_t>(b);
        d[3] = 255;
        return;
    }
    if (a <= 0) return;
    const int ia = 255 - a;
    // The 127 rounds to nearest: 200 at alpha 128 over 100 gives 38427 / 255 = 150.
    d[0] = static_cast<std::uint8_t>((r * a + d[0] * ia + 127) / 255);
    d[1] = static_cast<std::uint8_t>((g * a + d[1] * ia + 127) / 255);
    d[2] = static_cast<std::uint8_t>((b * a + d[2] * ia + 127) / 255);
    d[3] = static_cast<std::uint8_t>(std::min(255, a + d[3] * ia / 255));
}

struct Bounds {
    int x0, y0, x1, y1;  // inclusive pixel bounds
};

void DrawTriangle(const RasterTarget& t, const DrawVertex* v[3], const Texture* texture,
                  const std::uint8_t* texels, const Bounds& limit) {
    const Vec2 p[3] = {v[0]->position, v[1]->position, v[2]->position};
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    // A triangle without area covers nothing and would make the division below blow up.
    if (std::fabs(area) < 1e-6f) return;
    const float inv = 1.0f / area;
    // The sign lets both windings pass the same inside test, so no triangle is culled for facing
    // away.
    const float s = area > 0 ? 1.0f : -1.0f;
    // A row counts when its centre, y + 0.5, lies within the triangle's height: a span of 1.2 to
    // 3.7 gives rows 1 to 3.
    int y0 = static_cast<int>(std::ceil(std::min({p[0].y, p[1].y, p[2].y}) - 0.5f));
    int y1 = static_cast<int>(std::floor(std::max({p[0].y, p[1].y, p[2].y}) - 0.5f));
    y0 = std::max(y0, limit.y0);
    y1 = std::min(y1, limit.y1);
    if (y0 > y1) return;

    const bool flat = v[0]->color == v[1]->color && v[0]->color == v[2]->color;
    Plane cr, cg, cb, ca, pu, pv;
    {
        float r[3], g[3], b[3], a[3];
        for (int i = 0; i < 3; ++i) {
            r[i] = v[i]->color.r * 255;
            g[i] = v[i]->color.g * 255;
            b[i] = v[i]->color.b * 255;
            a[i] = v[i]->color.a * 255;
        }
        cr = PlaneOf(p, r, inv);
        cg = PlaneOf(p, g, inv);
        cb = PlaneOf(p, b, inv);
        ca = PlaneOf(p, a, inv);
    }
    const int tw = texture ? texture->Width() : 0, th = texture ? texture->Height() : 0;
    if (texture) {
        float u[3], w[3];
        for (int i = 0; i < 3; ++i) {
            // Scaled to texels here, so the loops need only truncate to find a texel.
            u[i] = v[i]->uv.x * tw;
            w[i] = v[i]->uv.y * th;
        }
        pu = PlaneOf(p, u, inv);
        pv = PlaneOf(p, w, inv);
    }
    const int fr = Byte(v[0]->color.r), fg = Byte(v[0]->color.g), fb = Byte(v[0]->color.b),
              fa = Byte(v[0]->color.a);

    for (int y = y0; y <= y1; ++y) {
        const float yc = y + 0.5f;
        float xl = -1e30f, xr = 1e30f;
        bool empty = false;
        for (int e = 0; e < 3 && !empty; ++e) {
            const Vec2 a = p[e], b = p[(e + 1) % 3];
            const float dy = b.y - a.y;
            // Inside where s * ((b.x - a.x) * (yc - a.y) - dy * (x - a.x)) >= 0.
            const float c = (b.x - a.x) * (yc - a.y) + dy * a.x;
            // A horizontal edge sets no x bound; the whole row is on one side of it.
            if (dy == 0) {
                if (s * c < 0) empty = true;
                continue;
            }
            const float bound = c / dy;
            if (s * dy > 0) xr = std::min(xr, bound);
            else xl = std::max(xl, bound);
        }
        if (empty || xl > xr) continue;
        int xa = std::max(limit.x0, static_cast<int>(std::ceil(xl - 0.5f)));
        int xb = std::min(limit.x1, static_cast<int>(std::floor(xr - 0.5f)));
        if (xa > xb) continue;
        std::uint8_t* row = t.pixels + static_cast<std::size_t>(y) * t.pitch;
        // Attributes start from the clipped first pixel, so clipping never shifts a texture or
        // gradient.
        const float xc = xa + 0.5f;
        if (!texture && flat) {
            if (fa >= 255) {
                // Red in the low byte yields the target's byte order on little-endian machines.
                const std::uint32_t packed = fr | (fg << 8) | (fb << 16) | (0xffu << 24);
                auto* q = reinterpret_cast<std::uint32_t*>(row) + xa;
                std::fill(q, q + (xb - xa + 1), packed);
            } else {
                for (int x = xa; x <= xb; ++x) BlendPixel(row + x * 4, fr, fg, fb, fa);
            }
            continue;
        }
        if (texture && flat) {
            // The common case of tiles and sprites: one tint over the whole triangle.
            const bool white = fr == 255 && fg == 255 && fb == 255 && fa == 255;
            float u = pu.At(xc, yc), w = pv.At(xc, yc);
            std::uint8_t* d = row + xa * 4;
            for (int x = xa; x <= xb; ++x, d += 4, u += pu.dx, w += pv.dx) {
                // Coordinates outside the texture repeat its edge texel rather than wrap.
                const int tx = std::clamp(static_cast<int>(u), 0, tw - 1);
                const int ty = std::clamp(static_cast<int>(w), 0, th - 1);
                const std::uint8_t* tp = texels + (static_cast<std::size_t>(ty) * tw + tx) * 4;
                // A white tint leaves texels unchanged, so the multiplication is skipped.
                if (white) {
                    if (tp[3] == 255) {
                        std::memcpy(d, tp, 4);
                    } else {
                        BlendPixel(d, tp[0], tp[1], tp[2], tp[3]);
                    }
                } else {
                    BlendPixel(d, fr * tp[0] / 255, fg * tp[1] / 255, fb * tp[2] / 255,
                               fa * tp[3] / 255);
                }
            }
            continue;
        }
        // Corner colours differ here: all channels are stepped along the row as floats on the
        // 0..255 scale.
        float r = cr.At(xc, yc), g = cg.At(xc, yc), b = cb.At(xc, yc), a = ca.At(xc, yc);
        float u = texture ? pu.At(xc, yc) : 0, w = texture ? pv.At(xc, yc) : 0;
        for (int x = xa; x <= xb; ++x) {
            int pr = static_cast<int>(r), pg = static_cast<int>(g), pb = static_cast<int>(b),
                pa = static_cast<int>(a);
            if (flat) {
                pr = fr;
                pg = fg;
                pb = fb;
                pa = fa;
            }
            if (texture) {
                const int tx = std::clamp(static_cast<int>(u), 0, tw - 1);
                const int ty = std::clamp(static_cast<int>(w), 0, th - 1);
                const std::uint8_t* tp = texels + (static_cast<std::size_t>(ty) * tw + tx) * 4;
                pr = pr * tp[0] / 255;
                pg = pg * tp[1] / 255;
                pb = pb * tp[2] / 255;
                pa = pa * tp[3] / 255;
            }
            BlendPixel(row + x * 4, pr, pg, pb, pa);
            r += cr.dx;
            g += cg.dx;
            b += cb.dx;
            a += ca.dx;
            u += pu.dx;
            w += pv.dx;
        }
    }
}

}  // namespace

void SoftRaster::Draw(const RasterTarget& target, const DrawCommand& cmd) {
    const Texture* texture = cmd.texture.get();
    const std::uint8_t* texels = nullptr;
    if (texture) {
        const auto& pixels = texture->Pixels();
        // Also guarantees that the texel clamps get a valid range and that every lookup stays
        // inside the buffer.
        if (texture->Width() <= 0 || texture->Height() <= 0 ||
            pixels.size() < static_cast<std::size_t>(texture->Width()) * texture->Height() * 4)
            return;
        texels = pixels.data();
    }
    Bounds limit{0, 0, target.width - 1, target.height - 1};
    if (cmd.clipped) {
        // Rounding outwards keeps partly covered pixels: x 10.3 with width 5.4 allows columns 10
        // to 15.
        limit.x0 = std::max(limit.x0, static_cast<int>(std::floor(cmd.clip.x)));
        limit.y0 = std::max(limit.y0, static_cast<int>(std::floor(cmd.clip.y)));
        limit.x1 = std::min(limit.x1, static_cast<int>(std::ceil(cmd.clip.x + cmd.clip.width)) - 1);
        limit.y1 = std::min(limit.y1, static_cast<int>(std::ceil(cmd.clip.y + cmd.clip.height)) - 1);
    }
    if (limit.x0 > limit.x1 || limit.y0 > limit.y1) return;
    const int count = static_cast<int>(cmd.vertices.size());
    // Written as i + 2 so that an empty list cannot underflow; one or two leftover indices are
    // ignored.
    for (std::size_t i = 0; i + 2 < cmd.indices.size(); i += 3) {
        const int a = cmd.indices[i], b = cmd.indices[i + 1], c = cmd.indices[i + 2];
        // A bad index drops only its own triangle.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        const DrawVertex* v[3] = {&cmd.vertices[a], &cmd.vertices[b], &cmd.vertices[c]};
        DrawTriangle(target, v, texture, texels, limit);
    }
}

}  // namespace dova
