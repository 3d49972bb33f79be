/*
 * Independent scene components that share no state, each driving one visual. The particle, scale,
 * tilt and clock parts poll their input in Update, while the back-and-forth move and the animator
 * reset start in OnEnable and carry on through callbacks guarded by an alive token.
 */
#include "table/SceneEffects.h"

#include <cmath>
#include <numbers>

#include <cstdio>
#include <ctime>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/scene3d/TextMesh.h"
#include "engine/input/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace dova {

bool ParticleTarget::IsPlaying() const {
    Node* n = ps.Get();
    auto* system = n ? n->GetComponent<ParticleSystem>() : nullptr;
    return system && n->ActiveInHierarchy() && system->IsEmitting();
}

void ParticleTarget::Update(const FrameTime&) {
    Node* system = ps.Get();
    if (!system) return;
    Vec3 d = GetNode().Position() - system->Position();
    if (d == lastDeltaPosition_) return;
    // Only x and y reach the particles: a gap of (2, 1, 5) with a multi of 3 gives 6 and 3.
    velocity_ = d * multi;
    if (auto* particles = system->GetComponent<ParticleSystem>()) {
        particles->velocityOverLifetime = {velocity_.x, velocity_.y};
        particles->velocityCurve = speedCurve;
    }
}

void ParticleTarget::VisitFields(FieldVisitor& v) {
    v.Field("ps", ps);
    v.Field("multi", multi);
}

// Each finished leg starts the next with the ends swapped; from is not written to the node here,
// it is only the target of the way back.
void MoveAnimation::PingPong(Vec3 from, Vec3 to) {
    auto alive = AliveToken();
    auto tween = Tweens::LocalMove(GetNode(), to, Time);
    tween->SetEase(Ease::InOutSine);
    if (Loop)
        tween->OnComplete([this, alive, from, to] {
            if (*alive) PingPong(to, from);
        });
}

void MoveAnimation::OnEnable() {
    PingPong(From, To);
}

void MoveAnimation::VisitFields(FieldVisitor& v) {
    v.Field("From", From);
    v.Field("To", To);
    v.Field("Time", Time);
    v.Field("Loop", Loop);
}

// Shrinks only when the screen is narrower in proportion than the design. With a designSize of
// 1920 x 1080, a 1440 x 1080 screen gives rx 1.33 and ry 1, so 0.75 of the original scale.
Vec3 ObjScaler::ScaleFor(float width, float height) const {
    float rx = designSize.x / std::max(width, 1.0f), ry = designSize.y / std::max(height, 1.0f);
    return rx > ry ? originScale_ * (ry / rx) : originScale_;
}

void ObjScaler::Apply() {
    lastwidth_ = static_cast<float>(Screen::Width());
    lastheight_ = static_cast<float>(Screen::Height());
    GetNode().SetLocalScale(ScaleFor(lastwidth_, lastheight_));
}

void ObjScaler::Awake() {
    // Captured before Apply first writes the scale, so repeated resizes start from the original
    // and do not compound.
    originScale_ = GetNode().LocalScale();
}

void ObjScaler::Start() {
    Apply();
}

void ObjScaler::Update(const FrameTime&) {
    if (Screen::Width() != lastwidth_ || Screen::Height() != lastheight_) Apply();
}

void ObjScaler::VisitFields(FieldVisitor& v) {
    v.Field("designSize", designSize);
}

// Only the direction of g counts, not its length; (0, 0, -1) gives zero for both angles before
// offset, which is added in degrees.
Vec3 ParallaxEffect::RotationFor(Vec3 g) const {
    constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;
    float a = std::atan2(g.y, std::sqrt(g.x * g.x + g.z * g.z)) * kDeg;
    float b = std::atan2(g.x, std::sqrt(g.y * g.y + g.z * g.z)) * kDeg;
    return {(a + offset.x) * scale.x, (b + offset.y) * scale.y, 0};
}

void ParallaxEffect::Step(Vec3 deviceGravity) {
    // Smooths the input: with a gravityFilterK of 0.1, going from 0 towards 0.25 gives 0.025, then
    // 0.0475.
    gravity = gravity + (deviceGravity - gravity) * gravityFilterK;
    GetNode().SetRotation(Quaternion::Euler(RotationFor(gravity)));
}

// Without a held pointer the reading equals gravity, so Step leaves the tilt where it is. A
// pointer at the right edge reads x 0.25, which settles at about 14 degrees before offset and
// scale.
void ParallaxEffect::Update(const FrameTime&) {
    // The pointer's offset from the screen centre tilts like a phone held that way.
    Vec3 reading = gravity;
    if (World* world = GetWorld(); world && world->GetInput().PointerHeld()) {
        Vec2 p = world->GetInput().PointerPosition();
        float w = std::max(1, Screen::Width()), h = std::max(1, Screen::Height());
        reading = {(p.x / w - 0.5f) * 0.5f, (p.y / h - 0.5f) * 0.5f, -1};
    }
    Step(reading);
}

void ParallaxEffect::VisitFields(FieldVisitor& v) {
    v.Field("gravityFilterK", gravityFilterK);
    v.Field("scale", scale);
    v.Field("offset", offset);
}

void ResetParameter::OnEnable() {
    auto* animator = GetComponent<Animator>();
    if (!animator || subscribed_) return;
    auto alive = AliveToken();
    subscription_ = animator->stateEntered.Subscribe([this, alive, animator](const std::string& s) {
        // State and Key are read when the event arrives, and the token is tested first because
        // both belong to this component.
        if (*alive && s == State) animator->SetBool(Key, false);
    });
    subscribed_ = true;
}

void ResetParameter::OnDisable() {
    if (!subscribed_) return;
    if (auto* animator = GetComponent<Animator>()) animator->stateEntered.Unsubscribe(subscription_);
    subscribed_ = false;
}

void ResetParameter::VisitFields(FieldVisitor& v) {
    v.Field("State", State);
    v.Field("Key", Key);
}

std::string TableClock::Format(int hour, int minute) {
    char text[8];
    // The double modulo also wraps negatives: hour -1 becomes 23. Minute 60 becomes 00 without
    // raising the hour.
    std::snprintf(text, sizeof text, "%02d:%02d", ((hour % 24) + 24) % 24, ((minute % 60) + 60) % 60);
    return text;
}

void TableClock::Update(const FrameTime&) {
    auto* label = GetComponent<TextMesh>();
    if (!label) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string text = Format(local.tm_hour, local.tm_min);
    if (label->text != text) label->text = text;
}

}  // namespace dova
