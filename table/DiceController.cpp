/*
 * Shows a dice throw whose result is fixed beforehand: Play turns each die to its face, then moves
 * only the group around them, so the faces stay right. The group's animator does the throw if it
 * can; otherwise a tween takes its place.
 */
#include "table/DiceController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioManager.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace dova {

Node* DiceController::Group() const {
    Node* g = Dices.Get();
    // Without a separate group the component's own node is thrown and hidden.
    return g ? g : &GetNode();
}

void DiceController::OnEnable() {
    // The dice rest in their template pose until the next throw.
    if (Node* g = Dices.Get())
        if (auto* animator = g->GetComponent<Animator>()) animator->SetEnabled(false);
}

bool DiceController::Play(int dice1, int dice2) {
    if (dice1 < 1 || dice1 > 6 || dice2 < 0 || dice2 > 6) {
        Log::Error("Dice out of range: " + std::to_string(dice1) + ", " + std::to_string(dice2));
        return false;
    }
    // Faces count from 1 and the table from 0: a 3 takes entry 2, {0, 0, -90}.
    if (Node* d = Dice_1.Get()) d->SetLocalEulerAngles(dice1_rotation[dice1 - 1]);
    if (Node* d = Dice_2.Get()) {
        d->SetActive(dice2 != 0);
        if (dice2 != 0) d->SetLocalEulerAngles(dice2_rotation[dice2 - 1]);
    }
    Node* group = Group();
    group->SetActive(true);
    if (auto* animator = group->GetComponent<Animator>()) {
        animator->SetEnabled(true);
        // When the animator cannot play the clip, control falls through to the tween below.
        if (animator->Play("Play")) {  // from its beginning each time
            AudioManager::Instance().PlayOnce("PlayDice", 1);
            ++throws_;
            return true;
        }
    }
    // Without an animator: a hop and two turns of the group.
    Tweens::Kill(group);
    group->SetLocalEulerAngles({0, 0, 0});
    Vec3 rest = group->LocalPosition();
    // The rest height is fixed at 0, so a throw that cut off an earlier one does not leave the
    // group hanging.
    rest.y = 0;
    group->SetLocalPosition({rest.x, 0.03f, rest.z});
    auto seq = Tweens::CreateSequence();
    seq->SetTarget(group);
    seq->Append(Tweens::LocalRotate(*group, Vec3{0, 179, 0}, ThrowTime * 0.5f));
    // Joined to the first turn: with 0.8 seconds, the group drops and turns for 0.4, then turns
    // back for 0.4.
    seq->Join(Tweens::LocalMove(*group, rest, ThrowTime * 0.5f));
    seq->Append(Tweens::LocalRotate(*group, Vec3{0, 0, 0}, ThrowTime * 0.5f));
    seq->SetEase(Ease::OutQuad);
    AudioManager::Instance().PlayOnce("PlayDice", 1);
    ++throws_;
    return true;
}

void DiceController::HideDice() {
    Group()->SetActive(false);
}

void DiceController::VisitFields(FieldVisitor& v) {
    v.Field("Dice_1", Dice_1);
    v.Field("Dice_2", Dice_2);
    v.Field("Dices", Dices);
    v.Field("ThrowTime", ThrowTime);
}

}  // namespace dova
