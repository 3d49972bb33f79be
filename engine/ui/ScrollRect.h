#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/runtime/Event.h"

namespace dova {

class RectTransform;

/// A scroll view: the `content` child moves inside the `viewport` (the view's own node when
/// unset) by dragging or by code, and always stays within its scroll range.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    NodeHandle content;
    NodeHandle viewport;
    bool horizontal = true;
    bool vertical = true;
    /// Raised with the normalized position when it changes.
    Event<Vec2> onValueChanged;

    /// 0..1 on each axis: x 0 shows the left end, y 0 the bottom and 1 the top.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    /// True while the player drags the content.
    bool Dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override { dragging_ = false; }
    void VisitFields(FieldVisitor& visitor) override;

private:
    bool Bounds(Vec2& viewMin, Vec2& hidden, Vec2& contentMin) const;
    void Clamp();
    bool dragging_ = false;
};

}  // namespace dova
