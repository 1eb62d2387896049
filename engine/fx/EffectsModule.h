#pragma once
// The effects module: ParticleEffect, LineRenderer, TrailRenderer and HitFlash, and the system
// that advances particles and trails, holds the effects' detail level and shakes the picture.
namespace engine {

class Engine;
void InstallEffects(Engine& engine);

}  // namespace engine
