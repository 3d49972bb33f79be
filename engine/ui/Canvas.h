#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace dova {

class Graphic;
class World;

/// The root of a screen-space user interface. Its rectangle covers the screen; its scale keeps
/// the narrowest design size (`designMinSize`, 1334 x 750) inside the screen, so on wider
/// screens the canvas grows wider (up to `designMaxSize` and beyond) and on squarer screens taller.
/// Canvas units therefore stay design pixels; world units below the canvas are screen pixels with
/// the origin at the lower left.
class Canvas : public Component {
public:
    /// Canvases draw in increasing order (and take the pointer in decreasing order).
    ~Canvas() override;
    int sortingOrder = 0;
    Vec2 designMinSize{1334, 750};
    Vec2 designMaxSize{1624, 750};

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// Fits the canvas to the current screen size; runs each frame and when created.
    void Refresh();

    /// A graphic as the canvas draws it.
    struct Entry {
        Graphic* graphic;
        float alpha;          ///< product of the canvas groups above
        bool interactable;    ///< every canvas group above is interactable
        bool blocksRaycasts;  ///< every canvas group above blocks
        bool clipped;
        Rect clip;  ///< screen pixels, y up
    };
    /// The running graphics below the canvas, in drawing order (parents before children,
    /// siblings in order).
    void Collect(std::vector<Entry>& out) const;
    /// The running canvases of a world, in drawing order.
    static std::vector<Canvas*> Running(const World& world);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(const FrameTime& time) override { Refresh(); }
};

}  // namespace dova
