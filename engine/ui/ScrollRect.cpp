/*
 * Scrolls a content node under a viewport by drag, by glide and by code, holding it to its range
 * as movementType asks. Bounds measures both rectangles in the viewport's space, and the position
 * and overshoot methods build on it. During a drag OnDrag places the content and LateUpdate
 * samples its speed into velocity_; after release LateUpdate moves the content with that speed.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace dova {

// On false the outputs are untouched, so callers return at once. `hidden` is content size minus
// view size: zero or less means that axis has nothing to scroll.
bool ScrollRect::Bounds(Vec2& viewMin, Vec2& hidden, Vec2& contentMin) const {
    Node* c = content.Get();
    Node* v = viewport.Get() ? viewport.Get() : &GetNode();
    if (!c || !c->Rect() || !v->Rect()) return false;
    Rect view = v->Rect()->LocalRect();
    // Content corners in the viewport's space.
    Rect local = c->Rect()->LocalRect();
    Matrix4x4 toView = v->WorldToLocal() * c->LocalToWorld();
    Vec3 a = toView.MultiplyPoint({local.x, local.y, 0});
    Vec3 b = toView.MultiplyPoint({local.x + local.width, local.y + local.height, 0});
    viewMin = view.Min();
    contentMin = {std::min(a.x, b.x), std::min(a.y, b.y)};
    hidden = {std::fabs(b.x - a.x) - view.width, std::fabs(b.y - a.y) - view.height};
    return true;
}

Vec2 ScrollRect::NormalizedPosition() const {
    Vec2 viewMin, hidden, contentMin;
    if (!Bounds(viewMin, hidden, contentMin)) return {0, 0};
    Vec2 n;
    // A view from -50 to 50 over content from -100 to 200 has 200 hidden, so x is (-50 + 100) /
    // 200 = 0.25.
    n.x = hidden.x > 0 ? (viewMin.x - contentMin.x) / hidden.x : 0;
    n.y = hidden.y > 0 ? (viewMin.y - contentMin.y) / hidden.y : 0;
    return {std::clamp(n.x, 0.0f, 1.0f), std::clamp(n.y, 0.0f, 1.0f)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    Vec2 viewMin, hidden, contentMin;
    if (!Bounds(viewMin, hidden, contentMin)) return;
    Vec2 before = NormalizedPosition();
    Node* c = content.Get();
    Vec3 p = c->LocalPosition();
    // The inverse of NormalizedPosition: for 0.5, with the view starting at -50 and 200 hidden,
    // the content's corner belongs at -150, and the position shifts by the difference.
    if (horizontal && hidden.x > 0)
        p.x += (viewMin.x - std::clamp(position.x, 0.0f, 1.0f) * hidden.x) - contentMin.x;
    if (vertical && hidden.y > 0)
        p.y += (viewMin.y - std::clamp(position.y, 0.0f, 1.0f) * hidden.y) - contentMin.y;
    c->SetLocalPosition(p);
    velocity_ = {0, 0};
    Vec2 after = NormalizedPosition();
    if (!(after == before)) onValueChanged.Raise(after);
}

Vec2 ScrollRect::Overshoot() const {
    Vec2 viewMin, hidden, contentMin;
    if (!Bounds(viewMin, hidden, contentMin)) return {0, 0};
    Vec2 o;
    // The corner may lie from viewMin - hidden to viewMin: with -50 and 200, a corner at -30 is 20
    // past. Testing hidden first also keeps the clamp's limits in order.
    if (hidden.x > 0)
        o.x = contentMin.x - std::clamp(contentMin.x, viewMin.x - hidden.x, viewMin.x);
    if (hidden.y > 0)
        o.y = contentMin.y - std::clamp(contentMin.y, viewMin.y - hidden.y, viewMin.y);
    return o;
}

Vec2 ScrollRect::ViewSize() const {
    Node* v = viewport.Get() ? viewport.Get() : &GetNode();
    return v->Rect() ? v->Rect()->LocalRect().Size() : Vec2{0, 0};
}

namespace {

/// Pull past the end as a rubber band gives it: less and less the further it goes.
float Rubber(float over, float view) {
    if (view <= 0) return 0;
    float sign = over < 0 ? -1.0f : 1.0f;
    // Stays below `view` however far the pull goes: 100 over in a view of 100 gives (1 - 1 / 1.55)
    // * 100, about 35.5.
    return (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view * sign;
}

/// A critically damped spring towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(1e-4f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x). From 10 towards 0, starting at rest with smoothTime 0.1 and dt 0.02, x
    // is 0.4 and decay about 0.67, so the step ends near 9.4.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // A step that would pass the target ends on it, at rest.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {0, 0};
    if (Node* c = content.Get()) dragTarget_ = {c->LocalPosition().x, c->LocalPosition().y};
}

void ScrollRect::OnDrag(PointerEventData& data) {
    Node* c = content.Get();
    if (!c || !c->Parent()) return;
    if (!dragging_) {
        dragging_ = true;
        dragTarget_ = {c->LocalPosition().x, c->LocalPosition().y};
    }
    // Pointer movement is turned into the parent's units: 30 at scale 2 moves 15. dragTarget_
    // gathers the raw path, so the rubber band is worked out afresh from it on each event and does
    // not compound.
    Vec3 scale = c->Parent()->LossyScale();
    if (horizontal && scale.x != 0) dragTarget_.x += data.delta.x / scale.x;
    if (vertical && scale.y != 0) dragTarget_.y += data.delta.y / scale.y;
    Vec2 before = NormalizedPosition();
    Vec3 p = c->LocalPosition();
    if (horizontal) p.x = dragTarget_.x;
    if (vertical) p.y = dragTarget_.y;
    // The content goes to the raw target first because Overshoot measures where it stands.
    c->SetLocalPosition(p);
    if (movementType != MovementType::Unrestricted) {
        // Hold the content at the end (clamped) or let it follow part way (elastic).
        Vec2 over = Overshoot();
        Vec2 view = ViewSize();
        Vec3 q = c->LocalPosition();
        if (movementType == MovementType::Clamped) {
            q.x -= over.x;
            q.y -= over.y;
        } else {
            q.x += Rubber(over.x, view.x) - over.x;
            q.y += Rubber(over.y, view.y) - over.y;
        }
        c->SetLocalPosition(q);
    }
    // Normalized values are clamped to 0..1, so pulling further beyond an end raises nothing.
    if (!(NormalizedPosition() == before)) onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::LateUpdate(const FrameTime& time) {
    Node* c = content.Get();
    float dt = time.unscaledDeltaTime;
    if (!c || dt <= 0) return;
    Vec3 p = c->LocalPosition();
    if (dragging_) {
        if (inertia && havePosition_) {
            // Follow the drag's speed, smoothed over a few frames.
            Vec2 now{(p.x - lastPosition_.x) / dt, (p.y - lastPosition_.y) / dt};
            float k = std::min(1.0f, dt * 10);
            velocity_ = velocity_ + (now - velocity_) * k;
        }
    } else {
        Vec2 before = NormalizedPosition();
        Vec2 over = Overshoot();
        Vec3 q = p;
        for (int axis = 0; axis < 2; ++axis) {
            bool enabled = axis == 0 ? horizontal : vertical;
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float& pos = axis == 0 ? q.x : q.y;
            float o = axis == 0 ? over.x : over.y;
            if (!enabled) {
                v = 0;
                continue;
            }
            // The spring shares v with the drag, so the release speed carries into it; a glide
            // that runs past an end is caught here the next frame.
            if (movementType == MovementType::Elastic && o != 0) {
                pos = SmoothDamp(pos, pos - o, v, elasticity, dt);
            } else if (inertia && v != 0) {
                // At a rate of 0.135 a speed of 100 falls to 13.5 after one second; below 1 unit
                // per second it stops.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                pos += v * dt;
            } else {
                v = 0;
            }
        }
        if (!(q == p)) {
            c->SetLocalPosition(q);
            if (movementType == MovementType::Clamped) {
                Vec2 out = Overshoot();
                if (out.x != 0) velocity_.x = 0;
                if (out.y != 0) velocity_.y = 0;
                Vec3 r = c->LocalPosition();
                c->SetLocalPosition({r.x - out.x, r.y - out.y, r.z});
            }
            if (!(NormalizedPosition() == before)) onValueChanged.Raise(NormalizedPosition());
        }
        // Read back after clamping and handlers, so the next drag's speed is measured from where
        // the content really stands.
        p = c->LocalPosition();
    }
    lastPosition_ = p;
    havePosition_ = true;
}

void ScrollRect::VisitFields(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("movementType", movementType);
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
}

}  // namespace dova
