#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace dova {

class RectTransform;

/// What a graphic needs to know to draw itself: the alpha of its canvas groups, the clip of
/// its masks, and the height of the screen (to turn y-up canvas space into y-down pixels).
struct DrawContext {
    float alpha = 1;
    bool clipped = false;
    Rect clip;  ///< screen pixels, y down
    int screenHeight = 0;
};

/// Base of everything a canvas draws: a colour and whether it catches the pointer.
class Graphic : public Component {
public:
    Color color = Color::White();
    /// Pointer events hit this graphic (and go to its node and ancestors).
    bool raycastTarget = true;

    /// The node's rectangle layout (every graphic sits on a node that has one).
    RectTransform& Rect() const;
    /// Adds what the graphic draws to the list; the default draws nothing.
    virtual void Draw(DrawList& list, const DrawContext& context) const {}
    /// The corners of the rectangle in screen pixels (y down): lower left, upper left, upper
    /// right, lower right.
    void ScreenCorners(Vec2 corners[4], int screenHeight) const;
    /// True when the screen point (y up) falls inside the rectangle.
    bool Contains(Vec2 screenPoint) const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
};

}  // namespace dova
