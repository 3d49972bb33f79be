#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace dova {

/// Sits on the viewing player's hand node: the tag its pickable tiles carry and the input switch
/// the hand turns off while dealing. (The touch reading itself comes with the table controller.)
class SelectObjectListener : public Component {
public:
    std::string TargetTag = "Mahjong";
    /// How many tiles may be picked at once: 1 in play, 3 in the exchange of three.
    static inline int MaxSelectCount = 1;
    bool CheckInput = true;

    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
