#pragma once
// A headless world without gravity and builders for the bodies the physics tests use. Steps
// are taken one at a time through the physics system (1/500 s each), or as whole frames when
// components' own updates matter.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/math/MathAssertions.h"
#include "tests/engine/physics/PhysicsRecorder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {

class PhysicsFixture : public ::testing::Test {
public:
    static constexpr float Step = 1.0f / 500.0f;

protected:
    PhysicsFixture() { Physics::SetGravity(Vector3::Zero()); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) PhysicsSystem::Current().FixedStep(Step);
    }

    SceneObject& Object(const std::string& name, const Vector3& position) {
        SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }

    /// A dynamic ball (or a kinematic one) with a recorder.
    SceneObject& Ball(const std::string& name, const Vector3& position, const Vector3& velocity = {},
                      float radius = 0.5f) {
        SceneObject& ball = Object(name, position);
        ball.AddComponent<Rigidbody>();
        ball.AddComponent<SphereCollider>()->SetRadius(radius);
        ball.AddComponent<PhysicsRecorder>();
        ball.GetComponent<Rigidbody>()->SetVelocity(velocity);
        return ball;
    }

    /// A static box (a trigger when asked) with a recorder.
    SceneObject& Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false) {
        SceneObject& box = Object(name, position);
        auto* collider = box.AddComponent<BoxCollider>();
        collider->SetSize(size);
        collider->SetIsTrigger(trigger);
        box.AddComponent<PhysicsRecorder>();
        return box;
    }

    /// A walking soldier: a kinematic body with a trigger capsule, moved through its transform.
    SceneObject& Soldier(const std::string& name, const Vector3& position) {
        SceneObject& soldier = Object(name, position);
        soldier.AddComponent<Rigidbody>()->SetIsKinematic(true);
        soldier.AddComponent<CapsuleCollider>()->SetIsTrigger(true);
        soldier.AddComponent<PhysicsRecorder>();
        return soldier;
    }

    /// Sets the bounce of the object's first collider.
    static void SetBounce(SceneObject& object, float bounciness,
                          PhysicMaterialCombine combine = PhysicMaterialCombine::Maximum, float friction = 0.6f) {
        Collider& collider = *object.GetComponent<Collider>();
        PhysicMaterial material = collider.Material();
        material.Bounciness = bounciness;
        material.BounceCombine = combine;
        material.DynamicFriction = material.StaticFriction = friction;
        collider.SetMaterial(material);
    }

    static Rigidbody& Body(SceneObject& object) { return *object.GetComponent<Rigidbody>(); }
    static PhysicsRecorder& Recorder(SceneObject& object) { return *object.GetComponent<PhysicsRecorder>(); }
    static Vector3 Position(SceneObject& object) { return object.GetTransform().Position(); }

    testing_support::TestWorld world{testing_support::TestWorldOptions{.registerGame = false}};
};

}  // namespace engine
