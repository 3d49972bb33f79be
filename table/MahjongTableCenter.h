#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace dova {

/// The centre piece of the table: the part that turns to the viewing player's wind, the mask
/// over the dice well, and the four turn lights by orientation.
class MahjongTableCenter : public Component {
public:
    NodeHandle Container;
    NodeHandle DicesMask;
    NodeHandle PlayingSignal[4];

    /// Turns the centre so the viewing player's orientation faces him.
    void InitSeatIndex(int mySeatIndex);
    /// Shows or hides the light of an orientation; other values change nothing.
    void SetPlayingSignal(int orientation, bool state);

    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
