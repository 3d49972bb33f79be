// The standard table drawn offscreen from the board snapshots kept beside the table scene.
#include "table/MahjongTableBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/input/Screen.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "rules/Card.h"
#include "table/MahjongGrid.h"
#include "table/MahjongView.h"
#include "tests/support/TableFixture.h"
#include "tests/support/TestData.h"

namespace dova {
namespace {

// Tile faces for the pictures while no packed tile atlas is at hand: each face's name written on
// ivory by the canvas, drawn offscreen and read back into the atlas "MahjongAtlas".
std::shared_ptr<SpriteAtlas> DrawFaceAtlas(SdlRenderer& renderer) {
    // A world of its own keeps these cells apart from the table that is built later.
    World faces;
    Node* canvas = faces.CreateScene("Faces").CreateNode("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // The list has 8 + 27 + 7 = 42 codes, which fill three rows of 14 cells.
    std::vector<int> codes;
    for (int i = 1; i <= 8; ++i) codes.push_back(i);
    for (int s = 1; s <= 3; ++s)
        for (int n = 1; n <= 9; ++n) codes.push_back(s * 10 + n);
    for (int n = 1; n <= 7; ++n) codes.push_back(40 + n);
    const int w = 72, h = 100;
    // Gives the top left corner of cell k in picture pixels. Both the drawing and the sprite
    // rectangles use it, so they cannot drift apart. For k = 15 it is column 1 of row 1, at (110,
    // 140).
    auto cellOf = [&](std::size_t k) { return Vec2{20.0f + (k % 14) * 90, 20.0f + (k / 14) * 120}; };
    for (std::size_t k = 0; k < codes.size(); ++k) {
        Node* cell = canvas->CreateChild("Cell");
        auto* rect = cell->AddComponent<RectTransform>();
        rect->sizeDelta = {static_cast<float>(w), static_cast<float>(h)};
        Vec2 at = cellOf(k);
        // Converts from a top-left origin with y down to the canvas centre with y up; 667 and 375
        // are half of the 1334 x 750 screen. Cell 15 goes to (110 + 36 - 667, 375 - 190) = (-521,
        // 185).
        rect->anchoredPosition = {at.x + w / 2.0f - 667, 375 - (at.y + h / 2.0f)};
        cell->AddComponent<UIImage>()->color = Color::FromBytes(245, 240, 222);
        Node* label = cell->CreateChild("Name");
        label->AddComponent<RectTransform>()->sizeDelta = {static_cast<float>(w), static_cast<float>(h)};
        auto* text = label->AddComponent<Text>();
        // Card takes an id, which is the code with one more digit, so code 11 becomes 110.
        std::string name = Card(codes[k] * 10).ToString(), stacked;
        for (std::size_t i = 0; i < name.size();) {  // one character a line
            // The name is UTF-8: a lead byte of the form 111xxxxx starts a three-byte character,
            // and other bytes advance by one. Cutting inside a character would leave broken text.
            std::size_t len = (name[i] & 0xE0) == 0xE0 ? 3 : 1;
            stacked += (stacked.empty() ? "" : "\n") + name.substr(i, len);
            i += len;
        }
        text->SetText(stacked);
        // The size is in bytes: one three-byte character gives 3 and keeps the large font, while
        // two with a line break give 7 and need the smaller one to fit the cell.
        text->fontSize = stacked.size() > 4 ? 34 : 44;
        text->alignment = TextAnchor::MiddleCenter;
        text->bold = true;
        int suit = codes[k] / 10;
        text->color = suit == 1 ? Color::FromBytes(190, 30, 30) : suit == 2 ? Color::FromBytes(30, 60, 170)
                    : suit == 3 ? Color::FromBytes(20, 120, 50) : Color::FromBytes(30, 30, 30);
    }
    FrameTime frame{};
    faces.Update(frame);
    renderer.Render(faces);
    // The sheet is 1280 x 500, which lies inside the 1334 x 750 screen, so each pixel read below
    // exists in the rendered picture.
    const int sheetW = 14 * 90 + 20, sheetH = 4 * 120 + 20;
    // Filling with 255 makes the sheet opaque; the loop then writes only red, green and blue.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(sheetW) * sheetH * 4, 255);
    for (int y = 0; y < sheetH; ++y)
        for (int x = 0; x < sheetW; ++x) {
            std::uint32_t p = renderer.PixelAt(x, y);
            std::uint8_t* o = &pixels[(static_cast<std::size_t>(y) * sheetW + x) * 4];
            // The renderer packs red in bits 16 to 23 and blue in the lowest byte, while the
            // texture wants the bytes in red, green, blue order.
            o[0] = (p >> 16) & 0xff;
            o[1] = (p >> 8) & 0xff;
            o[2] = p & 0xff;
        }
    auto texture = std::make_shared<Texture>("MahjongAtlasFaces", sheetW, sheetH);
    texture->SetPixels(std::move(pixels));
    auto atlas = std::make_shared<SpriteAtlas>("MahjongAtlas", texture);
    for (std::size_t k = 0; k < codes.size(); ++k) {
        Vec2 at = cellOf(k);
        // Sprites are registered by code under the names MahjongCreater looks up, so the table
        // finds them as it would find packed ones.
        atlas->Add(MahjongCreater::FaceSpriteName(codes[k]), {at.x, at.y, static_cast<float>(w),
                                                               static_cast<float>(h)});
    }
    return atlas;
}

// The packed atlas of this build's asset set, registered; null when it is not there.
std::shared_ptr<SpriteAtlas> PackedAtlas(const char* bundle) {
#ifdef DOVA_PACKED_SET
    // DOVA_PACKED_SET is a path fixed when the tests are built. A bundle that cannot be opened or
    // read gives null, and the caller then goes on without it.
    auto opened = Bundle::Open(std::filesystem::path(DOVA_PACKED_SET) / "atlas" / bundle);
    if (!opened.bundle) return nullptr;
    std::string error;
    auto atlas = BundleAtlas::Read(*opened.bundle, &error);
    if (atlas) SpriteAtlas::Register(atlas);
    return atlas;
#else
    (void)bundle;
    return nullptr;
#endif
}

class MahjongTableBuilderTest : public test::TableFixture {
protected:
    // The order matters. The screen size comes first because DrawFaceAtlas() places its cells by
    // it, packed atlases are registered before the check for a missing one, and the base SetUp()
    // runs last, with the faces already registered.
    void SetUp() override {
        cameras = true;
        Screen::SetSize(1334, 750);
        // Only the names of atlases registered here are kept, so TearDown() removes just those.
        for (const char* bundle : {"mahjongtile", "tableatlas"})
            if (auto atlas = PackedAtlas(bundle)) packed.push_back(atlas->Name());
        SdlRenderer::Options options;
        options.offscreen = true;
        std::string error;
        renderer = SdlRenderer::Create(options, &error);
        // Faces drawn here unless a tile atlas is registered already.
        if (renderer && !SpriteAtlas::Get(MahjongCreater::kAtlas) &&
            !SpriteAtlas::Get(MahjongCreater::kTileAtlas) && std::filesystem::exists(kDefaultFontPath)) {
            SpriteAtlas::Register(DrawFaceAtlas(*renderer));
            drewFaces = true;
        }
        TableFixture::SetUp();
    }
    // The atlas registry is shared by the whole process. A drawn atlas left in it would make the
    // next SetUp() skip drawing, so the flag and the name list decide what is taken out again.
    void TearDown() override {
        if (drewFaces) SpriteAtlas::Unregister(MahjongCreater::kAtlas);
        for (const auto& name : packed) SpriteAtlas::Unregister(name);
        renderer.reset();
        FontMetrics::SetCurrent(nullptr);
        TableFixture::TearDown();
    }
    bool drewFaces = false;
    std::vector<std::string> packed;
    /// Draws the table and keeps the picture (in DOVA_TABLE_SHOTS when set).
    void Shoot(const std::string& name) {
        // The skip returns from Shoot() only. The calling test carries on with its remaining
        // checks and is reported as skipped unless one of them fails.
        if (!renderer) GTEST_SKIP() << "no SDL renderer";
        renderer->Render(*world);
        auto dir = test::MakeTempDir("table-shots");
        std::string error;
        ASSERT_TRUE(renderer->SavePng((dir / name).string(), &error)) << error;
        if (const char* keep = std::getenv("DOVA_TABLE_SHOTS")) {
            std::filesystem::create_directories(keep);
            // An existing picture is overwritten, so a second run into the same folder does not
            // fail.
            std::filesystem::copy_file(dir / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    int Tiles(const Node* node) const {
        int n = 0;
        for (std::size_t i = 0; i < node->ChildCount(); ++i) {
            const Node* c = node->Child(i);
            if (!c->ActiveSelf()) continue;
            n += c->GetComponent<MahjongView>() ? 1 : Tiles(c);
        }
        return n;
    }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(MahjongTableBuilderTest, SamplesRebuildIntoFourHandsWallAndDiscards) {
    struct Case { const char* name; int seats; int discards; };
    // The empty name selects the four-seat sample in mid-hand, whose picture is saved as
    // table-mid-hand-4.png.
    for (Case c : {Case{"dealt-4", 4, 0}, Case{"", 4, 26}, Case{"dealt-3", 3, 0},
                   Case{"mid-hand-3", 3, 20}}) {
        auto board = Sample(c.name);
        ASSERT_NE(board, nullptr) << c.name;
        Rebuild(board);
        RunFor(0.5);
        int discards = 0;
        // All four areas are summed even for three seats, so a discard put at the empty seat would
        // still be counted.
        for (int s = 0; s < 4; ++s) discards += static_cast<int>(Seat(s)->OutArea->OutList().size());
        EXPECT_EQ(discards, c.discards) << c.name;
        // The tiles left standing in the wall must match the number the board itself reports.
        EXPECT_EQ(view->GridRemain(), JsonUtil::GetInt(Value(board), "remain")) << c.name;
        for (int s = 0; s < c.seats; ++s) EXPECT_FALSE(Seat(s)->Mahjongs().empty()) << c.name;
        Shoot(std::string("table-") + (*c.name ? c.name : "mid-hand-4") + ".png");
    }
}

TEST_F(MahjongTableBuilderTest, TheRoundEndLaysEveryHandOpen) {
    Rebuild(Sample(""));
    std::vector<ShowCardInfo> open(4);
    int next = 0;
    for (int s = 0; s < 4; ++s) {
        const int count = s == 0 ? 11 : s == 1 ? 10 : 13;
        for (int k = 0; k < count; ++k, ++next)
            open[s].Cards.push_back(Card::Create(100 * (1 + next % 3) + 10 * (1 + (next / 3) % 9) + s));
    }
    open[2].IsWinner = true;
    open[2].Index = 2;
    open[2].OriginIndex = 3;
    view->ShowHandMahjongs(open);
    // Lets the display finish before the hands are read and the picture is taken.
    RunFor(1.0);
    EXPECT_EQ(Seat(0)->ShowList().size(), 11u) << "the viewer's hand lies in the show area";
    EXPECT_TRUE(Seat(0)->Mahjongs().empty());
    for (int s = 1; s < 4; ++s) {
        ASSERT_EQ(Seat(s)->Mahjongs().size(), open[s].Cards.size()) << s;
        // The other seats show their tiles in their own row, so there the row itself must be face
        // up.
        for (auto* t : Seat(s)->Mahjongs()) EXPECT_EQ(t->CurrentViewState(), MjState::Front);
    }
    Shoot("table-round-end-4.png");
}

}  // namespace
}  // namespace dova
