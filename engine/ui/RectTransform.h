#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace dova {

/// The canvas layout of a node: a rectangle placed against its parent's rectangle by anchors (in
/// parent fractions), a pivot (in own fractions), a size delta and an anchored position. The
/// node's local x and y follow from it; setting the node's local position moves the anchored
/// position.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};

    /// The rectangle in the node's own space (the pivot at the origin).
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }
    /// The parent's rectangle in the parent's space; empty when the parent has no layout.
    Rect ParentRect() const;
    /// Where the anchored position is measured from, in the parent's space.
    Vec2 AnchorReference() const;

    /// Lower-left corner relative to the lower-left anchor.
    Vec2 OffsetMin() const;
    /// Upper-right corner relative to the upper-right anchor.
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    /// Makes the rectangle `size` long on the axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();

    /// The four corners in world space: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vec3 corners[4]) const;
    /// The world-space bounds of the rectangle (on a screen canvas: screen pixels, y up).
    Rect WorldRect() const;

    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
