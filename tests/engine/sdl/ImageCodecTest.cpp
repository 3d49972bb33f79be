/*
 * Encodes a small generated image as PNG and JPEG, decodes it again and compares the two, exactly
 * for PNG and within a tolerance for JPEG. Data that is no complete image must decode to nothing.
 */
#include "engine/sdl/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace dova {
namespace {

// Red fills the left half and green the top half, so a flipped or shifted image would not match.
Image Pattern(PixelFormat format) {
    Image image(16, 8, format);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            auto* p = image.PixelAt(x, y);
            p[0] = x < 8 ? 255 : 0;
            p[1] = y < 4 ? 255 : 0;
            p[2] = 64;
            // RGB pixels have no fourth byte to write. Alpha climbs from 0 to 15 * 16 = 240, which
            // still fits in a byte.
            if (format == PixelFormat::RGBA32) p[3] = static_cast<std::uint8_t>(x * 16);
        }
    return image;
}

TEST(ImageCodecTest, PngRoundTripIsExact) {
    for (auto format : {PixelFormat::RGB24, PixelFormat::RGBA32}) {
        Image image = Pattern(format);
        std::string png = ImageCodec::EncodePng(image);
        // The PNG signature has one non-text byte before these three letters.
        ASSERT_EQ(png.substr(1, 3), "PNG");
        auto decoded = ImageCodec::Decode(png);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Width(), 16);
        EXPECT_EQ(decoded->Height(), 8);
        EXPECT_EQ(decoded->Format(), format);
        // Column 0 has alpha 0, so equality also shows that fully transparent pixels keep their
        // colour.
        EXPECT_EQ(decoded->Pixels(), image.Pixels());
    }
}

TEST(ImageCodecTest, JpegRoundTripIsClose) {
    Image image = Pattern(PixelFormat::RGB24);
    std::string jpeg = ImageCodec::EncodeJpeg(image, 75);
    ASSERT_GE(jpeg.size(), 4u);
    // FF D8 is the marker that starts a JPEG stream.
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
    auto decoded = ImageCodec::Decode(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Format(), PixelFormat::RGB24);
    ASSERT_EQ(decoded->Width(), 16);
    ASSERT_EQ(decoded->Height(), 8);
    // JPEG is lossy, so the samples lie away from the colour edges, where errors are largest.
    EXPECT_NEAR(decoded->PixelAt(1, 1)[0], 255, 40);
    EXPECT_NEAR(decoded->PixelAt(14, 6)[0], 0, 40);
    // A higher quality gives a bigger file.
    EXPECT_GT(ImageCodec::EncodeJpeg(image, 100).size(), ImageCodec::EncodeJpeg(image, 10).size());
}

TEST(ImageCodecTest, NonImagesDoNotDecode) {
    EXPECT_FALSE(ImageCodec::Decode(""));
    EXPECT_FALSE(ImageCodec::Decode("{\"json\":true}"));
    // Twenty bytes hold the 8-byte signature and part of the header chunk, so the data looks like
    // a PNG but ends too early.
    std::string truncated = ImageCodec::EncodePng(Pattern(PixelFormat::RGB24)).substr(0, 20);
    EXPECT_FALSE(ImageCodec::Decode(truncated));
    // Decode reports failure with an empty result, while encoding an image without pixels throws.
    EXPECT_THROW(ImageCodec::EncodeJpeg(Image(0, 0)), std::runtime_error);
}

}  // namespace
}  // namespace dova
