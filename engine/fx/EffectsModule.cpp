/*
 * Registers the effect types with the engine's type registry, so that they can be described by
 * name and field, then hands the engine ownership of a new EffectsSystem.
 */
#include "engine/fx/EffectsModule.h"

#include "engine/fx/EffectsSystem.h"
#include "engine/fx/HitFlash.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"

namespace engine {

void InstallEffects(Engine& engine) {
    TypeRegistry& types = engine.Types();
    ParticleBurst::Register(types);
    ParticleEffect::Register(types);
    LineRenderer::Register(types);
    TrailRenderer::Register(types);
    HitFlash::Register(types);
    engine.AddSystem(std::make_unique<EffectsSystem>());
}

}  // namespace engine
