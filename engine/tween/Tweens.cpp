/*
 * Builds ready-made tweens from a getter, a setter and a goal value. Most makers go through Make,
 * which ties the tween to its owner's alive token, labels it with a target for later Kill calls
 * and registers it with a world's manager. The first step happens in the manager's next Update, so
 * options chained onto the returned tween still apply from the start. The getter runs once, in
 * Begin, and the setter runs on every applied step.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace dova {

namespace {

float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
Quaternion Mix(Quaternion a, Quaternion b, float t) { return Quaternion::Slerp(a, b, t); }

/// A tween of one property read and written through functions.
template <class T>
class PropertyTween : public Tween {
public:
    PropertyTween(float duration, std::shared_ptr<const bool> alive, std::function<T()> get,
                  std::function<void(const T&)> set, T to)
        : Tween(duration), alive_(std::move(alive)), get_(std::move(get)), set_(std::move(set)),
          to_(to) {}

protected:
    // Read after the delay, so changes made to the property while waiting are respected. Later
    // loops reuse this value.
    void Begin() override { from_ = get_(); }
    void Apply(float progress) override { set_(Mix(from_, to_, progress)); }
    // No token means nothing to outlive, as with Value. Goto asks this before Begin and Apply, so
    // the raw pointers held by the getter and setter are not used once the token reads false.
    bool TargetAlive() const override { return !alive_ || *alive_; }

private:
    // Shared, so the flag can still be read after its owner is gone.
    std::shared_ptr<const bool> alive_;
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T from_{};
    T to_;
};

/// A tween that only waits (delayed calls).
class WaitTween : public Tween {
public:
    using Tween::Tween;

protected:
    // There is no value to apply; the wait ends when Goto raises OnComplete.
    void Apply(float) override {}
};

World* WorldOf(const Node& node) {
    World* w = node.GetWorld();
    return w ? w : World::Current();
}

// The owner supplies the alive token, while target is the address that Kill and IsTweening
// compare; the two may differ, as in AnchorPos.
template <class T, class Owner>
TweenPtr Make(Owner& owner, const void* target, World* world, float duration,
              std::function<T()> get, std::function<void(const T&)> set, T to) {
    auto tween = std::make_shared<PropertyTween<T>>(duration, owner.AliveToken(), std::move(get),
                                                    std::move(set), to);
    tween->SetTarget(target);
    Tweens::Start(tween, world);
    return tween;
}

}  // namespace

// With no world at all the tween is not registered, so it moves only if a sequence or a direct
// Goto drives it.
void Tweens::Start(const TweenPtr& tween, World* world) {
    if (!world) world = World::Current();
    if (world) world->Tweens().Add(tween);
}

TweenPtr Tweens::LocalMove(Node& node, Vec3 to, float d) {
    Node* n = &node;
    return Make<Vec3>(node, n, WorldOf(node), d, [n] { return n->LocalPosition(); },
                         [n](const Vec3& v) { n->SetLocalPosition(v); }, to);
}

// Any axis other than 0 or 1 means z.
TweenPtr Tweens::LocalMoveAxis(Node& node, int axis, float to, float d) {
    Node* n = &node;
    auto get = [n, axis] {
        Vec3 p = n->LocalPosition();
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
    auto set = [n, axis](const float& v) {
        // The position is read again on each step and one component replaced, so separate x and y
        // tweens can run on the same node together.
        Vec3 p = n->LocalPosition();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        n->SetLocalPosition(p);
    };
    return Make<float>(node, n, WorldOf(node), d, get, set, to);
}

TweenPtr Tweens::Move(Node& node, Vec3 to, float d) {
    Node* n = &node;
    return Make<Vec3>(node, n, WorldOf(node), d, [n] { return n->Position(); },
                         [n](const Vec3& v) { n->SetPosition(v); }, to);
}

// The target is the node, not the rect: pass the node to Kill or IsTweening to find this tween.
TweenPtr Tweens::AnchorPos(RectTransform& rect, Vec2 to, float d) {
    RectTransform* r = &rect;
    return Make<Vec2>(rect, &rect.GetNode(), WorldOf(rect.GetNode()), d,
                         [r] { return r->anchoredPosition; },
                         [r](const Vec2& v) { r->anchoredPosition = v; }, to);
}

// The angles become one orientation up front, so a full turn cannot be expressed: 360 degrees
// about an axis is the same orientation as 0.
TweenPtr Tweens::LocalRotate(Node& node, Vec3 toEuler, float d) {
    return LocalRotate(node, Quaternion::Euler(toEuler), d);
}

TweenPtr Tweens::LocalRotate(Node& node, Quaternion to, float d) {
    Node* n = &node;
    return Make<Quaternion>(node, n, WorldOf(node), d, [n] { return n->LocalRotation(); },
                            [n](const Quaternion& q) { n->SetLocalRotation(q); }, to);
}

TweenPtr Tweens::Scale(Node& node, Vec3 to, float d) {
    Node* n = &node;
    return Make<Vec3>(node, n, WorldOf(node), d, [n] { return n->LocalScale(); },
                         [n](const Vec3& v) { n->SetLocalScale(v); }, to);
}

// Writes alpha alone, leaving red, green and blue to other code.
TweenPtr Tweens::Fade(Graphic& graphic, float to, float d) {
    Graphic* g = &graphic;
    return Make<float>(graphic, g, WorldOf(graphic.GetNode()), d, [g] { return g->color.a; },
                       [g](const float& a) { g->color.a = a; }, to);
}

TweenPtr Tweens::Fade(CanvasGroup& group, float to, float d) {
    CanvasGroup* g = &group;
    return Make<float>(group, g, WorldOf(group.GetNode()), d, [g] { return g->alpha; },
                       [g](const float& a) { g->alpha = a; }, to);
}

// Writes alpha too, so when run beside Fade on the same graphic, whichever is advanced later in
// the frame wins.
TweenPtr Tweens::ColorTo(Graphic& graphic, Color to, float d) {
    Graphic* g = &graphic;
    return Make<Color>(graphic, g, WorldOf(graphic.GetNode()), d, [g] { return g->color; },
                       [g](const Color& c) { g->color = c; }, to);
}

TweenPtr Tweens::FillAmount(UIImage& image, float to, float d) {
    UIImage* i = &image;
    return Make<float>(image, i, WorldOf(image.GetNode()), d, [i] { return i->fillAmount; },
                       [i](const float& v) { i->fillAmount = v; }, to);
}

TweenPtr Tweens::ScrollPosition(ScrollRect& scroll, Vec2 to, float d) {
    ScrollRect* s = &scroll;
    return Make<Vec2>(scroll, s, WorldOf(scroll.GetNode()), d,
                         [s] { return s->NormalizedPosition(); },
                         [s](const Vec2& v) { s->SetNormalizedPosition(v); }, to);
}

// Has neither token nor target: whatever the setter captures must outlive the tween, or the caller
// must kill it through the returned pointer. Call SetTarget to make it reachable by Kill.
TweenPtr Tweens::Value(float from, float to, float d, std::function<void(float)> setter) {
    auto tween = std::make_shared<PropertyTween<float>>(
        d, nullptr, [from] { return from; }, [setter](const float& v) { setter(v); }, to);
    Start(tween, nullptr);
    return tween;
}

// The duration is zero, so the first step at or past the delay completes it: with 0.5 and frames
// of 0.2, the third frame calls fn. A delay of 0 still waits for the next Update. Killing it with
// complete set runs fn at once.
TweenPtr Tweens::DelayedCall(float delay, std::function<void()> fn) {
    auto tween = std::make_shared<WaitTween>(0.0f);
    tween->SetDelay(delay).OnComplete(std::move(fn));
    Start(tween, nullptr);
    return tween;
}

// Fill it before the manager's next Update: an empty sequence has zero duration, so its first step
// would complete and kill it.
std::shared_ptr<Sequence> Tweens::CreateSequence() {
    auto seq = std::make_shared<Sequence>();
    seq->SetEase(Ease::Linear);
    Start(seq, nullptr);
    return seq;
}

// Searches the current world alone, and children taken over by a sequence are no longer in the
// manager's list.
int Tweens::Kill(const void* target, bool complete) {
    World* w = World::Current();
    return w ? w->Tweens().Kill(target, complete) : 0;
}

// Paused tweens do not count here.
bool Tweens::IsTweening(const void* target) {
    World* w = World::Current();
    return w && w->Tweens().IsTweening(target);
}

}  // namespace dova
