#pragma once

#include "engine/render/DrawList.h"

namespace dova {

class World;

/// Turns what a world shows into a draw list: first every camera's meshes and sprites (in
/// camera depth order; triangles by render order, then by object far to near, then by
/// triangle far to near), then every canvas (in sorting order, graphics in tree order). Shared by all renderers, so headless runs build
/// exactly what a window would draw.
class FrameCollector {
public:
    /// Fills `list` (cleared first) for a screen of `width` x `height` pixels.
    static void Collect(const World& world, int width, int height, DrawList& list);
};

/// Something that shows frames: the headless renderer, the SDL window or an offscreen surface.
class Renderer {
public:
    virtual ~Renderer() = default;
    /// Collects and draws one frame of the world.
    void Render(const World& world);
    /// The draw list of the last frame.
    const DrawList& LastFrame() const { return list_; }

protected:
    /// Draws a collected frame.
    virtual void Present(const DrawList& list) = 0;
    /// The surface size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

private:
    DrawList list_;
};

/// A renderer without pixels: it builds each frame's draw list and stops there.
class HeadlessRenderer : public Renderer {
public:
    HeadlessRenderer(int width, int height) : width_(width), height_(height) {}

protected:
    void Present(const DrawList&) override {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }

private:
    int width_, height_;
};

}  // namespace dova
