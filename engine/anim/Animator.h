#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace dova {

/// A value the state machine's transitions test.
struct AnimatorParameter {
    enum class Type { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
    std::string name;
    Type type = Type::Bool;
    float defaultValue = 0;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("type", type);
        v.Field("defaultValue", defaultValue);
    }
};

/// One test of a transition: `If`/`IfNot` for bools and triggers, the comparisons for numbers.
struct AnimatorCondition {
    enum class Mode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
    void VisitFields(FieldVisitor& v) {
        v.Field("parameter", parameter);
        v.Field("mode", mode);
        v.Field("threshold", threshold);
    }
};

/// A way out of a state: taken when every condition holds and, with `hasExitTime`, once the
/// state has run `exitTime` times its length. Triggers it tests are used up.
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    void VisitFields(FieldVisitor& v) {
        v.Field("to", to);
        v.List("conditions", conditions);
        v.Field("hasExitTime", hasExitTime);
        v.Field("exitTime", exitTime);
    }
};

/// A tween a state starts on entry: `property` "localPosition", "anchoredPosition", "rotation"
/// (local Euler degrees), "scale" or "alpha" (x of `to`) of the node at `target` (a path below
/// the animator's node, "" for itself), from `from` when `useFrom`.
struct AnimatorTween {
    std::string target;
    std::string property = "localPosition";
    Vec3 to;
    bool useFrom = false;
    Vec3 from;
    float duration = 0.3f;
    float delay = 0;
    Ease ease = Ease::Linear;
    void VisitFields(FieldVisitor& v) {
        v.Field("target", target);
        v.Field("property", property);
        v.Field("to", to);
        v.Field("useFrom", useFrom);
        v.Field("from", from);
        v.Field("duration", duration);
        v.Field("delay", delay);
        v.Field("ease", ease);
    }
};

/// A behaviour attached to a state, run when the state is entered (`type` names a registered
/// behaviour, such as "ResetParameter" with its `Key`).
struct AnimatorStateBehaviour {
    std::string type;
    std::string Key;
    void VisitFields(FieldVisitor& v) {
        v.Field("type", type);
        v.Field("Key", Key);
    }
};

/// A named state: the tweens it starts, an optional skeleton clip it plays on the node, its
/// length (0: the longest tween or clip) and its transitions.
struct AnimatorState {
    std::string name;
    std::vector<AnimatorTween> tweens;
    std::string clip;
    bool loopClip = false;
    float length = 0;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorStateBehaviour> behaviours;
    void VisitFields(FieldVisitor& v) {
        v.Field("name", name);
        v.List("tweens", tweens);
        v.Field("clip", clip);
        v.Field("loopClip", loopClip);
        v.Field("length", length);
        v.List("transitions", transitions);
        v.List("behaviours", behaviours);
    }
};

/// A state machine with named states and parameters (the dice, the arms): entering a state
/// kills the tweens of the previous one, starts its own and runs its behaviours; each frame the
/// first transition of the current state whose conditions hold is taken. Unknown parameter or
/// state names are logged once per call and change nothing.
class Animator : public Component {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    /// State entered on start ("" for the first state).
    std::string defaultState;
    /// Raised with the state's name each time a state is entered.
    Event<const std::string&> stateEntered;

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    /// Puts a parameter back to its default value.
    void ResetParameter(std::string_view name);
    /// Enters a state at once; false when there is none of that name.
    bool Play(std::string_view state);
    [[nodiscard]] const std::string& CurrentState() const { return current_; }
    /// Seconds since the current state was entered.
    [[nodiscard]] float StateTime() const { return stateTime_; }
    [[nodiscard]] const AnimatorState* FindState(std::string_view name) const;

    using Behaviour = std::function<void(Animator&, const AnimatorStateBehaviour&)>;
    /// Registers what a behaviour type does on state entry ("ResetParameter" is built in: it
    /// sets the bool parameter `Key` to false).
    static void RegisterBehaviour(std::string type, Behaviour behaviour);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;
    void Update(const FrameTime& time) override;
    void OnDestroy() override;

private:
    float* Value(std::string_view name, const char* use);
    const float* Value(std::string_view name) const;
    const AnimatorParameter* Parameter(std::string_view name) const;
    float StateLength(const AnimatorState& state) const;
    void Enter(const AnimatorState& state);
    void KillTweens();

    std::map<std::string, float, std::less<>> values_;
    std::string current_;
    float stateTime_ = 0;
    std::vector<TweenPtr> tweens_;
    bool started_ = false;
};

}  // namespace dova
