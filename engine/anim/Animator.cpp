/*
 * Runs a state machine that drives tweens, a skeleton clip and registered behaviours on a node
 * tree. Setters store parameter values as floats, and Update tests them against the current
 * state's transitions in list order. Both a taken transition and a direct Play end in Enter, which
 * replaces the running tweens, restarts the state clock, runs the behaviours and raises
 * stateEntered last. The behaviour table is shared by all animators and guarded by a mutex, while
 * values, clock and tweens belong to each instance.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace dova {

namespace {

std::mutex g_behavioursMutex;
std::map<std::string, Animator::Behaviour, std::less<>>& Behaviours() {
    static std::map<std::string, Animator::Behaviour, std::less<>> table = [] {
        std::map<std::string, Animator::Behaviour, std::less<>> t;
        // Clears a flag when its state begins, so a bool fires its transition once.
        t["ResetParameter"] = [](Animator& a, const AnimatorStateBehaviour& b) {
            a.SetBool(b.Key, false);
        };
        return t;
    }();
    return table;
}

}  // namespace

void Animator::RegisterBehaviour(std::string type, Behaviour behaviour) {
    std::lock_guard lock(g_behavioursMutex);
    Behaviours()[std::move(type)] = std::move(behaviour);
}

const AnimatorParameter* Animator::Parameter(std::string_view name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// Write access: the name must be declared in `parameters`, and its stored value is created from
// the default on first use. The pointer stays valid while other values are added, because std::map
// does not move its entries.
float* Animator::Value(std::string_view name, const char* use) {
    const AnimatorParameter* p = Parameter(name);
    if (!p) {
        Log::Warning("Animator " + GetNode().Name() + ": " + use + " of unknown parameter " +
                     std::string(name));
        return nullptr;
    }
    auto it = values_.find(name);
    if (it == values_.end()) it = values_.emplace(std::string(name), p->defaultValue).first;
    return &it->second;
}

// Read access neither inserts nor logs: a declared parameter that was never set reads as its
// default, and an undeclared one gives null, which the getters turn into false or 0.
const float* Animator::Value(std::string_view name) const {
    auto it = values_.find(name);
    if (it != values_.end()) return &it->second;
    const AnimatorParameter* p = Parameter(name);
    return p ? &p->defaultValue : nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (float* v = Value(name, "SetBool")) *v = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (float* v = Value(name, "SetFloat")) *v = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (float* v = Value(name, "SetInteger")) *v = static_cast<float>(value);
}
void Animator::SetTrigger(std::string_view name) {
    if (float* v = Value(name, "SetTrigger")) *v = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (float* v = Value(name, "ResetTrigger")) *v = 0;
}
bool Animator::GetBool(std::string_view name) const {
    const float* v = Value(name);
    return v && *v != 0;
}
float Animator::GetFloat(std::string_view name) const {
    const float* v = Value(name);
    return v ? *v : 0;
}
// Numbers are stored as floats, so this rounds to the nearest integer: 2.6 reads as 3.
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(std::lround(GetFloat(name)));
}
void Animator::ResetParameter(std::string_view name) {
    const AnimatorParameter* p = Parameter(name);
    // Value returns null for an undeclared name, so p is only dereferenced when it was found.
    if (float* v = Value(name, "ResetParameter")) *v = p->defaultValue;
}

const AnimatorState* Animator::FindState(std::string_view name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// A positive authored length wins. Otherwise the longest part counts: a tween with delay 0.2 and
// duration 0.3 beside a clip of 0.8 gives 0.8, and a state with neither gives 0.
float Animator::StateLength(const AnimatorState& state) const {
    if (state.length > 0) return state.length;
    float length = 0;
    for (auto& t : state.tweens) length = std::max(length, t.delay + t.duration);
    if (!state.clip.empty())
        if (auto* skeleton = GetNode().GetComponent<SkeletonAnimation>())
            if (auto* clip = skeleton->FindClip(state.clip))
                length = std::max(length, clip->length);
    return length;
}

void Animator::KillTweens() {
    for (auto& t : tweens_)
        if (t) t->Kill();
    tweens_.clear();
}

// Starts a state from scratch, even if it is already the current one. A tween whose node or
// property cannot be resolved is logged and skipped, and the rest still start.
void Animator::Enter(const AnimatorState& state) {
    KillTweens();
    current_ = state.name;
    stateTime_ = 0;
    for (const AnimatorTween& t : state.tweens) {
        Node* node = t.target.empty() ? &GetNode() : GetNode().Find(t.target);
        if (!node) {
            Log::Warning("Animator " + GetNode().Name() + ": no node " + t.target);
            continue;
        }
        TweenPtr tween;
        // In each branch the `from` value is applied right away, not after the delay, so a delayed
        // tween's node already waits at its starting value.
        if (t.property == "localPosition") {
            if (t.useFrom) node->SetLocalPosition(t.from);
            tween = Tweens::LocalMove(*node, t.to, t.duration);
        } else if (t.property == "anchoredPosition" && node->Rect()) {
            if (t.useFrom) node->Rect()->anchoredPosition = {t.from.x, t.from.y};
            tween = Tweens::AnchorPos(*node->Rect(), {t.to.x, t.to.y}, t.duration);
        } else if (t.property == "rotation") {
            if (t.useFrom) node->SetLocalEulerAngles(t.from);
            tween = Tweens::LocalRotate(*node, t.to, t.duration);
        } else if (t.property == "scale") {
            if (t.useFrom) node->SetLocalScale(t.from);
            tween = Tweens::Scale(*node, t.to, t.duration);
        } else if (t.property == "alpha") {
            // A CanvasGroup takes precedence over a Graphic on the same node; with neither, no
            // tween is made and the warning below is logged.
            if (auto* group = node->GetComponent<CanvasGroup>()) {
                if (t.useFrom) group->alpha = t.from.x;
                tween = Tweens::Fade(*group, t.to.x, t.duration);
            } else if (auto* graphic = node->GetComponent<Graphic>()) {
                if (t.useFrom) graphic->color.a = t.from.x;
                tween = Tweens::Fade(*graphic, t.to.x, t.duration);
            }
        }
        if (!tween) {
            Log::Warning("Animator " + GetNode().Name() + ": cannot tween " + t.property);
            continue;
        }
        tween->SetDelay(t.delay).SetEase(t.ease);
        tweens_.push_back(std::move(tween));
    }
    if (!state.clip.empty())
        if (auto* skeleton = GetNode().GetComponent<SkeletonAnimation>())
            (void)skeleton->Play(state.clip, state.loopClip);
    for (const AnimatorStateBehaviour& b : state.behaviours) {
        Behaviour fn;
        {
            // The function is copied out under the lock and called after its release. The mutex is
            // not recursive, so a behaviour that registers another one would otherwise lock it
            // twice.
            std::lock_guard lock(g_behavioursMutex);
            auto it = Behaviours().find(b.type);
            if (it != Behaviours().end()) fn = it->second;
        }
        if (fn)
            fn(*this, b);
        else
            Log::Warning("Animator " + GetNode().Name() + ": unknown behaviour " + b.type);
    }
    // Listeners get a copy of the name, which stays intact even if they change `states`.
    std::string name = state.name;
    stateEntered.Raise(name);
}

// Conditions and exit times are not consulted, and pending triggers stay set.
bool Animator::Play(std::string_view name) {
    const AnimatorState* state = FindState(name);
    if (!state) {
        Log::Warning("Animator " + GetNode().Name() + ": no state " + std::string(name));
        return false;
    }
    Enter(*state);
    return true;
}

void Animator::Start() {
    started_ = true;
    // A state entered through Play before Start is kept instead of being replaced by the default.
    if (!current_.empty() || states.empty()) return;
    (void)Play(defaultState.empty() ? states.front().name : defaultState);
}

void Animator::Update(const FrameTime& time) {
    const AnimatorState* state = FindState(current_);
    if (!state) return;
    stateTime_ += time.deltaTime;
    float length = StateLength(*state);
    for (const AnimatorTransition& tr : state->transitions) {
        // With exitTime 0.5 and a length of 2, the transition is held back until 1 second has
        // passed. Time is not wrapped at the length, so once reached the exit stays open.
        if (tr.hasExitTime && stateTime_ < tr.exitTime * length) continue;
        // All conditions must hold; a transition without conditions passes at once.
        bool ok = true;
        for (const AnimatorCondition& c : tr.conditions) {
            const AnimatorParameter* p = Parameter(c.parameter);
            float v = GetFloat(c.parameter);
            switch (c.mode) {
                case AnimatorCondition::Mode::If:
                    // Requiring p makes a condition on an undeclared parameter fail in every mode.
                    // GetFloat yields 0 for it, which would otherwise satisfy IfNot.
                    ok = p && v != 0;
                    break;
                case AnimatorCondition::Mode::IfNot:
                    ok = p && v == 0;
                    break;
                case AnimatorCondition::Mode::Greater:
                    ok = p && v > c.threshold;
                    break;
                case AnimatorCondition::Mode::Less:
                    ok = p && v < c.threshold;
                    break;
                case AnimatorCondition::Mode::Equals:
                    ok = p && v == c.threshold;
                    break;
                case AnimatorCondition::Mode::NotEqual:
                    ok = p && v != c.threshold;
                    break;
            }
            if (!ok) break;
        }
        if (!ok) continue;
        // The target is looked up before triggers are consumed, so a transition to a missing state
        // leaves them set for the later ones.
        const AnimatorState* next = FindState(tr.to);
        if (!next) {
            Log::Warning("Animator " + GetNode().Name() + ": no state " + tr.to);
            continue;
        }
        // Triggers are cleared before Enter, so one set again by a behaviour or a stateEntered
        // listener survives for the next Update.
        for (const AnimatorCondition& c : tr.conditions)
            if (const AnimatorParameter* p = Parameter(c.parameter);
                p && p->type == AnimatorParameter::Type::Trigger)
                ResetTrigger(c.parameter);
        Enter(*next);
        // At most one transition is taken per Update; the new state's own transitions wait for the
        // next one.
        return;
    }
}

void Animator::OnDestroy() {
    KillTweens();
}

// Only the authored setup is visited; the current state, its time and the live parameter values
// are not.
void Animator::VisitFields(FieldVisitor& v) {
    v.List("parameters", parameters);
    v.List("states", states);
    v.Field("defaultState", defaultState);
}

}  // namespace dova
