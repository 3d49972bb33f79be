#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace dova {

/// On a target: makes the particles of `ps` fly towards it, setting their velocity over lifetime
/// to `multi` times the distance whenever it changes. The particle system is reached through
/// `SetVelocity` until the engine has particles of its own.
class ParticleTarget : public Component {
public:
    NodeHandle ps;
    float multi = 1;
    bool IsUsing = false;
    /// Receives the velocity over lifetime (x, y, z).
    std::function<void(Vec3)> SetVelocity;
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

/// Clears a boolean animator parameter when the state that carries it begins.
class ResetParameter : public Component {
public:
    std::string Key;
    /// The animator's boolean parameters; the state's entry clears `Key`.
    static std::map<std::string, bool>& Parameters();
    void OnStateEnter();
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace dova
