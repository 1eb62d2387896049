/*
 * Schedules one delayed call in Start that enables the referenced animator.
 */
#include "game/tools/AnimatorsDesynchro.h"

#include "engine/anim/Animator.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

// Each copy draws its own delay, which is what spreads them apart.
void AnimatorsDesynchro::Start() { Invoke("ActivateAnimator", engine::Random::Cosmetic().Range(0.0f, MAX_DELAY)); }

void AnimatorsDesynchro::ActivateAnimator() {
    // The reference is read when the delay ends, so an unset animator is skipped.
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(true);
}

void AnimatorsDesynchro::Register(engine::TypeRegistry& types) {
    types.Component<AnimatorsDesynchro>("AnimatorsDesynchro")
        .Field("_animator", &AnimatorsDesynchro::_animator)
        .Method("ActivateAnimator", &AnimatorsDesynchro::ActivateAnimator);
}

}  // namespace game
