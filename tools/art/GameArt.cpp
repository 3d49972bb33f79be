/*
 * Paints the game's 2D sprites in code and returns them as named atlases. Tile faces start as
 * glyphs of a symbol font: the tile code becomes a code point, the glyph's frame is cropped off,
 * and the rest is tinted by position and laid on an ivory body. Interface sprites are mostly
 * captioned badges made by one Drawer, which carries the fonts, the font paths and the error
 * string through the atlas functions. Each sprite has its own Painter, and Finish takes the
 * picture out of it, so drawing must be done by then.
 */
#include "tools/art/GameArt.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace dova::art {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1; alpha is a separate argument and not part of the
// number. 0xC8202A gives red 200/255, about 0.78, green 32/255 and blue 42/255.
constexpr Color Hex(std::uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            a};
}

constexpr Color kIvory = Hex(0xFBF6E9);
constexpr Color kIvoryEdge = Hex(0xD9CFB4);
constexpr Color kBackGreen = Hex(0x2E8B57);
constexpr Color kBackDark = Hex(0x1E6B40);
// The inks FacePaint chooses from. kRed, kGreen and kBlue also fill the excluded-suit marks in
// TableAtlas, so changing one of them shows in both places.
constexpr Color kNavy = Hex(0x1B2A5E);
constexpr Color kRed = Hex(0xC8202A);
constexpr Color kGreen = Hex(0x167A3A);
constexpr Color kBlue = Hex(0x1D5FA8);
constexpr Color kPlum = Hex(0xA8246A);

// The inside of a tile glyph: the font draws each face inside a frame, which the body replaces.
Mask FaceOfGlyph(const Mask& glyph) {
    int x0, y0, x1, y1;
    // The limit of 100 is used again for the stroke below, so the box and the stroke agree on what
    // counts as ink. A glyph with no ink gives an empty mask, which GlyphFace reports as a missing
    // face.
    if (!InkBounds(glyph, 100, x0, y0, x1, y1)) return {};
    // The frame's stroke: ink pixels running in from the left edge at mid height.
    int mid = (y0 + y1) / 2, t = 0;
    while (x0 + t < x1 && glyph.At(x0 + t, mid) > 100) ++t;
    // Steps over the stroke and a margin of a fortieth of the width, at least 2 px. The bounds are
    // inclusive, hence the + 1 in the crop. With x0 = 10, x1 = 209 and t = 6 the gap is 6 + 4 =
    // 10, so the crop starts at 20 and is 200 - 20 = 180 wide. The stroke is measured at the left
    // edge only and taken to be as thick on the other three sides.
    int gap = t + std::max(2, (x1 - x0) / 40);
    return Crop(glyph, x0 + gap, y0 + gap, x1 - x0 + 1 - 2 * gap, y1 - y0 + 1 - 2 * gap);
}

// The colours of a face: where tiles are conventionally coloured, by the place in the face.
Color FacePaint(int code, float u, float v) {
    // The tens digit is the suit and the units digit the tile, so 27 is the seven of dots. Codes 1
    // to 8 have suit 0 and reach the default case. u and v are places in the face as fractions,
    // with 0.5, 0.5 at its centre.
    const int suit = code / 10, n = code % 10;
    auto near = [&](float cu, float cv, float r) {
        return (u - cu) * (u - cu) + (v - cv) * (v - cv) < r * r;
    };
    switch (suit) {
        case 1:  // characters: the numeral dark, 萬 red
            return v < 0.47f ? kNavy : kRed;
        case 2:  // dots
            // The red parts are tested first; what is left is blue for odd numbers and green for
            // even ones. For code 25 the point 0.5, 0.6 lies 0.1 from the centre, inside the
            // radius of 0.16, and turns red, while 0.2, 0.2 is blue.
            if ((n == 1 || n == 5 || n == 3) && near(0.5f, 0.5f, n == 1 ? 0.2f : 0.16f)) return kRed;
            if (n == 9 && v > 0.36f && v < 0.64f) return kRed;
            if (n == 7 && v > 0.45f) return kRed;
            return n % 2 ? kBlue : kGreen;
        case 3:  // bamboo
            // The || binds tighter than the ?:, so the top part or the right part is red and the
            // remainder green.
            if (n == 1) return v < 0.35f || u > 0.62f ? kRed : kGreen;
            if (n == 5 && near(0.5f, 0.5f, 0.16f)) return kRed;
            if (n == 7 && v < 0.36f) return kRed;
            if (n == 9 && u > 0.36f && u < 0.64f) return kRed;
            return kGreen;
        case 4:
            // Codes 45, 46 and 47 are the dragons, each in its own colour; 41 to 44 are the winds
            // and share the navy.
            if (n == 5) return kRed;
            if (n == 6) return kGreen;
            if (n == 7) return kBlue;
            return kNavy;
        default:  // seasons and flowers
            // Code 0 does not get this far, because both tile atlases draw a back for it instead
            // of a face.
            return n <= 4 ? kBlue : kPlum;
    }
}

// The tile's face drawn into a rectangle of the painter.
void DrawFace(Painter& p, const Mask& face, int code, float x, float y, float w, float h) {
    // An empty mask has no height, and the aspect below divides by it.
    if (face.Empty()) return;
    // Keep the glyph's own proportions, centred.
    float aspect = static_cast<float>(face.width) / face.height;
    // Fits the width first and falls back to the height if the result is too tall. A 100 x 200
    // face in a 62 x 81 box has aspect 0.5: 62 wide would need a height of 124, so it becomes 40.5
    // x 81 and starts 10.75 px in from the left.
    float fw = w, fh = w / aspect;
    if (fh > h) {
        fh = h;
        fw = h * aspect;
    }
    p.DrawMask(face, x + (w - fw) / 2, y + (h - fh) / 2, fw, fh,
               [code](float u, float v) { return FacePaint(code, u, v); });
}

// Four nested rectangles, painted from the outside in: a dark rim of 2 px, the green, a lighter
// green and the plain green again. The last one covers the middle of the third, so a band is all
// that remains of it. On a 72 x 100 tile that band is about 4.3 px wide at the sides and 5 px at
// top and bottom.
void DrawBack(Painter& p, float x, float y, float w, float h, float r) {
    p.RoundRect(x, y, w, h, r, kBackDark);
    p.RoundRect(x + 2, y + 2, w - 4, h - 4, r - 1, kBackGreen);
    p.RoundRect(x + w * 0.18f, y + h * 0.16f, w * 0.64f, h * 0.68f, r, Hex(0x3FA36A));
    p.RoundRect(x + w * 0.24f, y + h * 0.21f, w * 0.52f, h * 0.58f, r - 2, kBackGreen);
}

// Both ways to fail, no font or no face, return an empty mask, and that is what the callers test.
// The error string may be null and then simply stays unset.
Mask GlyphFace(Fonts& fonts, const ArtFonts& paths, int code, std::string* error) {
    // The glyph is fetched far larger than any tile and scaled down by DrawFace, so the same
    // request serves both tile sizes.
    TTF_Font* font = fonts.Get(paths.symbola, 320);
    if (!font) {
        if (error) *error = fonts.LastError();
        return {};
    }
    Mask face = FaceOfGlyph(fonts.Glyph(font, TileCodePoint(code)));
    if (face.Empty() && error) *error = "the tile font has no face for tile code " + std::to_string(code);
    return face;
}

// Moves the picture out of the painter, so this is the last call for that painter. The border
// defaults to zeros; a sprite that is to be sliced gets one here or has it set after it is pushed.
SpriteArt Finish(std::string name, Painter& p, std::array<int, 4> border = {}) {
    SpriteArt s;
    s.name = std::move(name);
    s.image = std::move(p.Picture());
    s.border = border;
    return s;
}

}  // namespace

// Gives 43 codes: the back, 8 seasons and flowers, 27 suit tiles and 7 honours. The order is also
// the order of the sprites in both tile atlases, with the back first.
std::vector<int> AllTileCodes() {
    std::vector<int> codes{0};
    for (int c = 1; c <= 8; ++c) codes.push_back(c);
    for (int suit = 1; suit <= 3; ++suit)
        for (int n = 1; n <= 9; ++n) codes.push_back(suit * 10 + n);
    for (int n = 1; n <= 7; ++n) codes.push_back(40 + n);
    return codes;
}

// Maps a tile code to its character in the Unicode mahjong block, or to 0 if the code names no
// tile. For example 23 is suit 2, n 3 and gives 0x1F019 + 2 = 0x1F01B, the three of dots.
char32_t TileCodePoint(int code) {
    const int suit = code / 10, n = code % 10;
    // The back needs its own test: further down, n = 0 would be turned away and give 0.
    if (code == 0) return 0x1F02B;
    if (suit == 0 && n >= 1 && n <= 4) return 0x1F026 + (n - 1);  // spring .. winter
    if (suit == 0 && n >= 5 && n <= 8) {
        // Flower codes run plum, orchid, bamboo, chrysanthemum, as the font's faces do.
        return 0x1F022 + (n - 5);
    }
    // Stops the round tens from slipping into the neighbouring suit. Without this, code 20 would
    // give 0x1F019 - 1 = 0x1F018, which is the nine of bamboo.
    if (n < 1 || n > 9) return 0;
    if (suit == 1) return 0x1F007 + (n - 1);
    // Unicode puts bamboo before dots, while the tile codes have dots as 2 and bamboo as 3, so the
    // bases do not rise with the suit digit.
    if (suit == 3) return 0x1F010 + (n - 1);
    if (suit == 2) return 0x1F019 + (n - 1);
    if (suit == 4 && n <= 4) return 0x1F000 + (n - 1);
    // Dragons run red, green, white for 45 to 47, which is the order the colours in FacePaint rely
    // on. Codes 48 and 49 fall through to 0.
    if (suit == 4 && n <= 7) return 0x1F004 + (n - 5);
    return 0;
}

// Paints one sprite for each code, with card_tile_0 as the back. The first face that cannot be
// made gives up the whole atlas: the result then has no name and no sprites, and error holds the
// reason.
AtlasArt DrawMahjongAtlas(Fonts& fonts, const ArtFonts& paths, std::string* error) {
    AtlasArt atlas{"MahjongAtlas", {}};
    constexpr int W = 72, H = 100, kThick = 9;
    for (int code : AllTileCodes()) {
        Painter p(W, H);
        if (code == 0) {
            DrawBack(p, 0, 0, W, H, 9);
        } else {
            // The green back shows below the ivory face, as a tile seen from the front.
            p.RoundRect(0, 0, W, H, 9, kBackDark);
            p.RoundRect(1, 1, W - 2, H - 2, 8, kBackGreen);
            // Painted over the green and ending kThick above the bottom, so the lowest 9 px, from
            // y = 91, keep showing the green. The ivory that follows is set in by 1.5 px and
            // leaves this darker tone as a rim.
            p.RoundRect(0, 0, W, H - kThick, 9, kIvoryEdge);
            p.RoundRect(1.5f, 1.5f, W - 3, H - kThick - 3, 8, kIvory);
            Mask face = GlyphFace(fonts, paths, code, error);
            if (face.Empty()) return {};
            // The face gets 5 px of air on each side of the ivory part, a box of 62 x 81 px, so it
            // does not reach onto the green edge.
            DrawFace(p, face, code, 5, 5, W - 10, H - kThick - 10);
        }
        atlas.sprites.push_back(Finish("card_tile_" + std::to_string(code), p));
    }
    return atlas;
}

// Works like DrawMahjongAtlas, including the empty atlas on failure, but shows the flat top of a
// tile with no green edge below. Its sprites are face_0 to face_47, followed by two plain
// swatches.
AtlasArt DrawTileTexture(Fonts& fonts, const ArtFonts& paths, std::string* error) {
    AtlasArt atlas{"MahjongTile", {}};
    constexpr int W = 64, H = 88;  // the 0.028 x 0.038 top; on screen a tile is rarely larger
    for (int code : AllTileCodes()) {
        Painter p(W, H);
        if (code == 0) {
            DrawBack(p, 0, 0, W, H, 6);
        } else {
            // Radius 0 fills the picture right into its corners, so the rounded ivory above it
            // meets the edge colour there and not transparent pixels.
            p.RoundRect(0, 0, W, H, 0, kIvoryEdge);
            p.RoundRect(2, 2, W - 4, H - 4, 8, kIvory);
            Mask face = GlyphFace(fonts, paths, code, error);
            if (face.Empty()) return {};
            DrawFace(p, face, code, 5, 5, W - 10, H - 10);
        }
        atlas.sprites.push_back(Finish("face_" + std::to_string(code), p));
    }
    // Plain swatches in the colours of the tile body and its back, square and without a rim, so
    // any part of them gives the same colour.
    Painter body(32, 32);
    body.RoundRect(0, 0, 32, 32, 0, kIvory);
    atlas.sprites.push_back(Finish("body", body));
    Painter back(32, 32);
    back.RoundRect(0, 0, 32, 32, 0, kBackGreen);
    atlas.sprites.push_back(Finish("back", back));
    return atlas;
}

namespace {

// Holds references and a raw pointer, not copies, so it must not outlive the arguments of
// DrawInterfaceAtlases, where it is created.
struct Drawer {
    Fonts& fonts;
    const ArtFonts& paths;
    std::string* error;

    // Returns a mask without colour; the colour is chosen when the mask is drawn. A font that
    // cannot be loaded is noted in error, replacing any message already there.
    Mask Text(std::string_view text, int size, bool bold = true) {
        TTF_Font* font = fonts.Get(paths.cjk, size, bold);
        if (!font && error) *error = fonts.LastError();
        return fonts.Text(font, text);
    }
    // A rounded badge with a caption that fits it.
    SpriteArt Badge(std::string name, int w, int h, Color fill, std::string_view caption,
                    Color textColor = Color::White(), float radius = -1, int fontSize = 0) {
        Painter p(w, h);
        // A negative radius means 0.3 of the height. Passing half the side of a square badge makes
        // it a disc, as in 64 x 64 with radius 32.
        float r = radius < 0 ? h * 0.3f : radius;
        // The translucent black takes the full size and the fill stops 2 px above the bottom, so
        // it shows there as a shadow. The white on top covers a little under half the height and
        // reads as a gloss. An empty caption leaves just these three layers, as the sliced
        // backgrounds need.
        p.RoundRect(0, 0, w, h, r, Hex(0x000000, 0.35f));
        p.RoundRect(1, 1, w - 2, h - 3, r, fill);
        p.RoundRect(3, 3, w - 6, (h - 6) * 0.45f, r * 0.8f, Hex(0xFFFFFF, 0.18f));
        if (!caption.empty()) {
            // A font size of 0 means 0.55 of the height, so a badge 48 px high starts at 26. This
            // size, or one passed in, is only the start: the caption is rendered again one size
            // smaller until it leaves 8 px of the width free or size 8 is reached. A long caption
            // therefore gets smaller and is not cut.
            int size = fontSize ? fontSize : static_cast<int>(h * 0.55f);
            Mask m = Text(caption, size);
            while (m.width > w - 8 && size > 8) m = Text(caption, --size);
            p.DrawMaskCentred(m, w / 2.0f, h / 2.0f, textColor, 1, Hex(0x000000, 0.45f));
        }
        return Finish(std::move(name), p);
    }
};

void Arrow(Painter& p, float cx, float cy, float s, Color c) {
    p.Polygon({{cx - s, cy - s * 0.2f}, {cx, cy + s * 0.8f}, {cx + s, cy - s * 0.2f},
               {cx + s * 0.4f, cy - s * 0.2f}, {cx + s * 0.4f, cy - s}, {cx - s * 0.4f, cy - s},
               {cx - s * 0.4f, cy - s * 0.2f}},
              c);
}

AtlasArt TableAtlas(Drawer& d) {
    AtlasArt a{"TableAtlas", {}};
    {
        Painter p(32, 32);
        p.Circle(16, 16, 15, Hex(0x7A0000));
        p.Circle(16, 16, 13, Hex(0xE0202A));
        p.Circle(12, 11, 4, Hex(0xFFFFFF, 0.45f));
        a.sprites.push_back(Finish("redPoint", p));
    }
    for (const char* name : {"arrow2", "arrow"}) {
        Painter p(48, 48);
        // The larger translucent arrow goes first and serves as the shadow of the smaller one,
        // which sits 1 px higher.
        Arrow(p, 24, 24, 20, Hex(0x000000, 0.4f));
        // The name is a const char*, so it is wrapped in a string_view to compare the text; a bare
        // == would compare addresses.
        Arrow(p, 24, 23, 18, std::string_view(name) == "arrow" ? Hex(0xF2C14E) : Hex(0xF5A623));
        a.sprites.push_back(Finish(name, p));
    }
    a.sprites.push_back(d.Badge("more", 48, 48, Hex(0xE0602A), "+"));
    a.sprites.push_back(d.Badge("bu1", 64, 64, Hex(0xC8302E), "补", Color::White(), 32));
    a.sprites.push_back(d.Badge("bu2", 64, 64, Hex(0x8A8A8A), "补", Color::White(), 32));
    // The flower-pig warning over the viewer's hand.
    a.sprites.push_back(d.Badge("huazhu", 64, 64, Hex(0xE0578A), "花猪", Color::White(), 32, 24));
    // The prize panel's toggle: open it, close it.
    a.sprites.push_back(d.Badge("infoOpen", 36, 36, Hex(0x2F5D8A), "开", Color::White(), 20));
    a.sprites.push_back(d.Badge("infoClose", 36, 36, Hex(0x5B6B7A), "收", Color::White(), 20));
    {
        Painter p(96, 96);
        p.RoundRect(0, 0, 96, 96, 14, Hex(0x5B7FA6));
        p.Circle(48, 36, 18, Hex(0xDCE6F0));
        // The shoulders reach down to y = 102, past the 96 px edge, so the rounded lower end is
        // outside the picture and only the upper curve shows.
        p.RoundRect(18, 58, 60, 44, 22, Hex(0xDCE6F0));
        a.sprites.push_back(Finish("DefaultAvatar", p));
    }
    // Excluded-suit marks: dots, bamboo, characters; the variants face the two sides.
    const std::pair<int, const char*> suits[] = {{1, "筒"}, {2, "条"}, {4, "万"}};
    // Paired with suits by index. The number in each sprite name comes from the pair and not from
    // the index: 1, 2 and 4, with no 3.
    const Color suitColors[] = {kBlue, kGreen, kRed};
    for (int i = 0; i < 3; ++i) {
        auto [code, text] = suits[i];
        a.sprites.push_back(d.Badge("que" + std::to_string(code), 56, 56, suitColors[i], text,
                                    Color::White(), 28));
        // Both side variants get the same picture as the plain mark and differ in name only.
        for (int side = 1; side <= 2; ++side)
            a.sprites.push_back(d.Badge("que" + std::to_string(code) + "_" + std::to_string(side),
                                        56, 56, suitColors[i], text, Color::White(), 28));
    }
    // The same marks by the table's suit code (the suit digit times ten): 10 characters, 20
    // dots, 30 bamboo; a units digit of 1 has a variant per side.
    const std::pair<int, const char*> tens[] = {{10, "万"}, {20, "筒"}, {30, "条"}};
    // The suit order differs from the list above, so the colours are listed anew. Dots are que1 in
    // the first set and que20 in this one; both are blue.
    const Color tensColors[] = {kRed, kBlue, kGreen};
    for (int i = 0; i < 3; ++i) {
        auto [code, text] = tens[i];
        a.sprites.push_back(d.Badge("que" + std::to_string(code), 56, 56, tensColors[i], text,
                                    Color::White(), 28));
        // The variants carry code + 1 and the side, so characters give que10, que11_1 and que11_2.
        // None of these names meets one from the first set.
        for (int side = 1; side <= 2; ++side)
            a.sprites.push_back(d.Badge("que" + std::to_string(code + 1) + "_" +
                                            std::to_string(side),
                                        56, 56, tensColors[i], text, Color::White(), 28));
    }
    const char* changes[] = {"顺", "对", "逆"};
    for (int i = 0; i < 3; ++i)
        a.sprites.push_back(d.Badge("change" + std::to_string(i + 1), 120, 48, Hex(0x2B5D8A),
                                    std::string("换牌·") + changes[i]));
    for (int rank = 1; rank <= 4; ++rank) {
        a.sprites.push_back(d.Badge("tableRank" + std::to_string(rank), 48, 48,
                                    rank == 1 ? Hex(0xE0A020) : Hex(0x4A78B0),
                                    std::to_string(rank), Color::White(), 24));
        a.sprites.push_back(d.Badge("rankLose" + std::to_string(rank), 48, 48, Hex(0x7A7A7A),
                                    std::to_string(rank), Color::White(), 24));
    }
    // Meld and claim buttons: a rounded button with its one character.
    const std::pair<const char*, Color> buttons[] = {
        {"碰", Hex(0x2E7DD1)}, {"杠", Hex(0x8E44AD)}, {"胡", Hex(0xD0342C)},
        {"吃", Hex(0x27A35A)}, {"过", Hex(0x7A7A7A)}, {"听", Hex(0xE08A1E)}};
    // Matched with buttons by index, so both lists must change together or a button gets the wrong
    // character under its name.
    const char* buttonNames[] = {"btn_peng", "btn_gang", "btn_hu", "btn_chi", "btn_guo", "btn_ting"};
    for (int i = 0; i < 6; ++i)
        a.sprites.push_back(d.Badge(buttonNames[i], 120, 120, buttons[i].second,
                                    buttons[i].first, Color::White(), 60, 64));
    return a;
}

AtlasArt ResultAtlas(Drawer& d) {
    AtlasArt a{"ResultAtlas", {}};
    const char* orders[] = {"一胡", "二胡", "三胡", "四胡"};
    for (int i = 0; i < 4; ++i)
        a.sprites.push_back(d.Badge("winOrder" + std::to_string(i + 1), 96, 48, Hex(0xD0342C),
                                    orders[i], Hex(0xFFE08A)));
    a.sprites.push_back(d.Badge("winBG", 300, 60, Hex(0xB8432E), "", Color::White(), 12));
    // Sets the border on the sprite just pushed, so it has to come straight after that push_back.
    // The 16 px exceed the corner radius of 12, which keeps the curve out of the part that
    // stretches.
    a.sprites.back().border = {16, 16, 16, 16};
    a.sprites.push_back(d.Badge("loseBG", 300, 60, Hex(0x4A5A70), "", Color::White(), 12));
    a.sprites.back().border = {16, 16, 16, 16};
    a.sprites.push_back(d.Badge("text_ZM_Y", 96, 48, Hex(0xE0A020), "自摸"));
    a.sprites.push_back(d.Badge("text_ZM_G", 96, 48, Hex(0x7A7A7A), "自摸"));
    // Hand-type captions of the seat rows and icons of the information boards.
    const std::pair<const char*, const char*> types[] = {
        {"WT", "未听"}, {"JBH", "平胡"}, {"QYS", "清一色"}, {"JGD", "金钩钓"}, {"QD", "七对"},
        {"QQD", "清七对"}, {"PPH", "碰碰胡"}, {"QP", "清碰"}, {"QJGD", "清金钩"}, {"HZ", "花猪"}};
    // Each type gives two sprites with the same caption: a small one with the prefix text_ and a
    // larger one under the bare code, such as text_QD and QD.
    for (auto [code, caption] : types) {
        a.sprites.push_back(d.Badge(std::string("text_") + code, 96, 40, Hex(0x7A3A1A), caption,
                                    Hex(0xFFE08A)));
        a.sprites.push_back(d.Badge(code, 160, 72, Hex(0xB8432E), caption, Hex(0xFFE08A)));
    }
    a.sprites.push_back(d.Badge("finalWinBG", 300, 60, Hex(0xC8642E), "", Color::White(), 12));
    a.sprites.back().border = {16, 16, 16, 16};
    a.sprites.push_back(d.Badge("finalLoseBG", 300, 60, Hex(0x3A4A60), "", Color::White(), 12));
    a.sprites.back().border = {16, 16, 16, 16};
    // Each caption is stored twice, with and without _c, so that both names can be looked up; the
    // pictures are the same.
    for (const char* suffix : {"", "_c"}) {
        a.sprites.push_back(d.Badge(std::string("zimo") + suffix, 96, 48, Hex(0xE0A020), "自摸"));
        a.sprites.push_back(d.Badge(std::string("dianpao") + suffix, 96, 48, Hex(0x5A6A80), "点炮"));
    }
    a.sprites.push_back(d.Badge("win_gold", 160, 160, Hex(0xE0A020), "胜", Color::White(), 80, 80));
    a.sprites.push_back(d.Badge("lose_gold", 160, 160, Hex(0x6A7080), "负", Color::White(), 80, 80));
    a.sprites.push_back(d.Badge("starFG", 40, 40, Hex(0xF7BC00), "★", Color::White(), 20, 30));
    a.sprites.push_back(d.Badge("starBG", 40, 40, Hex(0x4A4A4A), "☆", Hex(0xAAAAAA), 20, 30));
    a.sprites.push_back(d.Badge("peace", 160, 160, Hex(0x4A9A5A), "和", Color::White(), 80, 80));
    a.sprites.push_back(d.Badge("win", 160, 160, Hex(0xE0A020), "胜", Color::White(), 80, 80));
    // Two characters share the disc here, so the size starts at 56 instead of the 80 used for a
    // single one; about 112 px of text then fits the 152 px allowed.
    a.sprites.push_back(d.Badge("lose", 160, 160, Hex(0x6A7080), "淘汰", Color::White(), 80, 56));
    const std::pair<const char*, const char*> ranks[] = {
        {"1st", "第一"}, {"2nd", "第二"}, {"2nd_2", "第二"}, {"3rd", "第三"}, {"4th", "第四"}};
    for (auto [name, caption] : ranks)
        a.sprites.push_back(d.Badge(name, 96, 48, std::string(name) == "2nd_2" ? Hex(0x6A7080)
                                                                               : Hex(0xD0342C),
                                    caption, Hex(0xFFE08A)));
    const std::pair<const char*, const char*> captions[] = {
        {"text_CXBM", "重新报名"}, {"text_JX", "继续"}, {"text_FHDT", "返回大厅"},
        {"text_CD", "存档退出"}, {"text_LK", "离开"}};
    for (auto [name, caption] : captions) {
        // Captions sit on the buttons' own faces: text only.
        Painter p(160, 48);
        // Calls Text directly and so skips the fitting loop in Badge: the size stays 28. Four
        // characters take about 112 of the 160 px, and a much longer caption would run over the
        // edge.
        p.DrawMaskCentred(d.Text(caption, 28), 80, 24, Color::White(), 1, Hex(0x000000, 0.45f));
        a.sprites.push_back(Finish(name, p));
    }
    a.sprites.push_back(d.Badge("hunt_s", 48, 48, Hex(0xD0342C), "猎", Color::White(), 24));
    a.sprites.push_back(d.Badge("coinIcon", 48, 48, Hex(0xE0A020), "金", Color::White(), 24));
    const std::pair<const char*, const char*> games[] = {
        {"title_xzdd", "血战到底"}, {"title_xlmj", "血流换三张"}, {"title_dztdh", "红中麻将"}};
    for (auto [name, caption] : games)
        a.sprites.push_back(d.Badge(name, 220, 56, Hex(0x7A3A1A), caption, Hex(0xFFE08A)));
    // Hit counts of the bonus tiles.
    for (int n = 0; n <= 8; ++n)
        a.sprites.push_back(d.Badge(std::to_string(n), 64, 64, Hex(0xD0342C), std::to_string(n),
                                    Hex(0xFFE08A), 32, 44));
    return a;
}

// The top-up buttons' faces.
AtlasArt NewCommondAtlas(Drawer& d) {
    AtlasArt a{"NewCommondAtlas", {}};
    // The 16 px border clears the corner radius of 14. btnO also exists in the atlas "common",
    // where it is drawn with an opaque rim instead of a shadow.
    a.sprites.push_back(d.Badge("btnO", 96, 48, Hex(0xE39B2E), "", Color::White(), 14));
    a.sprites.back().border = {16, 16, 16, 16};
    a.sprites.push_back(d.Badge("btnGray1", 96, 48, Hex(0x969696), "", Color::White(), 14));
    a.sprites.back().border = {16, 16, 16, 16};
    return a;
}

AtlasArt CommonAtlas(Drawer& d) {
    AtlasArt a{"CommonAtlas", {}};
    for (int level = 1; level <= 3; ++level) {
        Painter p(40, 32);
        for (int k = 1; k <= 3; ++k) {
            Color c = k <= level ? Hex(0x5BD36A) : Hex(0xFFFFFF, 0.3f);
            // Radii 12, 20 and 28 around a point near the bottom edge. Rings up to the level are
            // green and the others stay faint, so the icon keeps its outline at a low level.
            p.Ring(20, 30, 8.0f * k + 4, 4, c);
        }
        // Only the upper quarter of the rings: clear what lies below the fan.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 40; ++x) {
                // Measured from the pixel's centre to the rings' centre at 20, 30, with dy
                // positive upwards. Pixel 30, 25 has dx = 10.5 and dy = 4.5, less than 9.45, so
                // its alpha is cleared; pixel 22, 10 has dx = 2.5 and dy = 19.5 and stays.
                float dx = x + 0.5f - 20, dy = 30 - (y + 0.5f);
                if (dy < std::fabs(dx) * 0.9f) p.Picture().PixelAt(x, y)[3] = 0;
            }
        // Drawn after the clearing, which would otherwise cut away the sides and the lower part of
        // the dot.
        p.Circle(20, 28, 3.5f, level >= 1 ? Hex(0x5BD36A) : Hex(0xFFFFFF, 0.3f));
        a.sprites.push_back(Finish("wifi_" + std::to_string(level), p));
    }
    for (int level = 1; level <= 4; ++level) {
        Painter p(40, 32);
        for (int k = 0; k < 4; ++k) {
            // The bars are 8, 15, 22 and 29 px high and all stand on y = 31, since the top is 31 -
            // h. The last one ends at x = 37 of 40.
            float h = 8.0f + k * 7;
            p.RoundRect(4 + k * 9, 31 - h, 6, h, 1.5f,
                        k < level ? (level == 1 ? Hex(0xE0402A) : Hex(0x5BD36A))
                                  : Hex(0xFFFFFF, 0.3f));
        }
        a.sprites.push_back(Finish("signal_" + std::to_string(level), p));
    }
    a.sprites.push_back(d.Badge("icon_info", 32, 32, Hex(0x2E7DD1), "i", Color::White(), 16));
    a.sprites.push_back(d.Badge("icon_gold", 32, 32, Hex(0xE0A020), "金", Color::White(), 16));
    return a;
}

// The shared button faces of the windows (atlas "common"): flat faces in the message box's
// level colours with a rounded rim, sliced so any button size keeps its corners.
AtlasArt WindowCommonAtlas() {
    // Needs no Drawer because nothing here has a caption; the windows put their own text on top.
    AtlasArt a{"common", {}};
    const std::pair<const char*, std::uint32_t> faces[] = {
        {"btnB2", 0x3A7BC8}, {"btnB1", 0x2860AA}, {"btnGray2", 0x969696}, {"btnO", 0xE39B2E},
        {"button_blue", 0x3A7BC8}, {"button_yellow", 0xE3B22E}};
    for (auto [name, rgb] : faces) {
        Painter p(96, 48);
        const Color face = Hex(rgb);
        // The rim is the face colour taken 35 percent towards black, so a new face needs only one
        // colour in the list. The face leaves 2 px of rim at the sides and top and 4 px below,
        // which gives the button its depth.
        const Color rim = Color::Lerp(face, Color::Black(), 0.35f);
        p.RoundRect(0, 0, 96, 48, 14, rim);
        p.RoundRect(2, 2, 92, 42, 12, face);
        p.RoundRect(6, 4, 84, 14, 7, Hex(0xFFFFFF, 0.08f));
        a.sprites.push_back(Finish(name, p, {16, 16, 16, 16}));
    }
    return a;
}

AtlasArt ExpressionAtlas(Drawer& d) {
    AtlasArt a{"ExpressionAtlas", {}};
    const std::pair<const char*, const char*> kinds[] = {
        {"pig", "猪"}, {"duck", "鸭"}, {"flower", "花"}, {"block", "砖"},
        {"fight", "拳"}, {"broom", "扫"}, {"gun", "枪"}, {"god", "神"}};
    // Matched with kinds by index, so an entry added to one list needs its partner in the other.
    const Color colors[] = {Hex(0xF08CA8), Hex(0xF2C14E), Hex(0xE0407A), Hex(0xA0522D),
                            Hex(0xD0342C), Hex(0x8B6B3E), Hex(0x4A4A4A), Hex(0xE0A020)};
    for (int i = 0; i < 8; ++i)
        a.sprites.push_back(d.Badge(kinds[i].first, 96, 96, colors[i], kinds[i].second,
                                    Color::White(), 48, 52));
    return a;
}

AtlasArt ItemAtlas(Drawer& d) {
    AtlasArt a{"ItemAtlas", {}};
    struct Item {
        const char* icon;
        const char* name;
        std::uint32_t color;
    };
    const Item items[] = {{"gold", "金币", 0xE0A020},       {"diamond", "钻石", 0x3AA8E0},
                          {"roomCard", "房卡", 0x8E44AD},   {"ticket", "门票", 0xD0342C},
                          {"redPacket", "红包", 0xC8202A},  {"coupon", "兑换券", 0x27A35A},
                          {"headFrame1", "头像框", 0xB07A2E}, {"exp", "经验", 0x4A78B0},
                          {"cash", "金币", 0xE0A020},       {"kCoin", "K币", 0x2E9CA8},
                          {"luckCard", "幸运卡", 0xD05A8A}, {"phoneCard", "话费", 0x3A7BC8}};
    // Each item gives three sprites: m_ and the bare icon name share the same 120 px picture, and
    // s_ is a 48 px one.
    for (const Item& item : items) {
        a.sprites.push_back(
            d.Badge(std::string("m_") + item.icon, 120, 120, Hex(item.color), item.name,
                    Color::White(), 24, 30));
        a.sprites.push_back(
            d.Badge(std::string("s_") + item.icon, 48, 48, Hex(item.color),
                    std::string(item.name).substr(0, 3), Color::White(), 12, 26));
        a.sprites.push_back(d.Badge(item.icon, 120, 120, Hex(item.color), item.name,
                                    Color::White(), 24, 30));
    }
    return a;
}

// The room cells of the room lists: a card per room level for gold and hunt rooms, the room
// titles, the compact cards and the position-task marks.
AtlasArt RoomAtlas(Drawer& d) {
    AtlasArt a{"RoomAtlas", {}};
    const std::uint32_t gold[] = {0x3C8D4E, 0x2E6DB4, 0x7B4AB8, 0xC8742A, 0xB8352E, 0xB8902A};
    const std::uint32_t hunt[] = {0x8A3A2A, 0x6A2A5A, 0x4A2A7A, 0x7A4A1A, 0x8A1A1A, 0x5A3A1A};
    const char* goldNames[] = {"新手场", "初级场", "高级场", "大师场", "至尊场", "传奇场"};
    const char* huntNames[] = {"猎人场", "精英猎人场", "大师猎人场", "至尊猎人场", "传奇猎人场",
                               "神级猎人场"};
    // Levels count from 1 in the names and from 0 in the arrays, hence level - 1. All four arrays
    // need an entry for each level the loop visits.
    for (int level = 1; level <= 6; ++level) {
        const std::string n = std::to_string(level);
        a.sprites.push_back(d.Badge("itemBgCash_" + n, 96, 96, Hex(gold[level - 1]), "",
                                    Color::White(), 20));
        a.sprites.back().border = {28, 28, 28, 28};
        a.sprites.push_back(d.Badge("itemBgHunt_" + n, 96, 96, Hex(hunt[level - 1]), "",
                                    Color::White(), 20));
        a.sprites.back().border = {28, 28, 28, 28};
        // The same card as itemBgCash_ under a second name, so a change to one has to be made to
        // the other to keep them alike.
        a.sprites.push_back(d.Badge("CashRoomBG_" + n, 96, 96, Hex(gold[level - 1]), "",
                                    Color::White(), 20));
        a.sprites.back().border = {28, 28, 28, 28};
        a.sprites.push_back(d.Badge("cash_" + n, 220, 60, Hex(0x000000, 0.25f),
                                    goldNames[level - 1], Hex(0xFFE08A), 14, 36));
        // Wider than the gold titles and with a slightly smaller font, as most hunt names have
        // five characters where the gold ones have three.
        a.sprites.push_back(d.Badge("hunt_" + n, 240, 60, Hex(0x000000, 0.25f),
                                    huntNames[level - 1], Hex(0xFFD0A0), 14, 34));
    }
    const std::uint32_t ranks[] = {0xE0A020, 0xA8B0C0, 0xC07A40};
    for (int rank = 1; rank <= 3; ++rank) {
        // The plate is translucent and only 32 px high: borders of 10 at top and bottom leave 12
        // px to stretch.
        a.sprites.push_back(d.Badge("rankBg" + std::to_string(rank), 96, 32, Hex(ranks[rank - 1], 0.6f),
                                    "", Color::White(), 8));
        a.sprites.back().border = {10, 10, 10, 10};
    }
    a.sprites.push_back(d.Badge("rankBg", 96, 32, Hex(0x000000, 0.3f), "", Color::White(), 8));
    a.sprites.back().border = {10, 10, 10, 10};
    a.sprites.push_back(d.Badge("taskIcon_1", 72, 40, Hex(0xE08A1E), "任务", Color::White(), 10, 22));
    a.sprites.push_back(d.Badge("taskIcon_2", 72, 40, Hex(0xD0342C), "翻倍", Color::White(), 10, 22));
    return a;
}

// The position task's winner lines: plain and doubled, the player's own in gold.
AtlasArt PositionTaskAtlas(Drawer& d) {
    AtlasArt a{"PositionTaskAtlas", {}};
    const std::pair<const char*, std::uint32_t> lines[] = {
        {"itemBg_1", 0x3A4A6A}, {"itemBg_2", 0x7A3A2A}, {"myItemBg_1", 0x8A6A20}, {"myItemBg_2", 0xA04A20}};
    for (auto [name, rgb] : lines) {
        a.sprites.push_back(d.Badge(name, 96, 40, Hex(rgb), "", Color::White(), 10));
        // Again larger than the corner radius, 12 against 10, and small enough to leave 16 of the
        // 40 px to stretch.
        a.sprites.back().border = {12, 12, 12, 12};
    }
    return a;
}

// The lobby's level badge: a level icon and a badge background per level.
AtlasArt NewLobbyAtlas(Drawer& d) {
    AtlasArt a{"NewLobbyAtlas", {}};
    const std::uint32_t colors[] = {0xB0682A, 0x8A90C8, 0xE08A2A, 0x6A7080, 0x5A78D0, 0xE0A010};
    for (int level = 1; level <= 6; ++level) {
        const std::string n = std::to_string(level);
        a.sprites.push_back(d.Badge("levelIcon_" + n, 64, 64, Hex(colors[level - 1]),
                                    "Lv" + n, Color::White(), 32, 24));
        a.sprites.push_back(d.Badge("u_levelBg_" + n, 96, 48, Hex(0x000000, 0.45f), "",
                                    Color::White(), 16));
        // Borders of 20 on a height of 48 leave a strip of 8 px to stretch; a border of 24 or more
        // would leave none.
        a.sprites.back().border = {20, 20, 20, 20};
    }
    return a;
}

// The share cards: backgrounds by place, place medals, prize icons and the plain card.
AtlasArt ShareAtlas(Drawer& d) {
    AtlasArt a{"ShareAtlas", {}};
    // Takes the sprite by value, gives it the border and moves it into the atlas, so the border
    // cannot land on the wrong sprite. At 24 px it clears every radius passed here, the largest
    // being 20, and on the lowest card, 56 px high, it still leaves 8 px.
    auto sliced = [&](SpriteArt art) {
        art.border = {24, 24, 24, 24};
        a.sprites.push_back(std::move(art));
    };
    sliced(d.Badge("GQShare", 96, 96, Hex(0xE99C31), "", Color::White(), 20));
    sliced(d.Badge("GQShareChallegeBg", 96, 96, Hex(0xC8402E), "", Color::White(), 20));
    const std::uint32_t places[] = {0xC9962E, 0x7F9CA3, 0xA8694A, 0x5E7F3E};
    const std::uint32_t medals[] = {0xF2C14E, 0xD5DEE2, 0xD8935E};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        sliced(d.Badge("shareMatchBG" + n, 96, 96, Hex(places[i]), "", Color::White(), 20));
        sliced(d.Badge("itemBG" + n, 96, 96, Hex(0x000000, 0.22f), "", Color::White(), 16));
        sliced(d.Badge("matchText" + n, 96, 56, Hex(0xFFFFFF, 0.55f), "", Color::White(), 14));
        // There are four places but only three medals; without this test i = 3 would read past the
        // end of medals.
        if (i < 3)
            a.sprites.push_back(d.Badge("rank" + n, 120, 120, Hex(medals[i]), n,
                                        Hex(0x5A3A1E), 60, 64));
    }
    a.sprites.push_back(d.Badge("rankBG", 120, 120, Hex(0x2F4A22), "", Color::White(), 60));
    const std::pair<const char*, const char*> prizes[] = {
        {"JDCard50", "京东卡"}, {"JDCard100", "京东卡"}, {"phoneCard50", "话费"},
        {"phoneCard100", "话费"}};
    for (auto [key, caption] : prizes)
        a.sprites.push_back(d.Badge(key, 150, 150, Hex(0xFFFFFF, 0.9f), caption, Hex(0x5A3A1E),
                                    24, 36));
    return a;
}


// The competition hall, its cells, the detail window and the rankings: rule-set tags, sign-up
// buttons (captions are drawn by the views), level and corner badges, icons and rank medals.
AtlasArt CompetitionAtlas(Drawer& d) {
    AtlasArt a{"CompetitionAtlas", {}};
    const std::pair<const char*, std::uint32_t> games[] = {
        {"type_xlmj", 0x2E7DD1}, {"type_dztdh", 0xC8302E}, {"type_xzdd", 0x27A35A}};
    for (auto [name, rgb] : games) {
        a.sprites.push_back(d.Badge(name, 96, 40, Hex(rgb), "", Color::White(), 12));
        // Borders of 14 clear the radius of 12 and leave 12 of the 40 px height to stretch.
        a.sprites.back().border = {14, 14, 14, 14};
    }
    const std::pair<const char*, std::uint32_t> buttons[] = {
        {"buttonDontJoin", 0xE39B2E}, {"buttonJoin", 0x3AA05A}, {"grayButton", 0x969696},
        {"buttonDontJoin2", 0xE39B2E}, {"buttonJoin2", 0x3AA05A}, {"grayButton2", 0x969696},
        {"msgButton_1", 0xE39B2E}, {"msgButton_2", 0x3A7BC8}, {"msgButton_3", 0x969696}};
    for (auto [name, rgb] : buttons) {
        // The size follows from the name: names starting with msg become 240 x 76, all others 180
        // x 96. A new button whose name starts with msg takes the wide shape without further
        // change.
        const bool wide = std::string_view(name).starts_with("msg");
        a.sprites.push_back(d.Badge(name, wide ? 240 : 180, wide ? 76 : 96, Hex(rgb), "",
                                    Color::White(), 18));
    }
    const std::uint32_t levels[] = {0x8A90C8, 0x5A78D0, 0xB07A2E, 0xE08A2A, 0xD0342C};
    for (int level = 1; level <= 5; ++level)
        a.sprites.push_back(d.Badge("level" + std::to_string(level), 72, 32, Hex(levels[level - 1]),
                                    "Lv" + std::to_string(level), Color::White(), 10, 20));
    a.sprites.push_back(d.Badge("hot", 72, 32, Hex(0xD0342C), "热门", Color::White(), 8, 20));
    a.sprites.push_back(d.Badge("new", 72, 32, Hex(0x27A35A), "新赛", Color::White(), 8, 20));
    a.sprites.push_back(d.Badge("phone", 96, 96, Hex(0x3A7BC8), "话费", Color::White(), 20, 30));
    a.sprites.push_back(d.Badge("gold", 96, 96, Hex(0xE0A020), "金币", Color::White(), 20, 30));
    const std::uint32_t medals[] = {0xE0A020, 0xA8B0C0, 0xC07A40};
    for (int rank = 1; rank <= 3; ++rank)
        a.sprites.push_back(d.Badge("RankIcon_" + std::to_string(rank), 56, 56, Hex(medals[rank - 1]),
                                    std::to_string(rank), Color::White(), 28, 30));
    // The competition table: ladder nodes, rank plates, cups and the promotion marks.
    a.sprites.push_back(d.Badge("stepPointWhite", 36, 36, Hex(0xE8E8E8), "", Color::White(), 18));
    // Half the side as radius makes these plain nodes discs; the final ones are larger, 56 px, and
    // carry a character.
    a.sprites.push_back(d.Badge("stepPointYellow", 36, 36, Hex(0xFFD200), "", Color::White(), 18));
    a.sprites.push_back(d.Badge("stepPointFinal", 56, 56, Hex(0xB0B0B0), "决", Color::White(), 28, 26));
    a.sprites.push_back(d.Badge("stepPointFinal2", 56, 56, Hex(0xE0A020), "决", Color::White(), 28, 26));
    const std::uint32_t plates[] = {0xC8452B, 0x3D6FD1, 0x3A9A5A, 0x707070};
    const std::uint32_t cups[] = {0xE0A020, 0xA8B0C0, 0xC07A40, 0x7A8AA0};
    // Draws a plate and a cup for each of four ranks, while RankIcon_ above stops at three, so
    // plates and cups need four colours each.
    for (int rank = 1; rank <= 4; ++rank) {
        a.sprites.push_back(d.Badge("rankBG_" + std::to_string(rank), 64, 64, Hex(plates[rank - 1]), "",
                                    Color::White(), 32));
        a.sprites.push_back(d.Badge("cup" + std::to_string(rank), 110, 110, Hex(cups[rank - 1]),
                                    std::to_string(rank), Color::White(), 30, 48));
    }
    a.sprites.push_back(d.Badge("rankWaiting", 56, 56, Hex(0x3D6FD1), "待", Color::White(), 28, 28));
    a.sprites.push_back(d.Badge("rankWin", 56, 56, Hex(0x3A9A5A), "晋", Color::White(), 28, 28));
    a.sprites.push_back(d.Badge("rankLose", 56, 56, Hex(0x8A8A8A), "淘", Color::White(), 28, 28));
    return a;
}

// The waiting room's level badges.
AtlasArt NewMatchAtlas(Drawer& d) {
    AtlasArt a{"NewMatchAtlas", {}};
    const std::uint32_t levels[] = {0x8A90C8, 0x5A78D0, 0xB07A2E, 0xE08A2A, 0xD0342C};
    // Starts at 0, unlike the level loop in CompetitionAtlas. The max keeps the index from
    // becoming -1: levels 0 and 1 both take the first colour, and level 5 takes the last of the
    // five.
    for (int level = 0; level <= 5; ++level)
        a.sprites.push_back(d.Badge("level" + std::to_string(level), 72, 32,
                                    Hex(levels[std::max(0, level - 1)]), "Lv" + std::to_string(level),
                                    Color::White(), 10, 20));
    // The cup pinning window: higher levels, place medals and the pin buttons.
    for (int level = 6; level <= 8; ++level)
        a.sprites.push_back(d.Badge("level" + std::to_string(level), 72, 32, Hex(0x8E44AD),
                                    "Lv" + std::to_string(level), Color::White(), 10, 20));
    const std::uint32_t medals[] = {0xE0A020, 0xA8B0C0, 0xC07A40};
    for (int rank = 1; rank <= 3; ++rank)
        a.sprites.push_back(d.Badge("RankIcon_" + std::to_string(rank), 56, 56, Hex(medals[rank - 1]),
                                    std::to_string(rank), Color::White(), 28, 30));
    a.sprites.push_back(d.Badge("topButton1", 110, 48, Hex(0x3A7BC8), "置顶", Color::White(), 12, 22));
    a.sprites.push_back(d.Badge("topButton2", 110, 48, Hex(0xE39B2E), "已置顶", Color::White(), 12, 22));
    return a;
}

// The player archive: honour-level letters, place badges of the pinned results, the closed
// count cell and the goods prizes (small "item_{key}1" and large "item_{key}").
AtlasArt KFileAtlas(Drawer& d) {
    AtlasArt a{"KFileAtlas", {}};
    const std::uint32_t levels[] = {0x8A90C8, 0x5A78D0, 0x3AA05A, 0xB07A2E,
                                    0xE08A2A, 0xD0342C, 0x8E44AD, 0xC8A020};
    for (int level = 0; level < 8; ++level) {
        // Builds a string of one character, A for level 0 up to H for level 7; it is both the
        // sprite's name and its caption.
        const std::string letter(1, static_cast<char>('A' + level));
        a.sprites.push_back(d.Badge(letter, 36, 36, Hex(levels[level]), letter, Color::White(), 18, 24));
    }
    const std::uint32_t medals[] = {0xE0A020, 0xA8B0C0, 0xC07A40};
    for (int rank = 1; rank <= 3; ++rank)
        a.sprites.push_back(d.Badge("KFileRecord" + std::to_string(rank), 64, 64,
                                    Hex(medals[rank - 1]), std::to_string(rank), Color::White(), 32, 34));
    // Has no number of its own, as the loop above names ranks 1 to 3 only.
    a.sprites.push_back(d.Badge("KFileRecordOthers", 64, 64, Hex(0x8B6B4A), "", Color::White(), 32));
    a.sprites.push_back(d.Badge("closeIcon", 76, 52, Hex(0xC9C2B8), "", Color::White(), 10));
    const std::pair<const char*, std::uint32_t> goods[] = {
        {"phone", 0x3A7BC8}, {"earphone", 0x2E9CA8}, {"phoneCard", 0x27A35A}, {"redPacket", 0xC8202A}};
    const char* names[] = {"手机", "耳机", "话费卡", "红包"};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string key = goods[i].first;
        // The trailing 1 marks the small size and is not a count: item_phone1 is 66 px and
        // item_phone 120 px, with the same colour and caption. names is matched with goods by
        // index.
        a.sprites.push_back(d.Badge("item_" + key + "1", 66, 66, Hex(goods[i].second),
                                    std::string(names[i]), Color::White(), 14, 18));
        a.sprites.push_back(d.Badge("item_" + key, 120, 120, Hex(goods[i].second),
                                    std::string(names[i]), Color::White(), 24, 30));
    }
    return a;
}

}  // namespace

std::vector<AtlasArt> DrawInterfaceAtlases(Fonts& fonts, const ArtFonts& paths,
                                           std::string* error) {
    // One Drawer serves all the atlases, so they share the fonts and the error string, and a later
    // font failure overwrites the message of an earlier one. Unlike the two tile functions, this
    // one does not return early.
    Drawer d{fonts, paths, error};
    std::vector<AtlasArt> atlases;
    atlases.push_back(TableAtlas(d));
    atlases.push_back(ResultAtlas(d));
    atlases.push_back(NewCommondAtlas(d));
    atlases.push_back(CommonAtlas(d));
    atlases.push_back(ExpressionAtlas(d));
    atlases.push_back(ItemAtlas(d));
    atlases.push_back(WindowCommonAtlas());
    atlases.push_back(RoomAtlas(d));
    atlases.push_back(NewLobbyAtlas(d));
    atlases.push_back(PositionTaskAtlas(d));
    atlases.push_back(ShareAtlas(d));
    atlases.push_back(CompetitionAtlas(d));
    atlases.push_back(KFileAtlas(d));
    atlases.push_back(NewMatchAtlas(d));
    return atlases;
}

}  // namespace dova::art
