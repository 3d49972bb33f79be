#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/math/Vector.h"
#include "engine/runtime/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "json/JsonValue.h"

namespace dova {

/// Plays the emotes the board reports ("Send.Emoji" {"type", "source", "target"}) for everyone
/// at the table: a copy of `Template` flies from the sender's anchor to the target's (or is
/// placed there) and plays the kind's clip with its sound. Emotes to one seat play one after
/// another in arrival order, emotes to different seats at the same time. An emote of an unknown
/// kind, a seat outside 0 to 3 or a missing anchor is dropped and its seat goes on.
class UIExpressionController : public Component {
public:
    std::array<NodeHandle, 4> Targets;
    ComponentRef<SkeletonAnimation> Template;
    NodeHandle Container;

    /// How one kind plays at one target seat.
    struct Look {
        std::string animation;
        Vec2 offset;
        bool fly = false;
    };
    /// The look of a kind at a target seat; none for an unknown kind or a seat outside 0 to 3.
    [[nodiscard]] static std::optional<Look> LookOf(const std::string& kind, int target);
    /// The emote kinds, in the order of the table.
    [[nodiscard]] static const std::vector<std::string>& Kinds();

    /// Queues an emote for its target seat (dropped at once when its seats are outside 0 to 3).
    void onSendEmoji(const Value& e);
    /// Starts the next emote of a seat when that seat is free.
    void CheckList(int index);
    [[nodiscard]] std::size_t Queued(int index) const;
    [[nodiscard]] bool Playing(int index) const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(const FrameTime& time) override;

private:
    void PlayAnimation(const Value& data);
    Task play(int target, Vec3 landing, NodeHandle copy, std::string animation, bool fly);
    Task playAnimationSound(std::string type);
    std::array<std::deque<Value>, 4> datas_;
    std::array<bool, 4> playing_{};
    std::vector<NodeHandle> copies_;
};

}  // namespace dova
