/*
 * Passes a canvas group's settings by name to a field visitor.
 */
#include "engine/ui/CanvasGroup.h"

namespace dova {

void CanvasGroup::VisitFields(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace dova
