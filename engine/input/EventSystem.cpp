/*
 * Replays the frame's pointer changes in order as calls on handler components. A press raycasts
 * the canvases once and fixes which node gets each later kind of event, so moves and the release
 * go to those stored handles and not to whatever lies under the pointer by then. data_ carries
 * position, drag and click state from press to release, and moves or releases without a press are
 * ignored.
 */
#include "engine/input/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace dova {

namespace {

/// The first node from `start` up that has a running component of handler type H.
template <class H>
Node* HandlerNode(Node* start) {
    for (Node* n = start; n; n = n->Parent()) {
        for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
            Component* c = n->ComponentAt(i);
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return n;
        }
    }
    return nullptr;
}

/// Calls `fn` on every running handler of type H on the node.
template <class H, class Fn>
void Send(Node* node, Fn&& fn) {
    if (!node || !node->IsAlive()) return;
    NodeHandle keep(node);
    for (std::size_t i = 0; i < node->ComponentCount() && keep; ++i) {
        Component* c = node->ComponentAt(i);
        // Checked right before each call, so a handler that an earlier one has just disabled is
        // skipped.
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) fn(*h);
    }
}

}  // namespace

Node* EventSystem::RaycastUI(Vec2 point) const {
    auto canvases = Canvas::Running(world_);
    std::vector<Canvas::Entry> entries;
    // Both walks run backwards and the first match wins, which gives the topmost graphic only
    // while both lists are in back-to-front order.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        entries.clear();
        (*it)->Collect(entries);
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            if (!e->graphic->raycastTarget || !e->blocksRaycasts) continue;
            if (e->clipped && !e->clip.Contains(point)) continue;
            if (e->graphic->Contains(point)) return &e->graphic->GetNode();
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    return RaycastUI(world_.GetInput().PointerPosition()) != nullptr;
}

void EventSystem::SetSelected(Node* node) {
    if (selected_.Get() == node) return;
    Node* old = selected_.Get();
    // Stored before the callbacks, so OnDeselect already sees the new node through Selected().
    selected_ = NodeHandle(node);
    Send<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    Send<ISelectHandler>(node, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process() {
    if (!enabled) return;
    // Copy: handlers may feed more input.
    auto changes = world_.GetInput().PointerChanges();
    for (auto& change : changes) {
        switch (change.kind) {
            case PointerChange::Kind::Down: Down(change.position); break;
            case PointerChange::Kind::Move: Move(change.position); break;
            case PointerChange::Kind::Up: Up(change.position); break;
        }
    }
}

void EventSystem::Down(Vec2 position) {
    Node* hit = RaycastUI(position);
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = position;
    data_.eligibleForClick = true;
    pressedNow_ = true;
    // Each kind climbs from the same hit on its own, so targets can differ: pressing a label in a
    // button in a scrolling list can click the button and drag the list.
    downTarget_ = NodeHandle(HandlerNode<IPointerDownHandler>(hit));
    clickTarget_ = NodeHandle(HandlerNode<IPointerClickHandler>(hit));
    upTarget_ = NodeHandle(HandlerNode<IPointerUpHandler>(hit));
    // Begin and end drag go to this node too, so a handler for them is reached only beside an
    // IDragHandler.
    dragTarget_ = NodeHandle(HandlerNode<IDragHandler>(hit));
    data_.pressed = downTarget_ ? downTarget_ : clickTarget_;
    // With no select handler above the hit this passes null and clears the focus.
    SetSelected(HandlerNode<ISelectHandler>(hit));
    Send<IPointerDownHandler>(downTarget_.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(Vec2 position) {
    if (!pressedNow_) return;
    data_.delta = position - data_.position;
    data_.position = position;
    if (!dragTarget_) return;
    // Measured from the press, not the last move: with a threshold of 10, going from (100, 100) to
    // (106, 108) is exactly 10 and starts the drag.
    if (!data_.dragging && (position - data_.pressPosition).Length() >= dragThreshold) {
        data_.dragging = true;
        data_.eligibleForClick = false;
        Send<IBeginDragHandler>(dragTarget_.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    if (data_.dragging)
        Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Up(Vec2 position) {
    if (!pressedNow_) return;
    pressedNow_ = false;
    data_.delta = position - data_.position;
    data_.position = position;
    Send<IPointerUpHandler>(upTarget_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (data_.eligibleForClick && clickTarget_) {
        // The release must resolve to the same click node as the press, so sliding off a button
        // cancels its click.
        Node* hit = RaycastUI(position);
        if (HandlerNode<IPointerClickHandler>(hit) == clickTarget_.Get())
            Send<IPointerClickHandler>(clickTarget_.Get(),
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.dragging)
        Send<IEndDragHandler>(dragTarget_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Cleared last, so the up and end-drag handlers still see dragging as true.
    data_.dragging = false;
}

}  // namespace dova
