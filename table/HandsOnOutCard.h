#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "rules/Card.h"

namespace dova {

class MahjongTableView;

/// One arm model's gestures by name; without an animator the arm is shown for the clip's length.
class HandController : public Component {
public:
    enum class HandState : int { Idle = 0, PlayDice, PlayCard_1, PlayCard_2, Peng, Hu, SortCard };
    /// The animator state a gesture plays; empty for `Idle` and unknown values.
    static std::string StateName(HandState state);
    void PlayAnimation(HandState state);
    [[nodiscard]] const std::string& LastPlayed() const { return lastPlayed_; }

private:
    std::string lastPlayed_;
};

/// Shows or hides every arm model as the "HandsModelEnable" setting says, each time it becomes
/// active.
class HandsModelSetter : public Component {
public:
    NodeHandle Model;
    void SetVoiceType(bool isEnable);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
};

/// The discarding seat's arm lays each discard into the seat's discard area: placed at the next
/// slot, male or female by the seat's sex, the gesture chosen by the tile id's parity as the
/// tile's own flight is. It observes "board.discarded" before the table's own discard animation
/// and holds it 0.15 s.
class HandsOnOutCard : public Component {
public:
    std::vector<NodeHandle> Containers;
    std::vector<NodeHandle> Hands;
    /// The arm shape shown during a gesture, by seat.
    std::vector<NodeHandle> Arms;
    ComponentRef<MahjongTableView> Table;
    float Speed = 1.5f;
    /// Seconds of a gesture clip.
    float ClipLength = 0.6f;

    /// The clip a discard plays and its speed.
    [[nodiscard]] std::string ClipFor(int seatIndex, const CardPtr& card, float* speed) const;
    Task ShowHand(int index, CardPtr card);
    [[nodiscard]] const std::string& LastClip() const { return lastClip_; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string lastClip_;
};

}  // namespace dova
