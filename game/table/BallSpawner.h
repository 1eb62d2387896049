#pragma once
// Holds an extra ball on the table and, when a target tells it to (SpawnBall, bound in the
// scene), plays its release animation, lets the ball into play and later holds a new one.
// While the animation runs the held ball rides inside the animated container; the animation
// should leave it where it can roll into the table.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class BallSpawner : public engine::Component {
public:
    /// The held ball, kinematic, inside the spawner; none from its release until the respawn.
    engine::Ref<engine::Rigidbody> Ball;
    /// Parent of the balls this spawner creates.
    engine::Ref<engine::Transform> BallContainer;
    /// Seconds from a release until a new ball is held.
    float BallSpawnTime = 5.0f;
    /// Seconds from the start of the release animation until the ball is released.
    float BallSpawnAnimationTime = 0.5f;
    /// Plays the release animation on its trigger "Spawn".
    engine::Ref<engine::Animator> Animator;

    void Start() override;

    void SpawnBall();
    void ActivateBall();
    void RespawnBall();

    static void Register(engine::TypeRegistry& types);

private:
    engine::Vector3 _ballSpawnPosition;
};

}  // namespace game
