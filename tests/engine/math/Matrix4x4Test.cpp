/*
 * Checks building, storing, inverting and projecting with 4x4 matrices that act on column vectors,
 * so in a product the rightmost factor applies first. The transform tests share one table of
 * placements and compare each matrix with the same work done by vectors and quaternions. The
 * inverse tests check the product with the original as well as an inverse put together from the
 * separate parts. A matrix that cannot be inverted gives the zero matrix, not an error.
 */
#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathAssertions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using engine::testing::Near;

::testing::AssertionResult NearIdentity(const Matrix4x4& m, float tolerance = 1e-5f) {
    // Stops at the first element out of tolerance but prints the whole matrix, since one element
    // alone says little.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if (std::fabs(m(row, col) - (row == col ? 1.0f : 0.0f)) > tolerance)
                return ::testing::AssertionFailure() << "not the identity:\n" << m;
    return ::testing::AssertionSuccess();
}

struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Ranges from the identity to a scale of 0.001 far from the origin. That last one has a
// determinant of only 1e-9, so an inverse that took small determinants for singular would fail on
// it.
const Placement placements[] = {
    {{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
    {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {1, 1, 1}},
    {{-4, 0.5f, 10}, Quaternion::Euler(30, -45, 120), {2, 0.5f, 3}},
    {{100, -50, 7}, Quaternion::Euler(-80, 200, 15), {0.001f, 0.001f, 0.001f}},
};

TEST(Matrix4x4, TRSScalesThenRotatesThenMoves) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, -2, 5}, {3, 4, -1}};
    for (const auto& p : placements) {
        Matrix4x4 m = Matrix4x4::TRS(p.position, p.rotation, p.scale);
        for (const Vector3& v : points) {
            Vector3 expected = p.position + p.rotation * Vector3::Scale(p.scale, v);
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(v), expected, 1e-4f)) << p.position << p.rotation << v;
            EXPECT_TRUE(Near(m.MultiplyPoint(v), expected, 1e-4f));
            // Directions are turned and stretched but not moved, so the position is left out of
            // the expected value.
            EXPECT_TRUE(Near(m.MultiplyVector(v), p.rotation * Vector3::Scale(p.scale, v), 1e-4f));
        }
        EXPECT_EQ(m.GetPosition(), p.position);
        // Scale stands rightmost and so acts first, then the rotation, then the move, in agreement
        // with TRS.
        EXPECT_TRUE(Near((Matrix4x4::Translate(p.position) * Matrix4x4::Rotate(p.rotation) *
                          Matrix4x4::Scale(p.scale)).MultiplyPoint3x4({1, 2, 3}),
                         m.MultiplyPoint3x4({1, 2, 3}), 1e-4f));
    }
}

TEST(Matrix4x4, StorageIsColumnMajor) {
    Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    // An element is stored at row + 4 * column. The translation fills column 3, so x is at 12, y
    // at 13 and z at 14; m(2, 0) below is at index 2.
    EXPECT_EQ(m.Data()[12], 7.0f);
    EXPECT_EQ(m.Data()[14], 9.0f);
    EXPECT_EQ(m(1, 3), 8.0f);
    m(2, 0) = 5;
    EXPECT_EQ(m.Data()[2], 5.0f);
    EXPECT_EQ(m.Transpose()(0, 2), 5.0f);
    EXPECT_EQ(m.Transpose()(3, 0), 7.0f);
    EXPECT_EQ(m.Transpose().Transpose(), m);
    // A default matrix is all zeros, not the identity. The inverse test relies on this for its
    // failure value.
    EXPECT_EQ(Matrix4x4{}.Data()[0], 0.0f);
}

TEST(Matrix4x4, InverseUndoesAndFailsOnlyWhenSingular) {
    for (const auto& p : placements) {
        Matrix4x4 m = Matrix4x4::TRS(p.position, p.rotation, p.scale);
        Matrix4x4 inverse = m.Inverse();
        EXPECT_TRUE(NearIdentity(m * inverse, 1e-4f)) << m;
        // Undo the move, then the turn, then the stretch.
        Vector3 shrink{1 / p.scale.x, 1 / p.scale.y, 1 / p.scale.z};
        Matrix4x4 expected = Matrix4x4::Scale(shrink) * Matrix4x4::Rotate(Quaternion::Inverse(p.rotation)) *
                             Matrix4x4::Translate(-p.position);
        // The tolerance grows with the size of the element once it passes 1. Undoing the 0.001
        // scale gives elements in the thousands and above, where a fixed 1e-5 is finer than a
        // float can hold.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(inverse.Data()[i], expected.Data()[i], 1e-5f * std::fmax(1.0f, std::fabs(expected.Data()[i])))
                << "element " << i << " of the inverse of\n" << m;
    }
    // A perspective matrix has a bottom row other than (0, 0, 0, 1), so an inverse written only
    // for moves, turns and scales would fail here.
    Matrix4x4 projection = Matrix4x4::Perspective(60, 0.5625f, 0.3f, 1000);
    EXPECT_TRUE(NearIdentity(projection * projection.Inverse(), 1e-4f));
    EXPECT_TRUE(Near(Matrix4x4::Translate({1, 2, 3}).Inverse().GetPosition(), {-1, -2, -3}));

    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).Inverse(), Matrix4x4{});
    EXPECT_EQ(Matrix4x4{}.Inverse(), Matrix4x4{});
    // The zero scale on y wipes out column 1 whatever the rotation, so a whole direction is lost
    // and nothing can restore it.
    Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(20, 30, 40), {1, 0, 2});
    EXPECT_EQ(flat.Inverse(), Matrix4x4{});
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeToTheClipCube) {
    // The camera looks down -Z: near maps to -1, far to +1.
    Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 100);
    // MultiplyPoint divides by w, which for this projection is the distance in front of the
    // camera; without that the far plane would not land on 1.
    EXPECT_TRUE(Near(perspective.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(perspective.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-4f));
    // At 90 degrees the frustum edge at distance d is d above centre, and the width is doubled.
    EXPECT_TRUE(Near(perspective.MultiplyPoint({20, 10, -10}), {1, 1, perspective.MultiplyPoint({0, 0, -10}).z}));

    Matrix4x4 ortho = Matrix4x4::Ortho(0, 540, 0, 960, 0.1f, 100);
    EXPECT_TRUE(Near(ortho.MultiplyPoint({0, 0, -0.1f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(ortho.MultiplyPoint({540, 960, -100}), {1, 1, 1}));
    // The centre of the box, with depth (0.1 + 100) / 2 = 50.05, lands on the origin.
    EXPECT_TRUE(Near(ortho.MultiplyPoint({270, 480, -50.05f}), {0, 0, 0}));
}

}  // namespace
}  // namespace engine
