/*
 * Turns ball hits into animator triggers. The reflected methods end in SetTrigger, and Hit picks
 * between the front and back ones. Awake fetches the animator and settles revertDirection, which
 * the hit methods read on each call.
 */
#include "game/table/ButtonShield.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace game {

void ButtonShield::Awake() {
    animator = GetComponent<engine::Animator>();
    // Only ever sets the flag, so a value of true authored on a shield at x of 0 or more is kept.
    if (GetTransform().Position().x < 0) revertDirection = true;
}

void ButtonShield::FrontHit() { SetTrigger(revertDirection ? backHitParam : frontHitParam); }

void ButtonShield::BackHit() { SetTrigger(revertDirection ? frontHitParam : backHitParam); }

void ButtonShield::Unclick() { SetTrigger(unclickParam); }

void ButtonShield::Hit(bool frontHit) {
    if (frontHit) FrontHit();
    else BackHit();
}

void ButtonShield::SetTrigger(const char* name) {
    // Without an Animator, hits are silently ignored.
    if (animator) animator->SetTrigger(name);
}

void ButtonShield::Register(engine::TypeRegistry& types) {
    types.Component<ButtonShield>("ButtonShield")
        .Field("revertDirection", &ButtonShield::revertDirection)
        .Method("FrontHit", &ButtonShield::FrontHit)
        .Method("BackHit", &ButtonShield::BackHit)
        .Method("Unclick", &ButtonShield::Unclick)
        .Method("Hit", &ButtonShield::Hit);
}

}  // namespace game
