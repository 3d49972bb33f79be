#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace dova {

/// The two dice in the middle of the table: turns each die so the wanted face is up when the
/// throw ends, plays the throw of the dice group and its sound. One die only for the exchange.
class DiceController : public Component {
public:
    NodeHandle Dice_1;
    NodeHandle Dice_2;
    /// The dice group the throw animates.
    NodeHandle Dices;
    Vec3 dice1_rotation[6] = {{0, 0, 0}, {0, 90, 0}, {0, 0, -90}, {0, 0, 180}, {0, -90, 0}, {0, 0, 90}};
    Vec3 dice2_rotation[6] = {{0, 0, 0}, {0, 90, 0}, {0, 0, -90}, {0, 180, 0}, {0, -90, 0}, {0, 0, 90}};
    /// Length of the throw, seconds.
    float ThrowTime = 0.8f;

    /// Throws: `dice1` 1 to 6, `dice2` 0 (one die) to 6; other values are logged and throw
    /// nothing. False when nothing was thrown.
    bool Play(int dice1, int dice2);
    void HideDice();
    [[nodiscard]] int Throws() const { return throws_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;

private:
    Node* Group() const;
    int throws_ = 0;
};

}  // namespace dova
