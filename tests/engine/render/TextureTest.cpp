/*
 * Checks how an RGB image becomes a four-channel texture, how sprites are looked up through
 * registered atlases, and how a failed load reports its reason. The atlas registry and the loader
 * are static state, shared beyond a single test.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include "engine/platform/Image.h"
#include "engine/ui/Sprite.h"

namespace dova {
namespace {

TEST(TextureTest, FromImageKeepsPixelsAndAddsOpaqueAlpha) {
    Image image(2, 1, PixelFormat::RGB24);
    image.PixelAt(1, 0)[0] = 200;
    auto texture = Texture::FromImage("shot", image);
    // 2 x 1 pixels at 4 bytes each give 8; byte 3 is the first pixel's alpha, byte 4 the second
    // pixel's red.
    ASSERT_EQ(texture->Pixels().size(), 8u);
    EXPECT_EQ(texture->Pixels()[4], 200);
    EXPECT_EQ(texture->Pixels()[3], 255);
    EXPECT_EQ(texture->Version(), 1u);
    EXPECT_NE(texture->Id(), Texture::FromImage("other", image)->Id());
}

TEST(TextureTest, AtlasSpritesAreFoundByQualifiedOrPlainName) {
    auto atlas =
        std::make_shared<SpriteAtlas>("common", Texture::Solid("common", 64, 64, 0xffffffff));
    atlas->Add("btn_ok", {0, 0, 32, 16});
    SpriteAtlas::Register(atlas);
    ASSERT_TRUE(SpriteAtlas::Find("common/btn_ok"));
    EXPECT_EQ(SpriteAtlas::Find("btn_ok")->Size(), (Vec2{32, 16}));
    EXPECT_FALSE(SpriteAtlas::Find("other/btn_ok"));
    EXPECT_FALSE(SpriteAtlas::Find("missing"));
    // Also keeps this atlas from being found by later tests in the process.
    SpriteAtlas::Unregister("common");
    EXPECT_FALSE(SpriteAtlas::Find("btn_ok"));
    std::string error;
    // Without a decoder (headless) loading fails with a reason; the SDL renderer installs one.
    Texture::SetLoader(nullptr);
    EXPECT_FALSE(Texture::Load("/no/such.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace dova
