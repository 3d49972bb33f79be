#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace dova {

class World;

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// A perspective camera looking along its node's +z with +y up, filling the screen.
class Camera : public Component {
public:
    ~Camera() override;
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    /// Cameras draw in increasing depth.
    float depth = 0;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    /// Layers drawn, one bit per layer (all by default).
    int cullingMask = -1;

    /// Screen pixels (origin lower left) of a world point; z is its distance in front of the
    /// camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world point at screen pixels (x, y; origin lower left) and `z` units in front of the
    /// camera: the inverse of `WorldToScreenPoint`.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// The ray from the camera through a screen point (pixels, origin lower left).
    Ray ScreenPointToRay(Vec2 screen) const;
    /// Pixels per unit at distance 1 (half the screen height over tan of half the view angle).
    float FocalLength() const;

    /// The running cameras of a world in drawing order.
    static std::vector<Camera*> Running(const World& world);
    /// The running camera tagged "MainCamera", else the first running one, else null.
    static Camera* Main(const World& world);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dova
