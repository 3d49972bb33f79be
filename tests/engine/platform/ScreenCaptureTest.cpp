#include "engine/platform/ScreenCapture.h"

#include <gtest/gtest.h>

namespace dova {
namespace {

// A screen whose pixel (x, y-from-top) has red x and green y.
class GradientCapture : public ScreenCapture {
public:
    int ScreenWidth() const override { return 8; }
    int ScreenHeight() const override { return 4; }
    Image CaptureScreen() override {
        Image image(8, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                image.PixelAt(x, y)[0] = static_cast<std::uint8_t>(x);
                image.PixelAt(x, y)[1] = static_cast<std::uint8_t>(y);
            }
        return image;
    }
};

TEST(ScreenCaptureTest, BlankCaptureHasTheScreenSize) {
    ScreenCapture::Install(nullptr);
    Image shot = ScreenCapture::Current().CaptureScreen();
    EXPECT_EQ(shot.Width(), 1334);
    EXPECT_EQ(shot.Height(), 750);
    EXPECT_EQ(shot.Format(), PixelFormat::RGB24);
    EXPECT_EQ(shot.Pixels().size(), 1334u * 750u * 3u);
}

TEST(ScreenCaptureTest, RectangleIsReadFromTheLowerLeft) {
    GradientCapture capture;
    // Two bottom rows of the screen, from x 2: screen rows 3 and 2 from the top.
    Image rect = capture.CaptureRect(2, 0, 3, 2);
    ASSERT_EQ(rect.Width(), 3);
    ASSERT_EQ(rect.Height(), 2);
    EXPECT_EQ(rect.PixelAt(0, 0)[0], 2);
    EXPECT_EQ(rect.PixelAt(0, 0)[1], 2);
    EXPECT_EQ(rect.PixelAt(2, 1)[0], 4);
    EXPECT_EQ(rect.PixelAt(2, 1)[1], 3);
    // Outside the screen reads black.
    Image outside = capture.CaptureRect(6, 3, 4, 3);
    EXPECT_EQ(outside.PixelAt(3, 2)[0], 0);
    EXPECT_EQ(outside.PixelAt(1, 2)[0], 7);
    EXPECT_EQ(outside.PixelAt(1, 2)[1], 0);
}

}  // namespace
}  // namespace dova
