#pragma once
// Takes a ball out of play for teleportTime seconds and puts it back at the exit, at the ball's
// height, kicked along the exit's right direction by the impulse outForce. One ball at a time:
// from taking a ball until teleportReactivateTime after its exit, balls pass its triggers
// untouched. Its delays run in real time. A ball removed while hidden (blown up) is simply not
// put back; the teleport still frees itself.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleEffect;
class SceneObject;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class Teleport : public engine::Component {
public:
    engine::Ref<engine::Transform> teleportOutSpawnTransform;
    float outForce = 0;
    float teleportTime = 1;
    /// Seconds, 0-30.
    float teleportReactivateTime = 3;
    engine::Ref<engine::ParticleEffect> inTeleportParticleSystem;

    /// False when the teleport is busy with a ball and lets this one pass.
    bool TeleportBall(engine::SceneObject* ball);
    void Teleportation();
    void OnActivate();

    static void Register(engine::TypeRegistry& types);

private:
    bool teleportReadyToUse = false;  // true while in use: a ball arriving then is ignored
    engine::Ref<engine::SceneObject> currentBall;
};

}  // namespace game
