#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Handle.h"

namespace dova {

/// The pointer as the event handlers see it (screen pixels, origin at the lower left).
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  ///< movement since the last event
    bool dragging = false;
    /// Whether releasing now would count as a click.
    bool eligibleForClick = false;
    NodeHandle pressed;  ///< node that took the press
};

/// Components that answer pointer events implement these. Events go to the topmost graphic under
/// the pointer and from there up the tree to the first node that has a handler of that kind.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
/// A press and release on the same handler without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
/// Components that take the keyboard focus when pressed (input fields).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

}  // namespace dova
