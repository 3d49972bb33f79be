#pragma once

#include "engine/scene/Component.h"

namespace dova {

/// Fades and gates a whole subtree of the canvas: its alpha multiplies the alpha of every
/// graphic below, and when not interactable (or not blocking) nothing below takes the pointer.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Ignore the groups above this one.
    bool ignoreParentGroups = false;

    void VisitFields(FieldVisitor& visitor) override;
};

/// A rectangular clip: graphics below draw, and take the pointer, only inside the node's rect.
class RectMask2D : public Component {};

}  // namespace dova
