/*
 * Builds, combines and inverts transforms for column vectors, with the translation in the last
 * column. In a product the right-hand matrix acts first, so a parent's matrix goes to the left of
 * its child's.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace dova {

Matrix4x4 Matrix4x4::TRS(Vec3 p, Quaternion q, Vec3 s) {
    // The formulas below give a pure rotation only for a unit quaternion.
    q = q.Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // Each column is a rotated axis times that axis's scale: 90 degrees about z with scale (2, 1,
    // 1) makes the first column (0, 2, 0).
    r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[0][1] = 2 * (xy - wz) * s.y;
    r.m[0][2] = 2 * (xz + wy) * s.z;
    r.m[1][0] = 2 * (xy + wz) * s.x;
    r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    r.m[1][2] = 2 * (yz - wx) * s.z;
    r.m[2][0] = 2 * (xz - wy) * s.x;
    r.m[2][1] = 2 * (yz + wx) * s.y;
    r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    r.m[0][3] = p.x;
    r.m[1][3] = p.y;
    r.m[2][3] = p.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[i][k] * o.m[k][j];
            r.m[i][j] = v;
        }
    return r;
}

Vec3 Matrix4x4::MultiplyPoint(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vec3 Matrix4x4::MultiplyVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    const auto& a = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // A zero scale on one axis makes the determinant 0 and ends here; so does a uniform scale of
    // 1e-7, whose determinant is 1e-21.
    if (std::fabs(det) < 1e-20f) return {};
    float inv = 1.0f / det;
    Matrix4x4 r;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    // The inverse translation is the inverted 3x3 part times the negated translation, so that part
    // must be filled first. Scale 2 with translation 6 on x inverts to scale 0.5 and translation
    // -3.
    for (int i = 0; i < 3; ++i)
        r.m[i][3] = -(r.m[i][0] * a[0][3] + r.m[i][1] * a[1][3] + r.m[i][2] * a[2][3]);
    return r;
}

}  // namespace dova
