#pragma once
// Timed removal of a one-off object that nothing takes back to a pool: `time` seconds after it
// is enabled the object is removed, or, with `Particle`, its particle effect first stops
// emitting (the live particles fade out) and the object goes another `time` seconds later.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleEffect;
class TypeRegistry;
}  // namespace engine

namespace game {

class DestroyGO : public engine::Component {
public:
    /// The object is a particle effect that is first allowed to fade out.
    bool Particle = false;
    /// Seconds before each step.
    float time = 1.0f;

    void DestroyGONow();
    void DestroyParticle();

    void Awake() override;
    void OnEnable() override;

    static void Register(engine::TypeRegistry& types);

private:
    engine::Ref<engine::ParticleEffect> _particle;
};

}  // namespace game
