/*
 * Gives drawable components their layout rectangle and converts its corners to y-down screen
 * pixels.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace dova {

void Graphic::Awake() { GetNode().GetOrAddComponent<RectTransform>(); }

// Adds the rect when the node has none, so this also works before Awake.
RectTransform& Graphic::Rect() const {
    if (auto* rect = GetNode().Rect()) return *rect;
    return *GetNode().AddComponent<RectTransform>();
}

void Graphic::ScreenCorners(Vec2 corners[4], int screenHeight) const {
    Vec3 world[4];
    Rect().GetWorldCorners(world);
    // On a screen 1080 high, a corner at y 100 becomes 980.
    for (int i = 0; i < 4; ++i) corners[i] = {world[i].x, screenHeight - world[i].y};
}

bool Graphic::Contains(Vec2 screenPoint) const {
    return Rect().WorldRect().Contains(screenPoint);
}

void Graphic::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

}  // namespace dova
