#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/platform/Image.h"
#include "tools/art/Painter.h"

namespace dova::art {

/// One picture of an atlas and, for sliced pictures, the borders kept unstretched (left,
/// bottom, right, top pixels).
struct SpriteArt {
    std::string name;
    Image image{0, 0, PixelFormat::RGBA32};
    std::array<int, 4> border{};
};

/// The pictures of one atlas, by the name the views look it up with.
struct AtlasArt {
    std::string name;
    std::vector<SpriteArt> sprites;
};

/// Where the drawing fonts are.
struct ArtFonts {
    std::string symbola = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";
    std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
};

/// Every tile code a deck holds (seasons 1-4, flowers 5-8, characters 11-19, dots 21-29,
/// bamboo 31-39, winds 41-44, dragons 45-47) and 0 for the back.
[[nodiscard]] std::vector<int> AllTileCodes();
/// The Mahjong Tiles character of a tile code (U+1F02B, the back, for 0); 0 for no tile.
[[nodiscard]] char32_t TileCodePoint(int code);

/// The 2D tile icons ("MahjongAtlas": "card_tile_<code>", a face on a tile body).
AtlasArt DrawMahjongAtlas(Fonts& fonts, const ArtFonts& paths, std::string* error);
/// The texture of the 3D tiles ("MahjongTile": "face_<code>" for the top of each face, "body"
/// for the ivory sides, "back" for the green back).
AtlasArt DrawTileTexture(Fonts& fonts, const ArtFonts& paths, std::string* error);
/// The other atlases the views name: TableAtlas, ResultAtlas, CommonAtlas, ExpressionAtlas,
/// ItemAtlas and the windows' button faces ("common"), drawn from shapes and the CJK font.
std::vector<AtlasArt> DrawInterfaceAtlases(Fonts& fonts, const ArtFonts& paths,
                                           std::string* error);

}  // namespace dova::art
