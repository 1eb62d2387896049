#pragma once
// A headless world for the table's components, built in code: no gravity unless a test sets it,
// balls as the game makes them (tag "Ball", a dynamic body, a sphere of radius 0.5), trigger
// boxes, and an audio manager whose one-shots are read back by clip name.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Tags.h"
#include "game/level/AudioManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace game {

class TableFixture : public ::testing::Test {
protected:
    TableFixture() { engine::Physics::SetGravity(engine::Vector3::Zero()); }

    engine::SceneObject& Object(const std::string& name, const engine::Vector3& position) {
        engine::SceneObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }

    engine::SceneObject& Ball(const engine::Vector3& position, const engine::Vector3& velocity = {}) {
        engine::SceneObject& ball = Object("Ball", position);
        ball.SetTag(Tags::BALL);
        ball.AddComponent<engine::Rigidbody>()->SetVelocity(velocity);
        ball.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        return ball;
    }

    engine::SceneObject& Trigger(const std::string& name, const engine::Vector3& position, const engine::Vector3& size) {
        engine::SceneObject& object = Object(name, position);
        auto* box = object.AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return object;
    }

    /// An audio manager that plays effects from a source of its own (started on the next frame).
    void AddAudio() {
        engine::SceneObject& audio = Object("Audio", {});
        auto* source = audio.AddComponent<engine::AudioSource>();
        audio.AddComponent<AudioManager>()->sfxAS = source;
    }

    /// How many one-shots played whose clip path contains `sound` ("flipper_left").
    int Played(const std::string& sound) {
        const auto& played = world.Engine().GetSystem<engine::AudioSystem>()->Played();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const engine::PlayedSound& p) {
            return p.oneShot && p.clip.find(sound) != std::string::npos;
        }));
    }

    long Count(const char* key) { return world.Engine().Summary().Count(key); }

    static engine::Rigidbody& Body(engine::SceneObject& object) { return *object.GetComponent<engine::Rigidbody>(); }
    static engine::Vector3 Position(engine::SceneObject& object) { return object.GetTransform().Position(); }
    /// The signed difference between an object's yaw and `yaw`, in (-180, 180].
    static float YawOff(engine::SceneObject& object, float yaw) {
        return engine::Mathf::DeltaAngle(yaw, object.GetTransform().EulerAngles().y);
    }

    testing_support::TestWorld world;
};

}  // namespace game
