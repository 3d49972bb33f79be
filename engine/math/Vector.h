/*
 * Small float vectors passed by value, whose operators work per component and return new values.
 * Apart from the functions that need a square root or fabs, the operations can run at compile
 * time. Division does not check its divisor, so callers must rule out zero; Normalized does so
 * itself.
 */
#pragma once

#include <cmath>

namespace dova {

/// A 2D vector of floats: canvas positions, sizes, anchors and pivots.
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Compares exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    /// Component-wise product.
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15, which lets callers overshoot on
    // purpose.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

/// A 3D vector of floats: positions, Euler angles in degrees, scales and directions.
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and gets z = 0; XY() goes the
    // other way and drops z.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping a and b negates the result: x cross y is (0, 0, 1), y cross x is
    // (0, 0, -1). Parallel vectors give zero.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Component-wise product.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    float Length() const { return std::sqrt(Dot(*this, *this)); }
    /// The unit vector of the same direction; the zero vector stays zero.
    Vec3 Normalized() const {
        float len = Length();
        // The limit keeps tiny lengths from being divided by. (3, 4, 0) has length 5 and becomes
        // (0.6, 0.8, 0).
        return len > 1e-12f ? *this / len : Vec3{};
    }
};

/// Largest component-wise difference; for approximate comparisons in tests and tweens.
inline float MaxDifference(Vec3 a, Vec3 b) {
    // Signs are dropped: (1, 2, 3) against (1, 2.5, 2) gives 1, from z.
    return std::fmax(std::fabs(a.x - b.x), std::fmax(std::fabs(a.y - b.y), std::fabs(a.z - b.z)));
}

}  // namespace dova
