#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"

namespace dova {

class RectTransform;

/// A scroll view: the `content` child moves inside the `viewport` (the view's own node when
/// unset) by dragging or by code. `Clamped` keeps it within its scroll range; `Elastic` lets a
/// drag pull it past an end against a rubber band and springs it back in `elasticity` seconds
/// after release; `Unrestricted` never holds it. With `inertia` a released drag glides on,
/// slowing by `decelerationRate` per second. Setting the position by code stops the glide.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    NodeHandle content;
    NodeHandle viewport;
    bool horizontal = true;
    bool vertical = true;
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// Raised with the normalized position when it changes.
    Event<Vec2> onValueChanged;

    /// 0..1 on each axis: x 0 shows the left end, y 0 the bottom and 1 the top.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    /// True while the player drags the content.
    bool Dragging() const { return dragging_; }
    /// Content speed in its parent's units per second (the glide after a drag).
    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {0, 0}; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override { dragging_ = false; }
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void LateUpdate(const FrameTime& time) override;

private:
    bool Bounds(Vec2& viewMin, Vec2& hidden, Vec2& contentMin) const;
    /// How far the content is past its scroll range on each axis (0 inside it).
    Vec2 Overshoot() const;
    /// Size of the viewport (the rubber band's reach).
    Vec2 ViewSize() const;
    bool dragging_ = false;
    Vec2 dragTarget_;  ///< where the pointer would put the content without the range
    Vec2 velocity_;
    Vec3 lastPosition_;
    bool havePosition_ = false;
};

}  // namespace dova
