#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "engine/scene/Handle.h"

namespace dova {

class Node;
class World;

/// Turns the frame's pointer changes into pointer events on the canvas: down, up, click, begin
/// drag, drag and end drag, and keeps the keyboard focus (the selected node).
class EventSystem {
public:
    explicit EventSystem(World& world) : world_(world) {}

    /// Pixels the pointer must move before a press becomes a drag.
    float dragThreshold = 10;
    /// While false no pointer events are sent.
    bool enabled = true;

    /// Sends the events of the pointer changes of this frame (the world calls it).
    void Process();
    /// The node of the topmost graphic under the screen point that takes the pointer, or null.
    Node* RaycastUI(Vec2 screenPoint) const;
    /// True when the pointer's last position is over such a graphic.
    bool IsPointerOverUI() const;

    Node* Selected() const { return selected_.Get(); }
    /// Moves the keyboard focus (null: nothing).
    void SetSelected(Node* node);

private:
    void Down(Vec2 position);
    void Move(Vec2 position);
    void Up(Vec2 position);

    World& world_;
    PointerEventData data_;
    bool pressedNow_ = false;
    NodeHandle downTarget_, upTarget_, clickTarget_, dragTarget_;
    NodeHandle selected_;
};

}  // namespace dova
