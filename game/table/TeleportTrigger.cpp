/*
 * Filters what enters the trigger down to balls coming from an accepted direction, offers them to
 * the teleport, and counts only those it takes.
 */
#include "game/table/TeleportTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Tags.h"
#include "game/table/EntryDirection.h"
#include "game/table/Teleport.h"

namespace game {

bool TeleportTrigger::CheckBallAndTriggerDirection(engine::Rigidbody* rigid) {
    return rigid && teleportTriggerDirecion && EntryDirection::IsAccepted(*rigid, *teleportTriggerDirecion, acceptedAngle);
}

void TeleportTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::BALL) || !teleport) return;
    // The marker is tested first because the check returns false without one, which would shut out
    // every ball at an unmarked trigger. With a marker, a ball lacking a rigid body is refused.
    if (teleportTriggerDirecion && !CheckBallAndTriggerDirection(other.AttachedRigidbody())) return;
    if (teleport->TeleportBall(&other.GetSceneObject())) _element.Reached();
}

void TeleportTrigger::Register(engine::TypeRegistry& types) {
    types.Component<TeleportTrigger>("TeleportTrigger")
        .Field("teleport", &TeleportTrigger::teleport)
        .Field("teleportTriggerDirecion", &TeleportTrigger::teleportTriggerDirecion)
        .Field("acceptedAngle", &TeleportTrigger::acceptedAngle);
}

}  // namespace game
