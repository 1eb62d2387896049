#include "engine/fx/EffectsSystem.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/runtime/Time.h"

#include <algorithm>

namespace engine {

void EffectsSystem::Add(ParticleEffect& effect) { _effects.push_back(&effect); }

void EffectsSystem::Remove(ParticleEffect& effect) {
    auto found = std::find(_effects.begin(), _effects.end(), &effect);
    if (found == _effects.end()) return;
    if (_walking) *found = nullptr;
    else _effects.erase(found);
}

void EffectsSystem::Animate() {
    float deltaTime = Time::DeltaTime();
    _walking = true;
    for (size_t i = 0, count = _effects.size(); i < count; ++i)
        if (ParticleEffect* effect = _effects[i]) effect->Advance(deltaTime);
    _walking = false;
    std::erase(_effects, nullptr);
}

}  // namespace engine
