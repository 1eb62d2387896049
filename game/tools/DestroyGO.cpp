/*
 * Chains delayed calls from OnEnable to the object's removal, with an extra step in between for
 * particle effects.
 */
#include "game/tools/DestroyGO.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace game {

void DestroyGO::Awake() { _particle = GetComponent<engine::ParticleEffect>(); }

void DestroyGO::OnEnable() { Invoke(Particle ? "DestroyParticle" : "DestroyGONow", time); }

void DestroyGO::DestroyParticle() {
    if (engine::ParticleEffect* particle = _particle.Get()) particle->SetEmissionEnabled(false);
    // The same wait is used again: with time 1 the emission stops after 1 s and the object goes
    // after 2 s. It is scheduled even when no particle effect was found.
    Invoke("DestroyGONow", time);
}

void DestroyGO::DestroyGONow() { engine::Destroy(&GetSceneObject()); }

void DestroyGO::Register(engine::TypeRegistry& types) {
    types.Component<DestroyGO>("DestroyGO")
        .Field("Particle", &DestroyGO::Particle)
        .Field("time", &DestroyGO::time)
        .Method("DestroyGONow", &DestroyGO::DestroyGONow)
        .Method("DestroyParticle", &DestroyGO::DestroyParticle);
}

}  // namespace game
