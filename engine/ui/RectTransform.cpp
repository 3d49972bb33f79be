/*
 * Derives a node's rectangle from its parent's rectangle, the anchors, the pivot and a size delta,
 * and converts it to world corners and bounds. Nothing is cached: LocalRect asks ParentRect, which
 * asks the parent's LocalRect, so a query climbs until a parent has no rect.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace dova {

Rect RectTransform::ParentRect() const {
    Node* parent = GetNode().Parent();
    RectTransform* rect = parent ? parent->Rect() : nullptr;
    return rect ? rect->LocalRect() : Rect{};
}

Rect RectTransform::LocalRect() const {
    Rect parent = ParentRect();
    // Anchors spanning an 800-wide parent with a sizeDelta of -20 give a width of 780. The rect is
    // relative to the pivot, so a centred pivot puts its left edge at -390.
    Vec2 size = Vec2::Scale(parent.Size(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    Rect parent = ParentRect();
    // Picks the point between the anchors at the pivot's fraction; full-stretch anchors with a
    // centred pivot give the parent's centre.
    Vec2 anchor = anchorMin + Vec2::Scale(anchorMax - anchorMin, pivot);
    return parent.Min() + Vec2::Scale(parent.Size(), anchor);
}

Vec2 RectTransform::OffsetMin() const {
    return anchoredPosition - Vec2::Scale(sizeDelta, pivot);
}

Vec2 RectTransform::OffsetMax() const {
    return anchoredPosition + Vec2::Scale(sizeDelta, Vec2{1, 1} - pivot);
}

// Moves the lower-left corner and keeps the upper-right one. With width 100, pivot 0.5 and
// position 0, changing the minimum from -50 to -30 gives width 80 and position 10, so the maximum
// stays 50.
void RectTransform::SetOffsetMin(Vec2 offset) {
    Vec2 delta = offset - OffsetMin();
    sizeDelta -= delta;
    anchoredPosition += Vec2::Scale(delta, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 delta = offset - OffsetMax();
    sizeDelta += delta;
    anchoredPosition += Vec2::Scale(delta, pivot);
}

// Solves the size formula of LocalRect for sizeDelta, so the anchors stay as they are.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

// Graphic::ScreenCorners passes this corner order on unchanged, so its callers depend on it too.
void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    Rect r = LocalRect();
    Matrix4x4 m = GetNode().LocalToWorld();
    corners[0] = m.MultiplyPoint({r.x, r.y, 0});
    corners[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
    corners[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::WorldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    // Rotation can put any corner at an extreme, so all four are compared to get the axis-aligned
    // bounds.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::VisitFields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("sizeDelta", sizeDelta);
    v.Field("anchoredPosition", anchoredPosition);
}

}  // namespace dova
