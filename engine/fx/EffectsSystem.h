#pragma once
// Advances every enabled particle effect once a frame, in the Animate step, by the scaled frame
// time.
#include "engine/runtime/EngineSystem.h"

#include <vector>

namespace engine {

class ParticleEffect;

class EffectsSystem : public EngineSystem {
public:
    void Add(ParticleEffect& effect);
    void Remove(ParticleEffect& effect);
    void Animate() override;

private:
    std::vector<ParticleEffect*> _effects;  // null: removed while the list was being walked
    bool _walking = false;
};

}  // namespace engine
