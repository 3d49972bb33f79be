#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace dova {

/// A 4x4 matrix of floats, rows and columns from 0, acting on column vectors.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    /// Translation, then rotation, then scale applied to a point (p' = T * R * S * p).
    static Matrix4x4 TRS(Vec3 position, Quaternion rotation, Vec3 scale);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    /// The point transformed (with the translation).
    Vec3 MultiplyPoint(Vec3 p) const;
    /// The direction transformed (without the translation).
    Vec3 MultiplyVector(Vec3 v) const;
    /// The inverse of an affine matrix (last row 0, 0, 0, 1); the identity when singular.
    Matrix4x4 InverseAffine() const;
};

}  // namespace dova
