#pragma once
// A 4x4 float matrix stored column by column, as OpenGL takes it: element (row r, column c)
// is m[c * 4 + r]. Points are columns multiplied on the right, so A * B applies B first.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <iosfwd>

namespace engine {

struct Matrix4x4 {
    float m[16] = {};  // a default matrix is all zeros; start from Identity() to build one

    static Matrix4x4 Identity();
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    /// Translate * Rotate * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    /// Maps the box to the clip cube [-1, 1]^3, with near at -1 for a camera looking down -Z.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// A frustum with the given vertical field of view in degrees, for a camera looking down -Z.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);

    float operator()(int row, int col) const { return m[col * 4 + row]; }
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    const float* Data() const { return m; }

    Matrix4x4 operator*(const Matrix4x4& b) const;
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    /// Transforms a point including the projective divide by w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// Transforms a point by an affine matrix (the bottom row is taken as 0 0 0 1).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    /// Transforms a direction: rotation and scale, no translation.
    Vector3 MultiplyVector(const Vector3& direction) const;
    /// The translation column.
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    /// The general inverse, or the zero matrix when there is none.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
};

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace engine
