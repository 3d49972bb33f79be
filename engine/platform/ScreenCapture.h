#pragma once

#include <memory>

#include "engine/platform/Image.h"

namespace dova {

/// Reads back what is on the screen, at the end of a frame. The renderer installs its own; until
/// one does, the blank capture below answers.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    /// The width and height of the screen in pixels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    /// The whole screen as an RGB24 picture.
    virtual Image CaptureScreen() = 0;
    /// The pixels inside a rectangle of screen coordinates with the origin at the lower left,
    /// as an RGB24 picture of the rectangle's size; pixels outside the screen read as black.
    virtual Image CaptureRect(int x, int y, int width, int height);

    /// The capture in use.
    static ScreenCapture& Current();
    /// Puts a capture in use (null puts the blank capture back).
    static void Install(std::unique_ptr<ScreenCapture> capture);
};

/// A capture of a screen that shows nothing: black pictures of the screen's size.
class BlankScreenCapture : public ScreenCapture {
public:
    /// The default size is the narrow design resolution.
    explicit BlankScreenCapture(int width = 1334, int height = 750)
        : width_(width), height_(height) {}
    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    Image CaptureScreen() override { return Image(width_, height_); }

private:
    int width_;
    int height_;
};

}  // namespace dova
