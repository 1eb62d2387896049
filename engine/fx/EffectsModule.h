#pragma once
// The effects module: ParticleEffect and LineRenderer, and the system that advances particles.
namespace engine {

class Engine;
void InstallEffects(Engine& engine);

}  // namespace engine
