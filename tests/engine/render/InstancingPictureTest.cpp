// Instanced drawing: a run of many instances gives the same pixels as each instance drawn on its
// own, and the scene draws every enabled renderer of an active object, round shapes with fewer
// triangles when they are small on screen.
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDetail.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

Camera& TopDownCamera(testing_support::TestWorld& world) {
    SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 20, 0});
    cameraObject.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    Camera& camera = *cameraObject.AddComponent<Camera>();
    camera.OrthographicSize = 10;
    return camera;
}

}  // namespace

TEST(InstancingPicture, ARunOfInstancesLooksLikeEachDrawnOnItsOwn) {
    testing_support::TestWorld world({.registerGame = false, .window = true});
    Camera& camera = TopDownCamera(world);
    auto* render = world.Engine().GetSystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    Renderer& renderer = render->GetRenderer();
    Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();

    // Rows of overlapping shapes (each row a run, turned, scaled, some mirrored), then a row of
    // transparent ones over them.
    struct Row {
        PrimitiveType shape;
        int level;
        bool mirrored, transparent;
    };
    const Row rows[] = {{PrimitiveType::Box, 0, false, false},   {PrimitiveType::Sphere, 0, false, false},
                        {PrimitiveType::Cylinder, 2, false, false}, {PrimitiveType::Capsule, 1, true, false},
                        {PrimitiveType::Cone, 3, false, false},  {PrimitiveType::Sphere, 2, false, true}};
    std::vector<MeshInstance> instances;
    std::vector<InstanceRun> runs;
    for (size_t r = 0; r < std::size(rows); ++r) {
        InstanceRun run{rows[r].shape, rows[r].level, nullptr, instances.size(), 0, rows[r].transparent, rows[r].mirrored};
        for (int i = 0; i < 6; ++i) {
            Material material;
            material.color = Color(0.2f + 0.13f * static_cast<float>(i), 0.9f - 0.1f * static_cast<float>(r), 0.5f, 0.6f);
            material.transparent = rows[r].transparent;
            material.lit = i % 3 != 0;
            float x = -6.0f + 2.2f * static_cast<float>(i), z = 7.0f - 2.6f * static_cast<float>(r);
            Vector3 scale{2.5f, 1.5f + 0.2f * static_cast<float>(i), 3.0f};
            if (rows[r].mirrored) scale.x = -scale.x;
            instances.push_back(MeshInstance::Of(Matrix4x4::TRS({x, 0.3f * static_cast<float>(i), z}, Quaternion::Euler(20.0f * static_cast<float>(i), 35, 10), scale),
                                                 viewProjection, material));
            ++run.count;
        }
        runs.push_back(run);
    }
    auto draw = [&](bool oneByOne) {
        renderer.BeginFrame(render->Frame(), Color::Black());
        renderer.SetLight({});
        renderer.SetInstances(instances);
        for (const InstanceRun& run : runs) {
            if (!oneByOne) {
                renderer.DrawInstances(run);
                continue;
            }
            for (size_t i = run.first; i < run.first + run.count; ++i) {
                InstanceRun single = run;
                single.first = i;
                single.count = 1;
                renderer.DrawInstances(single);
            }
        }
        return renderer.ReadPixels(render->Frame());
    };
    std::vector<uint8_t> batched = draw(false), single = draw(true);
    ASSERT_EQ(batched.size(), single.size());
    size_t lit = static_cast<size_t>(std::count_if(batched.begin(), batched.end(), [](uint8_t value) { return value > 40; }));
    EXPECT_GT(lit, batched.size() / 20) << "the shapes are in the picture";
    EXPECT_TRUE(batched == single) << "pixels differ between the batched and the one-by-one picture";
}

TEST(InstancingPicture, EnabledRenderersOnActiveObjectsAreDrawnRoundOnesCoarserWhenSmall) {
    testing_support::TestWorld world({.registerGame = false, .window = true});
    TopDownCamera(world);
    auto* render = world.Engine().GetSystem<RenderSystem>();
    ASSERT_NE(render, nullptr);
    SceneObject& ball = world.CreateObject("Ball");
    ball.AddComponent<MeshRenderer>()->Shape = PrimitiveType::Sphere;
    auto trianglesAtScale = [&](float scale) {
        ball.GetTransform().SetLocalScale(Vector3::One() * scale);
        world.Frame();
        return render->GetRenderer().FrameCounts().triangles;
    };
    // The full mesh but for the triangles at its poles, which have two corners at the pole and
    // cover nothing: one per segment around at each.
    const long full = static_cast<long>(Mesh::Primitive(PrimitiveType::Sphere).indices.size() / 3) - 2 * MeshDetail::Segments(0);
    EXPECT_EQ(trianglesAtScale(8), full);           // 216 pixels across
    EXPECT_LE(trianglesAtScale(0.1f) * 8, full);    // under 3 pixels across

    // Under an inactive parent, or switched off, it is not drawn.
    SceneObject& parent = world.CreateObject("Parent");
    ball.GetTransform().SetParent(&parent.GetTransform());
    parent.SetActive(false);
    EXPECT_EQ(trianglesAtScale(8), 0);
    parent.SetActive(true);
    EXPECT_EQ(trianglesAtScale(8), full);
    ball.GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(trianglesAtScale(8), 0);
}
