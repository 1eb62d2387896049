// The built-in shapes' levels of detail: coarser meshes only where the outline stays within a
// third of a pixel of the true shape, and faces that all wind one way seen from outside (the
// renderer leaves out the faces turned away by that winding).
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshDetail.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr PrimitiveType RoundShapes[] = {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule, PrimitiveType::Cone};

size_t Triangles(PrimitiveType shape, int level) { return MeshDetail::Level(shape, level).indices.size() / 3; }

}  // namespace

TEST(MeshDetail, SmallRoundShapesGetFewerTrianglesAndCloseOnesTheFullMesh) {
    for (PrimitiveType shape : RoundShapes) {
        SCOPED_TRACE(static_cast<int>(shape));
        ASSERT_EQ(MeshDetail::Levels(shape), MeshDetail::RoundLevels);
        EXPECT_EQ(&MeshDetail::Level(shape, 0), &Mesh::Primitive(shape));
        for (int level = 1; level < MeshDetail::RoundLevels; ++level) EXPECT_LT(Triangles(shape, level), Triangles(shape, level - 1));
        EXPECT_EQ(MeshDetail::LevelFor(shape, 200), 0);
        EXPECT_EQ(MeshDetail::LevelFor(shape, 1.5f), MeshDetail::RoundLevels - 1);
        EXPECT_LE(Triangles(shape, MeshDetail::LevelFor(shape, 1.5f)) * 3, Triangles(shape, 0));
        // Growing on screen never coarsens.
        int last = MeshDetail::RoundLevels - 1;
        for (float radius = 0.25f; radius < 80; radius *= 1.1f) {
            int level = MeshDetail::LevelFor(shape, radius);
            EXPECT_LE(level, last) << radius;
            last = level;
        }
    }
    for (PrimitiveType shape : {PrimitiveType::Box, PrimitiveType::Quad}) {
        EXPECT_EQ(MeshDetail::Levels(shape), 1);
        EXPECT_EQ(MeshDetail::LevelFor(shape, 0.5f), 0);
    }
}

TEST(MeshDetail, AChosenLevelIsTheCoarsestWhoseOutlineStaysWithinTheTolerance) {
    auto stray = [](float radius, int level) { return radius * (1 - std::cos(Mathf::PI / static_cast<float>(MeshDetail::Segments(level)))); };
    for (float radius = 0.25f; radius < 80; radius *= 1.05f) {
        int level = MeshDetail::LevelFor(PrimitiveType::Sphere, radius);
        if (level > 0) {
            EXPECT_LE(stray(radius, level), MeshDetail::TolerancePixels) << radius;
        }
        if (level + 1 < MeshDetail::RoundLevels) {
            EXPECT_GT(stray(radius, level + 1), MeshDetail::TolerancePixels) << radius;
        }
    }
}

TEST(MeshDetail, TheRoundPartsRadiusFollowsTheScaleAcrossTheAxis) {
    Quaternion turn = Quaternion::Euler(30, 45, 10);
    Matrix4x4 tallCylinder = Matrix4x4::TRS({5, 0, 0}, turn, {2, 10, 1});
    EXPECT_NEAR(MeshDetail::Radius(PrimitiveType::Cylinder, tallCylinder), 1.0f, 1e-5f);
    EXPECT_NEAR(MeshDetail::Radius(PrimitiveType::Cone, tallCylinder), 1.0f, 1e-5f);
    // A sphere's and a capsule's caps curve along the axis too.
    EXPECT_NEAR(MeshDetail::Radius(PrimitiveType::Sphere, tallCylinder), 5.0f, 1e-4f);
    EXPECT_NEAR(MeshDetail::Radius(PrimitiveType::Capsule, Matrix4x4::TRS({}, turn, {-3, 1, 1})), 1.5f, 1e-5f);
}

TEST(MeshDetail, EveryClosedShapeAtEveryLevelWindsItsFacesOneWaySeenFromOutside) {
    // The box's first face sets the way; every closed shape contains its origin and is convex,
    // so a face's outside is away from the origin.
    int expected = 0;
    for (PrimitiveType shape : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule, PrimitiveType::Cone})
        for (int level = 0; level < MeshDetail::Levels(shape); ++level) {
            const Mesh& mesh = MeshDetail::Level(shape, level);
            int wrong = 0;
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]], c = mesh.positions[mesh.indices[i + 2]];
                Vector3 winding = Vector3::Cross(b - a, c - a);
                if (winding.Magnitude() < 1e-7f) continue;  // the sphere's poles
                int way = Vector3::Dot(winding, a + b + c) > 0 ? 1 : -1;
                if (expected == 0) expected = way;
                if (way != expected) ++wrong;
            }
            EXPECT_EQ(wrong, 0) << "shape " << static_cast<int>(shape) << " level " << level;
        }
}
