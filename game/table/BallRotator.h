#pragma once
// On every ball: spins the visible model with the ball's velocity, switches the dust trail (fast
// balls) and the tunnel trail, pauses the ball, and plays the wall-hit sound. The emission
// switches are the particle effects' own.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/OnceInSeconds.h"

namespace engine {
class ParticleEffect;
class Rigidbody;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class BallRotator : public engine::Component {
public:
    /// The ball's visible model, a child that spins.
    engine::Ref<engine::Transform> Visual;
    /// Emits while the ball is faster than 5 units per second.
    engine::Ref<engine::ParticleEffect> DustParticle;
    /// Emits while the ball rides a tunnel.
    engine::Ref<engine::ParticleEffect> TunelParticle;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void TunelParticleToggle(bool on);
    /// Freezes the ball (still and kinematic) or frees it from rest.
    void PauseBall(bool pause);

    static void Register(engine::TypeRegistry& types);

private:
    engine::Rigidbody* _rb = nullptr;  // its own body: kept through the ball's reuse (BallPool)
    OnceInSeconds _soundTimer{0.1f};
};

}  // namespace game
