/*
 * Converts between axis-angle, Euler and quaternion forms, and composes and blends rotations. The
 * right-hand factor of a product acts first. Since q and -q are the same rotation, Slerp and Angle
 * both cancel the sign.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dova {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

float Wrap360(float degrees) {
    float v = std::fmod(degrees, 360.0f);
    if (v < 0) v += 360.0f;
    // Turns rounding noise just below a full turn into 0, so -0.00001 does not read as almost 360.
    if (v >= 360.0f - 1e-4f) v = 0;
    return v;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDeg * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vec3 d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quaternion::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Equals q * v * inverse(q) for a unit quaternion, with two cross products in place of two
    // full products.
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f) return {};
    return {x / len, y / len, z / len, w / len};
}

Vec3 Quaternion::EulerAngles() const {
    // Rotation matrix entries of q = Y * X * Z.
    Quaternion q = Normalized();
    float m12 = 2 * (q.y * q.z - q.w * q.x);  // row 1, column 2
    // This entry is -sin(x); the clamp stops rounding past 1 from making asin return NaN. asin
    // covers only -90 to 90 degrees, so Euler (100, 0, 0) comes back as the equal rotation (80,
    // 180, 180).
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Past about 89.2 degrees cos(x) nears 0, and with it both arguments of each atan2 below.
    if (std::fabs(sx) < 0.9999f) {
        float m02 = 2 * (q.x * q.z + q.w * q.y);
        float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        float m10 = 2 * (q.x * q.y + q.w * q.z);
        float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: put the whole turn about y.
        ez = 0;
        ey = std::atan2(2 * (q.w * q.y - q.x * q.z), 1 - 2 * (q.y * q.y + q.z * q.z));
    }
    return {Wrap360(ex / kDeg), Wrap360(ey / kDeg), Wrap360(ez / kDeg)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating b keeps its rotation but picks the shorter arc.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // For rotations under about 3.6 degrees apart, sin(theta) is too small to divide by well, so
    // blend linearly and renormalize.
    if (dot > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(dot);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // atan2 keeps precision for nearly equal rotations, where acos of the dot product does not.
    Quaternion d = a.Normalized().Inverse() * b.Normalized();
    float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // fabs keeps the result within 0 to 180 degrees.
    return 2.0f * std::atan2(v, std::fabs(d.w)) / kDeg;
}

}  // namespace dova
