// Physics components read from a scene file take part in the world as written.
#include "engine/assets/AssetDatabase.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Built from the path the compiler was given for this source, so the scene assets are found beside
// it and not in the working folder.
std::filesystem::path Assets() { return std::filesystem::path(__FILE__).parent_path() / "assets"; }

// First reads the loaded fields back from the components, then asks the physics world about the
// same objects. No step runs in between, so the colliders must answer queries as soon as the
// prefab is instantiated.
TEST(PhysicsSceneFileTest, BodiesCollidersMaterialsAndForcesLoadFromFiles) {
    testing_support::TestWorld world{testing_support::TestWorldOptions{.assets = Assets(), .registerGame = false}};
    SceneObject& probe = Instantiate(world.Engine().Assets().GetPrefab("Probe"), {0, 0, 0}, Quaternion::Identity());

    auto& body = *probe.GetComponent<Rigidbody>();
    EXPECT_EQ(body.Mass(), 3.0f);
    EXPECT_EQ(body.Drag(), 0.5f);
    EXPECT_EQ(body.AngularDrag(), 1.0f);
    EXPECT_FALSE(body.UseGravity());
    EXPECT_TRUE(body.IsKinematic());
    auto& sphere = *probe.GetComponent<SphereCollider>();
    EXPECT_EQ(sphere.Radius(), 0.75f);
    EXPECT_TRUE(testing::Near(sphere.Center(), {0, 1, 0}));
    EXPECT_EQ(sphere.Material().Bounciness, 0.5f);
    EXPECT_EQ(sphere.Material().BounceCombine, PhysicMaterialCombine::Maximum);
    EXPECT_EQ(sphere.Material().StaticFriction, 0.3f);
    EXPECT_TRUE(testing::Near(probe.GetComponent<ConstantForce>()->Force, {0, -5, 0}));
    Transform& rail = *probe.GetTransform().Find("Rail");
    EXPECT_EQ(rail.GetSceneObject().GetComponent<CapsuleCollider>()->Direction(), 2);
    EXPECT_EQ(rail.GetSceneObject().GetComponent<MeshCollider>()->Triangles().size(), 12u);

    // Gives one name per collider found, so an object hit through two of its colliders would be
    // listed twice and fail ElementsAre.
    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> found;
        for (Collider* collider : colliders) found.push_back(collider->GetSceneObject().Name());
        return found;
    };
    EXPECT_THAT(names(Physics::OverlapSphere({0, 1, 0}, 0.1f)), ElementsAre("Probe(Clone)")) << "the sphere's centre";
    EXPECT_THAT(names(Physics::OverlapSphere({0, -2, 0}, 0.1f)), ElementsAre("Sensor"));
    // The collider sits on a child, yet it must report the body of the object above it.
    EXPECT_EQ(probe.GetTransform().Find("Sensor")->GetSceneObject().GetComponent<Collider>()->AttachedRigidbody(), &body);
    EXPECT_THAT(names(Physics::OverlapSphere({10, 0, 1.4f}, 0.05f)), ElementsAre("Rail")) << "capsule along Z";
    // Rail also carries the capsule, but a single entry is expected: this point lies about 0.42
    // off the Z axis through x = 10, outside the capsule.
    EXPECT_THAT(names(Physics::OverlapSphere({10.3f, 0.3f, 0.2f}, 0.05f)), ElementsAre("Rail")) << "inside the hull";
}

}  // namespace
}  // namespace engine
