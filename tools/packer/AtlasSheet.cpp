/*
 * Lays pictures out on a single RGBA sheet and describes where each one landed. The pictures are
 * sorted, PlaceOnShelves is tried at doubling widths until the height is acceptable, and then the
 * pixels are copied and the rectangles recorded. Placements match the sorted pictures by index, so
 * the order must not change between placing and copying.
 */
#include "tools/packer/AtlasSheet.h"

#include <algorithm>
#include <cstring>

namespace dova {

namespace {

constexpr int kMaxSide = 4096;

// The smallest power of two not below v: 100 gives 128, 64 stays 64, and anything up to 1 gives 1.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

struct Placement {
    int x = 0, y = 0;
};

// Shelves across a sheet of `width`; returns the height used, or -1 when a picture is wider.
int PlaceOnShelves(const std::vector<AtlasPicture>& pictures, int width, int padding,
                   std::vector<Placement>& out) {
    out.assign(pictures.size(), {});
    int x = padding, y = padding, shelf = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int w = pictures[i].image.Width(), h = pictures[i].image.Height();
        if (w + 2 * padding > width) return -1;
        // Starts a new shelf when the picture and its right padding no longer fit. At width 64 and
        // padding 2, a picture 30 wide sits at x 2 and moves x to 34; a second one would need 66,
        // so it goes below.
        if (x + w + padding > width) {
            y += shelf + padding;
            x = padding;
            shelf = 0;
        }
        out[i] = {x, y};
        x += w + padding;
        // With the tallest pictures first, the first on a shelf sets its height and later ones
        // waste little below them.
        shelf = std::max(shelf, h);
    }
    return y + shelf + padding;
}

}  // namespace

AtlasSheet PackAtlasSheet(const std::string& atlasName, const std::string& texture,
                          std::vector<AtlasPicture> pictures, int padding, std::string* error) {
    AtlasSheet result;
    if (pictures.empty()) {
        *error = "atlas " + atlasName + " has no pictures";
        return result;
    }
    // Tallest first, then by name, so equal inputs give equal sheets.
    std::sort(pictures.begin(), pictures.end(), [](const AtlasPicture& a, const AtlasPicture& b) {
        if (a.image.Height() != b.image.Height()) return a.image.Height() > b.image.Height();
        return a.name < b.name;
    });
    int widest = 0;
    for (const auto& p : pictures) widest = std::max(widest, p.image.Width() + 2 * padding);
    std::vector<Placement> placed;
    int width = NextPowerOfTwo(std::max(widest, 64)), height = -1;
    // A used height of 150 at width 64 exceeds 128, so width 128 is tried next. At the largest
    // width any height is taken and judged below. If the widest picture needs more than kMaxSide,
    // the loop never runs and height stays -1.
    for (; width <= kMaxSide; width <<= 1) {
        int used = PlaceOnShelves(pictures, width, padding, placed);
        if (used < 0) continue;
        // Prefer a sheet no taller than twice its width.
        if (used <= 2 * width || width == kMaxSide) {
            height = NextPowerOfTwo(used);
            break;
        }
    }
    if (height < 0 || height > kMaxSide) {
        *error = "atlas " + atlasName + " does not fit a " + std::to_string(kMaxSide) + " sheet";
        return result;
    }
    result.sheet = Image(width, height, PixelFormat::RGBA32);
    auto sprites = JsonObject::Create();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Image& img = pictures[i].image;
        const int bpp = img.BytesPerPixel();
        for (int y = 0; y < img.Height(); ++y)
            for (int x = 0; x < img.Width(); ++x) {
                const std::uint8_t* s = img.PixelAt(x, y);
                std::uint8_t* d = result.sheet.PixelAt(placed[i].x + x, placed[i].y + y);
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                // A picture without an alpha channel becomes opaque. The three reads above need at
                // least three bytes per pixel.
                d[3] = bpp == 4 ? s[3] : 255;
            }
        auto rect = JsonObject::Create();
        rect->Set("x", placed[i].x);
        rect->Set("y", placed[i].y);
        rect->Set("w", img.Width());
        rect->Set("h", img.Height());
        if (pictures[i].border != std::array<int, 4>{}) {
            auto border = JsonArray::Create();
            for (int b : pictures[i].border) border->Add(Value(b));
            rect->Set("border", Value(border));
        }
        sprites->Set(pictures[i].name, Value(rect));
    }
    result.description = JsonObject::Create();
    result.description->Set("atlas", atlasName);
    result.description->Set("texture", texture);
    result.description->Set("sprites", Value(sprites));
    return result;
}

}  // namespace dova
