#pragma once

#include <functional>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace dova {

/// On a target: makes the particles of `ps` (a `ParticleSystem`) fly towards it, setting their
/// velocity over lifetime to `multi` times the distance, scaled along `speedCurve`, whenever the
/// distance changes.
class ParticleTarget : public Component {
public:
    std::vector<float> speedCurve;
    NodeHandle ps;
    float multi = 1;
    bool IsUsing = false;
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] Vec3 LastVelocity() const { return velocity_; }
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Update(const FrameTime& time) override;

private:
    Vec3 lastDeltaPosition_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};
};

/// Glides its node to `To` each time it becomes active; with `Loop` back and forth for good.
class MoveAnimation : public Component {
public:
    Vec3 From{0, 0, 0};
    Vec3 To{0, 0, 0};
    float Time = 0.8f;
    bool Loop = false;
    void PingPong(Vec3 from, Vec3 to);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
};

/// Shrinks its node to fit screens narrower than the design size.
class ObjScaler : public Component {
public:
    Vec2 designSize{1334, 750};
    /// The scale for a screen size.
    [[nodiscard]] Vec3 ScaleFor(float width, float height) const;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    void Update(const FrameTime& time) override;

private:
    void Apply();
    Vec3 originScale_{1, 1, 1};
    float lastwidth_ = 0, lastheight_ = 0;
};

/// Tilts a picture with the filtered "gravity"; on this platform the pointer's place on the
/// screen stands in for the phone's tilt.
class ParallaxEffect : public Component {
public:
    float gravityFilterK = 0.2f;
    Vec3 scale{0.2f, 0.5f, 0};
    Vec3 offset{60, 0, 0};
    Vec3 gravity{0, 0, 0};
    /// The rotation (Euler degrees) for a filtered gravity.
    [[nodiscard]] Vec3 RotationFor(Vec3 g) const;
    /// One frame's step with a device gravity reading.
    void Step(Vec3 deviceGravity);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Update(const FrameTime& time) override;
};

/// Clears the boolean parameter `Key` of the animator on its node each time that animator enters
/// `State` (a trigger-like flag fires its transition once). Animator states can also carry the
/// engine's built-in "ResetParameter" behaviour, which does the same.
class ResetParameter : public Component {
public:
    std::string State;
    std::string Key;
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t subscription_ = 0;
    bool subscribed_ = false;
};

/// The clock on the table's centre: local time "HH:mm" in the world text on its node.
class TableClock : public Component {
public:
    [[nodiscard]] static std::string Format(int hour, int minute);

protected:
    void Update(const FrameTime& time) override;
};

}  // namespace dova
