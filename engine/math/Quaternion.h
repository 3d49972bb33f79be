#pragma once

#include "engine/math/Vector.h"

namespace dova {

/// A rotation. Euler angles are in degrees and apply about z, then x, then y (so a rotation of
/// (x, y, z) equals AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {}; }
    /// The rotation of `degrees` about `axis` (need not be unit length).
    static Quaternion AngleAxis(float degrees, Vec3 axis);
    /// The rotation of Euler angles in degrees.
    static Quaternion Euler(Vec3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler({x, y, z}); }
    /// Spherical interpolation by the shorter way.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    /// Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);

    /// Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    Quaternion operator*(Quaternion o) const;
    /// The vector rotated.
    Vec3 operator*(Vec3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace dova
