#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace dova {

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
    if (horizontal && hidden.x > 0)
        p.x += (viewMin.x - std::clamp(position.x, 0.0f, 1.0f) * hidden.x) - contentMin.x;
    if (vertical && hidden.y > 0)
        p.y += (viewMin.y - std::clamp(position.y, 0.0f, 1.0f) * hidden.y) - contentMin.y;
    c->SetLocalPosition(p);
    Vec2 after = NormalizedPosition();
    if (!(after == before)) onValueChanged.Raise(after);
}

void ScrollRect::Clamp() { SetNormalizedPosition(NormalizedPosition()); }

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = true; }

void ScrollRect::OnDrag(PointerEventData& data) {
    Node* c = content.Get();
    if (!c || !c->Parent()) return;
    Vec3 scale = c->Parent()->LossyScale();
    Vec3 p = c->LocalPosition();
    if (horizontal && scale.x != 0) p.x += data.delta.x / scale.x;
    if (vertical && scale.y != 0) p.y += data.delta.y / scale.y;
    Vec2 before = NormalizedPosition();
    c->SetLocalPosition(p);
    // Clamp by normalizing; SetNormalizedPosition reports the change.
    Vec2 now = NormalizedPosition();
    Vec2 viewMin, hidden, contentMin;
    if (Bounds(viewMin, hidden, contentMin)) {
        Vec3 q = c->LocalPosition();
        if (hidden.x > 0) q.x += (viewMin.x - now.x * hidden.x) - contentMin.x;
        if (hidden.y > 0) q.y += (viewMin.y - now.y * hidden.y) - contentMin.y;
        c->SetLocalPosition(q);
    }
    if (!(NormalizedPosition() == before)) onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::VisitFields(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
}

}  // namespace dova
