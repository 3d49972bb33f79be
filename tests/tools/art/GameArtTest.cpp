// The drawn atlases as the client gets them: the packed tile atlas bundle read back, its faces
// drawn offscreen and told apart by their pixels.
#include "tools/art/GameArt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleAtlas.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"

namespace dova {
namespace {

namespace fs = std::filesystem;

TEST(GameArtTest, EveryTileCodeHasItsMahjongTilesCharacter) {
    const std::map<int, char32_t> expected = {
        {0, 0x1F02B},  {1, 0x1F026},  {4, 0x1F029},  {5, 0x1F022},  {8, 0x1F025},
        {11, 0x1F007}, {19, 0x1F00F}, {21, 0x1F019}, {29, 0x1F021}, {31, 0x1F010},
        {39, 0x1F018}, {41, 0x1F000}, {44, 0x1F003}, {45, 0x1F004}, {46, 0x1F005},
        {47, 0x1F006}};
    for (auto [code, cp] : expected) EXPECT_EQ(art::TileCodePoint(code), cp) << code;
    for (int bad : {9, 10, 20, 30, 40, 48, 50}) EXPECT_EQ(art::TileCodePoint(bad), 0u) << bad;
    std::set<char32_t> distinct;
    for (int code : art::AllTileCodes()) distinct.insert(art::TileCodePoint(code));
    EXPECT_EQ(art::AllTileCodes().size(), 43u);
    EXPECT_EQ(distinct.size(), 43u);
}

class TileAtlasPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path bundlePath = fs::path(DOVA_PACKED_SET) / "atlas" / "mahjongatlas";
        auto opened = Bundle::Open(bundlePath);
        ASSERT_TRUE(opened) << opened.error;
        std::string error;
        atlas = BundleAtlas::Read(*opened.bundle, &error);
        ASSERT_NE(atlas, nullptr) << error;
        if (!fs::exists(kDefaultFontPath)) GTEST_SKIP() << "font not installed";
        SdlRenderer::Options options;
        options.offscreen = true;
        renderer = SdlRenderer::Create(options, &error);
        if (!renderer) GTEST_SKIP() << "no SDL renderer: " << error;
    }
    void TearDown() override {
        renderer.reset();
        FontMetrics::SetCurrent(nullptr);
    }
    // The mean colour of a cell's face, and a coarse picture of it to tell faces apart.
    struct Cell {
        std::vector<int> grey;  // 9 x 12 means of the face
        int red = 0, green = 0;
    };
    Cell Read(int x0, int y0, int w, int h) const {
        Cell c;
        c.grey.assign(9 * 12, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t p = renderer->PixelAt(x0 + x, y0 + y);
                int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                c.grey[(y * 12 / h) * 9 + x * 9 / w] += (r + g + b) / 3;
                if (r > 150 && g < 90 && b < 90) ++c.red;
                if (g > 90 && r < 90 && b < 110) ++c.green;
            }
        for (auto& v : c.grey) v /= (w / 9) * (h / 12);
        return c;
    }
    std::shared_ptr<SpriteAtlas> atlas;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(TileAtlasPixelsTest, ShowsEveryFaceTheBackAndTheFlowersApart) {
    const auto codes = art::AllTileCodes();
    ASSERT_EQ(atlas->Name(), "MahjongAtlas");
    ASSERT_EQ(atlas->SpriteCount(), codes.size());
    SpriteAtlas::Register(atlas);
    Screen::SetSize(1334, 750);
    World world;
    Scene& scene = world.CreateScene("Atlas");
    Node* canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    Node* bg = canvas->CreateChild("Background");
    bg->AddComponent<RectTransform>()->StretchToParent();
    bg->AddComponent<UIImage>()->color = Color::FromBytes(40, 40, 48);
    // Eleven a row, each at its native size, in cells of 110 x 140 from the top left.
    auto cellOrigin = [](std::size_t i) {
        return std::pair<int, int>{20 + static_cast<int>(i % 11) * 110,
                                   20 + static_cast<int>(i / 11) * 140};
    };
    for (std::size_t i = 0; i < codes.size(); ++i) {
        Node* tile = canvas->CreateChild("Tile" + std::to_string(codes[i]));
        auto* rect = tile->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->pivot = {0, 1};
        auto [x, y] = cellOrigin(i);
        rect->anchoredPosition = {static_cast<float>(x), static_cast<float>(-y)};
        auto* image = tile->AddComponent<UIImage>();
        ASSERT_TRUE(image->SetSprite("MahjongAtlas/card_tile_" + std::to_string(codes[i])))
            << codes[i];
        image->SetNativeSize();
    }
    renderer->Render(world);
    if (const char* keep = std::getenv("DOVA_UI_SHOTS")) {
        fs::create_directories(keep);
        std::string error;
        ASSERT_TRUE(renderer->SavePng(std::string(keep) + "/tile-atlas.png", &error)) << error;
    }
    SpriteAtlas::Unregister("MahjongAtlas");

    std::map<int, Cell> cells;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        auto [x, y] = cellOrigin(i);
        cells[codes[i]] = Read(x + 5, y + 5, 62, 84);  // the face, inside the body's rim
    }
    // Every one of the 43 pictures differs from every other one (34 faces, 8 bonus tiles, back).
    for (auto a = cells.begin(); a != cells.end(); ++a)
        for (auto b = std::next(a); b != cells.end(); ++b) {
            int diff = 0;
            for (std::size_t k = 0; k < a->second.grey.size(); ++k)
                diff += std::abs(a->second.grey[k] - b->second.grey[k]);
            EXPECT_GT(diff, 60) << "card_tile_" << a->first << " looks like card_tile_" << b->first;
        }
    // Conventional colours: a red 中, a green 發, red 萬 on characters, a red heart on the one
    // of dots, a green back; the white dragon has neither red nor green.
    EXPECT_GT(cells[45].red, 300);
    EXPECT_LT(cells[45].green, 20);
    EXPECT_GT(cells[46].green, 300);
    EXPECT_GT(cells[13].red, 150);
    EXPECT_GT(cells[21].red, 40);
    EXPECT_GT(cells[0].green, 3000);
    EXPECT_LT(cells[47].red + cells[47].green, 20);
    // Faces are drawn on an ivory body: the back is the only one whose centre is not light.
    for (auto& [code, cell] : cells) {
        if (code == 0) continue;
        EXPECT_GT(cell.grey[0], 180) << "card_tile_" << code << " corner";
    }
}

}  // namespace
}  // namespace dova
