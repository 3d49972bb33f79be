/*
 * Builds small bundles in memory and checks how a sprite description and its picture become an
 * atlas, when pixels are decoded, and how sprites are looked up by name. Bundles go through the
 * real writer and reader, so the tests cover the same path as stored ones. The texture decoder,
 * the atlas provider and the registered atlases are shared across tests, which is why tests that
 * set them put them back.
 */
#include "engine/bundle/BundleAtlas.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleWriter.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Template.h"
#include "engine/sdl/ImageCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/WorldFixture.h"

namespace dova {
namespace {

std::string Png(int w, int h) {
    Image image(w, h, PixelFormat::RGBA32);
    // One value fills every channel; the tests look at size and form, not at colours.
    for (auto& b : image.Pixels()) b = 200;
    return ImageCodec::EncodePng(image);
}

// Packs the assets and opens the result again. The checks are EXPECT because gtest's ASSERT macros
// cannot be used in a function that returns a value; a failed step is recorded and the helper runs
// on.
BundlePtr MakeBundle(const std::vector<std::tuple<std::string, AssetKind, std::string>>& assets) {
    BundleWriter writer("atlas/test");
    for (const auto& [name, kind, bytes] : assets) EXPECT_TRUE(writer.Add(name, kind, bytes).Ok());
    std::string bytes;
    EXPECT_TRUE(writer.Build(bytes).Ok());
    auto opened = Bundle::FromBytes(std::move(bytes));
    EXPECT_TRUE(opened) << opened.error;
    return opened.bundle;
}

// The two sprites need a sheet of at least 16 by 8: b starts at x 8 and is 8 wide and 8 high. Only
// b has a border.
constexpr const char* kGood =
    R"({"atlas":"TestAtlas","texture":"sheet","sprites":{"a":{"x":0,"y":0,"w":8,"h":4},)"
    R"("b":{"x":8,"y":0,"w":8,"h":8,"border":[1,2,3,4]}}})";

TEST(BundleAtlasTest, ReadsTheSheetAndItsSprites) {
    auto bundle = MakeBundle({{"sprites", AssetKind::Json, kGood},
                              {"sheet", AssetKind::Image, Png(16, 8)}});
    std::string error;
    auto atlas = BundleAtlas::Read(*bundle, &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->Name(), "TestAtlas");
    EXPECT_EQ(atlas->GetTexture()->Width(), 16);
    EXPECT_EQ(atlas->GetTexture()->Height(), 8);
    ASSERT_EQ(atlas->SpriteCount(), 2u);
    EXPECT_EQ(atlas->GetSprite("b")->rect.x, 8);
    // The border array puts the bottom at index 1 and the top at index 3, so [1,2,3,4] gives 2 and
    // 4.
    EXPECT_EQ(atlas->GetSprite("b")->borderBottom, 2);
    EXPECT_EQ(atlas->GetSprite("b")->borderTop, 4);
}

TEST(BundleAtlasTest, PixelsAreDecodedOnFirstUseByTheInstalledDecoder) {
    auto bytes = std::make_shared<const std::string>(Png(3, 2));
    Texture::SetDecoder(nullptr);
    auto texture = Texture::FromPng("t", bytes);
    ASSERT_TRUE(texture);
    // Having no decoder is not remembered as a failure: the same texture yields pixels once a
    // decoder is installed below.
    EXPECT_TRUE(texture->Pixels().empty()) << "headless: no decoder, no pixels";
    int calls = 0;
    Texture::SetDecoder([&](std::string_view data, int w, int h, std::vector<std::uint8_t>& rgba) {
        ++calls;
        EXPECT_EQ(data.size(), bytes->size());
        // The buffer is RGBA, four bytes a pixel, so 3 by 2 needs 24 bytes. The cast comes first
        // so that the product is computed as size_t.
        rgba.assign(static_cast<std::size_t>(w) * h * 4, 7);
        return true;
    });
    EXPECT_EQ(texture->Pixels().size(), 3u * 2 * 4);
    // The second request is served from the stored pixels, which the call count of one confirms.
    EXPECT_EQ(texture->Pixels().size(), 3u * 2 * 4);
    EXPECT_EQ(calls, 1);
    // The decoder captures locals of this test by reference, so it must not stay installed after
    // the test ends.
    Texture::SetDecoder(nullptr);
    std::string error;
    // The format is checked when the texture is made, with no decoder installed.
    EXPECT_FALSE(Texture::FromPng("x", std::make_shared<const std::string>("GIF89a"), &error));
    EXPECT_EQ(error, "x: not a PNG picture");
}

TEST(BundleAtlasTest, BrokenAtlasesAreRefusedWithAReason) {
    std::string error;
    // Read gives null both for a bundle without an atlas and for a broken one; the empty error
    // marks the first. Register turns that into success for the first and failure for the second.
    auto plain = MakeBundle({{"Window", AssetKind::Json, "{}"}});
    EXPECT_FALSE(BundleAtlas::Read(*plain, &error));
    EXPECT_EQ(error, "") << "a bundle without an atlas is no error";
    EXPECT_TRUE(BundleAtlas::Register(*plain));

    // Each case gets one step further than the one before, from the JSON form to the picture and
    // then the rectangles. In the 12 by 8 sheet, a ends at x 8 and fits, while b ends at 16 and
    // does not.
    const std::pair<std::vector<std::tuple<std::string, AssetKind, std::string>>, std::string>
        cases[] = {
            {{{"sprites", AssetKind::Json, "[1]"}}, "not a JSON object"},
            {{{"sprites", AssetKind::Json, R"({"atlas":"A","sprites":{}})"}}, "lacks"},
            {{{"sprites", AssetKind::Json, kGood}}, "no picture sheet"},
            {{{"sprites", AssetKind::Json, kGood}, {"sheet", AssetKind::Image, "junk"}},
             "not a PNG picture"},
            {{{"sprites", AssetKind::Json, kGood}, {"sheet", AssetKind::Image, Png(12, 8)}},
             "sprite b lies outside the picture"},
            {{{"sprites", AssetKind::Json,
               R"({"atlas":"A","texture":"sheet","sprites":{"a":5}})"},
              {"sheet", AssetKind::Image, Png(4, 4)}},
             "sprite a has no rectangle"},
        };
    for (const auto& [assets, reason] : cases) {
        auto bundle = MakeBundle(assets);
        EXPECT_FALSE(BundleAtlas::Read(*bundle, &error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        EXPECT_FALSE(BundleAtlas::Register(*bundle));
    }
    // A refused atlas leaves nothing behind in the registry under its name.
    EXPECT_FALSE(SpriteAtlas::Get("A"));
}

// Collects the text of each log line while a test runs. The hook captures this fixture and a
// provider may capture test locals, so TearDown removes both, and it drops TestAtlas so that a
// later test does not find it already registered.
class SpriteLookupTest : public test::WorldFixture {
protected:
    void SetUp() override {
        hook = Log::AddHook([this](const LogLine& line) { lines.push_back(line.Text); });
    }
    void TearDown() override {
        Log::RemoveHook(hook);
        SpriteAtlas::SetProvider(nullptr);
        SpriteAtlas::Unregister("TestAtlas");
    }
    Log::HookId hook = 0;
    std::vector<std::string> lines;
};

TEST_F(SpriteLookupTest, AnAtlasAskedForByNameIsBroughtInByTheProvider) {
    std::vector<std::string> asked;
    // The provider returns nothing; it answers by registering the atlas before it returns, and the
    // lookup then tries again. The sprites remain findable after the local bundle handle is gone.
    SpriteAtlas::SetProvider([&](std::string_view name) {
        asked.emplace_back(name);
        if (name != "TestAtlas") return;
        auto bundle = MakeBundle({{"sprites", AssetKind::Json, kGood},
                                  {"sheet", AssetKind::Image, Png(16, 8)}});
        EXPECT_TRUE(BundleAtlas::Register(*bundle));
    });
    ASSERT_TRUE(SpriteAtlas::Find("TestAtlas/a"));
    EXPECT_TRUE(SpriteAtlas::Get("TestAtlas"));
    EXPECT_FALSE(SpriteAtlas::Get("Nowhere"));
    // The provider is asked for the atlas part of the name, without the sprite. TestAtlas appears
    // once because the later Get finds it registered.
    EXPECT_EQ(asked, (std::vector<std::string>{"TestAtlas", "Nowhere"}));
}

TEST_F(SpriteLookupTest, ATemplateNamingAMissingSpriteLogsOnceAndDrawsPlain) {
    TemplateLibrary library;
    library.AddText("Icon", R"({"name":"Icon","components":[{"type":"RectTransform",
        "sizeDelta":[40,40]},{"type":"Image","sprite":"NoAtlas/nothing","color":"#FF0000"}]})");
    // A missing sprite does not make instantiation fail: the image stays without a sprite and
    // keeps its colour, with alpha 1 when the text gives none.
    auto first = library.Find("Icon")->Instantiate();
    ASSERT_TRUE(first) << first.error;
    auto second = library.Find("Icon")->Instantiate();
    ASSERT_TRUE(second) << second.error;
    auto* image = first.node->GetComponent<UIImage>();
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->GetSprite());
    EXPECT_EQ(image->color, Color(1, 0, 0, 1));
    // Two instances were made, so a count of one shows that the message is not repeated for the
    // same name.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "no sprite \"NoAtlas/nothing\""), 1);
}

}  // namespace
}  // namespace dova
