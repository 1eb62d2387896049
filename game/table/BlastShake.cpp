/*
 * Turns the flag set by OnEnable into a single camera shake on the next Update, so an object
 * reused from a pool shakes once per activation.
 */
#include "game/table/BlastShake.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/table/CameraManager.h"

namespace game {

void BlastShake::Update() {
    if (!_pending) return;
    _pending = false;
    if (CameraManager* camera = CameraManager::instance.Get()) camera->Shake(Strength, Seconds);
}

void BlastShake::Register(engine::TypeRegistry& types) {
    types.Component<BlastShake>("BlastShake").Field("Strength", &BlastShake::Strength).Field("Seconds", &BlastShake::Seconds);
}

}  // namespace game
